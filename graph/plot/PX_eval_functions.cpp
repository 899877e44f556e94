// The 34 named functions of the evaluator, looked up by their lower-cased name
// without building a string.
#include "graph/plot/PX_eval.h"

#include "graph/state/program_state.h"

#include <array>
#include <bit>
#include <iterator>
#include <cstdint>
#include <random>

namespace PX_eval {

namespace {

enum function_id {
    f_none,
    f_abs,
    f_atn,
    f_cos,
    f_exp,
    f_fix,
    f_int,
    f_log,
    f_rnd,
    f_sgn,
    f_sin,
    f_sqr,
    f_tan,
    f_log10,
    f_log2,
    f_sec,
    f_cosec,
    f_cotan,
    f_arcsin,
    f_arccos,
    f_arcsec,
    f_arccosec,
    f_arccot,
    f_sinh,
    f_cosh,
    f_tanh,
    f_sech,
    f_cosech,
    f_cotanh,
    f_arcsinh,
    f_arccosh,
    f_arctanh,
    f_arcsech,
    f_arccosech,
    f_arccotanh
};

// Up to eight characters of a name, lower-cased, in one integer. Names hold
// only letters, digits and "_"; setting bit 5 lower-cases the letters, leaves
// the digits alone and turns "_" into a byte no name has.
constexpr std::uint64_t pack(std::string_view s)
{
    std::uint64_t k = 0;
    for (std::size_t i = 0; i < s.size() && i < 8; ++i)
        k |= std::uint64_t(std::uint8_t(s[i] | 0x20)) << (8 * i);
    return k;
}

// The hash of a name: its packed characters mixed with its length and a
// ninth character, times a multiplier chosen so that the 34 names fall into
// 64 slots without two in one. A hit is then checked in full.
constexpr std::uint64_t hash_multiplier = 0x5b89f1e39ee8c81dull;
constexpr int hash_bits = 6;

constexpr unsigned slot_of(std::string_view s, std::uint64_t packed)
{
    std::uint64_t k = packed;
    if (s.size() < 8)
        k ^= std::uint64_t(s.size()) << 56;
    else if (s.size() == 9)
        k ^= std::uint64_t(std::uint8_t(s[8] | 0x20)) << 1;
    return unsigned((k * hash_multiplier) >> (64 - hash_bits));
}

struct function_entry {
    std::uint64_t key = 0; // pack of the name
    std::uint8_t length = 0;
    char ninth = 0;
    function_id id = f_none;
};

// The names in the order the language lists them.
constexpr std::string_view function_names[] = {
    "abs",    "atn",     "cos",      "exp",     "fix",     "int",       "log",      "rnd",   "sgn",
    "sin",    "sqr",     "tan",      "log10",   "log2",    "sec",       "cosec",    "cotan", "arcsin",
    "arccos", "arcsec",  "arccosec", "arccot",  "sinh",    "cosh",      "tanh",     "sech",  "cosech",
    "cotanh", "arcsinh", "arccosh",  "arctanh", "arcsech", "arccosech", "arccotanh"};
static_assert(std::size(function_names) == 34);

constexpr std::array<function_entry, 1 << hash_bits> make_function_slots()
{
    std::array<function_entry, 1 << hash_bits> slots{};
    int id = f_abs;
    for (std::string_view name : function_names) {
        function_entry& e = slots[slot_of(name, pack(name))];
        if (e.id != f_none)
            throw "two function names share a slot"; // stops the compile
        e = {pack(name), std::uint8_t(name.size()), name.size() == 9 ? name[8] : char(0), function_id(id++)};
    }
    return slots;
}
constexpr auto function_slots = make_function_slots();

inline function_id find_function(std::string_view name)
{
    if (name.size() > 9)
        return f_none;
    // Packed once: the slot and the check of the hit both use it.
    const std::uint64_t packed = pack(name);
    const function_entry& e = function_slots[slot_of(name, packed)];
    if (e.length != name.size() || e.key != packed)
        return f_none;
    if (name.size() == 9 && (name[8] | 0x20) != e.ninth)
        return f_none;
    return e.id;
}

double sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

constexpr double half_pi = 1.5707963267948966; // 2·atan(1)

// rnd: a negative argument restarts the sequence from a seed made of its
// value (the same argument, the same number), 0 repeats the last number, and
// anything else gives the next one.
double random_number(double v)
{
    std::mt19937& random_generator = plot_state.random_generator;
    double& last_random = plot_state.last_random;
    if (v < 0) {
        const float seed = float(v);
        random_generator.seed(std::bit_cast<std::uint32_t>(seed));
    } else if (v == 0 && last_random >= 0) {
        return last_random;
    }
    // 24 random bits: the values a Single holds evenly in [0, 1).
    last_random = double(random_generator() >> 8) * 0x1p-24;
    return last_random;
}

} // namespace

double scanner::apply_function(std::string_view name, double v)
{
    switch (find_function(name)) {
    case f_abs: return std::fabs(v);
    case f_atn: return std::atan(v);
    case f_cos: return std::cos(v);
    case f_exp: return exponential(v);
    case f_fix: return std::trunc(v);
    case f_int: return std::floor(v);
    case f_log: return natural_log(v);
    case f_rnd: return random_number(v);
    case f_sgn: return sign(v);
    case f_sin: return std::sin(v);
    case f_sqr: return square_root(v);
    case f_tan: return checked(std::tan(v));
    case f_log10: return natural_log(v) / std::log(10.0);
    case f_log2: return natural_log(v) / std::log(2.0);
    case f_sec: return quotient(1, std::cos(v));
    case f_cosec: return quotient(1, std::sin(v));
    case f_cotan: return quotient(1, std::tan(v));
    case f_arcsin: return std::atan(quotient(v, square_root(1 - product(v, v))));
    case f_arccos: return std::atan(quotient(-v, square_root(1 - product(v, v)))) + half_pi;
    // The inverse secant and cosecant: the angle whose cosine (sine) is 1/v,
    // defined for |v| >= 1 only.
    case f_arcsec: return std::fabs(v) >= 1 ? std::acos(1 / v) : fault(5);
    case f_arccosec: return std::fabs(v) >= 1 ? std::asin(1 / v) : fault(5);
    // The inverse cotangent, between 0 and pi.
    case f_arccot: return half_pi - std::atan(v);
    case f_sinh: return checked((exponential(v) - exponential(-v)) / 2);
    case f_cosh: return checked((exponential(v) + exponential(-v)) / 2);
    case f_tanh: {
        const double p = exponential(v), m = exponential(-v);
        return quotient(p - m, p + m);
    }
    case f_sech: return quotient(2, checked(exponential(v) + exponential(-v)));
    case f_cosech: return quotient(2, exponential(v) - exponential(-v));
    case f_cotanh: {
        const double p = exponential(v), m = exponential(-v);
        return quotient(checked(p + m), p - m);
    }
    case f_arcsinh: return natural_log(checked(v + square_root(checked(product(v, v) + 1))));
    case f_arccosh: return natural_log(checked(v + square_root(product(v, v) - 1)));
    case f_arctanh: return natural_log(quotient(1 + v, 1 - v)) / 2;
    case f_arcsech: return natural_log(quotient(square_root(1 - product(v, v)) + 1, v));
    case f_arccosech: return natural_log(quotient(sign(v) * square_root(checked(product(v, v) + 1)) + 1, v));
    case f_arccotanh: return natural_log(quotient(v + 1, v - 1)) / 2;
    case f_none: break;
    }
    mark_syntax_failure(); // a name the table does not hold
    return 0;
}

} // namespace PX_eval

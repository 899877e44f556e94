#include "graph/plot/PX_eval.h"

#include "graph/state/program_state.h"
#include "platform/runtime/integer_conversion.h"
#include "platform/runtime/runtime_error.h"

#include <array>
#include <charconv>
#include <limits>

namespace PX_eval {

plot_variables_t plot_variables;

namespace {

// Character classes of the scanner. Only the plain letters a to z count as
// letters, in either case; every byte above 127 stands alone.
enum char_class : std::uint8_t { other = 0, blank, digit, letter, angle };

constexpr std::array<std::uint8_t, 256> make_classes()
{
    std::array<std::uint8_t, 256> t{};
    t['\r'] = t['\n'] = t['\t'] = t[' '] = blank;
    for (int c = '0'; c <= '9'; ++c)
        t[c] = digit;
    t['.'] = digit;
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = t[c - 'a' + 'A'] = letter;
    t['_'] = letter;
    t['<'] = t['>'] = angle;
    return t;
}
constexpr auto classes = make_classes();

constexpr bool is_name_char(unsigned char c) { return classes[c] == letter || (c >= '0' && c <= '9'); }

constexpr std::uint32_t key3(char a, char b, char c)
{
    return std::uint32_t(std::uint8_t(a)) | std::uint32_t(std::uint8_t(b)) << 8 | std::uint32_t(std::uint8_t(c)) << 16;
}

// Keywords are recognised in any case.
inline int keyword_kind(std::string_view t)
{
    if (t.size() == 2)
        return ((t[0] | 0x20) == 'o' && (t[1] | 0x20) == 'r') ? tk_or : tk_id;
    if (t.size() != 3)
        return tk_id;
    switch (key3(char(t[0] | 0x20), char(t[1] | 0x20), char(t[2] | 0x20))) {
    case key3('a', 'n', 'd'): return tk_and;
    case key3('e', 'q', 'v'): return tk_eqv;
    case key3('i', 'm', 'p'): return tk_imp;
    case key3('m', 'o', 'd'): return tk_mod;
    case key3('n', 'o', 't'): return tk_not;
    case key3('x', 'o', 'r'): return tk_xor;
    default: return tk_id;
    }
}

// The operator table: the highest level at which an operator is still taken,
// and the level its right operand is parsed at.
struct operator_info {
    std::uint8_t accept = 0; // 0: not an operator
    std::uint8_t right = 0;
};

constexpr std::array<operator_info, tk_count> make_operators()
{
    std::array<operator_info, tk_count> t{};
    t['^'] = {11, 12};
    t['*'] = t['/'] = {10, 11};
    t['\\'] = {9, 10};
    t[tk_mod] = {8, 9};
    t['+'] = t['-'] = {7, 8};
    t['='] = t[tk_ne] = t['<'] = t['>'] = t[tk_le] = t[tk_ge] = {6, 7};
    t[tk_and] = {5, 6};
    t[tk_or] = {4, 5};
    t[tk_xor] = {3, 4};
    t[tk_eqv] = {2, 3};
    t[tk_imp] = {1, 2};
    return t;
}
constexpr auto operators = make_operators();

constexpr std::array<double, 23> powers_of_ten = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

[[noreturn, gnu::cold, gnu::noinline]] void raise_fault(int number)
{
    // Made once: raising then costs no allocation of message texts.
    static const runtime::RuntimeError invalid_call(runtime::err_invalid_call);
    static const runtime::RuntimeError overflow(runtime::err_overflow);
    static const runtime::RuntimeError division_by_zero(runtime::err_division_by_zero);
    switch (number) {
    case runtime::err_invalid_call: throw invalid_call;
    case runtime::err_overflow: throw overflow;
    case runtime::err_division_by_zero: throw division_by_zero;
    default: runtime::raise(number);
    }
}

inline double comparison(bool holds) { return holds ? -1.0 : 0.0; }

} // namespace

// A number too long for the short way of number_value.
[[gnu::noinline]] double scanner::long_number_value(std::string_view t, bool integer_part_nonzero)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::fixed);
    (void)end;
    if (ec == std::errc::result_out_of_range)
        return integer_part_nonzero ? fault(6) : 0.0;
    return ec == std::errc() ? value : 0.0;
}

// A number token: the leading digits, a first ".", and the digits after it up
// to any further "." (1.2.3 is 1.2, a lone "." is 0).
[[gnu::always_inline]] inline double scanner::number_value(std::string_view t)
{
    std::uint64_t mantissa = 0;
    bool wide = false; // more digits than the short way can carry
    int fraction_digits = 0;
    std::size_t i = 0;
    const std::size_t n = t.size();
    auto take = [&](char c) {
        if (mantissa < (std::uint64_t(1) << 60))
            mantissa = mantissa * 10 + std::uint64_t(c - '0');
        else
            wide = true;
    };
    for (; i < n && t[i] != '.'; ++i)
        take(t[i]);
    if (i == n && !wide && mantissa <= (std::uint64_t(1) << 53))
        return double(mantissa); // a whole number, the common case
    const bool integer_part_nonzero = mantissa != 0 || wide;
    if (i < n) {
        for (++i; i < n && t[i] != '.'; ++i) {
            take(t[i]);
            ++fraction_digits;
        }
    }
    // Both operands exact, so the one division rounds correctly.
    if (!wide && mantissa <= (std::uint64_t(1) << 53) && fraction_digits < int(powers_of_ten.size()))
        return double(mantissa) / powers_of_ten[fraction_digits];
    return long_number_value(t.substr(0, i), integer_part_nonzero);
}

// A variable widened to double; a value the caller left infinite or undefined
// counts as an overflow, so that every value of the parse stays finite.
inline double scanner::variable(float v) { return std::isfinite(v) ? double(v) : fault(6); }

inline double scanner::integer_quotient(double v, double w)
{
    const std::int32_t a = to_long(v);
    const std::int32_t b = to_long(w);
    if (b == 0)
        return fault(11);
    if (a == std::numeric_limits<std::int32_t>::min() && b == -1)
        return fault(6);
    return double(a / b);
}

inline double scanner::integer_remainder(double v, double w)
{
    const std::int32_t a = to_long(v);
    const std::int32_t b = to_long(w);
    if (b == 0)
        return fault(11);
    if (b == -1)
        return 0; // also the one case the machine division cannot take
    return double(a % b);
}

inline double scanner::combine(int op, double v, double w)
{
    switch (op) {
    case '^': return w == 2 ? product(v, v) : power(v, w);
    case '*': return product(v, w);
    case '/': return quotient(v, w);
    case '\\': return integer_quotient(v, w);
    case tk_mod: return integer_remainder(v, w);
    case '+': return checked(v + w);
    case '-': return checked(v - w);
    case '=': return comparison(v == w);
    case tk_ne: return comparison(v != w);
    case '<': return comparison(v < w);
    case '>': return comparison(v > w);
    case tk_le: return comparison(v <= w);
    case tk_ge: return comparison(v >= w);
    case tk_and: return double(to_long(v) & to_long(w));
    case tk_or: return double(to_long(v) | to_long(w));
    case tk_xor: return double(to_long(v) ^ to_long(w));
    case tk_eqv: return double(~(to_long(v) ^ to_long(w)));
    case tk_imp: return double(~to_long(v) | to_long(w));
    default: return v;
    }
}

void scanner::mark_syntax_failure()
{
    if (!parse_failed) {
        parse_failed = true;
        status_flags.eval_error = PX_main::True;
    }
}

std::int32_t scanner::to_long(double v)
{
    const double r = runtime::round_half_even(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        fault(6);
        return 0;
    }
    return std::int32_t(r);
}

double scanner::power(double v, double w)
{
    if (w == 2)
        return product(v, v);
    if (v < 0 && w != std::trunc(w))
        return fault(5);
    if (v == 0 && w < 0)
        return fault(5);
    return checked(std::pow(v, w));
}

// The scanner's step, inlined into the parser's hot path; next_token is the
// same step for everyone else.
[[gnu::always_inline]] inline void scanner::scan_token()
{
    const char* p = scan_position;
    const char* const end = scan_end;
    while (p != end && classes[static_cast<unsigned char>(*p)] == blank)
        ++p;
    if (p == end) {
        token_kind = tk_end;
        token_start = scan_position = p;
        return;
    }
    const char* const start = p;
    const unsigned char c = static_cast<unsigned char>(*p++);
    switch (classes[c]) {
    case digit:
        while (p != end && classes[static_cast<unsigned char>(*p)] == digit)
            ++p;
        token_kind = tk_num;
        break;
    case letter:
        while (p != end && is_name_char(static_cast<unsigned char>(*p)))
            ++p;
        token_kind = (p - start == 2 || p - start == 3) ? keyword_kind(std::string_view(start, std::size_t(p - start)))
                                                        : tk_id;
        break;
    case angle:
        if (p != end && (*p == '=' || *p == '>')) {
            token_kind = c == '<' ? (*p == '=' ? tk_le : tk_ne) : (*p == '=' ? tk_ge : tk_shift);
            ++p;
        } else {
            token_kind = c;
        }
        break;
    default: token_kind = c; break;
    }
    token_start = start;
    scan_position = p;
}

namespace {

// The one-letter names: 0 to 7 the variables x, y, u, v, t, r, a, b in the
// order of plot_variables, 8 the constant e, -1 anything else. Only lower
// case counts.
constexpr std::array<std::int8_t, 256> make_single_names()
{
    std::array<std::int8_t, 256> t{};
    for (auto& n : t)
        n = -1;
    t['x'] = 0;
    t['y'] = 1;
    t['u'] = 2;
    t['v'] = 3;
    t['t'] = 4;
    t['r'] = 5;
    t['a'] = 6;
    t['b'] = 7;
    t['e'] = 8;
    return t;
}
constexpr auto single_names = make_single_names();

constexpr float plot_variables_t::*variable_members[8] = {
    &plot_variables_t::x, &plot_variables_t::y, &plot_variables_t::u, &plot_variables_t::v,
    &plot_variables_t::t, &plot_variables_t::r, &plot_variables_t::a, &plot_variables_t::b};

} // namespace

[[gnu::always_inline]] inline void scanner::expect(int expected)
{
    if (token_kind != expected)
        mark_syntax_failure();
    scan_token();
}

// name ( argument )
[[gnu::noinline]] double scanner::function_call(std::string_view name)
{
    scan_token();
    expect('(');
    // parse_level(1), with its depth check, in line: every call of a
    // function runs it.
    double argument = 0;
    if (++nesting_depth > max_nesting)
        mark_syntax_failure();
    else
        argument = parse_at(1);
    --nesting_depth;
    expect(')');
    return apply_function(name, argument);
}

// The primary value that starts at the current token.
[[gnu::always_inline]] inline double scanner::primary()
{
    switch (token_kind) {
    case tk_num: {
        const double value = number_value(token_text());
        scan_token();
        return value;
    }
    case tk_id: {
        // Variables and constants are recognised in lower case only; past its
        // first character a name is compared without regard to case.
        const std::string_view t = token_text();
        if (t.size() == 1) {
            const int index = single_names[static_cast<unsigned char>(t[0])];
            if (index >= 0) {
                const double value = index < 8 ? variable(plot_variables.*variable_members[index]) : math_constants.e;
                scan_token();
                return value;
            }
        } else if (t.size() == 2 && t[0] == 'p' && (t[1] | 0x20) == 'i') {
            scan_token();
            return math_constants.pi;
        }
        return function_call(t);
    }
    case '-': scan_token(); return -parse_level(11);
    case tk_not: scan_token(); return double(~to_long(parse_level(6)));
    case '(': {
        scan_token();
        const double value = parse_level(1);
        expect(')');
        return value;
    }
    default:
        mark_syntax_failure(); // the token stays unread
        return 0;
    }
}

// The operator loop of parse_level(level) after its primary value. The right
// operand of an operator is parse_level at the operator's right level: its
// primary, and then only when an operator that binds tighter follows, the loop
// at that level.
double scanner::operator_loop(double value, int level)
{
    while (!parse_failed) {
        const int op = token_kind;
        const operator_info info = operators[op];
        if (info.accept < level) // 0 for anything that is no operator
            break;
        scan_token();
        double right = primary();
        // "^" binds tightest and takes a bare primary on its right, so the
        // powers that start the right operand need no further loop.
        while (token_kind == '^' && info.right <= operators['^'].accept && !parse_failed) {
            scan_token();
            const double exponent = primary();
            right = combine('^', right, exponent);
        }
        if (!parse_failed && operators[token_kind].accept >= info.right) {
            if (++nesting_depth > max_nesting)
                mark_syntax_failure();
            else
                right = operator_loop(right, info.right);
            --nesting_depth;
        }
        value = combine(op, value, right);
    }
    return value;
}

void scanner::next_token() { scan_token(); }

void scanner::expect_token(int expected) { expect(expected); }

// parse_level without the depth check: the primary value, then the operator
// loop only when an operator that the level takes follows.
[[gnu::always_inline]] inline double scanner::parse_at(int level)
{
    const double value = primary();
    if (!parse_failed && operators[token_kind].accept >= level)
        return operator_loop(value, level);
    return value;
}

double scanner::parse_level(int level)
{
    if (++nesting_depth > max_nesting) {
        // Nested deeper than any real function: a syntax failure, before the
        // stack runs out.
        mark_syntax_failure();
        --nesting_depth;
        return 0;
    }
    const double value = parse_at(level);
    --nesting_depth;
    return value;
}

[[gnu::always_inline]] inline double scanner::parse_text()
{
    scan_token();
    nesting_depth = 1;
    const double value = parse_at(1); // parse_level(1), the outermost level
    if (token_kind != tk_end)
        mark_syntax_failure(); // text left over
    return value;
}

int evaluate_point(std::string_view text, double& result)
{
    scanner s(text);
    const double value = s.parse_text();
    if (s.parse_failed) {
        result = value;
        return eval_syntax_failure;
    }
    if (s.arithmetic_fault != 0)
        return s.arithmetic_fault;
    result = value;
    return eval_ok;
}

bool evaluate_expression(std::string_view text, double& result)
{
    const int status = evaluate_point(text, result);
    if (status == eval_ok)
        return true;
    if (status == eval_syntax_failure)
        return false;
    raise_fault(status);
}

} // namespace PX_eval

// Random texts for a fixed number of inputs: expressions built by the grammar,
// half of them then damaged by stray pieces and bytes or cut short. Each every one must give a value, a syntax failure or one of
// the three faults, the same way through both entry points, and whether a
// text is a syntax failure must not depend on the values of the variables.
#include "graph/plot/evaluator.h"

#include "graph/state/program_state.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>

namespace {

const std::array<const char*, 96> pieces = {
    "0",           "1",         "2",         "7",    "2.5",   ".5",     ".",      "5.",      "1.2.3",   "1e5",
    "99999999999", "1e",        "400",       "x",    "y",     "u",      "v",      "t",       "r",       "a",
    "b",           "X",         "pi",        "PI",   "pI",    "e",      "E",      "_",       "x1",      "abs",
    "atn",         "cos",       "exp",       "fix",  "int",   "log",    "rnd",    "sgn",     "sin",     "sqr",
    "tan",         "log10",     "log2",      "sec",  "cosec", "cotan",  "arcsin", "arccos",  "arcsec",  "arccosec",
    "arccot",      "sinh",      "cosh",      "tanh", "sech",  "cosech", "cotanh", "arcsinh", "arccosh", "arctanh",
    "arcsech",     "arccosech", "arccotanh", "SIN",  "foo",   "+",      "-",      "*",       "/",       "\\",
    "^",           " mod ",     " and ",     " or ", " xor ", " eqv ",  " imp ",  " not ",   "=",       "<>",
    "<",           ">",         "<=",        ">=",   ">>",    "(",      "(",      "(",       ")",       ")",
    ")",           " ",         "\t",        ",",    "\x01",  "\xff",
};

// An expression of the language, up to `depth` levels deep.
std::string expression(std::mt19937& g, int depth)
{
    auto pick = [&](int n) { return int(g() % unsigned(n)); };
    static const char* const atoms[] = {"0", "1", "2", "7", "2.5", ".5", "400", "x", "y",
                                        "u", "v", "t", "r", "a",   "b",  "pi",  "e"};
    static const char* const binary[] = {"+",     "-",     "*",     "/", "\\", "^", " mod ", " and ", " or ",
                                         " xor ", " eqv ", " imp ", "=", "<>", "<", ">",     "<=",    ">="};
    if (depth <= 0 || pick(3) == 0)
        return atoms[pick(17)];
    switch (pick(4)) {
    case 0: return std::string(pick(2) ? "-" : "not ") + expression(g, depth - 1);
    case 1: return expression(g, depth - 1) + binary[pick(18)] + expression(g, depth - 1);
    case 2: return std::string(pieces[29 + pick(36)]) + "(" + expression(g, depth - 1) + ")";
    default: return "(" + expression(g, depth - 1) + ")";
    }
}

int status_of(std::string_view text, double& result)
{
    status_flags.eval_error = PX_main::False;
    return evaluate_point(text, result);
}

TEST(EvaluatorRandomText, EveryTextGivesAValueAFailureOrAFault)
{
    math_constants.pi = 4 * std::atan(1.0);
    math_constants.e = std::exp(1.0);
    std::mt19937 generator(4711);
    std::uniform_int_distribution<int> piece(0, int(pieces.size()) - 1);
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_real_distribution<float> value(-3, 3);

    int values = 0, failures = 0, faults = 0;
    for (int n = 0; n < 60000; ++n) {
        std::string text = expression(generator, 5);
        if (generator() % 2) {
            const int count = 1 + length(generator) % 3;
            for (int i = 0; i < count; ++i) {
                const std::size_t at = generator() % (text.size() + 1);
                switch (generator() % 3) {
                case 0: text.insert(at, pieces[piece(generator)]); break;
                case 1: text.insert(at, 1, char(byte(generator))); break;
                default: text.erase(at, generator() % 4); break;
                }
            }
        }

        plot_variables = {value(generator), value(generator), value(generator), value(generator),
                          value(generator), value(generator), value(generator), value(generator)};
        double result = 0;
        const int status = status_of(text, result);
        ASSERT_TRUE(status == PX_eval::eval_ok || status == PX_eval::eval_syntax_failure || status == 5 ||
                    status == 6 || status == 11)
            << text;
        ASSERT_EQ(status_flags.eval_error == PX_main::True, status == PX_eval::eval_syntax_failure) << text;
        if (status == PX_eval::eval_ok) {
            ASSERT_TRUE(std::isfinite(result)) << text;
        }
        values += status == PX_eval::eval_ok;
        failures += status == PX_eval::eval_syntax_failure;
        faults += status > 0;

        // The raising entry point tells the same story (rnd aside, which
        // gives another value on every call).
        std::string lower = text;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        const bool random = lower.find("rnd") != std::string::npos;
        status_flags.eval_error = PX_main::False;
        if (!random) {
            try {
                const bool ok = evaluate_expression(text, result);
                ASSERT_EQ(ok, status == PX_eval::eval_ok) << text;
                ASSERT_EQ(!ok, status == PX_eval::eval_syntax_failure) << text;
            } catch (const runtime::RuntimeError& error) {
                ASSERT_EQ(error.number(), status) << text;
            }
        }

        // Other values may change the value or the fault, never the syntax.
        plot_variables = {0, 1, -1, 0.5f, 2, 0, 1, -2};
        ASSERT_EQ(status_of(text, result) == PX_eval::eval_syntax_failure, status == PX_eval::eval_syntax_failure)
            << text;
    }
    // The mix reaches all three outcomes often enough to mean something.
    EXPECT_GT(values, 15000);
    EXPECT_GT(failures, 15000);
    EXPECT_GT(faults, 1500);
}

} // namespace

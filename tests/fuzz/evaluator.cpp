// Fuzz target of the expression evaluator: any bytes are a text to evaluate.
// Each must give a value, a syntax failure or one of the three arithmetic
// faults, the same through both entry points, without a crash or a hang.
#include "graph/plot/evaluator.h"

#include "graph/state/program_state.h"
#include "platform/runtime/runtime_error.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool mentions_rnd(std::string_view text)
{
    for (std::size_t i = 0; i + 3 <= text.size(); ++i)
        if ((text[i] | 0x20) == 'r' && (text[i + 1] | 0x20) == 'n' && (text[i + 2] | 0x20) == 'd')
            return true;
    return false;
}

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    math_constants.pi = 4 * std::atan(1.0);
    math_constants.e = std::exp(1.0);
    // Values that reach the faults: zero, one, negatives and fractions.
    const float values[] = {0.0f, 1.0f, -1.0f, 0.5f, -2.5f, 3.0f, 1e-3f, 40000.0f};
    plot_variables = {values[size % 8], values[(size / 8) % 8], 0.25f, -0.75f, 2.0f, 1.0f, -1.0f, 0.0f};

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    status_flags.eval_error = PX_main::False;
    double result = 0;
    const int status = PX_eval::evaluate_point(text, result);
    check(status == PX_eval::eval_ok || status == PX_eval::eval_syntax_failure || status == 5 || status == 6 ||
          status == 11);
    check((status_flags.eval_error == PX_main::True) == (status == PX_eval::eval_syntax_failure));
    if (status == PX_eval::eval_ok)
        check(std::isfinite(result));

    if (!mentions_rnd(text)) { // rnd gives another value on every call
        try {
            const bool ok = evaluate_expression(text, result);
            check(ok == (status == PX_eval::eval_ok));
            check(ok || status == PX_eval::eval_syntax_failure);
        } catch (const runtime::RuntimeError& error) {
            check(error.number() == status);
        }
    }
    return 0;
}

// The expression evaluator of graph: evaluates a function or range text for the
// current values of the eight plotting variables, parsing the text afresh on
// every call.
#pragma once

#include <string_view>

namespace PX_eval {

// The plotting variables, single precision as the plotters store them. Callers
// set the ones their graph kind uses before each call; the evaluator only reads
// them.
struct plot_variables_t {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    float t = 0;
    float r = 0;
    float a = 0;
    float b = 0;
};

extern plot_variables_t plot_variables;

// Evaluates the whole text. True with `result` set when the text is a complete
// valid expression. False after a syntax failure: `eval_error` of status_flags
// is set and `result` holds the value the parse had reached (often 0).
// An arithmetic fault (division by zero, overflow, a bad argument of a
// function) is raised as runtime::RuntimeError numbered 11, 6 or 5; then
// `eval_error` is left alone and `result` is unchanged. A text that has a
// syntax failure always reports the syntax failure, whatever its values.
bool evaluate_expression(std::string_view text, double& result);

// What evaluate_point reports instead of raising.
enum eval_status : int {
    eval_ok = 0,
    eval_syntax_failure = -1,
    // any other value is the number of the arithmetic fault (5, 6 or 11)
};

// The same evaluation without raising: returns eval_ok, eval_syntax_failure
// (with `eval_error` set, as above) or the fault number. Loops that meet many
// faults (log(x) over -1..1) use it, since a raised error costs far more than
// a point.
int evaluate_point(std::string_view text, double& result);

} // namespace PX_eval

using PX_eval::evaluate_expression;
using PX_eval::evaluate_point;
using PX_eval::plot_variables;

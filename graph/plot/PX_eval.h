// The evaluator module: the scanner of one call, the steps of the precedence
// parser and the guarded arithmetic they share. Callers outside the module use
// evaluator.h.
#pragma once

#include "graph/plot/evaluator.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace PX_eval {

// Kinds of token. A character that forms a token of its own is its own kind
// (its byte value, 0 to 255); the longer tokens and the end of the text follow.
enum token_kind_t : int {
    tk_end = 256, // no text left
    tk_num,
    tk_id,
    tk_and,
    tk_eqv,
    tk_imp,
    tk_mod,
    tk_not,
    tk_or,
    tk_xor,
    tk_le,    // "<="
    tk_ne,    // "<>"
    tk_ge,    // ">="
    tk_shift, // ">>", which no rule accepts
    tk_count
};

// Far beyond any function a user types, and well within the stack.
constexpr int max_nesting = 1000;

// The scanner and parser of one evaluation. Every call makes its own on its
// stack, so nothing of one call is left for the next. The text is held as
// three positions, so that reading a token stores little: the current token
// runs from token_start to scan_position, the text not yet read from
// scan_position to scan_end.
class scanner {
public:
    explicit scanner(std::string_view text)
        : scan_position(text.data()), scan_end(text.data() + text.size()), token_start(text.data())
    {
    }

    const char* scan_position;
    const char* scan_end;
    const char* token_start;
    int token_kind = tk_end;   // kind of the current token
    bool parse_failed = false; // a syntax failure has been marked
    // The first arithmetic fault of the call (5, 6 or 11), 0 while there is
    // none. Parsing goes on after a fault so that a text with a syntax failure
    // reports that failure whatever its values; the fault is raised once the
    // text is known to be sound.
    int arithmetic_fault = 0;
    int nesting_depth = 0;

    std::string_view scan_text() const { return {scan_position, std::size_t(scan_end - scan_position)}; }
    // The characters of the current token as typed.
    std::string_view token_text() const { return {token_start, std::size_t(scan_position - token_start)}; }

    void next_token();
    void expect_token(int expected);
    double parse_level(int level);
    double apply_function(std::string_view name, double value);
    // The whole text: its value, with parse_failed and arithmetic_fault telling
    // how the call went. Inline into the evaluator's entry points, the only
    // callers.
    inline double parse_text();

    // Marks a syntax failure unless one is marked already; sets eval_error.
    void mark_syntax_failure();

    // Every guarded step below gives 0 after recording a fault, so that all
    // values the parse carries stay finite.
    double fault(int number)
    {
        if (arithmetic_fault == 0)
            arithmetic_fault = number;
        return 0;
    }
    double checked(double r) { return std::isfinite(r) ? r : fault(6); }
    double quotient(double v, double w) { return w == 0 ? fault(11) : checked(v / w); }
    double product(double v, double w) { return checked(v * w); }
    double natural_log(double v) { return v > 0 ? std::log(v) : fault(5); }
    double square_root(double v) { return v >= 0 ? std::sqrt(v) : fault(5); }
    double exponential(double v) { return checked(std::exp(v)); }
    double power(double v, double w);

    // Rounding to a 32-bit integer, halves to even; a value outside the range
    // records an overflow and gives 0.
    std::int32_t to_long(double v);

private:
    void scan_token();
    void expect(int expected);
    double primary();
    double function_call(std::string_view name);
    double operator_loop(double value, int level);
    double parse_at(int level);
    double number_value(std::string_view t);
    double long_number_value(std::string_view t, bool integer_part_nonzero);
    double variable(float v);
    // Inline into the operator loop: they run for every operator of a text.
    inline double integer_quotient(double v, double w);
    inline double integer_remainder(double v, double w);
    inline double combine(int op, double v, double w);
};

} // namespace PX_eval

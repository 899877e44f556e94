// The evaluator module: its scanner state, the steps of the precedence parser
// and the guarded arithmetic they share. Callers outside the module use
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

// Scanner state of the call in progress; the next call resets it. The text
// is held as three positions, so that reading a token stores little:
// the current token runs from token_start to scan_position, the text not yet
// read from scan_position to scan_end.
extern const char* scan_position;
extern const char* scan_end;
extern const char* token_start;
extern int token_kind;    // kind of the current token
extern bool parse_failed; // a syntax failure has been marked

inline std::string_view scan_text() { return {scan_position, std::size_t(scan_end - scan_position)}; }
// The characters of the current token as typed.
inline std::string_view token_text() { return {token_start, std::size_t(scan_position - token_start)}; }

// The first arithmetic fault of the call (5, 6 or 11), 0 while there is none.
// Parsing goes on after a fault so that a text with a syntax failure reports
// that failure whatever its values; the fault is raised once the text is known
// to be sound.
extern int arithmetic_fault;
extern int nesting_depth;

// Far beyond any function a user types, and well within the stack.
constexpr int max_nesting = 1000;

void next_token();
void expect_token(int expected);
double parse_level(int level);
double apply_function(std::string_view name, double value);

// Marks a syntax failure unless one is marked already; sets eval_error.
void mark_syntax_failure();

// Every guarded step below gives 0 after recording a fault, so that all values
// the parse carries stay finite.
inline double fault(int number)
{
    if (arithmetic_fault == 0)
        arithmetic_fault = number;
    return 0;
}

inline double checked(double r) { return std::isfinite(r) ? r : fault(6); }
inline double quotient(double v, double w) { return w == 0 ? fault(11) : checked(v / w); }
inline double product(double v, double w) { return checked(v * w); }
inline double natural_log(double v) { return v > 0 ? std::log(v) : fault(5); }
inline double square_root(double v) { return v >= 0 ? std::sqrt(v) : fault(5); }
inline double exponential(double v) { return checked(std::exp(v)); }
double power(double v, double w);

// Rounding to a 32-bit integer, halves to even; a value outside the range
// records an overflow and gives 0.
std::int32_t to_long(double v);

} // namespace PX_eval

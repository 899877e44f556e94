/*
 * Turns error numbers into exceptions: raise throws a RuntimeError whose text comes from
 * error_text, while the longer constructor takes the caller's own description and source.
 */
#include "platform/runtime/runtime_error.h"

namespace runtime {

std::string_view error_text(int number)
{
    // The views returned point at string literals, so they stay valid for the whole run.
    switch (number) {
    case 3: return "Return without GoSub";
    case 5: return "Invalid procedure call or argument";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 54: return "Bad file mode";
    case 55: return "File already open";
    case 57: return "Device I/O error";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 63: return "Bad record number";
    case 70: return "Permission denied";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    case 481: return "Invalid picture";
    case 32755: return "Cancel was selected.";
    default: return "Application-defined or object-defined error";
    }
}

RuntimeError::RuntimeError(int number) : std::runtime_error(std::string(error_text(number))), number_(number) {}

// The description stands in for the standard text even when the number has one: what() returns it
// and error_text is not consulted.
RuntimeError::RuntimeError(int number, std::string description, std::string source)
    : std::runtime_error(std::move(description)), number_(number), source_(std::move(source))
{
}

void raise(int number) { throw RuntimeError(number); }

} // namespace runtime

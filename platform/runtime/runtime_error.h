// The run-time error of the language the program's modules assume: a number
// with its standard text, raised as one exception type and caught by number.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace runtime {

// Error numbers the program raises or tests for.
enum ErrorNumber : int {
    err_invalid_call = 5,         // "Invalid procedure call or argument"
    err_overflow = 6,             // "Overflow"
    err_out_of_memory = 7,        // "Out of memory"
    err_subscript = 9,            // "Subscript out of range"
    err_division_by_zero = 11,    // "Division by zero"
    err_type_mismatch = 13,       // "Type mismatch"
    err_bad_file_number = 52,     // "Bad file name or number"
    err_file_not_found = 53,      // "File not found"
    err_file_already_open = 55,   // "File already open"
    err_input_past_end = 62,      // "Input past end of file"
    err_disk_full = 61,           // "Disk full"
    err_bad_record_number = 63,   // "Bad record number"
    err_permission_denied = 70,   // "Permission denied"
    err_path_not_found = 76,      // "Path not found"
    err_dialog_cancelled = 32755, // a common dialog closed with Cancel
};

// The standard text of an error number ("Application-defined or
// object-defined error" for numbers without one).
std::string_view error_text(int number);

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(int number);
    RuntimeError(int number, std::string description, std::string source = {});

    int number() const noexcept { return number_; }
    const std::string& source() const noexcept { return source_; }
    std::string description() const { return what(); }

private:
    int number_;
    std::string source_;
};

[[noreturn]] void raise(int number);

} // namespace runtime

// Memory that a component allocates and its caller frees (the task
// allocator), and the counted arrays the browsing interfaces hand out in it.
#pragma once

#include "platform/com/guid.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace com {

void* task_alloc(std::size_t bytes) noexcept;
void task_free(void* block) noexcept;
// A zero-terminated copy in task memory, or null when memory runs out.
char16_t* task_string(std::u16string_view text) noexcept;

struct CountedStrings {
    std::uint32_t count = 0;
    char16_t** items = nullptr;
};
struct CountedWords {
    std::uint32_t count = 0;
    std::uint32_t* items = nullptr;
};
struct CountedGuids {
    std::uint32_t count = 0;
    Guid* items = nullptr;
};

// Frees the items and the array, leaving the record empty.
void free_counted(CountedStrings& a) noexcept;
void free_counted(CountedWords& a) noexcept;
void free_counted(CountedGuids& a) noexcept;

} // namespace com

/*
 * Allocates and frees blocks with malloc and free, and releases counted arrays, resetting their
 * records so that a second call frees nothing.
 */
#include "platform/com/task_memory.h"

#include <cstdlib>
#include <cstring>

namespace com {

// malloc(0) may return null; asking for at least one byte keeps null meaning out of memory.
void* task_alloc(std::size_t bytes) noexcept { return std::malloc(bytes ? bytes : 1); }
void task_free(void* block) noexcept { std::free(block); }

char16_t* task_string(std::u16string_view text) noexcept
{
    auto* s = static_cast<char16_t*>(task_alloc((text.size() + 1) * sizeof(char16_t)));
    if (!s)
        return nullptr;
    if (!text.empty())
        std::memcpy(s, text.data(), text.size() * sizeof(char16_t));
    s[text.size()] = u'\0';
    return s;
}

void free_counted(CountedStrings& a) noexcept
{
    // Each string is a block of its own and must go before the array that points to it. A null
    // array is skipped whatever its count.
    for (std::uint32_t i = 0; a.items && i < a.count; ++i)
        task_free(a.items[i]);
    task_free(a.items);
    a = {};
}

void free_counted(CountedWords& a) noexcept
{
    task_free(a.items);
    a = {};
}

void free_counted(CountedGuids& a) noexcept
{
    task_free(a.items);
    a = {};
}

} // namespace com

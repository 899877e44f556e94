/*
 * Finds entries in a help file's directory and checks that they lie within bounds before anything
 * is read. The lookup prefers an exact path over one that differs only in case. Both readable and
 * layout_fault rest on lies_inside, which measures an object against the space it belongs to.
 */
#include "platform/system/chm_layout.h"

namespace help_engine {

namespace {

// Goes from the last byte to the first, so the lowest byte comes first in the data: hex 10 02 and
// six zeros give 0x210. The caller must make sure that at + 8 stays within d.
std::uint64_t u64_at(std::string_view d, std::size_t at)
{
    std::uint64_t v = 0;
    for (std::size_t i = 8; i-- > 0;)
        v = (v << 8) | static_cast<unsigned char>(d[at + i]);
    return v;
}

bool same_text(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

const ChmObject* ChmLayout::find(std::string_view path) const
{
    for (const ChmObject& o : objects)
        if (o.path == path)
            return &o;
    for (const ChmObject& o : objects)
        if (same_text(o.path, path))
            return &o;
    return nullptr;
}

bool ChmLayout::readable(const ChmObject& o) const { return o.length <= chm_object_limit && lies_inside(o); }

bool ChmLayout::lies_inside(const ChmObject& o) const
{
    // Subtracting from the known size, not adding start to length, keeps huge values from wrapping
    // round. With 100 bytes of data, start 90 and length 20 fail because 20 > 100 - 90.
    if (o.space == 0)
        return data_offset <= file_size && o.start <= file_size - data_offset &&
               o.length <= file_size - data_offset - o.start;
    if (o.space == 1)
        return o.start <= compressed_space_length && o.length <= compressed_space_length - o.start;
    return false;
}

std::uint64_t stated_compressed_length(std::string_view reset_table, std::string_view span_info)
{
    // A reset table of version 2 gives the length at 0x10; span information is the length alone.
    if (reset_table.size() >= 0x18 && reset_table.substr(0, 4) == std::string_view("\2\0\0\0", 4))
        return u64_at(reset_table, 0x10);
    if (span_info.size() >= 8)
        return u64_at(span_info, 0);
    return 0;
}

std::string layout_fault(const ChmLayout& layout)
{
    for (const ChmObject& o : layout.objects) {
        // Tested before the bounds, which such an object would fail too, so that the phrase gives
        // the real reason.
        if (o.space == 1 && o.length > 0 && layout.compressed_space_length == 0)
            return "has compressed files but no sound settings to read them";
        if (!layout.lies_inside(o))
            return "names a stored file, " + o.path + ", that lies outside it";
    }
    return {};
}

} // namespace help_engine

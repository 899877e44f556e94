/*
 * Converts a store_record to and from its fixed byte image and works out how many record slots a
 * file length gives. encode_record and decode_record visit the same fields at the same offsets
 * through matching put and get helpers, so a layout change must be made in both. The helpers do no
 * bounds checks and rely on those offsets and widths staying inside record_bytes. Nothing here
 * touches a file or keeps state.
 */
#include "graph/store/store_record.h"

#include "platform/runtime/windows_1252.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

void put_integer(record_bytes& b, std::size_t at, PX_main::Integer v)
{
    // Going through the unsigned type keeps the bit pattern of a negative value: -1, the deleted
    // state, is stored as FF FF.
    const auto u = static_cast<std::uint16_t>(v);
    b[at] = static_cast<std::uint8_t>(u & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(u >> 8);
}

void put_single(record_bytes& b, std::size_t at, PX_main::Single v)
{
    const auto u = std::bit_cast<std::uint32_t>(v);
    for (std::size_t i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
}

void put_text(record_bytes& b, std::size_t at, std::size_t width, std::string_view text)
{
    const std::string field = to_field(text, width);
    // Copies exactly width bytes, which relies on to_field returning that length for short and
    // long texts alike.
    std::memcpy(b.data() + at, field.data(), width);
}

PX_main::Integer get_integer(const record_bytes& b, std::size_t at)
{
    return static_cast<PX_main::Integer>(static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)));
}

PX_main::Single get_single(const record_bytes& b, std::size_t at)
{
    std::uint32_t u = 0;
    // Each byte is widened before the shift, since a top byte shifted by 24 as a plain int could
    // run into the sign bit.
    for (std::size_t i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
    return std::bit_cast<PX_main::Single>(u);
}

std::string get_text(const record_bytes& b, std::size_t at, std::size_t width)
{
    return from_field(std::span<const std::uint8_t>(b.data() + at, width));
}

constexpr std::array<std::size_t, 3> text_offsets = {record_offset::text_1, record_offset::text_2,
                                                     record_offset::text_3};

} // namespace

std::string to_field(std::string_view text, std::size_t width)
{
    std::string field = runtime::to_windows_1252(text);
    // Resizing after the conversion makes width count characters, not UTF-8 bytes, so a cut never
    // splits one.
    field.resize(width, ' ');
    return field;
}

std::string from_field(std::span<const std::uint8_t> bytes)
{
    std::string raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Zero bytes only come from a cut-short or foreign record; they read as padding.
    std::replace(raw.begin(), raw.end(), '\0', ' ');
    return runtime::from_windows_1252(raw);
}

record_bytes encode_record(const store_record& r)
{
    // The fields leave no gaps, the name ending at 326 + 40 = 366, so every zero is overwritten.
    record_bytes b{};
    put_integer(b, record_offset::state, r.state);
    put_integer(b, record_offset::kind, r.kind);
    for (std::size_t i = 0; i < 3; ++i)
        put_text(b, text_offsets[i], function_text_width, r.texts[i]);
    for (std::size_t i = 0; i < 4; ++i)
        put_single(b, record_offset::value_1 + 4 * i, r.values[i]);
    put_single(b, record_offset::factor, r.factor);
    put_integer(b, record_offset::resolution_index, r.resolution_index);
    put_text(b, record_offset::name, function_name_width, r.name);
    return b;
}

store_record decode_record(std::span<const std::uint8_t> bytes)
{
    record_bytes b{};
    // Bytes beyond one record are ignored; after a short piece, missing numbers read as 0 and
    // missing texts as blanks.
    std::memcpy(b.data(), bytes.data(), std::min(bytes.size(), b.size()));
    store_record r;
    r.state = get_integer(b, record_offset::state);
    r.kind = get_integer(b, record_offset::kind);
    for (std::size_t i = 0; i < 3; ++i)
        r.texts[i] = get_text(b, text_offsets[i], function_text_width);
    for (std::size_t i = 0; i < 4; ++i)
        r.values[i] = get_single(b, record_offset::value_1 + 4 * i);
    r.factor = get_single(b, record_offset::factor);
    r.resolution_index = get_integer(b, record_offset::resolution_index);
    r.name = get_text(b, record_offset::name, function_name_width);
    return r;
}

std::int64_t record_slot_count(std::uint64_t length)
{
    // Exact in integers: the fraction length % 366 / 366 is a half only at 183.
    const std::uint64_t whole = length / store_record_size + 1;
    const std::uint64_t rest = length % store_record_size;
    const std::uint64_t half = store_record_size / 2;
    std::uint64_t slots = whole;
    // Length 183 gives 1.5 and goes up to 2; length 549 gives 2.5 and stays at 2.
    if (rest > half || (rest == half && whole % 2 == 1))
        ++slots;
    return static_cast<std::int64_t>(std::min<std::uint64_t>(slots, INT64_MAX));
}

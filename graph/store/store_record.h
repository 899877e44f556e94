// One stored function as it lies in a storage file: 366 bytes, little-endian,
// blank-padded texts of one Windows-1252 byte per character, no header.
#pragma once

#include "graph/state/program_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

constexpr std::size_t store_record_size = 366;
constexpr std::size_t function_text_width = 100;
constexpr std::size_t function_name_width = 40;
// Record numbers and the slot count are 16-bit: the last record a file can hold.
constexpr PX_main::Integer max_store_records = 32766;

constexpr PX_main::Integer record_in_use_state = 0;
constexpr PX_main::Integer record_deleted_state = -1;

// Field offsets within a record.
namespace record_offset {
constexpr std::size_t state = 0;
constexpr std::size_t kind = 2;
constexpr std::size_t text_1 = 4;
constexpr std::size_t text_2 = 104;
constexpr std::size_t text_3 = 204;
constexpr std::size_t value_1 = 304;
constexpr std::size_t factor = 320;
constexpr std::size_t resolution_index = 324;
constexpr std::size_t name = 326;
}

using record_bytes = std::array<std::uint8_t, store_record_size>;

record_bytes encode_record(const store_record& r);
// A record from its bytes; a short piece (the last record of a file whose
// length is no multiple of 366) is read as far as it goes, the rest as zeros.
store_record decode_record(std::span<const std::uint8_t> bytes);

// A text as a fixed-width field: Windows-1252, cut at width, blank-padded.
std::string to_field(std::string_view text, std::size_t width);
// A field's bytes back as program text, padding kept.
std::string from_field(std::span<const std::uint8_t> bytes);

// The record slots of a file of length bytes: length / 366 + 1 rounded to the
// nearest whole number, halves to even. Wide, so an oversized file cannot wrap.
std::int64_t record_slot_count(std::uint64_t length);

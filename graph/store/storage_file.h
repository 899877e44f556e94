// A storage file opened for one operation: records read and written by number,
// checked so that a truncated, foreign or oversized file is refused, not trusted.
#pragma once

#include "graph/store/store_record.h"

#include <cstdint>
#include <sys/types.h>
#include <string>
#include <vector>

class storage_file {
public:
    storage_file() = default;
    ~storage_file();
    storage_file(const storage_file&) = delete;
    storage_file& operator=(const storage_file&) = delete;

    // Opens path for reading, or for reading and writing; with create a
    // missing file is made empty (created() then tells). On failure error
    // says why, as a phrase: "cannot be opened (Permission denied)".
    bool open(const std::string& path, bool writable, bool create, std::string& error);
    void close();
    bool created() const { return created_; }

    std::uint64_t length() const;
    // The record slots of the file as it stands, wide.
    std::int64_t slot_count() const { return record_slot_count(length()); }

    // Record n, as far as the file holds it.
    bool read(PX_main::Integer n, store_record& r, std::string& error) const;
    // The bytes of slot n as far as the file holds them (none past its end).
    bool read_slot(PX_main::Integer n, std::vector<std::uint8_t>& bytes, std::string& error) const;
    // Waits until no other program holds the file, and holds it until it is
    // closed: a check of what a slot holds and the write after it are then
    // one step for every program that locks it so.
    bool lock(std::string& error);
    // Writes record n and makes sure it reached the disk; on failure the file
    // is put back as it was.
    bool write(PX_main::Integer n, const store_record& r, std::string& error);
    // Changes only the state field of record n (a deletion leaves every other byte alone).
    bool write_state(PX_main::Integer n, PX_main::Integer state, std::string& error);

private:
    bool write_bytes(off_t at, const std::uint8_t* data, std::size_t size, std::string& error);

    int fd_ = -1;
    bool created_ = false;
};

// A record whose state, kind or resolution no storage file holds.
struct damaged_record {
    PX_main::Integer number = 0;
    std::string fault; // "graph kind 77"
};

// Every record of a storage file, after the checks that keep foreign files out:
// a slot count within 16 bits, and at least one record a storage file can
// hold when it has any. Damaged records among sound ones are noted, so that
// the sound ones stay usable and nothing is ever written over the others.
struct storage_contents {
    std::vector<store_record> records; // records 1.. in order, element 0 is record 1
    std::vector<damaged_record> damaged;
    std::vector<std::uint8_t> bytes; // the whole file as read
    PX_main::Integer slot_count = 1;
    bool created = false;
};
bool read_storage_file(const std::string& path, bool create, storage_contents& contents, std::string& error);

// The check of one record read from a file; empty when it is sound.
std::string record_fault(const store_record& r);

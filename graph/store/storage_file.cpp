/*
 * Keeps fixed-size records in a plain file and reaches them by number, from 1, at computed
 * offsets, so no file position has to be tracked. A storage_file owns one descriptor, and open
 * must succeed before records are read, locked or written. Both kinds of write end in write_bytes,
 * which syncs the data and restores the old bytes if that fails. read_storage_file opens a file of
 * its own, decodes and checks every record and hands over the contents only once the file as a
 * whole is accepted. Errors are phrases meant to follow the file's name.
 */
#include "graph/store/storage_file.h"

#include "platform/runtime/file_lock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The error number is passed in as a value, so work done while the phrase is built cannot change
// it.
std::string because(const char* what, int err) { return std::string(what) + " (" + std::strerror(err) + ")"; }

// One pwrite may store less than it was given, so the loop moves the pointer, size and offset on
// together until nothing is left. A call interrupted by a signal is simply repeated.
bool write_all(int fd, const std::uint8_t* data, std::size_t size, off_t at)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            // A write that stores nothing sets no errno, so one is set here. It gives the caller a
            // reason to report, and leaving the loop avoids trying forever.
            errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        at += n;
    }
    return true;
}

// Reads up to size bytes; returns the count read, or -1.
ssize_t read_some(int fd, std::uint8_t* data, std::size_t size, off_t at)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, data + done, size - done, at + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // Zero bytes means the end of the file. The count so far is returned, so a result below
        // size is not an error but a file that ends there.
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// Record 1 starts at offset 0 and record 3 at twice the record size. Both factors are widened
// first so that the product is not limited to the range of Integer.
off_t record_offset_of(PX_main::Integer n) { return static_cast<off_t>(n - 1) * static_cast<off_t>(store_record_size); }

} // namespace

storage_file::~storage_file() { close(); }

void storage_file::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    // The reset makes a second close, such as the one in the destructor, do nothing.
    fd_ = -1;
}

bool storage_file::open(const std::string& path, bool writable, bool create, std::string& error)
{
    // An object can be opened again: the earlier file is closed and its created flag cleared
    // first, even if this open then fails.
    close();
    created_ = false;
    if (path.empty()) {
        error = "has no name";
        return false;
    }
    int flags = (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK;
    // The first attempt does not create anything, so that created_ can tell a file made here from
    // one that was already there.
    int fd = ::open(path.c_str(), flags);
    if (fd < 0 && errno == ENOENT && create) {
        // O_EXCL makes this fail if another program created the file since the first attempt. That
        // file is then opened as an existing one and created_ stays false.
        fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0644);
        if (fd >= 0)
            created_ = true;
        else if (errno == EEXIST)
            fd = ::open(path.c_str(), flags);
    }
    if (fd < 0) {
        error = because(created_ || !create ? "cannot be opened" : "cannot be opened or made", errno);
        return false;
    }
    // Opened without blocking so that a pipe or device by that name cannot hang
    // the program; only a plain file is a storage file.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "is not a file";
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The descriptor is stored only after all checks, so a failed open leaves the object closed.
    fd_ = fd;
    return true;
}

std::uint64_t storage_file::length() const
{
    struct stat st {};
    // With no open file, or when its status cannot be read, the length is 0, the same as for an
    // empty file.
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || st.st_size < 0)
        return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

bool storage_file::read_slot(PX_main::Integer n, std::vector<std::uint8_t>& bytes, std::string& error) const
{
    if (n < 1) {
        error = "has no record " + std::to_string(n);
        return false;
    }
    bytes.resize(store_record_size);
    const ssize_t got = read_some(fd_, bytes.data(), bytes.size(), record_offset_of(n));
    if (got < 0) {
        error = because("cannot be read", errno);
        return false;
    }
    // The size of the vector tells what was found: a full record, a shorter piece at the end of
    // the file, or nothing past it. Being past the end is not an error here; read and
    // read_storage_file decide that for themselves.
    bytes.resize(static_cast<std::size_t>(got));
    return true;
}

bool storage_file::read(PX_main::Integer n, store_record& r, std::string& error) const
{
    std::vector<std::uint8_t> b;
    if (!read_slot(n, b, error))
        return false;
    if (b.empty()) {
        error = "has no record " + std::to_string(n);
        return false;
    }
    r = decode_record(b);
    return true;
}

bool storage_file::lock(std::string& error)
{
    if (runtime::wait_for_lock(fd_))
        return true;
    error = because("cannot be locked", errno);
    return false;
}

bool storage_file::write(PX_main::Integer n, const store_record& r, std::string& error)
{
    // A number just past the last record is allowed and makes the file grow; the upper limit is
    // the one read_storage_file also enforces.
    if (n < 1 || n > max_store_records) {
        error = "has no place for record " + std::to_string(n);
        return false;
    }
    const record_bytes bytes = encode_record(r);
    return write_bytes(record_offset_of(n), bytes.data(), bytes.size(), error);
}

bool storage_file::write_state(PX_main::Integer n, PX_main::Integer state, std::string& error)
{
    // A state change is meant for an existing record, so it is refused when the file does not
    // reach two bytes into it. Testing n first keeps the offset from being negative when it is
    // made unsigned.
    if (n < 1 || static_cast<std::uint64_t>(record_offset_of(n)) + 2 > length()) {
        error = "has no record " + std::to_string(n);
        return false;
    }
    // The state is stored low byte first: 1 becomes 01 00 and -1 becomes FF FF. Going through an
    // unsigned type gives negative values these defined bytes.
    const auto u = static_cast<std::uint16_t>(state);
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(u & 0xFF), static_cast<std::uint8_t>(u >> 8)};
    return write_bytes(record_offset_of(n) + static_cast<off_t>(record_offset::state), bytes, 2, error);
}

bool storage_file::write_bytes(off_t at, const std::uint8_t* data, std::size_t size, std::string& error)
{
    // The length is taken before anything is written, since it is what a failed write is cut back
    // to.
    const auto old_length = static_cast<off_t>(length());
    // What the write will cover of the file as it is, to put it back on failure.
    record_bytes before{};
    const std::size_t cover = std::min(size, before.size());
    // Beyond the old end there is nothing to keep. If the write overlaps the end, kept is just the
    // part that existed.
    const ssize_t kept = at < old_length ? read_some(fd_, before.data(), cover, at) : 0;
    if (kept < 0) {
        error = because("cannot be read", errno);
        return false;
    }
    // Success is reported only after the sync, because a disk error may first show there and not
    // in the write itself.
    if (write_all(fd_, data, size, at) && ::fdatasync(fd_) == 0)
        return true;
    // The reason is recorded before the repair, whose own calls may change errno.
    error = because("cannot be written", errno);
    if (kept > 0)
        write_all(fd_, before.data(), static_cast<std::size_t>(kept), at);
    // If record 4 of a file with three fails halfway, kept is 0 and this cut alone removes the
    // partial record.
    if (static_cast<off_t>(length()) > old_length) {
        [[maybe_unused]] const int ignored = ::ftruncate(fd_, old_length);
    }
    ::fdatasync(fd_);
    return false;
}

// Returns the first fault in the order state, kind, resolution. The limits match what other code
// indexes with: kinds 0 to 8 and resolutions 0 to 4.
std::string record_fault(const store_record& r)
{
    if (r.state != record_in_use_state && r.state != record_deleted_state)
        return "state " + std::to_string(r.state);
    if (r.kind < 0 || r.kind > 8)
        return "graph kind " + std::to_string(r.kind);
    if (r.resolution_index < 0 || r.resolution_index > 4)
        return "resolution " + std::to_string(r.resolution_index);
    return {};
}

bool read_storage_file(const std::string& path, bool create, storage_contents& contents, std::string& error)
{
    storage_file f;
    if (!f.open(path, false, create, error))
        return false;
    // Everything is gathered in a local object, so the caller's contents stay unchanged on every
    // failure.
    storage_contents c;
    c.created = f.created();
    const std::int64_t total = f.slot_count();
    // The slot count is one more than the number of records, so a count of 4 means records 1 to 3.
    // It is compared in its wide type before being narrowed to Integer below.
    if (total - 1 > max_store_records) {
        error = "holds more than the " + std::to_string(max_store_records) + " records a storage file can hold";
        return false;
    }
    c.slot_count = static_cast<PX_main::Integer>(total);
    c.records.reserve(static_cast<std::size_t>(total - 1));
    c.bytes.reserve(f.length());
    for (PX_main::Integer n = 1; n < c.slot_count; ++n) {
        std::vector<std::uint8_t> slot;
        if (!f.read_slot(n, slot, error))
            return false;
        // A slot inside the count can be empty if the file was shortened after its length was
        // taken.
        if (slot.empty()) {
            error = "has no record " + std::to_string(n);
            return false;
        }
        store_record r = decode_record(slot);
        // A damaged record is noted and still added to records, so that element n - 1 remains
        // record n.
        if (std::string fault = record_fault(r); !fault.empty())
            c.damaged.push_back({n, std::move(fault)});
        c.records.push_back(std::move(r));
        c.bytes.insert(c.bytes.end(), slot.begin(), slot.end());
    }
    // The short piece past the last record, if any, is part of what was read too.
    std::vector<std::uint8_t> tail;
    if (!f.read_slot(c.slot_count, tail, error))
        return false;
    c.bytes.insert(c.bytes.end(), tail.begin(), tail.end());
    // Nothing sound in it at all: some other kind of file, left alone.
    if (!c.records.empty() && c.damaged.size() == c.records.size()) {
        // All records are damaged at this point, so the first entry of the list is record 1, as
        // the message says.
        error = "is not a storage file (record 1 holds " + c.damaged.front().fault + ")";
        return false;
    }
    // Too short to hold one record, yet not empty: a save would write over it.
    const std::uint64_t length = f.length();
    // An empty file has length 0 and passes, so a newly created one is accepted with no records.
    if (c.records.empty() && length % store_record_size != 0) {
        error = "is not a storage file (its " + std::to_string(length) + " bytes are no whole number of " +
                std::to_string(store_record_size) + "-byte records)";
        return false;
    }
    contents = std::move(c);
    return true;
}

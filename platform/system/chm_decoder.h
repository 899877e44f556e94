// The decoder of compiled help files (libmspack's CHM decompressor) fed from
// one open descriptor. It opens no file by name: what it reads is the very
// file the caller opened and checked, and the stored files it extracts go to
// memory, not to disk.
#pragma once

#include "platform/runtime/file_descriptor.h"
#include "platform/system/chm_layout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace help_engine {

// Where the decoder stands in the compressed space, as far as what the next
// extraction costs: it decodes on from where the last one ended, but a file
// that lies before that point, or any file after a failure, is decoded from
// the start of the space. The bytes passed over on the way are decoded as
// surely as the file's own, so a cost counts both.
struct ChmDecodePosition {
    bool known = false;
    std::uint64_t at = 0;

    // What extracting the object decodes from here.
    std::uint64_t cost(const ChmObject& object) const;
    // Where the decoder stands after extracting it, or failing to.
    void after(const ChmObject& object, bool decoded);
};

class ChmDecoder {
public:
    // The headers and directory of the regular file open at fd, of size bytes.
    // nullptr when the decoder cannot read them; fault then says why, as a
    // phrase ("is not a compiled help file").
    // The decoder takes the descriptor over.
    static std::unique_ptr<ChmDecoder> open(runtime::file_descriptor&& fd, std::uint64_t size, std::string& fault);

    ~ChmDecoder();
    ChmDecoder(const ChmDecoder&) = delete;
    ChmDecoder& operator=(const ChmDecoder&) = delete;

    // Where the stored files lie, as the decoder reads the directory.
    const ChmLayout& layout() const { return layout_; }

    // The stored file layout().objects[index], which the caller has found to
    // lie inside its space. False when it does not decode; fault then says
    // why ("its compressed data is damaged").
    bool extract(std::size_t index, std::string& out, std::string& fault);

    // Where the extractions so far have left the decoder.
    const ChmDecodePosition& position() const { return position_; }

private:
    struct System;
    struct Files;
    ChmDecoder();

    std::unique_ptr<System> system_;
    std::unique_ptr<Files> files_;
    ChmLayout layout_;
    ChmDecodePosition position_;
};

} // namespace help_engine

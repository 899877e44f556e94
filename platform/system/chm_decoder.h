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

private:
    struct System;
    struct Files;
    ChmDecoder();

    std::unique_ptr<System> system_;
    std::unique_ptr<Files> files_;
    ChmLayout layout_;
};

} // namespace help_engine

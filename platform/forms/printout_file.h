// The file of one printed document where no printer is installed: the first
// free "printout-N.pdf" of a folder, made as a new file (never an existing
// one, never through a symbolic link), written whole and checked to the end.
#pragma once

#include "platform/runtime/file_descriptor.h"

#include <string>
#include <string_view>
#include <sys/types.h>

namespace forms {

// What kept a document from its file, as a person is told it: the thing
// ("The printout", "The printout folder", "The printer"), its path (empty for
// the printer) and the problem ("cannot be written (No space left on device)").
struct DocumentFault {
    std::string what;
    std::string path;
    std::string problem;
};

class PrintoutFile {
public:
    PrintoutFile() = default;
    // A file made but never written whole goes with its maker.
    ~PrintoutFile();
    PrintoutFile(const PrintoutFile&) = delete;
    PrintoutFile& operator=(const PrintoutFile&) = delete;

    // Makes the folder when it is missing and the first "printout-N.pdf" in it
    // that no file, folder or link already has; false with the fault when
    // neither can be made.
    bool create(const std::string& folder, DocumentFault& fault);
    // Writes data whole, puts it on the disk and closes the file; a file that
    // fails at any step is removed, and the fault says why.
    bool write(std::string_view data, DocumentFault& fault);
    // Removes the file made and not yet written.
    void discard();

    const std::string& path() const { return path_; }

private:
    runtime::file_descriptor fd_;
    std::string path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

} // namespace forms

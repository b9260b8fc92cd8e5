// Files that only the owner may read (the package's keychain and defaults stand-ins): read whole
// up to a size cap, written whole to a temporary file that is then renamed over the old one, so
// a crash never leaves half a file. The file system calls live in the platform folder.
#pragma once

#include <cstddef>
#include <string>

namespace ovui {

struct PrivateFileRead {
    enum class Status { Missing, Read, Failed };
    Status status = Status::Missing;
    std::string bytes;
    // More than the cap was there; bytes holds the cap and one byte more.
    bool tooLarge = false;
    // The mode the file had when it was not owner-only (it is reset to 0600), else -1.
    int previousMode = -1;
    // Why the read failed, or why the mode could not be reset.
    std::string error;
};

class PrivateFile {
public:
    static constexpr unsigned kOwnerOnly = 0600;

    static PrivateFileRead read(const std::string& path, size_t maxBytes);
    // False with the reason when the file could not be replaced; the old file then stays.
    static bool write(const std::string& path, const std::string& bytes, std::string& error);
};

}  // namespace ovui

/*
 * Reads and writes files held at the owner-only mode kOwnerOnly. Reading first narrows a file's
 * mode to that one, reporting the old mode, and keeps at most one byte past the limit so a caller
 * can tell the file was too large. A missing file returns the result untouched, with no error set.
 * Writing goes to a sibling ".tmp" file, which is synced and then renamed over the path, so the
 * path holds either the old content or all of the new.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "OVUIPrivateFile.h"

namespace ovui {

namespace {

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // Interrupted by a signal before anything was written: try again.
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes would loop forever, so it counts as a failure.
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

PrivateFileRead PrivateFile::read(const std::string& path, size_t maxBytes)
{
    PrivateFileRead result;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            result.status = PrivateFileRead::Status::Failed;
            result.error = std::strerror(errno);
        }
        return result;
    }
    if ((st.st_mode & 0777) != kOwnerOnly) {
        result.previousMode = static_cast<int>(st.st_mode & 0777);
        // A failed chmod is noted in error, but the read still goes ahead.
        if (::chmod(path.c_str(), kOwnerOnly) != 0)
            result.error = std::strerror(errno);
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.status = PrivateFileRead::Status::Failed;
        result.error = std::strerror(errno);
        return result;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.status = PrivateFileRead::Status::Failed;
            result.error = std::strerror(errno);
            break;
        }
        if (n == 0) {
            result.status = PrivateFileRead::Status::Read;
            break;
        }
        result.bytes.append(buffer, static_cast<size_t>(n));
        if (result.bytes.size() > maxBytes) {
            // Keeps exactly maxBytes + 1 bytes. With maxBytes 10 and a first chunk of 16384 bytes,
            // 11 are kept, which is enough to show that the limit was passed.
            result.bytes.resize(maxBytes + 1);
            result.tooLarge = true;
            result.status = PrivateFileRead::Status::Read;
            break;
        }
    }
    ::close(fd);
    return result;
}

bool PrivateFile::write(const std::string& path, const std::string& bytes, std::string& error)
{
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly);
    if (fd < 0) {
        error = "cannot write " + temp + ": " + std::strerror(errno);
        return false;
    }
    // An old temporary file may have had another mode.
    const bool ok = ::fchmod(fd, kOwnerOnly) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close may change errno, so the failing call's code is saved first.
    const int saved = errno;
    ::close(fd);
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        // When writing succeeded and only the rename failed, errno holds the rename's error.
        error = "cannot write " + path + ": " + std::strerror(ok ? errno : saved);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace ovui

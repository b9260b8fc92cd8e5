/*
 * Static helpers over std::filesystem and C stdio for existence, size, deletion and step-by-step
 * directory creation. The filesystem calls use error_code overloads, so their failures come back
 * as false or 0.
 */
#include "SCFile.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace VIZeridu {

namespace fs = std::filesystem;

bool SCFile::isFileExists(const SCString& path)
{
    std::error_code ec;
    // When symlink_status fails, the status it gives is one that exists reports as false.
    return fs::exists(fs::symlink_status(path.getData(), ec));
}

uint64_t SCFile::getFileSize(const SCString& path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.getData(), "rb"), std::fclose);
    // The size is read as the position after seeking to the end; a failed open or seek gives 0.
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return 0;
    const auto size = std::ftell(file.get());
    return size < 0 ? 0 : static_cast<uint64_t>(size);
}

bool SCFile::deleteFile(const SCString& path) { return std::remove(path.getData()) == 0; }

bool SCDirectory::isDirectoryExists(const SCString& path)
{
    std::error_code ec;
    return fs::is_directory(path.getData(), ec);
}

bool SCDirectory::createDirectory(const SCString& path)
{
    const std::string p = path.getData();
    size_t from = 0;
    while (from < p.size()) {
        // For "a/b/c" the prefixes are "a", "a/b" and "a/b/c". With a leading slash the first
        // prefix is empty and is skipped.
        size_t slash = p.find('/', from);
        if (slash == std::string::npos)
            slash = p.size();
        const std::string prefix = p.substr(0, slash);
        if (!prefix.empty() && !isDirectoryExists(prefix)) {
            std::error_code ec;
            // Permission bits 0777, narrowed by the process umask.
            if (!fs::create_directory(prefix, ec) || ec)
                return false;
        }
        // After the last component, slash equals the size, so this moves past the end and ends the
        // loop; a trailing slash adds no extra step.
        from = slash + 1;
    }
    return true;
}

}  // namespace VIZeridu

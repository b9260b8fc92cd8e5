// Scratch space for fuzz targets whose reader takes a path: a file, or a folder for readers
// that also look beside the file they read. One per process, rewritten with every input and
// removed at exit.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace vqfuzz {

// Replaces the file's contents; false when the bytes could not all be written.
inline bool writeFile(const std::string& path, const void* data, size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && written;
}

class ScratchFile {
public:
    explicit ScratchFile(const char* tag)
    {
        std::string name = std::string("/tmp/vqfuzz-") + tag + "-XXXXXX";
        const int fd = mkstemp(name.data());
        if (fd >= 0)
            close(fd);
        m_path = name;
    }
    ~ScratchFile() { std::remove(m_path.c_str()); }

    const std::string& path() const { return m_path; }
    // False when the bytes could not all be written.
    bool write(const uint8_t* data, size_t size) const { return writeFile(m_path, data, size); }

private:
    std::string m_path;
};

class ScratchFolder {
public:
    explicit ScratchFolder(const char* tag)
    {
        std::string name = std::string("/tmp/vqfuzz-") + tag + "-XXXXXX";
        if (mkdtemp(name.data()))
            m_path = name;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

}  // namespace vqfuzz

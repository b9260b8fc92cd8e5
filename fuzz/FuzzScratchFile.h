// A scratch file for fuzz targets whose reader takes a path: one per process, rewritten with
// every input and removed at exit.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vqfuzz {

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
    bool write(const uint8_t* data, size_t size) const
    {
        std::FILE* f = std::fopen(m_path.c_str(), "wb");
        if (!f)
            return false;
        const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
        return std::fclose(f) == 0 && written;
    }

private:
    std::string m_path;
};

}  // namespace vqfuzz

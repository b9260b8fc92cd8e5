// Archive paths and archive contents: the first line is a path that is cut into archive and
// entry; the rest is written as a zip archive and that entry is read from it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "CCFileUtils.h"
#include "FuzzScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const vqfuzz::ScratchFolder folder("zip");
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string::size_type newline = input.find('\n');
    const std::string path = input.substr(0, newline);
    const std::string archive = newline == std::string::npos ? std::string() : input.substr(newline + 1);

    std::string zipPath, entryName;
    bool found = core2d::CCFileUtils::splitZipPath(path, zipPath, entryName);
    if (found && (zipPath.size() < 4 || zipPath.size() > path.size() || path.compare(0, zipPath.size(), zipPath) != 0
                  || entryName.size() > path.size() - zipPath.size()))
        std::abort();

    if (folder.path().empty())
        return 0;
    const std::string file = folder.file("a.zip");
    if (!vqfuzz::writeFile(file, archive.data(), archive.size()))
        return 0;
    unsigned long got = 1;
    std::unique_ptr<unsigned char[]> bytes(
        core2d::CCFileUtils::getFileDataFromZip(file.c_str(), found ? entryName.c_str() : "a", &got));
    if (!bytes && got != 0)
        std::abort();
    return 0;
}

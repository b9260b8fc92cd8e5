// Static helpers for files and directories named by SCString paths.
#pragma once

#include <cstdint>

#include "SCString.h"

namespace VIZeridu {

class SCFile {
public:
    // The path itself is examined: a symbolic link counts even when its target is missing.
    static bool isFileExists(const SCString& path);
    // 0 when the file cannot be opened.
    static uint64_t getFileSize(const SCString& path);
    static bool deleteFile(const SCString& path);
};

class SCDirectory {
public:
    // Follows links.
    static bool isDirectoryExists(const SCString& path);
    // Creates every missing directory along the path, the last component included; stops at
    // the first one that cannot be made (those made so far stay).
    static bool createDirectory(const SCString& path);
};

}  // namespace VIZeridu

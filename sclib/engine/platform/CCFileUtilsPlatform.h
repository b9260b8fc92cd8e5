// What each platform provides to CCFileUtils: its default folders and the few file-system
// questions that standard C++ leaves to the system.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace core2d {

// The read-only resource folder used until the application names one.
std::string ccFileUtilsDefaultBundlePath();
// The writable Documents folder used until the application names one.
std::string ccFileUtilsDefaultDocumentsPath();
// True when something (file or folder) exists at path.
bool ccFileUtilsExists(const std::string& path);
// The size of an open file when it is a regular file; false for folders, devices and pipes,
// whose "size" would not say how much there is to read.
bool ccFileUtilsRegularFileSize(std::FILE* file, std::uint64_t* size);
// Creates path and its missing parents; true when the folder exists afterwards.
bool ccFileUtilsMakeFolders(const std::string& path);

}  // namespace core2d

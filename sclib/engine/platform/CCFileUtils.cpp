#include "CCFileUtils.h"

#include <unzip.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <vector>

#include "CCDisplayMetrics.h"
#include "CCFileUtilsPlatform.h"
#include "CCMessageBox.h"
#include "CCString.h"

namespace core2d {

namespace {

std::atomic<bool> s_bPopupNotify{true};

// Folder settings are written once at start-up but read by loader threads.
std::mutex s_pathMutex;
std::string s_bundlePath;
std::string s_documentsPath;
bool s_bundlePathSet = false;
bool s_documentsPathSet = false;

std::string withoutTrailingSlash(const std::string& path)
{
    std::string p = path;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

// The folder as an absolute path (the working folder put in front of a relative one).
std::string absoluteFolder(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// A folder the application set, or the platform's default on first use.
std::string folderSetting(std::string& value, bool& isSet, std::string (*platformDefault)())
{
    std::lock_guard<std::mutex> lock(s_pathMutex);
    if (!isSet) {
        value = withoutTrailingSlash(platformDefault());
        isSet = true;
    }
    return value;
}

float contentScaleFactor()
{
    return CCDisplayMetrics::getContentScaleFactor();
}

// Resolved paths are handed out as C text that callers may keep while they load; interning
// them keeps every text alive without tying it to one thread's autorelease pool. The set of
// resource names a game asks for is finite, so this does not grow without bound.
const char* internPath(const std::string& path)
{
    static std::mutex mutex;
    static std::set<std::string> paths;
    std::lock_guard<std::mutex> lock(mutex);
    return paths.insert(path).first->c_str();
}

std::string::size_type lastSlash(const std::string& path)
{
    return path.rfind('/');
}

std::string lastComponent(const std::string& path)
{
    std::string::size_type slash = lastSlash(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Splits path into the part before its extension and the extension (without the point);
// only a point inside the last component starts an extension.
void splitExtension(const std::string& path, std::string& base, std::string& ext)
{
    std::string::size_type slash = lastSlash(path);
    std::string::size_type dot = path.rfind('.');
    std::string::size_type start = slash == std::string::npos ? 0 : slash + 1;
    if (dot == std::string::npos || dot <= start) {
        base = path;
        ext.clear();
        return;
    }
    base = path.substr(0, dot);
    ext = path.substr(dot + 1);
}

// The "-hd" file beside path, compressed containers keeping their inner extension
// (t.pvr.ccz -> t-hd.pvr.ccz); empty when path already names a "-hd" file.
std::string highResolutionCandidate(const std::string& path)
{
    std::string base, ext;
    splitExtension(path, base, ext);
    if (lastComponent(base).find("-hd") != std::string::npos)
        return std::string();
    if (ext == "ccz" || ext == "gz") {
        std::string innerBase, innerExt;
        splitExtension(base, innerBase, innerExt);
        if (!innerExt.empty()) {
            ext = innerExt + "." + ext;
            base = innerBase;
        }
    }
    return base + "-hd" + (ext.empty() ? std::string() : "." + ext);
}

void reportFailedRead(const char* path)
{
    if (!s_bPopupNotify.load())
        return;
    std::string text = std::string("Get data from file(") + path + ") failed!";
    CCMessageBox(text.c_str(), "Notification");
}

// Reads an open regular file whole; null for anything that is not a regular file.
unsigned char* readOpenFile(std::FILE* file, unsigned long* pSize)
{
    std::uint64_t size = 0;
    if (!ccFileUtilsRegularFileSize(file, &size) || size > SIZE_MAX / 2)
        return nullptr;
    unsigned char* buffer = new (std::nothrow) unsigned char[static_cast<size_t>(size)];
    if (!buffer)
        return nullptr;
    size_t read = size ? std::fread(buffer, 1, static_cast<size_t>(size), file) : 0;
    if (pSize)
        *pSize = static_cast<unsigned long>(read);
    return buffer;
}

// Makes the entry named exactly name the current one. minizip's own search copies names into
// a fixed buffer and misses longer ones, so names are compared at their full length here.
bool locateEntry(unzFile zip, const char* name, unz_file_info64* info)
{
    const size_t length = std::strlen(name);
    std::vector<char> current;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        if (unzGetCurrentFileInfo64(zip, info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        if (info->size_filename != length)
            continue;
        current.assign(length + 1, '\0');
        if (unzGetCurrentFileInfo64(zip, info, current.data(), static_cast<uLong>(current.size()), nullptr, 0,
                                    nullptr, 0) != UNZ_OK)
            return false;
        if (std::memcmp(current.data(), name, length) == 0)
            return true;
    }
    return false;
}

}  // namespace

const char* CCFileUtils::fullPathFromRelativePath(const char* pszRelativePath)
{
    if (!pszRelativePath)
        return nullptr;
    std::string result = pszRelativePath;
    if (!result.empty() && result[0] != '/') {
        std::string inBundle = getBundlePath() + "/" + result;
        if (ccFileUtilsExists(inBundle))
            result = inBundle;
    }
    if (!result.empty() && contentScaleFactor() == 2.0f) {
        std::string candidate = highResolutionCandidate(result);
        if (!candidate.empty() && ccFileUtilsExists(candidate))
            result = candidate;
    }
    return internPath(result);
}

CCString* CCFileUtils::stringWithContentsOfFile(const char* pszFileName)
{
    if (!pszFileName)
        return nullptr;
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(getFileData(pszFileName, "rb", &size));
    if (!bytes)
        return nullptr;
    return size == 0 ? CCString::create("") : CCString::createWithData(bytes.get(), size);
}

const char* CCFileUtils::fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile)
{
    std::string name = pszFilename ? pszFilename : "";
    const char* resolved = fullPathFromRelativePath(pszRelativeFile);
    std::string folder = resolved ? resolved : "";
    std::string::size_type slash = lastSlash(folder);
    std::string result = slash == std::string::npos ? name : folder.substr(0, slash + 1) + name;
    CCString* text = new CCString(result);
    text->autorelease();
    return text->getCString();
}

void CCFileUtils::ccRemoveHDSuffixFromFile(std::string& path)
{
    if (contentScaleFactor() != 2.0f)
        return;
    std::string::size_type slash = lastSlash(path);
    std::string::size_type start = slash == std::string::npos ? 0 : slash + 1;
    std::string name = path.substr(start);
    std::string::size_type at;
    while ((at = name.find("-hd")) != std::string::npos)
        name.erase(at, 3);
    path = path.substr(0, start) + name;
}

unsigned char* CCFileUtils::readFileQuietly(const char* pszFileName, const char* pszMode, unsigned long* pSize)
{
    if (!pszFileName)
        return nullptr;
    unsigned char* buffer = nullptr;
    if (std::FILE* file = std::fopen(pszFileName, pszMode ? pszMode : "rb")) {
        buffer = readOpenFile(file, pSize);
        std::fclose(file);
    }
    if (!buffer) {
        std::string zipPath, entryName;
        if (splitZipPath(pszFileName, zipPath, entryName))
            buffer = getFileDataFromZip(zipPath.c_str(), entryName.c_str(), pSize);
    }
    return buffer;
}

unsigned char* CCFileUtils::getFileData(const char* pszFileName, const char* pszMode, unsigned long* pSize)
{
    unsigned char* buffer = readFileQuietly(pszFileName, pszMode, pSize);
    if (!buffer && pszFileName)
        reportFailedRead(pszFileName);
    return buffer;
}

bool CCFileUtils::splitZipPath(const std::string& path, std::string& zipPath, std::string& entryName)
{
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string::size_type at = lower.find(".zip");
    if (at == std::string::npos)
        return false;
    zipPath = path.substr(0, at + 4);
    entryName = at + 5 < path.size() ? path.substr(at + 5) : std::string();
    return true;
}

unsigned char* CCFileUtils::getFileDataFromZip(const char* pszZipFilePath, const char* pszFileName,
                                               unsigned long* pSize)
{
    if (pSize)
        *pSize = 0;
    if (!pszZipFilePath || !pszFileName || !pszZipFilePath[0])
        return nullptr;
    unzFile zip = unzOpen64(pszZipFilePath);
    if (!zip)
        return nullptr;
    std::unique_ptr<void, int (*)(unzFile)> closeZip(zip, unzClose);

    unz_file_info64 info;
    if (!locateEntry(zip, pszFileName, &info) || unzOpenCurrentFile(zip) != UNZ_OK)
        return nullptr;

    // The announced size is untrusted: grow with what the entry really holds, never past
    // the announcement, and accept the entry only when both agree and the checksum holds.
    const std::uint64_t announced = info.uncompressed_size;
    std::vector<unsigned char> bytes;
    unsigned char chunk[64 * 1024];
    bool ok = true;
    for (;;) {
        int n = unzReadCurrentFile(zip, chunk, sizeof(chunk));
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (bytes.size() + static_cast<size_t>(n) > announced) {
            ok = false;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    int closed = unzCloseCurrentFile(zip);
    if (!ok || closed != UNZ_OK || bytes.size() != announced)
        return nullptr;

    unsigned char* buffer = new (std::nothrow) unsigned char[bytes.size()];
    if (!buffer)
        return nullptr;
    std::copy(bytes.begin(), bytes.end(), buffer);
    if (pSize)
        *pSize = static_cast<unsigned long>(bytes.size());
    return buffer;
}

CCMutableDictionary<std::string, CCObject*>* CCFileUtils::dictionaryWithContentsOfFile(const char* pFileName)
{
    CCMutableDictionary<std::string, CCObject*>* dict = dictionaryWithContentsOfFileThreadSafe(pFileName);
    dict->autorelease();
    return dict;
}

std::string CCFileUtils::getWriteablePath()
{
    std::string documents = getDocumentsPath();
    ccFileUtilsMakeFolders(documents);
    return documents == "/" ? documents : documents + "/";
}

bool CCFileUtils::getIsPopupNotify()
{
    return s_bPopupNotify.load();
}

void CCFileUtils::setIsPopupNotify(bool bNotify)
{
    s_bPopupNotify.store(bNotify);
}

void CCFileUtils::setBundlePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(s_pathMutex);
    // Held absolute: a path resolved in the bundle is resolved again by some readers, and a
    // relative folder would be put in front of it a second time.
    s_bundlePath = withoutTrailingSlash(absoluteFolder(path));
    s_bundlePathSet = true;
}

void CCFileUtils::setDocumentsPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(s_pathMutex);
    s_documentsPath = withoutTrailingSlash(absoluteFolder(path));
    s_documentsPathSet = true;
}

std::string CCFileUtils::getBundlePath()
{
    return folderSetting(s_bundlePath, s_bundlePathSet, &ccFileUtilsDefaultBundlePath);
}

std::string CCFileUtils::getDocumentsPath()
{
    return folderSetting(s_documentsPath, s_documentsPathSet, &ccFileUtilsDefaultDocumentsPath);
}

CCFileData::CCFileData(const char* pszFileName, const char* pszMode) : m_pBuffer(nullptr), m_uSize(0)
{
    m_pBuffer = CCFileUtils::getFileData(pszFileName, pszMode, &m_uSize);
}

CCFileData::~CCFileData()
{
    delete[] m_pBuffer;
}

}  // namespace core2d

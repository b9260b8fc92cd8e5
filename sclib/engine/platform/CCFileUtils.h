// Resource names to file paths and files to bytes: bundle lookup (with the high-resolution
// variant on scale-2 screens), whole-file reads that reach into zip archives, property lists
// read into engine containers, the writable folder and the switch for failed-read alerts. The
// scale comes from CCDisplayMetrics, where the director hands it down: reading needs no director.
#pragma once

#include <string>

#include "CCMutableArray.h"
#include "CCMutableDictionary.h"
#include "CCObject.h"

namespace core2d {

class CCString;

class CCFileUtils {
public:
    // The resolved path of a resource name. The text stays valid for the life of the process.
    static const char* fullPathFromRelativePath(const char* pszRelativePath);
    // The folder of relativeFile's resolved path followed by filename, held by an autoreleased
    // string (main thread only).
    static const char* fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile);
    // On a scale-2 screen, drops every "-hd" from the last component of path.
    static void ccRemoveHDSuffixFromFile(std::string& path);

    // The whole file in a new buffer that the caller frees with delete[]; null on failure.
    // A path naming an entry behind a ".zip" archive reads that entry when no plain file
    // has the path. pSize is 0 after a tried archive, otherwise untouched on failure.
    static unsigned char* getFileData(const char* pszFileName, const char* pszMode, unsigned long* pSize);
    // The file's text up to its first NUL byte, autoreleased (main thread only); null when the
    // read fails.
    static CCString* stringWithContentsOfFile(const char* pszFileName);
    // One entry of a zip archive (exact, case-sensitive name); null when anything fails,
    // including a damaged entry.
    static unsigned char* getFileDataFromZip(const char* pszZipFilePath, const char* pszFileName,
                                             unsigned long* pSize);
    // Cuts "dir/a.zip/b/c.png" (".zip" found ignoring case) into "dir/a.zip" and "b/c.png";
    // the character after ".zip" is skipped as the separator. False without ".zip".
    static bool splitZipPath(const std::string& path, std::string& zipPath, std::string& entryName);

    // The property list at pFileName as a dictionary; empty (never null) when the file is
    // missing or not a dictionary list. Autoreleased: main thread only.
    static CCMutableDictionary<std::string, CCObject*>* dictionaryWithContentsOfFile(const char* pFileName);
    // The same, with one reference owned by the caller; safe on loader threads.
    static CCMutableDictionary<std::string, CCObject*>* dictionaryWithContentsOfFileThreadSafe(const char* pFileName);
    // The property list at pFileName as an array; empty (never null) when the file is missing
    // or not an array list. Autoreleased: main thread only.
    static CCMutableArray<CCObject*>* arrayWithContentsOfFile(const char* pFileName);

    // The application's Documents folder followed by "/"; created when missing.
    static std::string getWriteablePath();

    static bool getIsPopupNotify();
    static void setIsPopupNotify(bool bNotify);

    // Where the read-only bundle and the Documents folder are; the application sets them from
    // its --bundle and --data options. Defaults: "bundle" beside the executable, and
    // $XDG_DATA_HOME/velquorvusk/Documents (or ~/.local/share/velquorvusk/Documents).
    static void setBundlePath(const std::string& path);
    static void setDocumentsPath(const std::string& path);
    static std::string getBundlePath();
    static std::string getDocumentsPath();

private:
    // getFileData without the failed-read alert: for readers whose failures stay silent.
    static unsigned char* readFileQuietly(const char* pszFileName, const char* pszMode, unsigned long* pSize);
};

// A file read into a buffer that this object owns; the buffer is null when the read failed.
class CCFileData {
public:
    CCFileData(const char* pszFileName, const char* pszMode);
    virtual ~CCFileData();
    CCFileData(const CCFileData&) = delete;
    CCFileData& operator=(const CCFileData&) = delete;

    virtual unsigned char* getBuffer() { return m_pBuffer; }
    virtual unsigned long getSize() { return m_uSize; }

private:
    unsigned char* m_pBuffer;
    unsigned long m_uSize;
};

}  // namespace core2d

/*
 * A singleton created on first use. Its constructor fixes the bundle root and its document folder,
 * plus a writable MyGameRes folder under the documents path and that folder's document subfolder,
 * and creates the writable ones when they are missing. getResourceFileR looks a name up in two of
 * these roots and returns a new SCString owned by the caller; getResourceFile autoreleases that
 * result instead.
 */
#include "SCPath.h"

#include <string>

#include "CCFileUtils.h"
#include "SCFile.h"

namespace VIZeridu {

namespace {

SCPath* s_instance = nullptr;

std::string withoutTrailingSlash(std::string path)
{
    // Example: "/data//" becomes "/data", while a lone "/" is kept as it is.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Downloaded resources can be fetched again, so the writable root is kept out of backups on
// platforms that back up application data. Desktop data folders have no such flag.
void excludeFromBackup(const SCString&) {}

}  // namespace

SCPath* SCPath::getSingleton()
{
    if (!s_instance)
        s_instance = new SCPath();
    return s_instance;
}

void SCPath::purgeSingleton()
{
    CC_SAFE_RELEASE_NULL(s_instance);
}

SCPath::SCPath()
{
    // Each root ends in exactly one slash, so a relative name can be appended to it directly.
    m_bundleRoot = SCString(withoutTrailingSlash(core2d::CCFileUtils::getBundlePath()) + "/");
    m_resourcePath = m_bundleRoot + "document/";

    SCString writableRoot(withoutTrailingSlash(core2d::CCFileUtils::getDocumentsPath()) + "/MyGameRes");
    if (!SCFile::isFileExists(writableRoot)) {
        // Failures are ignored: the lookup then simply finds no writable files.
        SCDirectory::createDirectory(writableRoot);
        excludeFromBackup(writableRoot);
    }
    writableRoot += "/";
    m_writableRoot = writableRoot;
    m_writablePath = writableRoot;
    m_documentPath = writableRoot + "document/";

    if (!SCDirectory::isDirectoryExists(m_documentPath))
        SCDirectory::createDirectory(m_documentPath);
    if (!SCDirectory::isDirectoryExists(m_writableRoot))
        SCDirectory::createDirectory(m_writableRoot);
}

SCString* SCPath::getResourceFileR(const char*, const char* name)
{
    if (!name)
        return nullptr;
    std::string n = name;
    // Names shorter than two characters find nothing.
    if (n.size() < 2)
        return nullptr;
    if (n.find(".png") != std::string::npos || n.find(".jpg") != std::string::npos)
        n.pop_back();
    // Names containing "common/" try the writable root and then the bundle root; all other names
    // try the writable document folder and then the bundled one.
    const bool common = n.find("common/") != std::string::npos;
    const SCString& first = common ? m_writableRoot : m_documentPath;
    const SCString& second = common ? m_bundleRoot : m_resourcePath;
    // The first root in which the candidate exists wins, so a writable copy is preferred over the
    // bundled one.
    for (const SCString* root : {&first, &second}) {
        SCString candidate(root->str() + n);
        if (SCFile::isFileExists(candidate))
            return new SCString(candidate);
    }
    return nullptr;
}

SCString* SCPath::getResourceFile(const char* unused, const char* name)
{
    SCString* path = getResourceFileR(unused, name);
    // A null result is passed through as it is.
    if (path)
        path->autorelease();
    return path;
}

}  // namespace VIZeridu

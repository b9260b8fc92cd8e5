// Folders and file-system questions of CCFileUtils on Linux: the bundle lies beside the
// executable, Documents follows the XDG data folder.
#include "CCFileUtilsPlatform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace core2d {

namespace {

// Folder under the data folder that holds this program's Documents.
const char* const kAppFolderName = "velquorvusk";

// Folder of the running executable, read from the /proc/self/exe link; "." when the link cannot be
// read or holds no slash.
std::string executableFolder()
{
    // readlink does not say when it truncated, so grow until the link fits.
    std::vector<char> buf(256);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return ".";
        // A result that fills the whole buffer may be cut, so only a shorter one is taken: 256
        // bytes read into 256 doubles the buffer to 512 and reads again.
        if (static_cast<size_t>(n) < buf.size()) {
            std::string exe(buf.data(), static_cast<size_t>(n));
            std::string::size_type slash = exe.rfind('/');
            return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
        }
        buf.resize(buf.size() * 2);
    }
}

}  // namespace

std::string ccFileUtilsDefaultBundlePath()
{
    return executableFolder() + "/bundle";
}

std::string ccFileUtilsDefaultDocumentsPath()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // A relative XDG_DATA_HOME is ignored, as the XDG spec asks; then $HOME/.local/share is used,
    // or ./.local/share when HOME is unset or empty.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && home[0] ? home : ".") + "/.local/share";
    }
    return base + "/" + kAppFolderName + "/Documents";
}

bool ccFileUtilsExists(const std::string& path)
{
    struct stat st;
    // An empty path counts as absent without a stat call; stat follows links, so a dangling link
    // counts as absent too.
    return !path.empty() && stat(path.c_str(), &st) == 0;
}

bool ccFileUtilsRegularFileSize(std::FILE* file, std::uint64_t* size)
{
    struct stat st;
    // Only regular files report a size: pipes and devices fail and leave *size untouched.
    if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0)
        return false;
    *size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

bool ccFileUtilsMakeFolders(const std::string& path)
{
    std::error_code ec;
    // The creation error is not looked at: success means a folder is there afterwards, so one that
    // already existed also counts.
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

}  // namespace core2d

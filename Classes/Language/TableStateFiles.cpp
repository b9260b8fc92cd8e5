// The local state files of the table store: small big-endian files under the writable
// "common/" folder, read back through the ordinary resource lookup so that a copy shipped in
// the bundle serves until the game writes its own.
#include <cstdio>
#include <string>
#include <string_view>

#include "CCCommon.h"
#include "GlobalFunctionResources.h"
#include "SCFile.h"
#include "SCInputStream.h"
#include "SCOutputStream.h"
#include "TableParser.h"
#include "TextFileLines.h"

using VIZeridu::SCInputStream;
using VIZeridu::SCOutputStream;
using VIZeridu::SCString;

namespace {

constexpr uint32_t kAccountMark = 9999;

// Replaces the state file with the stream's bytes. The bytes go to a temporary file first, so
// that a save cut short never leaves a damaged state file behind. Failures are not reported.
void saveState(const char* name, const SCOutputStream& out)
{
    const std::string folder = std::string(getWrfilePath()) + "common/";
    VIZeridu::SCDirectory::createDirectory(SCString(folder));
    const std::string path = folder + name;
    const std::string temporary = path + ".new";
    if (out.saveToFile(SCString(temporary)))
        std::rename(temporary.c_str(), path.c_str());
    else
        std::remove(temporary.c_str());
}

void saveString(const char* name, const SCString& text)
{
    SCOutputStream out;
    out.writeString(text);
    // A 16-bit length and a stream of at most 65535 bytes: a longer text is not written at all.
    if (out.getSize() != 2 + static_cast<uint32_t>(text.length())) {
        core2d::CCLog("%s not saved: %d bytes is more than a state file holds", name, text.length());
        return;
    }
    saveState(name, out);
}

// The one string of a state file, or fallback when the file does not resolve.
SCString readString(const char* name, const char* fallback)
{
    const SCString path = resPath(nullptr, name);
    if (path.isEmpty())
        return SCString(fallback);
    SCInputStream in(path);
    return in.readString();
}

}  // namespace

void TableParser::getUidAndPassword(int& uid, std::string& password)
{
    const SCString path = resPath(nullptr, "uidandpassword.ini");
    if (!path.isEmpty()) {
        SCInputStream in(path);
        if (in.readInt() == kAccountMark) {
            uid = static_cast<int32_t>(in.readInt());
            password = in.readString().str();
            return;
        }
    }
    // No file, or one that is not ours: start the next run from a valid empty account.
    uid = 0;
    password.clear();
    setUidAndPassword(0, std::string());
}

void TableParser::setUidAndPassword(int uid, std::string password)
{
    SCOutputStream out;
    out.writeInt(static_cast<int32_t>(kAccountMark));
    out.writeInt(uid);
    out.writeString(SCString(password));
    saveState("uidandpassword.ini", out);
}

void TableParser::SevecurServerinfo(SCString name)
{
    saveString("curServer.ini", name);
}

SCString TableParser::getcurServerinfo()
{
    core2d::CCLog("getcurServerinfo  ==1");
    const SCString path = resPath(nullptr, "curServer.ini");
    core2d::CCLog(path.isEmpty() ? "getcurServerinfo  ==3" : "getcurServerinfo  ==2");
    return path.isEmpty() ? SCString() : SCInputStream(path).readString();
}

void TableParser::setCurVersionDetail(SCString version)
{
    saveString("curVersion.ini", version);
}

SCString TableParser::getCurVersionDetail()
{
    return readString("curVersion.ini", "1");
}

void TableParser::setGameSetting(SCString text)
{
    saveString("gameSetting.ini", text);
}

SCString TableParser::getGameSetting()
{
    return readString("gameSetting.ini", "");
}

SCString TableParser::getTableData(const char* name, int n)
{
    if (n < 1)
        return SCString();
    const SCString path = resPath(nullptr, name);
    if (path.isEmpty())
        return SCString();
    TextFileLines lines(path.getData());
    lines.wholeLines();
    std::string_view line;
    for (int i = 1; lines.next(line); ++i)
        if (i == n)
            return SCString(line.data(), static_cast<int>(line.size()));
    return SCString();
}

// The local state file readers over arbitrary bytes: the input is cut into the four files
// (account, server, version, game settings) and a text resource, which are then read back.
// A foreign account file must be replaced by the valid empty one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzScratchBundle.h"
#include "GlobalFunction.h"
#include "SCFile.h"
#include "SCPath.h"
#include "TableParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const vqfuzz::ScratchBundle bundle("state", {});
    static const bool lookupReady = [] {
        VIZeridu::SCPath::purgeSingleton();  // built afresh over the scratch folders
        return true;
    }();
    if (!bundle.ready() || !lookupReady || size > (1u << 16))
        return 0;
    const char* names[] = {"uidandpassword.ini", "curServer.ini", "curVersion.ini", "gameSetting.ini", "list.txt"};
    // Five pieces of about equal length, in the writable "common/" folder.
    for (size_t i = 0; i < 5; ++i) {
        const size_t begin = size * i / 5, end = size * (i + 1) / 5;
        if (!bundle.write(std::string("data/MyGameRes/common/") + names[i], data + begin, end - begin))
            return 0;
    }
    TableParser* store = TableParser::getSingleton();
    int uid = 0;
    std::string password;
    const bool ours = size / 5 >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 0x27 && data[3] == 0x0f;
    store->getUidAndPassword(uid, password);
    const std::string account = std::string(getWrfilePath()) + "common/uidandpassword.ini";
    if (!ours && (uid != 0 || !password.empty() || VIZeridu::SCFile::getFileSize(account.c_str()) != 10))
        __builtin_trap();
    store->getcurServerinfo();
    store->getCurVersionDetail();
    store->getGameSetting();
    for (int n = 0; n < 4; ++n)
        if (store->getTableData("list.txt", n).length() > 1024)
            __builtin_trap();
    return 0;
}

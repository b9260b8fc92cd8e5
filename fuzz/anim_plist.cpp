// Sprite-sheet animation plists of arbitrary contents through the plist animation reader, then
// read back as the animation factory does: place by place from 1 for every animation index.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "CCFileUtils.h"
#include "FuzzScratchFile.h"
#include "SCPlistData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace VIZeridu;
    static const vqfuzz::ScratchFolder folder("anim_plist");
    static const bool ready = [] {
        if (folder.path().empty())
            return false;
        core2d::CCFileUtils::setIsPopupNotify(false);
        core2d::CCFileUtils::setBundlePath(folder.path());
        core2d::CCFileUtils::setDocumentsPath(folder.file("data"));
        std::filesystem::create_directories(folder.file("common/ani/plist"));
        std::filesystem::create_directories(folder.file("common/ani/img"));
        for (const char* id : {"0", "1", "203501"})
            vqfuzz::writeFile(folder.file(std::string("common/ani/img/") + id + ".pn"), "", 0);
        return true;
    }();
    if (!ready || !vqfuzz::writeFile(folder.file("common/ani/plist/1.plist"), data, size))
        return 0;

    SCPlistData sheet;
    if (!sheet.load(1, "common/ani/plist/1.plist"))
        return 0;
    std::map<int, SCPlistFrameData>& records = sheet.getFramesData();
    std::set<int> indexes;
    for (const auto& record : records)
        if (record.first >= 0)
            indexes.insert(record.first / 100);
    float sum = 0;
    for (int index : indexes)
        for (int64_t place = 1; place <= 99; ++place) {
            auto found = records.find(static_cast<int>(index * int64_t{100} + place));
            if (found == records.end())
                break;
            sum += found->second.rect.size.width + found->second.sourceSize.height;
        }
    (void)sum;
    return 0;
}

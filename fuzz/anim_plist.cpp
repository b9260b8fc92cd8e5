// Sprite-sheet animation plists of arbitrary contents through the plist animation reader, then
// read back as the animation factory does: place by place from 1 for every animation index.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "FuzzScratchBundle.h"
#include "SCPlistData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace VIZeridu;
    static const vqfuzz::ScratchBundle bundle(
        "anim_plist", {"common/ani/img/0.pn", "common/ani/img/1.pn", "common/ani/img/203501.pn"});
    if (!bundle.ready() || !bundle.write("common/ani/plist/1.plist", data, size))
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

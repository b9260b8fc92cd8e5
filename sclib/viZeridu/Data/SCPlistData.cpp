/*
 * Reads one sprite-sheet property list into the frame table. load resolves the file and hands its
 * root dictionary to read. read checks the metadata, sorts the frame keys by their leading number
 * and lays out each frame through readFrame. Frames are grouped by hundreds of that number, and
 * each group is laid out from its first number onward, one place per frame time, so gaps in a
 * group's numbering close up. A failed frame empties the table; a failed metadata check returns
 * before the table is touched.
 */
#include "SCPlistData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCGeometryText.h"
#include "CCString.h"
#include "SCPath.h"
#include "ccUtils.h"

using core2d::CCObject;
using core2d::CCPoint;
using core2d::CCRect;
using core2d::CCSize;

namespace VIZeridu {

namespace {

typedef core2d::CCMutableDictionary<std::string, CCObject*> Dictionary;

// Null for a null dictionary, a missing key or a value that is not itself a dictionary.
Dictionary* dictionaryOf(Dictionary* dictionary, const char* key)
{
    return dictionary ? dynamic_cast<Dictionary*>(dictionary->objectForKey(key)) : nullptr;
}

int intOf(Dictionary* dictionary, const char* key)
{
    return core2d::ccLeadingInt(SCPlistData::valueForKey(key, dictionary));
}

// A decimal number of the file; what is not a finite number reads as 0.
float floatOf(Dictionary* dictionary, const char* key)
{
    // atof reads a missing key's empty text as 0; a value beyond float range, e.g. "1e40", becomes
    // infinite once narrowed and so reads as 0 too.
    const double value = std::atof(SCPlistData::valueForKey(key, dictionary));
    return std::isfinite(static_cast<float>(value)) ? static_cast<float>(value) : 0.0f;
}

}  // namespace

// Also empty when the value is present but is not a string.
const char* SCPlistData::valueForKey(const char* key, Dictionary* dictionary)
{
    if (!key || !dictionary)
        return "";
    core2d::CCString* text = dynamic_cast<core2d::CCString*>(dictionary->objectForKey(key));
    return text ? text->getCString() : "";
}

bool SCPlistData::load(int fileId, const SCString& path)
{
    m_nFileId = fileId;
    // The resolved path comes back with a reference this method owns; each exit below releases it
    // once.
    SCString* resolved = SCPath::getSingleton()->getResourceFileR(nullptr, path);
    if (!resolved)
        return false;
    Dictionary* root = core2d::CCFileUtils::dictionaryWithContentsOfFileThreadSafe(*resolved);
    // The reader gives an empty dictionary for a file that is not a property list.
    if (!root || root->count() == 0) {
        core2d::CCLog("plist animation %d: %s holds no property list", fileId, resolved->getData());
        CC_SAFE_RELEASE(root);
        resolved->release();
        return false;
    }
    resolved->release();
    // The result is kept so the root can be released before returning.
    const bool read = this->read(root);
    root->release();
    return read;
}

bool SCPlistData::read(Dictionary* root)
{
    int format = 0;
    int imageId = 0;
    // Without metadata the format stays 0 and the image id 0, and no sheet image is checked.
    if (Dictionary* metadata = dictionaryOf(root, "metadata")) {
        format = intOf(metadata, "format");
        imageId = intOf(metadata, "textureFileName");
        SCString image("common/ani/img/");
        // The id is appended as a number: textureFileName 12 gives common/ani/img/12.png. The
        // sheet only has to resolve here; its reference is dropped at once.
        image += imageId;
        image += ".png";
        SCString* sheet = SCPath::getSingleton()->getResourceFileR(nullptr, image);
        if (!sheet) {
            core2d::CCLog("plist animation %d: sheet image %s not found", m_nFileId, image.getData());
            return false;
        }
        sheet->release();
        if (format < 0 || format > 3) {
            core2d::CCLog("plist animation %d: unknown format %d", m_nFileId, format);
            return false;
        }
    }

    m_framesData.clear();
    Dictionary* frames = dictionaryOf(root, "frames");
    // A file without frames loads as an empty table.
    if (!frames)
        return true;
    // Frames in ascending order of their numbers; names of one number keep the file's order.
    std::vector<std::pair<int, std::string>> names;
    for (const std::string& name : frames->allKeys())
        names.emplace_back(core2d::ccLeadingInt(name.c_str()), name);
    std::stable_sort(names.begin(), names.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    int64_t next = 0;  // where the next frame of the running animation goes
    for (size_t i = 0; i < names.size(); ++i) {
        const int number = names[i].first;
        // A new hundred starts a new animation, laid out from its first key's number; within one
        // hundred the keys' own numbers are not used. E.g. keys 100, 101 and 105 with times 1, 3
        // and 1 fill place 100, places 101 to 103, and place 104.
        if (i == 0 || number / 100 != names[i - 1].first / 100)
            next = number;
        int times = 1;
        SCPlistFrameData data;
        if (!readFrame(dictionaryOf(frames, names[i].second.c_str()), format, imageId, times, data)) {
            core2d::CCLog("plist animation %d: frame %s has a rectangle with a negative side", m_nFileId,
                          names[i].second.c_str());
            m_framesData.clear();
            return false;
        }
        // A frame with times of 0 or below fills no place. Places past INT32_MAX are dropped, and
        // a later animation that starts at a place already filled replaces its record.
        for (int k = 0; k < times; ++k, ++next) {
            if (next > INT32_MAX)
                break;
            m_framesData[static_cast<int>(next)] = data;
        }
        // Checked after each frame, so a file is refused as soon as its table grows past the
        // limit.
        if (m_framesData.size() > kMaxRecords) {
            core2d::CCLog("plist animation %d: more than %u frame records", m_nFileId, static_cast<unsigned>(kMaxRecords));
            m_framesData.clear();
            return false;
        }
    }
    return true;
}

bool SCPlistData::readFrame(Dictionary* frame, int format, int imageId, int& times, SCPlistFrameData& data)
{
    // data is reset first so no field of a previous frame carries over.
    data = SCPlistFrameData();
    data.imageId = imageId;
    times = 1;
    switch (format) {
    case 0: {
        const float width = floatOf(frame, "width");
        const float height = floatOf(frame, "height");
        // Only format 0 can fail; the string formats 1 to 3 are taken as their parsers return
        // them.
        if (width < 0 || height < 0)
            return false;
        data.rect = CCRect(floatOf(frame, "x"), floatOf(frame, "y"), width, height);
        data.offset = CCPoint(floatOf(frame, "offsetX"), floatOf(frame, "offsetY"));
        // Source sizes are whole numbers made non-negative.
        data.sourceSize = CCSize(std::fabs(static_cast<float>(intOf(frame, "originalWidth"))),
                                 std::fabs(static_cast<float>(intOf(frame, "originalHeight"))));
        break;
    }
    case 1:
    case 2:
        data.rect = core2d::CCRectFromString(valueForKey("frame", frame));
        // Only format 2 carries rotation. Only formats 1 and 2 may set times, and only when the
        // key has non-empty text.
        data.rotated = format == 2 && intOf(frame, "rotated") != 0;
        data.offset = core2d::CCPointFromString(valueForKey("offset", frame));
        data.sourceSize = core2d::CCSizeFromString(valueForKey("sourceSize", frame));
        if (*valueForKey("times", frame))
            times = intOf(frame, "times");
        break;
    default:
        data.rect = core2d::CCRectFromString(valueForKey("textureRect", frame));
        data.rotated = intOf(frame, "textureRotated") != 0;
        data.offset = core2d::CCPointFromString(valueForKey("spriteOffset", frame));
        data.sourceSize = core2d::CCSizeFromString(valueForKey("spriteSourceSize", frame));
        break;
    }
    // A rotated frame's sides are exchanged: a rect {{0,0},{30,50}} becomes 50 wide and 30 high.
    if (data.rotated)
        data.rect.size = CCSize(data.rect.size.height, data.rect.size.width);
    // Capped from above only; a times of 0 or below reaches read unchanged.
    times = std::min(times, kMaxTimes);
    return true;
}

}  // namespace VIZeridu

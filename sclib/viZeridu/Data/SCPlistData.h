// One sprite-sheet animation file (a property list) in memory: its frames renumbered into a
// table keyed by animation index x 100 + place, which the animation factory reads back place
// by place. A frame shown for several frame times fills as many places.
#pragma once

#include <map>
#include <string>

#include "CCMutableDictionary.h"
#include "SCPlistFrame.h"
#include "SCString.h"

namespace VIZeridu {

class SCPlistData {
public:
    // The most places one frame may fill: no animation reads more.
    static constexpr int kMaxTimes = 99;
    // The most records one file may make; a longer table is refused as damaged.
    static constexpr size_t kMaxRecords = 65536;

    SCPlistData() = default;
    virtual ~SCPlistData() = default;

    // Stores fileId and reads the resource named path; false when it or its sheet image does
    // not resolve, its format is not 0 to 3 or a frame's rectangle has a negative side.
    bool load(int fileId, const SCString& path);
    std::map<int, SCPlistFrameData>& getFramesData() { return m_framesData; }
    virtual int getFileId() { return m_nFileId; }

    // The text of the dictionary's string value for key; empty when either is missing.
    static const char* valueForKey(const char* key, core2d::CCMutableDictionary<std::string, core2d::CCObject*>* dictionary);

private:
    typedef core2d::CCMutableDictionary<std::string, core2d::CCObject*> Dictionary;

    bool read(Dictionary* root);
    // One frame dictionary in the file's format into data; times gets how many places it
    // fills. False for a rectangle no frame can have.
    static bool readFrame(Dictionary* frame, int format, int imageId, int& times, SCPlistFrameData& data);

    int m_nFileId = 0;
    std::map<int, SCPlistFrameData> m_framesData;
};

}  // namespace VIZeridu

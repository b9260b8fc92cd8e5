// A skeleton: its bones by name, each with its bind pose, its parent's name and the displays it
// can show.
#pragma once

#include <string>

#include "CCArray.h"
#include "CCBaseData.h"
#include "CCDisplayData.h"
#include "CCMutableDictionary.h"

namespace core2d {

class CCBoneData : public CCBaseData {
public:
    CCBoneData() = default;
    ~CCBoneData() override = default;

    virtual bool init();
    // Appends (retains).
    void addDisplayData(CCDisplayData* displayData);

    std::string name;
    // Empty for a root bone.
    std::string parentName;
    // CCDisplayData objects in index order.
    CCArray displays;
};

class CCArmatureData : public CCObject {
public:
    CCArmatureData() = default;
    ~CCArmatureData() override = default;

    bool init() { return true; }
    // Stores the bone under its name; a name already present keeps its first bone.
    void addBoneData(CCBoneData* boneData);
    // Null for an unknown name.
    CCBoneData* getBoneData(const char* boneName);

    std::string name;
    CCMutableDictionary<std::string, CCBoneData*> bones;
    // The format version the file declared for this armature.
    float dataVersion = 0.1f;
};

}  // namespace core2d

// The one maker of frame animations. It keeps every group file it has read and one cached
// animation per requested id or index, and gives each caller its own copy, which shares the
// cached animation's frames. Sprite-sheet groups answer only for the indexes listed in
// "common/ani/animationInfo.ini"; every 5 seconds the cached sprite-sheet animations that no
// copy uses are dropped, then the textures nothing holds. Cached tile animations are dropped
// on request.
#pragma once

#include <map>
#include <set>

#include "CCObject.h"
#include "SCAnimation.h"

namespace VIZeridu {

class SCAnimationData;
class SCPlistData;

struct PlistAnimationGroup {
    SCPlistData* data = nullptr;                 // owned
    std::map<unsigned int, SCAnimation*> animations;  // each holds its creation reference
};

struct DatAnimationGroup {
    SCAnimationData* data = nullptr;  // owned
    bool keep = false;
    std::map<unsigned int, SCAnimation*> animations;  // each holds its creation reference
};

class SCAnimationFactory : public core2d::CCObject {
public:
    // The seconds between two clearings of unused sprite-sheet animations.
    static constexpr float kClearingInterval = 5.0f;

    // Made on first use: reads the ini file and starts the clearing.
    static SCAnimationFactory* getSingleton();
    // Ends the clearing and lets the factory go; the groups and their data stay.
    static void purgeSingleton();

    // Autoreleased copies, or null when the group, id or index is unknown, not listed or
    // its file cannot be read (a failed group is tried again on the next request).
    SCAnimation* generateAnimationFormPlist(int groupId, unsigned int index, EnumFrameAnchor anchor);
    SCAnimation* generateAnimationById(int groupId, unsigned int id);
    // By position among the file's animation records, 0 being the first.
    SCAnimation* generateAnimationByIndex(int groupId, unsigned int index);
    // Loads the tile group when it is not cached yet and marks it to be kept.
    void donotReleaseAnimationGroup(int groupId);

    // Drops every cached tile animation that no copy shares.
    void forceRemoveUnusedAnimation();
    // Drops every cached sprite-sheet animation whose frames no copy uses.
    void removeUnusedPlistAnimationGroup();
    // The clearing countdown, run every frame.
    void updateToClearMemory(float dt);

    // Group id -> the sprite-sheet indexes the ini file lists for it.
    const std::map<int, std::set<unsigned int>>& getAnimationInfo() const { return m_animationInfo; }
    // The process-wide groups, shared by every factory.
    static const std::map<int, PlistAnimationGroup>& plistGroups();
    static const std::map<int, DatAnimationGroup>& datGroups();

private:
    SCAnimationFactory();
    void readAnimationInfo();
    // The tile group, loaded on first use; null when its file cannot be read.
    DatAnimationGroup* datGroup(int groupId);
    // A copy of the group's cached animation of id, built on first use; null when none.
    SCAnimation* datAnimation(DatAnimationGroup& group, int id);

    std::map<int, std::set<unsigned int>> m_animationInfo;
};

}  // namespace VIZeridu

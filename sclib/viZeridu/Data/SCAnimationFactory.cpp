/*
 * Builds, caches and hands out frame animations for the factory. A request loads its group file
 * once into a process-wide table, builds the cached animation once per index or id, and returns an
 * autoreleased copy of it. Sprite-sheet requests are first checked against the listing read from
 * the ini file when the factory is made. Cached animations are dropped by reference counts: a tile
 * animation when its shared count shows the cache alone, a sprite-sheet one when nothing else
 * holds its frames, the latter on the scheduled countdown.
 */
#include "SCAnimationFactory.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

#include "CCScheduler.h"
#include "CCTextureCache.h"
#include "SCAnimationData.h"
#include "SCAnimationDataConverter.h"
#include "SCInputStream.h"
#include "SCPath.h"
#include "SCPlistData.h"
#include "ccUtils.h"

namespace VIZeridu {

namespace {

SCAnimationFactory* s_singleton = nullptr;

// Group data lives as long as the process: made on first use and never freed.
std::map<int, PlistAnimationGroup>& plistTable()
{
    static auto* table = new std::map<int, PlistAnimationGroup>();
    return *table;
}

std::map<int, DatAnimationGroup>& datTable()
{
    static auto* table = new std::map<int, DatAnimationGroup>();
    return *table;
}

// Shared by every factory: one made after a purge continues the countdown where the last one
// stopped.
float s_clearingCountdown = SCAnimationFactory::kClearingInterval;

// The longest ini line the reader takes, its terminating zero included.
const int kIniLineCapacity = 1024;

SCString groupFile(const char* folder, int groupId, const char* extension)
{
    SCString name(folder);
    name += groupId;
    name += extension;
    return name;
}

// Stops and lets go every cached animation of the groups that unused says no copy needs.
template <class Groups, class Unused>
void dropCached(Groups& groups, Unused unused)
{
    for (auto& entry : groups) {
        auto& animations = entry.second.animations;
        for (auto it = animations.begin(); it != animations.end();) {
            SCAnimation* animation = it->second;
            if (!unused(animation)) {
                ++it;
                continue;
            }
            // Erased before cleanup and release, so the map never holds a released pointer; erase
            // returns the next iterator, which keeps the loop valid. The group and its data stay
            // in the table.
            it = animations.erase(it);
            animation->cleanup();
            animation->release();
        }
    }
}

SCAnimation* autoreleasedCopy(SCAnimation* cached)
{
    // The copy's creation reference goes to the autorelease pool, so a caller that keeps the copy
    // must retain it.
    SCAnimation* copy = static_cast<SCAnimation*>(cached->copy());
    copy->autorelease();
    return copy;
}

}  // namespace

SCAnimationFactory* SCAnimationFactory::getSingleton()
{
    if (!s_singleton)
        s_singleton = new SCAnimationFactory();
    return s_singleton;
}

void SCAnimationFactory::purgeSingleton()
{
    if (!s_singleton)
        return;
    // The scheduler holds the factory for its clearing: that has to end first.
    core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(s_singleton);
    // The macro also nulls s_singleton, so the next getSingleton builds a new factory, which reads
    // the ini file again.
    CC_SAFE_RELEASE_NULL(s_singleton);
}

SCAnimationFactory::SCAnimationFactory()
{
    readAnimationInfo();
    // An interval of 0 runs the countdown on every frame.
    core2d::CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(SCAnimationFactory::updateToClearMemory),
                                                             this, 0, false);
}

const std::map<int, PlistAnimationGroup>& SCAnimationFactory::plistGroups()
{
    return plistTable();
}

const std::map<int, DatAnimationGroup>& SCAnimationFactory::datGroups()
{
    return datTable();
}

void SCAnimationFactory::readAnimationInfo()
{
    SCString* path = SCPath::getSingleton()->getResourceFileR(nullptr, "common/ani/animationInfo.ini");
    if (!path)
        return;
    SCInputStream in(*path);
    path->release();
    char line[kIniLineCapacity];
    // A line is "group|index|index|...|": every piece closed by a '|' after the first is an
    // index; text after the last '|' is not.
    while (in.readLine(line, kIniLineCapacity)) {
        const char* bar = std::strchr(line, '|');
        if (!bar)
            continue;
        // For the line "12|3|7|" the group is 12 and the indexes {3, 7}; in "12|3|7" the 7 is not
        // closed by a bar and is dropped. Negative indexes and group ids below 1 are skipped, and
        // a later line for the same group replaces the earlier set.
        const int groupId = core2d::ccLeadingInt(line);
        std::set<unsigned int> indexes;
        for (const char* piece = bar + 1; const char* end = std::strchr(piece, '|'); piece = end + 1) {
            const int index = core2d::ccLeadingInt(piece);
            if (index >= 0)
                indexes.insert(static_cast<unsigned int>(index));
        }
        if (groupId >= 1)
            m_animationInfo[groupId] = std::move(indexes);
    }
}

SCAnimation* SCAnimationFactory::generateAnimationFormPlist(int groupId, unsigned int index, EnumFrameAnchor anchor)
{
    auto listed = m_animationInfo.find(groupId);
    // Unlisted indexes are refused before the group file is read, so they never load a sheet.
    if (listed == m_animationInfo.end() || !listed->second.count(index))
        return nullptr;

    auto& table = plistTable();
    auto found = table.find(groupId);
    if (found == table.end()) {
        auto data = std::make_unique<SCPlistData>();
        // On failure the unique_ptr frees the data; only a loaded group is released into the
        // table, which then owns it.
        if (!data->load(groupId, groupFile("common/ani/plist/", groupId, ".plist")))
            return nullptr;
        PlistAnimationGroup group;
        group.data = data.release();
        found = table.emplace(groupId, std::move(group)).first;
    }
    PlistAnimationGroup& group = found->second;

    // operator[] inserts a null entry for a new index; it is erased again below when the index has
    // no frame.
    SCAnimation*& cached = group.animations[index];
    if (!cached) {
        std::map<int, SCPlistFrameData>& records = group.data->getFramesData();
        SCAnimation* animation = new SCAnimation();
        // Frame keys are index * 100 + place, taken from place 1 until the first missing key:
        // index 3 reads 301, 302 and so on up to 399. The product is built in 64 bits and a key
        // above INT_MAX counts as missing, so index 21474837, giving 2147483701, has no frames.
        for (int64_t place = 1; place <= 99; ++place) {
            const int64_t number = static_cast<int64_t>(index) * 100 + place;
            auto record = number <= INT_MAX ? records.find(static_cast<int>(number)) : records.end();
            if (record == records.end())
                break;
            SCPlistFrame* frame = new SCPlistFrame();
            frame->setData(&record->second);
            animation->addFrame(frame);
            frame->release();
        }
        if (animation->getFrameCount() == 0) {
            animation->release();
            group.animations.erase(index);
            return nullptr;
        }
        animation->setGroupId(group.data->getFileId());
        animation->setIdInGroup(static_cast<int>(index));
        cached = animation;
    }
    SCAnimation* copy = autoreleasedCopy(cached);
    // Only the copy gets the anchor; the cached animation keeps its own.
    copy->setFrameAnchor(anchor);
    return copy;
}

DatAnimationGroup* SCAnimationFactory::datGroup(int groupId)
{
    auto& table = datTable();
    auto found = table.find(groupId);
    if (found == table.end()) {
        auto data = std::make_unique<SCAnimationData>();
        if (!data->load(groupId, groupFile("common/ani/dat/", groupId, ".dat")))
            return nullptr;
        DatAnimationGroup group;
        group.data = data.release();
        found = table.emplace(groupId, std::move(group)).first;
    }
    return &found->second;
}

SCAnimation* SCAnimationFactory::datAnimation(DatAnimationGroup& group, int id)
{
    const unsigned int key = static_cast<unsigned int>(id);
    auto found = group.animations.find(key);
    if (found == group.animations.end()) {
        SCAnimation* animation = SCAnimationDataConverter::getAnimationWithIdR(group.data, id);
        if (!animation)
            return nullptr;
        found = group.animations.emplace(key, animation).first;
        // The shared count of this file id and animation id starts at 1 for the cached animation;
        // forceRemoveUnusedAnimation takes 1 to mean the cache alone.
        SCAnimation::setAnimationSharedRef(group.data->getFileId(), id, 1);
    }
    return autoreleasedCopy(found->second);
}

SCAnimation* SCAnimationFactory::generateAnimationById(int groupId, unsigned int id)
{
    DatAnimationGroup* group = datGroup(groupId);
    return group ? datAnimation(*group, static_cast<int>(id)) : nullptr;
}

SCAnimation* SCAnimationFactory::generateAnimationByIndex(int groupId, unsigned int index)
{
    DatAnimationGroup* group = datGroup(groupId);
    if (!group || index >= group->data->getAnimations().size())
        return nullptr;
    // Goes through the record's id, so an index reaches the same cache entry as a by-id request,
    // and two records with one id share one entry.
    return datAnimation(*group, group->data->getAnimations()[index].id);
}

void SCAnimationFactory::donotReleaseAnimationGroup(int groupId)
{
    if (DatAnimationGroup* group = datGroup(groupId))
        group->keep = true;
}

void SCAnimationFactory::forceRemoveUnusedAnimation()
{
    dropCached(datTable(), [](SCAnimation* animation) {
        return SCAnimation::getAnimationSharedRef(animation->getGroupId(), animation->getIdInGroup()) == 1;
    });
}

void SCAnimationFactory::removeUnusedPlistAnimationGroup()
{
    // A copy of a sprite-sheet animation holds the cached animation's frame array.
    dropCached(plistTable(), [](SCAnimation* animation) { return animation->getFrames()->retainCount() == 1; });
}

void SCAnimationFactory::updateToClearMemory(float dt)
{
    // dt is subtracted every frame: at 60 frames a second a clearing comes about every 300 frames.
    // The countdown restarts at the full interval and drops any overshoot.
    s_clearingCountdown -= dt;
    if (s_clearingCountdown > 0)
        return;
    s_clearingCountdown = kClearingInterval;
    removeUnusedPlistAnimationGroup();
    // Only sprite-sheet animations are cleared here; cached tile animations wait for
    // forceRemoveUnusedAnimation.
    core2d::CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

}  // namespace VIZeridu

/*
 * Loads armature export files asynchronously through the engine's armature data manager and passes
 * its progress reports to registered target and selector pairs. Each load of a name raises that
 * name's use count and marks it requested; releaseArmatureData removes the file's data once the
 * count reaches zero. One mutex guards the pairs, counts and names, and callbacks run outside it
 * from a snapshot that unregistering can blank out mid-dispatch.
 */
#include "SCArmatureDataLoadManager.h"

#include <algorithm>
#include <cstring>

#include "CCArmatureDataManager.h"
#include "SCPath.h"

using namespace core2d;

namespace VIZeridu {

namespace {

SCArmatureDataLoadManager* s_singleton = nullptr;

bool samePair(const SCArmatureDataLoadManager::ArmatureDataCB& a, const SCArmatureDataLoadManager::ArmatureDataCB& b)
{
    return a.target == b.target && a.selector == b.selector;
}

}  // namespace

SCArmatureDataLoadManager::SCArmatureDataLoadManager()
{
    // Called only so that the shared armature data manager exists before any load goes through it.
    CCArmatureDataManager::sharedArmatureDataManager();
}

SCArmatureDataLoadManager* SCArmatureDataLoadManager::getSingleton()
{
    if (!s_singleton)
        s_singleton = new SCArmatureDataLoadManager();
    return s_singleton;
}

std::string SCArmatureDataLoadManager::exportFileOf(const char* name)
{
    // A name is one folder and file name: separators or ".." would leave the armature folder.
    if (!name || !*name || std::strchr(name, '/') || std::strchr(name, '\\') || std::strstr(name, ".."))
        return std::string();
    // For the name "hero" the path is "common/ani/armature/hero/hero.ExportJson"; an unresolved
    // path also gives an empty string, which callers treat as failure.
    const std::string relative = std::string("common/ani/armature/") + name + "/" + name + ".ExportJson";
    SCString* path = SCPath::getSingleton()->getResourceFile(nullptr, relative.c_str());
    return path ? std::string(path->getData()) : std::string();
}

bool SCArmatureDataLoadManager::addArmatureFileInfoAsync(const char* name, CCObject* target, SEL_SCHEDULE selector)
{
    const std::string path = exportFileOf(name);
    if (path.empty())
        return false;
    // The use count rises on every call, so a name loaded twice needs two releaseArmatureData
    // calls before its data goes.
    registerCallFunc(target, selector);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_useCounts[name];
    }
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfoAsync(
        path.c_str(), this, schedule_selector(SCArmatureDataLoadManager::armatureDataLoaded));
    retainWithJsonFile(name);
    return true;
}

void SCArmatureDataLoadManager::registerCallFunc(CCObject* target, SEL_SCHEDULE selector)
{
    if (!target || !selector)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    const ArmatureDataCB pair{target, selector};
    for (const ArmatureDataCB& cb : m_callbacks)
        if (samePair(cb, pair))
            return;
    m_callbacks.push_back(pair);
}

void SCArmatureDataLoadManager::armatureDataLoaded(float progress)
{
    // The pairs are called outside the lock, so a callback may register, unregister (a widget
    // that is destroyed) or start another load without locking itself out.
    std::vector<ArmatureDataCB> calling;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        calling = m_callbacks;
        // Pairs are cleared only once progress reaches 1, so each one gets every report until the
        // load ends and must register again for the next load. Pairs registered during this
        // dispatch are not in the snapshot and survive the clear.
        if (progress >= 1.0f)
            m_callbacks.clear();
        m_pDispatching = &calling;
    }
    for (size_t i = 0; i < calling.size(); ++i) {
        ArmatureDataCB cb;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Read under the lock because forgetTargetLocked may null this entry from inside a
            // callback.
            cb = calling[i];
        }
        if (cb.target)
            (cb.target->*cb.selector)(progress);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pDispatching = nullptr;
}

// Needs m_mutex held. A null target blanks every entry of the running snapshot.
void SCArmatureDataLoadManager::forgetTargetLocked(CCObject* target)
{
    m_callbacks.erase(std::remove_if(m_callbacks.begin(), m_callbacks.end(),
                                     [target](const ArmatureDataCB& cb) { return cb.target == target; }),
                      m_callbacks.end());
    if (m_pDispatching)
        for (ArmatureDataCB& cb : *m_pDispatching)
            if (cb.target == target || !target)
                cb.target = nullptr;
}

void SCArmatureDataLoadManager::unregisterCallFuncWithTarger(CCObject* target)
{
    // Null is refused here because forgetTargetLocked takes it to mean every target.
    if (!target)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    forgetTargetLocked(target);
}

void SCArmatureDataLoadManager::retainWithJsonFile(const char* name)
{
    if (!name)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requestedNames.insert(name);
}

void SCArmatureDataLoadManager::removeLocked(const std::string& name)
{
    if (!m_requestedNames.count(name))
        return;
    const std::string path = exportFileOf(name.c_str());
    if (!path.empty())
        CCArmatureDataManager::sharedArmatureDataManager()->removeArmatureFileInfo(path.c_str());
    // The use count goes with the name, so a later load of it counts from zero again.
    m_requestedNames.erase(name);
    m_useCounts.erase(name);
}

void SCArmatureDataLoadManager::removeArmatureData(const char* name)
{
    if (!name)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    removeLocked(name);
}

void SCArmatureDataLoadManager::releaseArmatureData(const char* name)
{
    if (!name || !*name)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_useCounts.find(name);
    // With a count of 2 the first call leaves 1 and returns, and the second reaches 0 and removes;
    // a requested name with no count is removed at once.
    if (it != m_useCounts.end() && --it->second > 0)
        return;
    removeLocked(name);
}

void SCArmatureDataLoadManager::removeAllArmatureData()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Iterates a copy because removeLocked erases from m_requestedNames.
    const std::set<std::string> names = m_requestedNames;
    for (const std::string& name : names)
        removeLocked(name);
    m_requestedNames.clear();
}

void SCArmatureDataLoadManager::removeAllMapArmatureData()
{
    // Forgets only the used names and the callbacks; loaded armature data stays.
    m_usedNames.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    forgetTargetLocked(nullptr);
    m_callbacks.clear();
}

void SCArmatureDataLoadManager::removeAllNodeArmatureData() { removeAllMapArmatureData(); }

void SCArmatureDataLoadManager::addUsedName(const char* name)
{
    if (name)
        m_usedNames.push_back(name);
}

bool SCArmatureDataLoadManager::isRequested(const char* name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return name && m_requestedNames.count(name) > 0;
}

size_t SCArmatureDataLoadManager::callbackCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_callbacks.size();
}

}  // namespace VIZeridu

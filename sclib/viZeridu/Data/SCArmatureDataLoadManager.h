// Loads armature data by armature name in the background and tells every waiting object of the
// reader's progress. A name becomes "common/ani/armature/<name>/<name>.ExportJson". Objects
// register a member function taking the progress; each checks for its own armature when told.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "CCObject.h"

namespace VIZeridu {

class SCArmatureDataLoadManager : public core2d::CCObject {
public:
    struct ArmatureDataCB {
        core2d::CCObject* target = nullptr;  // not retained
        core2d::SEL_SCHEDULE selector = nullptr;
    };

    static SCArmatureDataLoadManager* getSingleton();
    // The export file of an armature name, resolved through the resource lookup; empty when it
    // does not resolve.
    static std::string exportFileOf(const char* name);

    // False when the name's file does not resolve; otherwise registers the callback and starts
    // the load (which may report at once when the file was read before).
    bool addArmatureFileInfoAsync(const char* name, core2d::CCObject* target, core2d::SEL_SCHEDULE selector);
    void registerCallFunc(core2d::CCObject* target, core2d::SEL_SCHEDULE selector);
    // The reader's report: every registered pair hears it; at 1.0 they are forgotten.
    void armatureDataLoaded(float progress);
    void unregisterCallFuncWithTarger(core2d::CCObject* target);
    void retainWithJsonFile(const char* name);
    // Removes the name's data at once, whoever still uses it.
    void removeArmatureData(const char* name);
    // Drops one use of the name (one per successful addArmatureFileInfoAsync); the data goes
    // with the last.
    void releaseArmatureData(const char* name);
    void removeAllArmatureData();
    // Forget the names in use and every waiting object; no data is released.
    void removeAllMapArmatureData();
    void removeAllNodeArmatureData();
    void addUsedName(const char* name);
    const std::vector<std::string>& getUsedNames() const { return m_usedNames; }
    bool isRequested(const char* name);
    size_t callbackCount();

private:
    SCArmatureDataLoadManager();
    void removeLocked(const std::string& name);
    void forgetTargetLocked(core2d::CCObject* target);

    std::vector<ArmatureDataCB> m_callbacks;
    // The pairs being called right now, so that unregistering during a call reaches them too.
    std::vector<ArmatureDataCB>* m_pDispatching = nullptr;
    std::set<std::string> m_requestedNames;
    std::map<std::string, int> m_useCounts;
    std::vector<std::string> m_usedNames;
    std::mutex m_mutex;
};

}  // namespace VIZeridu

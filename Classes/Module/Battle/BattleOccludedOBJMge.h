// The map objects that stand in the way on the current battle map. The battle manager registers
// each such object as it places the stage's objects and removes an object's entry when the
// object is destroyed; the map manager empties the registry whenever a battle map is set up or
// left. It answers one question for a unit: how widely the bearings of the objects near it, on
// the side it faces, are spread. One registry for the process, made on first use.
#pragma once

#include <cstdint>
#include <vector>

#include "CCGeometry.h"
#include "CCObject.h"

class CFighter;

// One registered map object, copied by value.
struct OccludedOBJPos {
    int32_t id = 0;          // the object's index among the stage's placed map objects; the key
    core2d::CCPoint pos;     // where it stood when registered (later moves are not seen)
    int32_t flag = 0;        // the object's occlusion column; only 0 is registered, never read
    CFighter* obj = nullptr; // the map object; not retained, only compared
};

class BattleOccludedOBJMge : public core2d::CCObject {
public:
    // The running battle context's registry.
    static BattleOccludedOBJMge* getSingleton();
    // Drops every entry of a unit that is going away from the running context's registry;
    // does nothing (and makes no registry) while there is none, so that no later unit at the
    // same address is taken for it.
    static void forgetObject(CFighter* obj);
    // The same on this registry.
    void forget(CFighter* obj);

    // Registers the record; an entry of the same id goes first, so re-registering moves an id
    // to the end.
    void addOccludedOBJInfo(OccludedOBJPos entry);
    // Removes the first entry of that object; nothing when there is none.
    void delOccludedOBJInfo(CFighter* obj);
    void delALLOccludedOBJInfo();
    // Half of the widest step between the bearings (from object toward unit) of the objects
    // within `range` of the unit on its facing side, taken in registration order; 0 when fewer
    // than two qualify, for an empty registry or without a unit.
    float getOccludedOBJAngle(CFighter* unit, int range);

    const std::vector<OccludedOBJPos>& entries() const { return m_entries; }

private:
    friend class BattleContext;
    BattleOccludedOBJMge() = default;

    std::vector<OccludedOBJPos> m_entries;  // in the order of their last registration
};

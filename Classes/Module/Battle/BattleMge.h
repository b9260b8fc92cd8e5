// The battle manager as the rest of the game sees it until the battle flow is built: a
// process-wide object that answers "no unit on the map" and writes down what it is asked to
// do, in order, so that the callers can be followed.
#pragma once

#include <string>
#include <vector>

#include "CCObject.h"
#include "ItemInfo.h"

class CFighter;

namespace HttpDataTrans {
class WSTransData;
}  // namespace HttpDataTrans

namespace core2d {
class CCNode;
}  // namespace core2d

class BattleMge : public core2d::CCObject {
public:
    // One request: the operation's name and its number (item type id, skill id, or 0).
    struct Call {
        std::string op;
        int value = 0;
        bool operator==(const Call& o) const { return op == o.op && value == o.value; }
    };

    // Made on first use; purgeSingleton deletes it and the next call makes a fresh one.
    static BattleMge* getSingleton();
    static void purgeSingleton();

    // Leaves the running battle.
    void EndGame(core2d::CCNode* sender);
    // The local player's battle unit; null while none is on the map.
    CFighter* getcurPlay() { return nullptr; }
    // Applies an item or its skill to a unit.
    void useItemSkill(ItemInfo item, CFighter* unit);
    // Uses the player's kill skill of that id.
    void Killskills(int skillId);
    // Cancels the pending automatic return from the battle to the game screen.
    void stopWatBattleGotoGameScreen();
    // Game messages: a map item used (1026, its body read whole), a unit brought back (1062)
    // and torpedoes bought in battle (1240).
    void useMapitemSendData(HttpDataTrans::WSTransData* msg);
    void Copy_Resurgenceobj();
    void Copy_BuyYuleiobj();

    const std::vector<Call>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

private:
    BattleMge() = default;

    static BattleMge* s_singleton;
    std::vector<Call> m_calls;
};

// The timed treasure battle. The server opens it with message 2100 (gold template group, time
// limit, shot power and the schedule of treasure boxes); the player's submarine then cruises
// toward +x by itself while waves of gold drift toward it and rows of boxes sink through the
// map. A tap fires one torpedo that takes gold and damages boxes on its way and where it bursts;
// once per battle the kill skill lets the finger itself collect for about six seconds. When the
// clock runs out the gain and the broken boxes go back to the server as message 2101.
//
// One manager at a time: the world map deletes it when it tears the map down, and the next
// getSingleton() makes a fresh one. Every timer and node action that calls the manager is
// stopped by endProfitbattle() before that happens.
#pragma once

#include <cstdint>
#include <vector>

#include "BattleRecords.h"
#include "CCGeometry.h"
#include "CCObject.h"

class BattleContext;
class CFighter;
class SkillFighter;

namespace HttpDataTrans {
class WSTransData;
}  // namespace HttpDataTrans

namespace core2d {
class CCNode;
}  // namespace core2d

namespace VIZeridu {
class SCMainScene;
class SCNode;
}  // namespace VIZeridu

// One entry of the box schedule: the boxes placed when the wave counter reaches `wave`.
struct boxData {
    int32_t wave = 0;
    int32_t boxId = 0;
    int32_t boxType = 0;  // 1, 2 or 3 choose the look
    int32_t life = 0;
    int32_t count = 0;    // boxes side by side, at most five
};

class Profitbattle : public core2d::CCObject {
public:
    // The player's unit; the HUD's tags (UI node children unless said).
    static constexpr int kPlayerId = 1000001;
    enum {
        kTagCover = 70022, kTagOpening = 16011, kTagStrip = 1202, kTagSeconds = 100, kTagGoldTaken = 101,
        kTagBoxesBroken = 102, kTagUsesLeft = 10021, kTagKillControl = 1203, kTagKillAnimation = 3,
        kTagKillDigits = 16010, kTagExit = 1774, kTagMarker = 1201,
        kTagTrailFirst = 15010, kTagTrailLast = 15510,  // on the map scene
    };
    // At most this many boxes stand in one row: the slot tables have five.
    static constexpr int kSlots = 5;
    static constexpr int kWaveLimit = 99;
    static constexpr int kStartMoney = 10000;

    static Profitbattle* getSingleton();
    // Stops the manager and lets go of it; the next getSingleton makes a fresh one.
    static void purgeSingleton();
    // The battle this manager plays in (the context that made it).
    BattleContext& battleContext() const { return *owner; }
    ~Profitbattle() override;

    virtual bool getIsProfitbattle() const { return active; }
    virtual void setIsProfitbattle(bool running) { active = running; }

    // ---- the start ----
    // Message 2100. Whatever map is shown is torn down first, which deletes a running
    // manager: the body is read into locals and a fresh manager starts the battle.
    static void getprofitbattleData(HttpDataTrans::WSTransData* msg);
    void MapCreation();
    // The map has loaded (the world map calls it while the battle is active).
    void initProfitbattleData();
    void createUserData();
    void createUI();
    void initWnode();
    void updateYunNode(float dt);
    void autoMove(float dt);
    void UpdateTime(core2d::CCNode* node);
    void EndBattle(core2d::CCNode* node);
    // Stops every timer and node action of the manager, clears the active flag and lets go of
    // the kept torpedo.
    void endProfitbattle();

    // ---- gold waves and boxes ----
    void StartMoveGlod();
    void glodautoMove(float dt);
    void createGoldObj(const core2d::CCPoint& from, const core2d::CCPoint& to, float driftTime);
    void BoxautoMove(float dt);
    void addBoxObj(const core2d::CCPoint& point);

    // ---- shots ----
    // Screen points, handed on by the battle manager while the battle is active.
    void clickToPoint(const core2d::CCPoint& p);
    void TouchMoveAtMapToPoint(const core2d::CCPoint& p);
    void TouchEndMapToPoint(const core2d::CCPoint&) {}
    void u_skill(float dt);
    // A map-object point the torpedo (or the finger during the kill skill) passes.
    void setCollisionPosition(const core2d::CCPoint& q);
    // The torpedo's flight ended at the map-object point.
    void skillEnd(core2d::CCPoint q);
    // A gold piece taken by another path.
    void addMoneyNum(int n) { money += n; }
    void getGoldattackobj(const core2d::CCPoint& q);
    void getBoxToustAttackobj(const core2d::CCPoint& q);
    void getBomGoldattackobj(const core2d::CCPoint& q);
    void BomBoxToustAttackobj(const core2d::CCPoint& q);
    void createBomobj(const core2d::CCPoint& q, int animation);
    void setBoxSendData(const sendboxData& entry);
    void UpGlodDataNode();
    void UpBoxDataNode();

    // ---- kill skill ----
    void KillSkillClicked(core2d::CCNode* sender);
    void KillSkillUptime(core2d::CCNode* node);
    void closeTouchPlist(core2d::CCNode* mark);

    // ---- state (read by tests and the HUD) ----
    int getSecondsLeft() const { return secondsLeft; }
    int getMoney() const { return money; }
    int getGoldTaken() const { return goldTaken; }
    int getBoxesBroken() const { return boxesBroken; }
    int getWaveCounter() const { return waveCounter; }
    int getWavesMade() const { return wavesMade; }
    int getShotPower() const { return shotPower; }
    int getUnitX() const { return unitX; }
    int getCoverShade() const { return coverShade; }
    int getTrailTag() const { return trailTag; }
    int getKillSkillUses() const { return killSkillUses; }
    int getKillSkillSeconds() const { return killSkillSeconds; }
    bool getKillSkillActive() const { return killSkillActive; }
    bool getBattleOver() const { return battleOver; }
    bool getShotPending() const { return shotPending; }
    bool getProjectileFlying() const { return projectileFlying; }
    int getShotAngle() const { return shotAngle; }
    int getShotDistance() const { return shotDistance; }
    const std::vector<boxData>& getBoxSchedule() const { return boxSchedule; }
    const std::vector<sendboxData>& getBrokenList() const { return brokenList; }
    // Tests set up a battle without the message.
    void setBattleData(int group, int seconds, int power, std::vector<boxData> schedule);

private:
    // A number node of the digit strip; null when the strip does not resolve.
    static VIZeridu::SCNode* numberNode(const char* strip, int value, float w, float h);
    friend class BattleContext;
    Profitbattle() = default;
    BattleContext* owner = nullptr;

    static VIZeridu::SCNode* uiNode();
    static VIZeridu::SCMainScene* mapScene();
    static VIZeridu::SCNode* strip();
    // Replaces the strip's child of the tag by a number node of the value.
    static void showNumber(int tag, int value, const core2d::CCPoint& at, const core2d::CCPoint& anchor);
    CFighter* refreshUnit();
    // Gold taken and boxes hit by one test; all false when the manager stops.
    void takeGold(CFighter* piece);
    void hitBox(CFighter* box, int damage);
    void once(float seconds, void (Profitbattle::*step)(float));

    bool active = false;
    CFighter* playerUnit = nullptr;  // refreshed from the battle manager before each use
    int unitX = 0, unitY = 0;
    int viewLead = 0;
    int secondsLeft = 0;
    int shotAngle = 0;
    int shotDistance = 0;
    int wavesMade = 0;
    int waveLimit = kWaveLimit;
    int goldTemplateBase = 1000;  // -1: the group has no gold templates
    bool shotPending = false;
    int money = kStartMoney;
    int goldTaken = 0;
    int boxesBroken = 0;
    int trailTag = kTagTrailFirst;
    bool killSkillActive = false;
    core2d::CCPoint lastTouch;
    int killSkillSeconds = 0;
    int killSkillUses = 1;
    bool battleOver = false;
    int shotPower = 0;
    int groupCount = 0;
    std::vector<boxData> boxSchedule;
    int waveCounter = 0;
    std::vector<sendboxData> brokenList;
    int coverShade = 250;
    int templateGroup = 0;
    core2d::CCPoint shotStart;
    SkillFighter* projectile = nullptr;  // retained while kept
    bool projectileFlying = false;
    bool stopped = false;  // endProfitbattle ran: late call-backs do nothing
};

// Map use-items: pick-ups from the special-objects table (or an opened chest) that fall, dip or
// bounce by their row's pattern, and that give a player's shot, or its shooter, the effect of the
// skill item they carry when the shot touches them.
#include <algorithm>
#include <string>

#include "BattleContext.h"
#include "BattleEffectCodes.h"
#include "BattleMge.h"
#include "CCActionInstant.h"
#include "CCActionComposite.h"
#include "CCActionInterval.h"
#include "CCActionMove.h"
#include "CNBActionCallFunc.h"
#include "CNBActionDelayTime.h"
#include "CNBActionMove.h"
#include "CNBActionSequence.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSound.h"
#include "ItemProcessor.h"
#include "LanguageTextParser.h"
#include "MapobjFighter.h"
#include "SCAnimationNode.h"
#include "SCBaseScene.h"
#include "SCLabel.h"
#include "SCMainScene.h"
#include "SkillFighter.h"
#include "TableParser.h"
#include "TableRow.h"

using core2d::CCPoint;

namespace {

// Values of a row's moveMode column. Still, and any value not listed here, does nothing on update.
// Falling steps until dropCount runs out, then is removed. DipAndVanish goes out and back once,
// then is removed. The two bounce modes loop for as long as the object lives.
enum MoveMode { kStill = 0, kFalling = 1, kDipAndVanish = 2, kBounce = 3, kBounceAnimated = 4 };

// The item codes a use-item may carry.
constexpr int kDoubleShot = 10100002, kTripleShot = 10100003, kHeal = 10200000, kDamageFactor = 10400000,
              kShield = 10600000, kFlowBudget = 11500000, kBurnShot = 11600000, kPierceShot = 11700000;

// The movement played on the object itself when a shot uses it.
constexpr const char* kPickUpMovement = "object_3001_16";
// Played once, at kPickUpFps, on the object when it is used.
constexpr int kPickUpAnimation = 203501;
constexpr float kPickUpFps = 20;
constexpr float kNameSize = 15;
// The item's name label climbs this far over kNameSeconds; the object is removed once the climb
// ends.
constexpr float kNameRise = 100;
constexpr float kNameSeconds = 1;
constexpr const char* kDropSound = "button_01.mp3";
// A short delay placed after each step of a move.
constexpr float kStepPause = 0.01f;

// Row times are milliseconds; a negative one counts as none.
float rowSeconds(int milliseconds)
{
    // For example, 1500 becomes 1.5 seconds, and -200 becomes 0, which makes the move instant.
    return static_cast<float>(std::max(0, milliseconds)) / 1000;
}

// Builds a call action that runs selector on target, for use as the last step of a sequence.
CNBActionCallFunc* callOf(core2d::CCObject* target, core2d::SEL_CallFunc selector)
{
    auto* call = new CNBActionCallFunc();
    call->initWithTarget(target, selector, 0);
    return call;
}

// Shows the item's icon on unit together with the localized text for key.
void showItemText(CFighter* unit, const ItemInfo& item, const char* key)
{
    unit->itemIconAction(item.uIcon, LanguageTextParser::getSingleton()->valueOfKey(key), 0);
}

// Builds a status that a shot carries; burn passes 0 turns, and pierce passes the item's data1.
Additional_state carriedStatus(int id, int turns)
{
    Additional_state state;
    state.stateId = id;
    state.turnsLeft = turns;
    return state;
}

}  // namespace

// Fills out from columns 0 to 12 of a table row. A null row is read as empty, and an empty row
// returns false and leaves out as it was. The cell columns stay in tiles here; initUseMapItemObj
// multiplies them by the tile size.
bool readUseMapItemRow(const char* row, USEMapItem_Data& out)
{
    const TableRow fields(row ? row : "");
    if (fields.empty())
        return false;
    out.templateId = fields.intAt(0);
    out.moveMode = fields.intAt(1);
    out.cellX = static_cast<float>(fields.intAt(2));
    out.cellY = static_cast<float>(fields.intAt(3));
    out.col4 = fields.intAt(4);
    out.riseTiles = fields.intAt(5);
    out.dropStep = fields.intAt(6);
    out.dropCount = fields.intAt(7);
    out.dropTime = fields.intAt(8);
    out.riseTime = fields.intAt(9);
    out.col10 = fields.intAt(10);
    out.armature = fields.stringAt(11);
    out.action = fields.stringAt(12);
    return true;
}

// ---- creation ----

MapobjFighter* MapobjFighter::createUseMapItem(int templateId, int itemId, BattleContext& battle)
{
    return made(battle, [&](MapobjFighter* o) { return o->initUseMapItemObj(templateId, itemId); });
}

void MapobjFighter::getUseMapItemFileData(int templateId, int itemId)
{
    // The read result is dropped. initUseMapItemObj checks useItem.templateId instead, so a
    // missing row fails there only if useItem did not already hold a valid id.
    readUseMapItemRow(TableParser::getSingleton()->valueOfTable(templateId, TABLE_SPECIAL_OBJECTS), useItem);
    useItem.itemId = itemId;
}

bool MapobjFighter::initUseMapItemObj(int templateId, int itemId)
{
    getUseMapItemFileData(templateId, itemId);
    VIZeridu::SCMainScene* scene = findMapScene();
    if (templateId < 1 || useItem.templateId < 1 || !scene)
        return false;
    setMainScene(scene);
    const core2d::CCSize& tile = scene->getCellSize();
    // Cells become points through the tile size. For example, cell (5, 3) with 32×32 tiles is
    // placed at (160, 96).
    setPosition(CCPoint(tile.width * useItem.cellX, tile.height * useItem.cellY));
    // isActive lets mapUseItemUpdate drive the movement.
    isActive = true;
    playWithName(useItem.action.getData());
    initWithJsonFile(useItem.armature.getData());
    armatureFile = useItem.armature;
    setType(kTypeUsedItem);
    return true;
}

// ---- movement ----

void MapobjFighter::updateUseMapitem()
{
    mapUseItemUpdate(0);
}

void MapobjFighter::mapUseItemUpdate(float)
{
    // A bounce clears isActive when it starts, so later updates do not start a second chain on top
    // of it.
    if (!isActive)
        return;
    setType(kTypeUsedItem);
    switch (useItem.moveMode) {
    case kFalling:
        mapUseItemmoveCall();
        break;
    case kDipAndVanish:
        mapUseItemmoveCall2();
        break;
    case kBounce:
    case kBounceAnimated:
        // The bounce then keeps itself going.
        mapUseItemmoveCall2();
        isActive = false;
        break;
    default:
        break;
    }
}

void MapobjFighter::mapUseItemmoveCall()
{
    const CCPoint& at = getPosition();
    auto* move = CNBActionMoveTo::create(rowSeconds(useItem.dropTime),
                                         CCPoint(at.x, at.y + static_cast<float>(useItem.dropStep)), 0);
    // Each call is one step of dropStep along y, and the count drops after each step. With
    // dropCount 2, the first two calls end in a pause (2 to 1, then 1 to 0), and the third call
    // sees 0 and ends in removal. That makes dropCount + 1 steps in all.
    if (useItem.dropCount < 1)
        addAction(CNBActionSequence::create(move, callOf(this, callfunc_selector(MapobjFighter::mapUseItemmoveDownCall))));
    else
        addAction(CNBActionSequence::create(move, CNBActionDelayTime::create(kStepPause)));
    useItem.dropCount -= 1;
}

void MapobjFighter::mapUseItemmoveCall2()
{
    // In the animated bounce, the row's action restarts at the start of every cycle.
    if (useItem.moveMode == kBounceAnimated)
        playWithName(useItem.action.getData());
    const CCPoint& at = getPosition();
    addAction(CNBActionSequence::create(
        CNBActionMoveTo::create(rowSeconds(useItem.dropTime), CCPoint(at.x, at.y + static_cast<float>(useItem.dropStep)), 0),
        CNBActionDelayTime::create(kStepPause), callOf(this, callfunc_selector(MapobjFighter::mapUseItemmoveCall3))));
}

void MapobjFighter::mapUseItemmoveCall3()
{
    VIZeridu::SCMainScene* scene = mapScene();
    // Without a map scene the tile height is 0, so the return move keeps the object where it is.
    const float tile = scene ? scene->getCellSize().height : 0;
    const CCPoint& at = getPosition();
    // The move goes back riseTiles tiles against the sign of dropStep. For example, riseTiles 2
    // with 40-pixel tiles moves y by -80 over riseTime.
    auto* rise = CNBActionMoveTo::create(rowSeconds(useItem.riseTime),
                                         CCPoint(at.x, at.y - static_cast<float>(useItem.riseTiles) * tile), 0);
    // The bounce modes call mapUseItemmoveCall2 again, which makes the move an endless two-step
    // cycle. DipAndVanish ends in removal instead.
    core2d::SEL_CallFunc next = callfunc_selector(MapobjFighter::mapUseItemmoveCall2);
    if (useItem.moveMode == kBounceAnimated)
        playWithName((std::string(useItem.armature.getData()) + "_03").c_str());
    else if (useItem.moveMode == kDipAndVanish)
        next = callfunc_selector(MapobjFighter::mapUseItemmoveDownCall);
    addAction(CNBActionSequence::create(rise, callOf(this, next)));
}

void MapobjFighter::mapUseItemmoveDownCall()
{
    // Holds a reference, so the object outlives its removal from the battle until the sound has
    // been played.
    const core2d::CCRefPtr<MapobjFighter> keep(this);
    // The second argument is 0 for DipAndVanish and the row's templateId for every other mode.
    battleContext().battle()->removeUseMapitem(this, useItem.moveMode == kDipAndVanish ? 0 : useItem.templateId);
    playEffectMusic(kDropSound, false);
}

// ---- use ----

void MapobjFighter::Use_MapUseItem(SkillFighter* shot)
{
    // Only a drawn object that still carries an item reacts to a shot.
    if (!shot || !getIsDraw() || useItem.itemId < 1)
        return;
    const ItemInfo item = ItemProcessor::getSingleton()->getSkillItem(useItem.itemId);
    // Spent whatever follows: a second shot finds nothing.
    useItem.itemId = 0;
    CFighter* shooter = shot->getAttackFighter();
    if (!shooter)
        return;

    // Double, triple, burn, pierce and flow-budget items change the shot. Heal, damage-factor and
    // shield items change the shooter. Any other code changes nothing, but the name label and the
    // pick-up animation still play.
    switch (item.idType) {
    case kDoubleShot:
    case kTripleShot:
        shot->setSkillLook_action(item.idType, 0);
        showItemText(shot, item, "str21055");
        break;
    case kHeal:
        // A heal of zero or less is skipped.
        if (item.data1 > 0)
            shooter->addlife(item.data1);
        break;
    case kDamageFactor:
        shooter->setUsedMapItem(item.data1);
        showItemText(shooter, item, "str6015");
        break;
    case kShield:
        shooter->setHuduen(item.idType, 0);
        showItemText(shooter, item, "str6017");
        break;
    case kFlowBudget:
        shot->setFlowResistance(item.data1);
        break;
    case kBurnShot:
        shot->setStatusEffect(carriedStatus(kBurnShot, 0));
        showItemText(shot, item, "str6100");
        break;
    case kPierceShot:
        shot->setStatusEffect(carriedStatus(kPierceShot, item.data1));
        showItemText(shot, item, "str6101");
        break;
    default:
        break;
    }

    // Once the name label ends its climb, endUseMapItemNode runs, and that removes the object
    // itself.
    if (VIZeridu::SCLabel* name =
            VIZeridu::SCLabel::labelWithStringFont(item.strName.getData(), getDefaultFontName(), getFontSize(kNameSize))) {
        name->setAnchorPoint(CCPoint(0.5f, 0));
        name->setTag(kTagUseItemName);
        name->setPosition(CCPoint(0, 0));
        addChild(name);
        using namespace core2d;
        name->runAction(CCSequence::actions(
            CCMoveTo::actionWithDuration(kNameSeconds, CCPoint(0, kNameRise)),
            CCCallFuncN::actionWithTarget(this, callfuncN_selector(MapobjFighter::endUseMapItemNode)), nullptr));
    }
    playWithName(kPickUpMovement);
    if (VIZeridu::SCAnimationNode* pickUp = playOnce(kPickUpAnimation, kPickUpFps, nullptr)) {
        pickUp->setTag(kTagUseItemPickUp);
        pickUp->setPosition(CCPoint(0, 0));
    }
}

// The name label, found by its tag, is left where it is. Any other node is taken off the running
// scene's UI node. In every case, including a null node, the object is then removed.
void MapobjFighter::endUseMapItemNode(core2d::CCNode* node)
{
    if (node && node->getTag() != kTagUseItemName) {
        VIZeridu::SCBaseScene* running = getRunningScene();
        if (VIZeridu::SCNode* ui = running ? running->getUINode() : nullptr)
            ui->removeChild(node, true);
    }
    CallremoveMapobj();
}

// Only takes node off the running scene's UI node. Unlike endUseMapItemNode, it leaves the object
// in place.
void MapobjFighter::endMapItemNode(core2d::CCNode* node)
{
    VIZeridu::SCBaseScene* running = getRunningScene();
    if (VIZeridu::SCNode* ui = running ? running->getUINode() : nullptr)
        if (node)
            ui->removeChild(node, true);
}

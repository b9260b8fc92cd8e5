// The top bar of the local player's turn: the map's name, a minimap whose marks blink on their
// own rhythms, and the three prepared item slots whose buttons use the items.
#include <string>

#include "BattleContext.h"
#include "BattleEffectCodes.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "BattleRandom.h"
#include "BattleUIHelpers.h"
#include "BattleUIMge.h"
#include "CCActionMove.h"
#include "CCActionTransform.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "GlobalFunctionScreen.h"
#include "Item.h"
#include "ItemProcessor.h"
#include "LanguageTextParser.h"
#include "PVPBattle.h"
#include "QZMainScene.h"
#include "SCButton.h"
#include "SCDragNode.h"
#include "SCFunction.h"
#include "SCLabel.h"
#include "SCMainScene.h"

using core2d::CCNode;
using core2d::CCPoint;
using battlehud::addImage;
using battlehud::later;
using battlehud::resolves;
using battlehud::winSize;

namespace {

// Delay before a minimap mark first toggles its visibility; after that, updateMapScreenImg draws a
// fresh delay for each toggle.
constexpr float kBlinkStart = 0.1f;
// Seconds that itemUsePending stays set after a tap, until openitemSkillClicked clears it; taps in
// that window only show a tip.
constexpr float kItemTapLock = 0.7f;

// Looks the bar up by kTagTopBar under the UI node; it is null when the UI node is missing, no
// child has that tag, or the child is not an SCNode.
VIZeridu::SCNode* topBar(VIZeridu::SCNode* ui)
{
    return ui ? dynamic_cast<VIZeridu::SCNode*>(ui->getChildByTag(BattleUIMge::kTagTopBar)) : nullptr;
}

// Joins two tags into the path handed to SCFunction::getUiNodeByIdlistAndParent, e.g. tagPath(3,
// 2) gives "3-2".
std::string tagPath(int a, int b)
{
    return std::to_string(a) + "-" + std::to_string(b);
}

}  // namespace

// Rebuilds the bar from nothing and resets the remembered slot and the tap lock, so neither
// carries over from an earlier bar.
void BattleUIMge::showPvPPrepare()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    // Removing the old bar first keeps kTagTopBar unique, which topBar() and every later callback
    // rely on when they look the bar up by tag.
    ui->removeChildByTag(kTagTopBar, true);
    lastItemSlot = 0;
    itemUsePending = false;
    const core2d::CCSize win = winSize();
    const float c = win.width / 2;
    const CCPoint centre(0.5f, 0.5f);

    VIZeridu::SCDragNode* bar = VIZeridu::SCDragNode::node();
    bar->setTag(kTagTopBar);
    bar->setContentSize(core2d::CCSize(win.width, AutoPos_H(100)));
    // Starts 90 units above the top edge, off screen, and slides in over 0.3 s to 110 below the
    // top; ClosePvPPrepare returns it to this same off-screen height.
    bar->setPosition(CCPoint(0, win.height + AutoPos_Y(90)));
    ui->addChild(bar, 1);
    bar->runAction(core2d::CCMoveTo::actionWithDuration(0.3f, CCPoint(0, win.height - AutoPos_Y(110))));

    QZMainScene* map = CMapMgr::getSingleton()->getQZMainScene();
    if (VIZeridu::SCImage* title = addImage(bar, "battle/bat01.pn", CCPoint(c - AutoPos_X(30), AutoPos_Y(-10)),
                                            CCPoint(0, 0), -1)) {
        if (resolves("battle/bat05.pn")) {
            if (VIZeridu::SCImage* left = addImage(title, "battle/bat05.pn", AutoPos(20, 55), CCPoint(0, 0.5f), -1))
                left->setTransform(2);
            addImage(title, "battle/bat05.pn", AutoPos(322, 55), CCPoint(1, 0.5f), -1);
        }
        if (map)
            if (VIZeridu::SCLabel* name = VIZeridu::SCLabel::labelWithStringFont(map->getMapInfo().mapName.getData(),
                                                                                "MarkerFelt-Wide", getFontSize(10))) {
                name->setAnchorPoint(CCPoint(0.5f, 1));
                name->setPosition(AutoPos(164, 114));
                title->addChild(name);
            }
    }

    // The minimap is built only when its background image resolves; marks are added only when the
    // scene has elements and both mark images resolve.
    if (resolves("newimg/littlemap1.pn")) {
        VIZeridu::SCDragNode* minimap = VIZeridu::SCDragNode::node();
        minimap->setContentSize(CCWinSize(258, 120));
        minimap->setTag(kTagMinimap);
        minimap->setPosition(CCPoint(c - AutoPos_X(300), AutoPos_Y(-10)));
        bar->addChild(minimap);
        addImage(minimap, "newimg/littlemap1.pn", CCPoint(0, 0), CCPoint(0, 0), kTagMinimapBack);
        VIZeridu::SCMainScene* scene = mapScene();
        if (scene && scene->arrayOfElement() && resolves("newimg/littlemap2.pn") && resolves("newimg/littlemap4.pn")) {
            const core2d::CCSize mapSize = scene->getMapSize();
            const core2d::CCSize size = minimap->getContentSize();
            const bool ping = resolves("newimg/littlemap3.pn");
            // j counts only the fighters that get a mark, so mark tags run kTagMinimapBack+1, +2,
            // … without gaps.
            int j = 0;
            for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector()) {
                auto* unit = dynamic_cast<CFighter*>(element);
                const int type = unit ? unit->getType() : 0;
                // Only players, monsters and opponents get a mark; every other element is passed
                // over.
                if (type != CFighter::kTypePlayer && type != CFighter::kTypeMonster && type != CFighter::kTypeOpponent)
                    continue;
                ++j;
                const CCPoint p = unit->getPosition();
                // A map without a size puts every mark in the corner rather than dividing by 0.
                const CCPoint at(mapSize.width > 0 ? size.width * p.x / mapSize.width : 0,
                                 size.height - (mapSize.height > 0 ? 100 * p.y / mapSize.height : 0));
                const char* look = type == CFighter::kTypePlayer ? "newimg/littlemap2.pn" : "newimg/littlemap4.pn";
                // Each mark starts its blinking after kBlinkStart; from then on updateMapScreenImg
                // finds it again by the path kTagMinimap-tag.
                if (VIZeridu::SCImage* mark = addImage(minimap, look, at, centre, kTagMinimapBack + j))
                    mark->runAction(later(kBlinkStart, this, callfuncN_selector(BattleUIMge::updateMapScreenImg)));
                // A monster also gets a ping that waits 0.3 s plus 0.1 s per earlier mark, shrinks
                // to scale 0.1 over 0.2 s, and is then removed. The second mark (j = 2) waits 0.5
                // s.
                if (type == CFighter::kTypeMonster && ping)
                    if (VIZeridu::SCImage* p2 = addImage(minimap, "newimg/littlemap3.pn", at, centre, kTagMinimapPing))
                        p2->runAction(core2d::CCSequence::actions(
                            core2d::CCDelayTime::actionWithDuration(static_cast<float>(j) * 0.1f + 0.3f),
                            core2d::CCScaleTo::actionWithDuration(0.2f, 0.1f),
                            core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleUIMge::delMapScreenImg)),
                            nullptr));
            }
        }
    }

    // Without the slot frame image no slots are built, and the bar keeps only its title and
    // minimap.
    if (!resolves("img/img1512.pn"))
        return;
    PVPBattle* pvp = battleContext().pvp();
    ItemProcessor* items = ItemProcessor::getSingleton();
    // Slot k and its button both carry tag k (1 to 3), so tagPath(k, k) reaches the button from
    // the bar.
    for (int k = 1; k <= 3; ++k) {
        VIZeridu::SCDragNode* slot = VIZeridu::SCDragNode::node();
        slot->setContentSize(CCWinSize(68, 83));
        slot->setTag(k);
        // Slots sit 95 scaled units apart from the centre and are cut to whole pixels; k = 3
        // stands 190 scaled units right of c.
        slot->setPosition(CCPoint(static_cast<float>(static_cast<int>(c + AutoPos_X(95.0f * static_cast<float>(k - 1)))), 0));
        bar->addChild(slot);
        addImage(slot, "img/img1512.pn", CCPoint(0, 0), CCPoint(0, 0), -1);
        // An id of 0 or less, or an id the ItemProcessor does not know, leaves just the empty
        // frame in the slot.
        const int id = pvp->getPrepareinfo(k);
        Item* item = id > 0 ? items->getItem(static_cast<unsigned>(id)) : nullptr;
        if (!item)
            continue;
        // The icon path comes from the item's icon id, e.g. 12 gives "item/12.pn"; if that image
        // does not resolve, the slot stays empty.
        const std::string icon = "item/" + std::to_string(item->getIconID()) + ".pn";
        if (!resolves(icon.c_str()))
            continue;
        VIZeridu::SCButton* button = VIZeridu::SCButton::button(0);
        button->setBackgroundImage(icon.c_str());
        button->setPosition(AutoPos(38, 38));
        button->setAnchorPoint(centre);
        button->setTouchForce(true);
        button->setTag(k);
        button->setSelectorOnButtonClicked(this, callfuncN_selector(BattleUIMge::itemSkillClicked));
        slot->addChild(button);
    }
}

// Stops the slide-in, dips to 100 below the top in 0.1 s, slides off screen in 0.2 s, then
// ClosePvPPrepareNode removes the bar.
void BattleUIMge::ClosePvPPrepare()
{
    VIZeridu::SCNode* bar = topBar(uiNode());
    if (!bar)
        return;
    const core2d::CCSize win = winSize();
    bar->stopAllActions();
    bar->runAction(core2d::CCSequence::actions(
        core2d::CCMoveTo::actionWithDuration(0.1f, CCPoint(0, win.height - AutoPos_Y(100))),
        core2d::CCMoveTo::actionWithDuration(0.2f, CCPoint(0, win.height + AutoPos_Y(90))),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleUIMge::ClosePvPPrepareNode)), nullptr));
}

void BattleUIMge::ClosePvPPrepareNode(CCNode* bar)
{
    // The bar that slid out goes; a bar opened since is another node and stays.
    if (bar)
        bar->removeFromParentAndCleanup(true);
    else if (VIZeridu::SCNode* ui = uiNode())
        ui->removeChildByTag(kTagTopBar, true);
}

// Finds the mark again by its path on every tick instead of using the node passed in, so the loop
// ends once the bar or the mark is gone.
void BattleUIMge::updateMapScreenImg(CCNode* mark)
{
    VIZeridu::SCNode* bar = mark ? topBar(uiNode()) : nullptr;
    CCNode* found = bar ? SCFunction::getUiNodeByIdlistAndParent(tagPath(kTagMinimap, mark->getTag()).c_str(), bar)
                        : nullptr;
    if (!found)
        return;
    found->setIsVisible(!found->getIsVisible());
    // Each mark keeps a rhythm of its own, 0.1 to 0.199 s, drawn from what is only seen.
    const float next = static_cast<float>(battleVisualRandom() % 100 + 100) / 1000.0f;
    found->runAction(later(next, this, callfuncN_selector(BattleUIMge::updateMapScreenImg)));
}

void BattleUIMge::delMapScreenImg(CCNode* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

void BattleUIMge::itemSkillClicked(CCNode* button)
{
    if (!button)
        return;
    // Within kItemTapLock of the last accepted tap, another tap only shows tip str6217.
    if (itemUsePending) {
        showTip(LanguageTextParser::getSingleton()->valueOfKey("str6217"), 1, core2d::ccc4(255, 255, 255, 255));
        return;
    }
    // The button's tag is its slot number; it is remembered so that pvpUseItemSkillClicked can
    // later clear that slot.
    const int k = button->getTag();
    lastItemSlot = k;
    PVPBattle* pvp = battleContext().pvp();
    const int id = pvp->getPrepareinfo(k);
    // The lock is released only by openitemSkillClicked running on the bar's timer, or by
    // showPvPPrepare rebuilding the bar; if there is no bar, no timer is started.
    itemUsePending = true;
    if (VIZeridu::SCNode* bar = topBar(uiNode()))
        bar->runAction(later(kItemTapLock, this, callfuncN_selector(BattleUIMge::openitemSkillClicked)));
    // In modes that send local acts, only the use request goes out and the slot stays filled;
    // pvpUseItemSkillClicked empties it later.
    if (battleContext().mode().sendsLocalActs()) {
        // The slot empties when the server's answer has been applied.
        const ItemInfo record = ItemProcessor::getSingleton()->getSkillItem(id);
        if (record.idType == BattleEffect::kTransform)
            battleContext().battle()->getAllyang(pvp->getpvpBattleobj());
        pvp->pvp_1v1_send_useTool(id);
        return;
    }
    // Otherwise the item is played locally and the slot info is cleared at once, while its button
    // stays on the bar.
    battleContext().battle()->play_UseDrugs(id);
    pvp->setPrepareinfo(k, 0);
}

void BattleUIMge::openitemSkillClicked(CCNode*)
{
    itemUsePending = false;
}

void BattleUIMge::pvpUseItemSkillClicked()
{
    // An effect no slot was pressed for (a script's, a monster's) has no button to take away.
    if (lastItemSlot < 1 || lastItemSlot > 3)
        return;
    battleContext().pvp()->setPrepareinfo(lastItemSlot, 0);
    VIZeridu::SCNode* bar = topBar(uiNode());
    // Reaches the button inside the slot of the same number, e.g. "2-2" for slot 2.
    CCNode* button = bar ? SCFunction::getUiNodeByIdlistAndParent(tagPath(lastItemSlot, lastItemSlot).c_str(), bar)
                         : nullptr;
    if (!button)
        return;
    // Stopping earlier actions lets a repeated call restart the pop: it grows to 1.1 over 0.2 s,
    // shrinks to 0.01 over 0.1 s, and is then removed.
    button->stopAllActions();
    button->runAction(core2d::CCSequence::actions(
        core2d::CCScaleTo::actionWithDuration(0.2f, 1.1f), core2d::CCScaleTo::actionWithDuration(0.1f, 0.01f),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleUIMge::closeitemSkillClicked)), nullptr));
}

// The button's tag equals its slot's tag, so one number finds the slot on the bar and then the
// button inside it.
void BattleUIMge::closeitemSkillClicked(CCNode* button)
{
    VIZeridu::SCNode* bar = button ? topBar(uiNode()) : nullptr;
    if (CCNode* slot = bar ? bar->getChildByTag(button->getTag()) : nullptr)
        slot->removeChildByTag(button->getTag(), true);
}

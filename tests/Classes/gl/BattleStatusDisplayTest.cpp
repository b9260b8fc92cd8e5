// What a battle unit shows about itself: the HP and move-points bars (also for empty and
// nonsense values), the name label, the turn marker, the special-power buff, item texts and
// effects, the bubble under the player's submarine, speech bubbles, and the digit nodes with the
// number rising from a unit.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "GlobalFunction.h"
#include "Hero.h"
#include "PlistAnimationWriter.h"
#include "PngWriter.h"
#include "SCAnimationFactory.h"
#include "SCArmatureNode.h"
#include "SCDragNode.h"
#include "SCImage.h"
#include "SCLabel.h"

using core2d::CCNode;
using core2d::CCPoint;
using vqtest::Rgba;

namespace {

// The HP fill picture is painted in this green, so the pixel checks can tell the fill apart from
// the ground that shows through the frame's see-through inside.
constexpr Rgba kFill{0, 200, 0, 255};

// Each test adds units to the battle fixture's map, then finds what they show by tag, either on
// the unit's front UI node or on its back UI node.
class BattleStatusDisplayTest : public vqtest::BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        // Both bars are 80 by 8. Every width the tests expect is a share of bar.width, so a full
        // bar is 80.
        bar = CCWinSize(80, 8);
        const int w = static_cast<int>(bar.width), h = static_cast<int>(bar.height);
        // img1147 becomes the fill in kFill and img1264 a yellow picture, both the size of the
        // bar.
        image("common/img/img1147.png", w, h, kFill.r, kFill.g, kFill.b);
        image("common/img/img1264.png", w, h, 200, 200, 0);
        // The frame: a one-pixel border, see-through inside.
        std::vector<uint8_t> frame;
        // Builds the frame's RGBA bytes row by row, four per pixel: white, with alpha 255 on the
        // border and 0 inside, which makes 80 * 8 * 4 = 2560 bytes.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                frame.insert(frame.end(), {255, 255, 255, static_cast<uint8_t>(edge ? 255 : 0)});
            }
        // The frame goes under the .pn name. A later test overwrites this same path with text to
        // take the bar's pictures away.
        bundle.write("common/img/img1148.pn", vqfixture::pngRGBA(uint32_t(w), uint32_t(h), frame));
    }
    void TearDown() override
    {
        // One test sets hero info on the Hero singleton. Purging it keeps that name from reaching
        // the next test.
        Hero::purgeSingleton();
        BattleFixture::TearDown();
    }

    CCNode* front(CFighter* unit, int tag) { return unit->getUINode()->getChildByTag(tag); }
    CCNode* back(CFighter* unit, int tag) { return unit->getBackUINode()->getChildByTag(tag); }
    // The window pixel of an overlay point (y upward from the unit) of a unit at map (x, y).
    Rgba pixelAtOverlay(const CCPoint& unitAt, float ox, float oy) { return pixelAtMap(unitAt.x + ox, unitAt.y - oy); }
    core2d::CCSize bar;
};

// A whole of 0 must build no fill at all. Once a bar exists, its width must follow hp / max, kept
// within 0 and 1.
TEST_F(BattleStatusDisplayTest, TheHpBarShowsItsShareAndIgnoresAnEmptyWhole)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 10, 15);  // (320, 480)
    unit->setMonsterLifeNode(10, 0, false);
    EXPECT_EQ(front(unit, CFighter::kTagLifeFill), nullptr) << "a whole of 0 builds nothing";

    // The first call with a real whole builds the fill with its frame as a child, placed at
    // AutoPos(-55, -60) from the unit.
    unit->setMonsterLifeNode(100, 100, false);
    CCNode* fill = front(unit, CFighter::kTagLifeFill);
    ASSERT_NE(fill, nullptr);
    EXPECT_NE(fill->getChildByTag(CFighter::kTagLifeFrame), nullptr);
    EXPECT_EQ(fill->getPosition().x, AutoPos(-55, -60).x);
    EXPECT_EQ(fill->getPosition().y, AutoPos(-55, -60).y);
    // 150 of 100 gives the full 80, and -20 gives 0. The 30/0 row expects 0 because the row before
    // it, -20/100, already left the width at 0.
    const struct {
        int hp, max;
        float share;
    } rows[] = {
        {0, 100, 0}, {50, 100, 0.5f}, {100, 100, 1}, {150, 100, 1}, {-20, 100, 0},
        {30, 0, 0},  // a whole of 0 changes nothing: the last share stays
    };
    for (const auto& r : rows) {
        unit->setMonsterLifeNode(r.hp, r.max, false);
        // The width is bar.width times the share: 50 of 100 gives 80 * 0.5 = 40.
        EXPECT_FLOAT_EQ(fill->getContentSize().width, bar.width * r.share) << r.hp << "/" << r.max;
    }

    // In pixels: at 50 of 100 the fill covers the frame's left half only.
    unit->setMonsterLifeNode(50, 100, false);
    // One frame is rendered so the window pixels show the 40-wide fill.
    frames(1);
    const CCPoint at = unit->getPosition();
    const CCPoint corner = AutoPos(-55, -60);
    // The sample row is the bar's vertical middle, 4 above its corner.
    const float middle = corner.y + bar.height / 2;
    // The samples sit 16 and 32 into the bar, inside the 40-wide fill, and then 48 and 64, past
    // it, where the ground shows through the frame.
    EXPECT_TRUE(looksLike(pixelAtOverlay(at, corner.x + bar.width * 0.2f, middle), kFill));
    EXPECT_TRUE(looksLike(pixelAtOverlay(at, corner.x + bar.width * 0.4f, middle), kFill));
    EXPECT_TRUE(looksLike(pixelAtOverlay(at, corner.x + bar.width * 0.6f, middle), kGround));
    EXPECT_TRUE(looksLike(pixelAtOverlay(at, corner.x + bar.width * 0.8f, middle), kGround));
}

TEST_F(BattleStatusDisplayTest, AnHpBarWithTheNameSitsLowerUnderThePlayersName)
{
    auto* info = new SRV_USER_INFO();
    info->strName = "Captain";
    Hero::getSingleton()->setHeroInfo(info);
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 10, 15);
    // The children are counted first so the test can show that a bar with a name adds exactly two:
    // the fill and the name label.
    const size_t before = unit->getUINode()->getChildrenCount();
    unit->setMonsterLifeNode(100, 100, true);
    // With the name flag the bar drops to -80. The name takes -70, between the bar and the
    // position an unnamed bar would have.
    EXPECT_EQ(front(unit, CFighter::kTagLifeFill)->getPosition().y, AutoPos(-55, -80).y);
    EXPECT_EQ(unit->getUINode()->getChildrenCount(), before + 2);
    VIZeridu::SCLabel* name = lastLabel(unit);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->getText(), "Captain");
    EXPECT_EQ(name->getPosition().y, AutoPos(-55, -70).y);
    unit->setMonsterLifeNode(40, 100, true);
    EXPECT_EQ(unit->getUINode()->getChildrenCount(), before + 2) << "an update adds no second name";

    // Without the bar's pictures there is no bar, but the name still comes.
    CFighter* other = addUnit(kRedUnit, 8, CFighter::kTypePlayer, 3, 15);
    // The texture cache is purged so the text bytes written over the frame are read again instead
    // of an earlier texture being reused. Building the bar then fails.
    bundle.write("common/img/img1148.pn", "not a picture");
    core2d::CCTextureCache::purgeSharedTextureCache();
    other->setMonsterLifeNode(100, 100, true);
    EXPECT_EQ(front(other, CFighter::kTagLifeFill), nullptr);
    // The single child left is the name label.
    EXPECT_EQ(other->getUINode()->getChildrenCount(), 1u);
}

TEST_F(BattleStatusDisplayTest, TheMovePointsBarKeepsASliverAndNeverDividesByZero)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 10, 15);
    // This is a reference, so the mana values set below are the ones setHeroMana reads.
    battleFighterInfo& info = unit->getFighterInfo();
    info.nCurrMana = 0;
    info.nMaxMana = 100;
    // Building with true always makes the fill full width, even at 0 mana. It sits at -88, below
    // the HP bar.
    unit->setHeroMana(true);
    CCNode* fill = front(unit, CFighter::kTagManaFill);
    ASSERT_NE(fill, nullptr);
    EXPECT_NE(fill->getChildByTag(CFighter::kTagManaFrame), nullptr);
    EXPECT_EQ(fill->getPosition().y, AutoPos(-55, -88).y);
    EXPECT_FLOAT_EQ(fill->getContentSize().width, bar.width) << "built full";
    // Zero or negative mana, or a max of 0, gives the one-unit sliver. Mana above max is clamped
    // to 80. A small positive share keeps its exact width, so 1 of 1000 is 0.08, narrower than the
    // sliver.
    const struct {
        int mana, max;
        float width;
    } rows[] = {
        {0, 100, 1}, {50, 100, bar.width / 2}, {100, 100, bar.width}, {1, 1000, bar.width / 1000},
        {0, 0, 1},   {5, 0, 1},  {150, 100, bar.width}, {-5, 100, 1},
    };
    for (const auto& r : rows) {
        info.nCurrMana = r.mana;
        info.nMaxMana = r.max;
        unit->setHeroMana(false);
        EXPECT_FLOAT_EQ(fill->getContentSize().width, r.width) << r.mana << "/" << r.max;
    }

    // Another player's turn in a player-versus-player battle: nothing changes.
    PVPBattle::getSingleton()->isPvp1v1 = true;
    PVPBattle::getSingleton()->myId = 7;
    PVPBattle::getSingleton()->actingId = 9;
    info.nCurrMana = 50;
    info.nMaxMana = 100;
    unit->setHeroMana(false);
    EXPECT_FLOAT_EQ(fill->getContentSize().width, 1);
    CFighter* other = addUnit(kRedUnit, 9, CFighter::kTypeOpponent, 3, 15);
    // An update call on a unit that has no bar yet builds none, even for the acting unit.
    other->setHeroMana(false);
    EXPECT_EQ(front(other, CFighter::kTagManaFill), nullptr);
}

TEST_F(BattleStatusDisplayTest, NamesShowOnceAndAreRedForEveryoneButThePlayer)
{
    CFighter* monster = addUnit(kGreenUnit, 31, CFighter::kTypeMonster, 4, 15);
    // Both units get the same name, so any colour difference comes from the unit type alone.
    monster->getFighterInfo().szName = "Eel";
    CFighter* player = addUnit(kGreenUnit, 7, CFighter::kTypePlayer, 12, 15);
    player->getFighterInfo().szName = "Eel";
    for (CFighter* unit : {monster, player}) {
        // A second call must not add a second label.
        unit->showName();
        unit->showName();
        EXPECT_EQ(unit->getUINode()->getChildrenCount(), 1u) << "once";
    }
    frames(1);
    for (CFighter* unit : {monster, player}) {
        auto* label = dynamic_cast<VIZeridu::SCLabel*>(front(unit, CFighter::kTagNameLabel));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getAnchorPoint().y, 0);
        EXPECT_EQ(label->getPosition().y, 20) << "half the armature's height";
        const core2d::CCSize size = label->getContentSize();
        ASSERT_GT(size.width, 4);
        // Every pixel of the label's box is scanned, with x centred on the unit. Strongly red and
        // strongly white pixels are counted, and the monster must show only red while the player
        // shows only white.
        int red = 0, white = 0;
        for (float y = 1; y < size.height; y += 1)
            for (float x = -size.width / 2 + 0.5f; x < size.width / 2; x += 1) {
                const Rgba p = pixelAtOverlay(unit->getPosition(), x, label->getPosition().y + y);
                red += p.r > 150 && p.g < 80 && p.b < 80;
                white += p.r > 150 && p.g > 150 && p.b > 150;
            }
        if (unit == monster) {
            EXPECT_GT(red, 5);
            EXPECT_EQ(white, 0);
        } else {
            EXPECT_EQ(red, 0);
            EXPECT_GT(white, 5);
        }
    }
}

TEST_F(BattleStatusDisplayTest, TheTurnMarkerBobsInStageBattlesOnly)
{
    // The marker's picture: 10 by 10, white.
    image("common/img/img1052.png", 10, 10, 255, 255, 255);
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 10, 15);
    // The map info has not been set up yet, so no marker is built.
    unit->setShowHeader(true);
    EXPECT_EQ(front(unit, CFighter::kTagHeader), nullptr) << "outside a stage battle";

    // Once the map manager's info is set up, the marker is built.
    CMapMgr::getSingleton()->initMapInfo();
    unit->setShowHeader(true);
    CCNode* marker = front(unit, CFighter::kTagHeader);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getAnchorPoint().y, 0);
    std::vector<float> ys = {marker->getPosition().y};
    tick(0.2f);  // the timer's first tick starts its count
    // Four more ticks of 0.2 step the marker through 52, 55, 50, 52. The marker keeps cycling over
    // these three offsets above the unit.
    for (int i = 0; i < 4; ++i) {
        tick(0.2f);
        ys.push_back(marker->getPosition().y);
    }
    EXPECT_EQ(ys, (std::vector<float>{AutoPos(0, 50).y, AutoPos(0, 52).y, AutoPos(0, 55).y, AutoPos(0, 50).y,
                                      AutoPos(0, 52).y}));
    // The marker is moved to 30, a height outside its cycle, and a tick no longer moves it.
    marker->setPosition(AutoPos(0, 30));
    tick(0.2f);
    EXPECT_EQ(marker->getPosition().y, AutoPos(0, 30).y) << "anywhere else it stays";

    unit->setShowHeader(true);  // a new marker replaces the old one
    EXPECT_EQ(unit->getUINode()->getChildrenCount(), 1u);
    // Releasing the map manager's objects ends the stage battle, so the next show call removes the
    // marker.
    CMapMgr::getSingleton()->releaseObj();
    unit->setShowHeader(true);
    EXPECT_EQ(front(unit, CFighter::kTagHeader), nullptr) << "shown outside a stage battle: removed";
    // This tick runs the timer again after its marker has been removed.
    tick(0.2f);
}

TEST_F(BattleStatusDisplayTest, ItemTextsEffectsAndTheSpecialPowerBuff)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 10, 15);
    // No effect animations have been loaded yet, so the buff call adds nothing.
    unit->showSPbuf();
    EXPECT_EQ(back(unit, CFighter::kTagSpBuff), nullptr) << "no animation, no buff";
    unit->itemIconAction(0, "Shield", 3);
    EXPECT_EQ(unit->getUINode()->getChildrenCount(), 0u) << "an id below 1 shows nothing, not even the text";

    // Loads the effect animations these two ids name, after which the buff can be built.
    effectAnimations({203501, 204801});
    unit->showSPbuf();
    // Asking for the buff twice still leaves a single child on the back node.
    unit->showSPbuf();
    CCNode* buff = back(unit, CFighter::kTagSpBuff);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(unit->getBackUINode()->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(buff->getAnchorPoint().y, 0.3f);
    EXPECT_EQ(buff->getPosition().y, AutoPos(0, -10).y);
    unit->unShowSPbuf();
    EXPECT_EQ(back(unit, CFighter::kTagSpBuff), nullptr);

    // With a positive id, both the effect node and the item's text appear.
    unit->itemIconAction(5, "Shield", 3);
    ASSERT_NE(front(unit, CFighter::kTagItemEffect), nullptr);
    VIZeridu::SCLabel* text = lastLabel(unit);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->getText(), "Shield");
    // The extra retain keeps the label alive after the unit removes it, so getParent can still be
    // read. The release below balances it.
    text->retain();
    frames(30);  // two frames at 15 a second: the effect has ended
    EXPECT_EQ(front(unit, CFighter::kTagItemEffect), nullptr);
    EXPECT_GT(text->getPosition().y, AutoPos(0, -20).y) << "the text rises";
    // Seventy frames in all: by now the text has left its parent.
    frames(40);
    EXPECT_EQ(text->getParent(), nullptr) << "and is gone after a second";
    text->release();
    // A null text is accepted, and the unit's front node stays empty.
    unit->moveText(nullptr);
    EXPECT_EQ(unit->getUINode()->getChildrenCount(), 0u);
}

TEST_F(BattleStatusDisplayTest, TheBubbleIsThePlayersAndComesOnce)
{
    // Preloads the bubble armature with its two movements, drawn in blue.
    preload("object_1043", {"object_1043_01", "object_1043_02"}, kBlue);
    CFighter* monster = addUnit(kRedUnit, 31, CFighter::kTypeMonster, 3, 15);
    // A monster gets no bubble.
    monster->showGan();
    EXPECT_EQ(back(monster, CFighter::kTagBubble), nullptr);

    CFighter* player = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 10, 15);
    // The player's bubble is an armature node on the back UI node, placed 93 below the unit.
    player->showBubble();
    auto* bubble = dynamic_cast<VIZeridu::SCArmatureNode*>(back(player, CFighter::kTagBubble));
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getPosition().y, AutoPos(0, -93).y);
    // Showing it again keeps the same node instead of building a new one.
    player->showGan();
    EXPECT_EQ(back(player, CFighter::kTagBubble), bubble) << "kept";
    frames(1);
    ASSERT_NE(bubble->getArmature(), nullptr);
    EXPECT_EQ(bubble->getArmature()->getAnimation()->getCurrentMovementID(), "object_1043_01");
    // A start event for the first movement does not switch to the second.
    player->GanEffectAction2(nullptr, core2d::START, "object_1043_01");
    EXPECT_EQ(bubble->getArmature()->getAnimation()->getCurrentMovementID(), "object_1043_01");
    // When the first movement completes, the second follows at once.
    for (int i = 0; i < 30 && bubble->getArmature()->getAnimation()->getCurrentMovementID() == "object_1043_01"; ++i)
        frames(1);
    EXPECT_EQ(bubble->getArmature()->getAnimation()->getCurrentMovementID(), "object_1043_02");

    // Hiding and showing only flip the bubble's visibility; the node stays.
    player->GanEffectActionShow(false);
    EXPECT_FALSE(bubble->getIsVisible());
    player->GanEffectActionShow(true);
    EXPECT_TRUE(bubble->getIsVisible());
    player->unShowBubble();
    EXPECT_EQ(back(player, CFighter::kTagBubble), nullptr);
}

TEST_F(BattleStatusDisplayTest, ASpeechBubblePopsUpAndGoes)
{
    // Writes the 12 by 12 white picture that chat type 2 uses.
    image("common/battle/bat18.png", 12, 12, 255, 255, 255);
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 10, 15);
    unit->setBattleChatType(2);
    CCNode* speech = front(unit, CFighter::kTagSpeech);
    ASSERT_NE(speech, nullptr) << "battle/bat18.pn";
    // The bubble pops up from a scale of 0.1 to 1 within 30 frames.
    EXPECT_FLOAT_EQ(speech->getScale(), 0.1f);
    EXPECT_EQ(speech->getPosition().y, AutoPos(0, 80).y);
    frames(30);
    EXPECT_FLOAT_EQ(speech->getScale(), 1.0f);
    // After 300 more frames the bubble has removed itself.
    frames(300);
    EXPECT_EQ(front(unit, CFighter::kTagSpeech), nullptr) << "gone after about 5 s";

    unit->setBattleChatType(2);
    unit->setBattleChatType(1);  // bat17 does not exist: the old bubble goes all the same
    EXPECT_EQ(front(unit, CFighter::kTagSpeech), nullptr);
}

TEST_F(BattleStatusDisplayTest, DigitNodesAndTheNumberRisingFromAUnit)
{
    // Writes the small digit strip used by the number calls that follow.
    digitStrip("common/img/digits.pn", 8, 6);
    // 305 has three digits, so the node is 3 * 6 = 18 wide and 6 high.
    VIZeridu::SCNode* number = CFighter::getNumberImage(305, false, "img/digits.pn", 8, 6, 2);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getContentSize().width, 3 * 6);
    EXPECT_EQ(number->getContentSize().height, 6);
    number->setPosition(CCPoint(100, 100));
    scene->addChild(number, 5);
    frames(1);
    const int digits[] = {3, 0, 5};
    // Each digit's colour is sampled 4 into its 6-wide slot and 3 above the node's y of 100,
    // converted to map coordinates with kMapHeight - 103.
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(looksLike(pixelAtMap(100 + slot * 6 + 4, kMapHeight - 103.0f), digitColour(digits[slot])))
            << "slot " << slot << " shows " << digits[slot];

    // Zero gives a node with no digits in it.
    EXPECT_EQ(CFighter::getNumberImage(0, false, "img/digits.pn", 8, 6, 2)->getChildrenCount(), 0u);
    // A strip that does not exist gives null.
    EXPECT_EQ(CFighter::getNumberImage(7, false, "img/none.pn", 8, 6, 2), nullptr);
    EXPECT_EQ(CFighter::getNumberImage(7, true, nullptr, 8, 6, 2), nullptr) << "the large strip is not there";

    // Writes the 17 by 25 strip that the rising number uses.
    digitStrip("common/img/img0065.pn", 17, 25);
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 10, 15);  // (320, 480)
    // Zero makes no rising number.
    unit->piaoTextNum(0);
    EXPECT_EQ(scene->getChildByTag(CFighter::kTagMapNumber), nullptr);
    unit->piaoTextNum(25);
    CCNode* rising = scene->getChildByTag(CFighter::kTagMapNumber);
    ASSERT_NE(rising, nullptr);
    // The number starts at the unit's map point, with y flipped: kMapHeight - 480.
    EXPECT_EQ(rising->getPosition().x, 320);
    EXPECT_EQ(rising->getPosition().y, kMapHeight - 480);
    // 25 has two digits, so the number is 2 * 17 = 34 wide.
    EXPECT_EQ(rising->getContentSize().width, 2 * 17);
    frames(50);
    // After 50 frames it has risen by AutoPos_Y(20).
    EXPECT_FLOAT_EQ(rising->getPosition().y, kMapHeight - 480 + AutoPos_Y(20));
    frames(20);
    EXPECT_EQ(scene->getChildByTag(CFighter::kTagMapNumber), nullptr) << "removed after 0.2 s more";
}

}  // namespace

// The game module's global functions driven from Lua on a running base scene: the values the
// entries add where scripts give none (defaults, the tip's position, the title colour), what
// they hand back (in and out numbers, copies, the palette), and which arguments they refuse.
#include <gmock/gmock.h>

#include "BattleUIMge.h"
#include "CCArray.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CMapMgr.h"
#include "GameScene.h"
#include "Item.h"
#include "ParsedNode.h"
#include "RecordingAudioEngine.h"
#include "SCDevice.h"
#include "SCScrollTip.h"
#include "SCTextBox.h"
#include "ScriptExportWidgetFixture.h"
#include "TipWindow.h"

using namespace core2d;
using namespace VIZeridu;
using SoundKit::RecordingAudioEngine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The screen is classified afresh from the window of each test.
class ScriptExportGlobals : public vqtest::ScriptExportWidgetFixture {
protected:
    // The screen source is pointed at the director's window before the fixture's setup, so the
    // screen class is worked out from this test's window.
    void SetUp() override
    {
        SCDevice::resetScreenClassForTesting();
        SCDevice::setScreenSource([] { return CCDirector::sharedDirector()->getWinSizeInPixels(); },
                                  [] { return CCDirector::sharedDirector()->getContentScaleFactor(); });
        ScriptExportWidgetFixture::SetUp();
    }
    // The source is cleared and the class reset after the fixture's teardown, so the next test
    // classifies its own window.
    void TearDown() override
    {
        ScriptExportWidgetFixture::TearDown();
        BattleUIMge::purgeSingleton();
        SCDevice::setScreenSource(nullptr, nullptr);
        SCDevice::resetScreenClassForTesting();
    }

    // The line or boxed tip on the UI node, or null.
    TipWindow* tip() { return dynamic_cast<TipWindow*>(base->getUINode()->getChildByTag(TipWindow::TIP_WINDOW_TAG)); }
};

// A 1024 x 768 view, so the same globals run on a larger screen class.
class ScriptExportGlobalsLarge : public ScriptExportGlobals {
protected:
    int viewWidth() const override { return 1024; }
    int viewHeight() const override { return 768; }
};

}  // namespace

// showMessage returns no values; a second call replaces the first tip, so the UI node still has
// one child.
TEST_F(ScriptExportGlobals, MessagesGiveNothingBackAndLineTipsReplaceEachOther)
{
    EXPECT_EQ(value("select('#', showMessage('t'))"), "0");
    TipWindow* first = tip();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(value("select('#', showMessage('t', 5))"), "0");
    ASSERT_NE(tip(), nullptr);
    EXPECT_NE(tip(), first);
    EXPECT_EQ(base->getUINode()->getChildrenCount(), 1u);

    // A colour of the palette passes; the node's own colour comes as a const box and does not.
    ok("n = SCNode:node()");
    // Colours from the palette are accepted; the node's background colour, a const box, is refused
    // like nil, by both lineNodeMessage and CallTipWindow.
    EXPECT_EQ(value("select('#', lineNodeMessage('t', colorWhite()))"), "0");
    EXPECT_THAT(run("lineNodeMessage('t', n:getBackgroundColor())"), HasSubstr("error in function 'lineNodeMessage'."));
    EXPECT_THAT(run("CallTipWindow('t', n:getBackgroundColor(), 0, 0)"), HasSubstr("error in function 'CallTipWindow'."));
    EXPECT_THAT(run("lineNodeMessage('t', nil)"), HasSubstr("error in function 'lineNodeMessage'."));
    EXPECT_EQ(value("tolua.type(CallTipWindow('t', colorRed(), 0, 0))"), "TipWindow");
}

TEST_F(ScriptExportGlobals, TipsWithoutButtonsOrTitleColourTakeTheDefaults)
{
    // A default item; with no button labels showTipExe returns nil and adds no tip, as it does
    // with a nil item.
    Item item{ItemInfo{}};
    put("item", &item, "Item");
    // No button labels: the item's tip is not shown.
    EXPECT_EQ(value("showTipExe(item)"), "nil");
    EXPECT_EQ(tip(), nullptr);
    EXPECT_EQ(value("showTipExe(nil, 'a_b')"), "nil");
    EXPECT_EQ(value("tolua.type(showTipExe(item, 'a_b'))"), "TipWindow");
    EXPECT_EQ(value("tolua.type(showTip('content', 'title', 0))"), "TipWindow");
    // showTip needs its third argument; with two it is refused.
    EXPECT_THAT(run("showTip('content', 'title')"), HasSubstr("error in function 'showTip'."));
    EXPECT_EQ(value("tolua.type(showTipEx('content', 'title', 'yes_no', 0))"), "TipWindow");
    EXPECT_EQ(value("tolua.type(showTipLua('t'))"), "TipWindow");

    // The battle's dialogue tip goes on the game scene's UI node.
    CMapMgr::getSingleton()->createGameScene();
    ok("luaShowLogTip('story', function() end)");
    core2d::CCNode* cover = CMapMgr::getSingleton()->getGameScene()->getUINode()->getChildByTag(BattleUIMge::kTagDialogueTip);
    ASSERT_NE(cover, nullptr);
    // The tip's first child holds the text box under tag 1, which must show the script's text.
    auto* text = dynamic_cast<VIZeridu::SCTextBox*>(
        static_cast<core2d::CCNode*>(cover->getChildren()->objectAtIndex(0))->getChildByTag(1));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->getText(), "story");
    CMapMgr::purgeSingleton();
}

TEST_F(ScriptExportGlobals, TheScrollingTipEntersAtTheRightBelowTheTop)
{
    // The scroll tip is found by type among the UI node's children; it starts at (480, 280), and a
    // fourth argument is refused.
    ok("showScrollTip('news')");
    SCScrollTip* scrolling = nullptr;
    CCArray* children = base->getUINode()->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* t = dynamic_cast<SCScrollTip*>(children->objectAtIndex(i)))
            scrolling = t;
    ASSERT_NE(scrolling, nullptr);
    EXPECT_EQ(scrolling->getPosition().x, 480);
    EXPECT_EQ(scrolling->getPosition().y, 280);
    EXPECT_THAT(run("showScrollTip('news', 1, 1, CCPointMake(0, 0))"), HasSubstr("error in function 'showScrollTip'."));
}

TEST_F(ScriptExportGlobals, PicturesAndTextNodesTakeTheirDefaultNumbers)
{
    // Worked numbers: item type 7 at 0 gives a 42 x 42 cell at x 0 and the number 10086; skill 203
    // gives x 84; a negative code gives an empty rect; skill 2147483647 gives 4996816 once wrapped
    // to 32 bits.
    check({
        {"r, n = getItemTypeImage(7, 0)", "r.origin.x .. ',' .. r.size.width .. ',' .. r.size.height .. ',' .. n",
         "0,42,42,10086"},
        {"r, n = getSkillTypeImage(203, 0)", "r.origin.x .. ',' .. n", "84,5021616"},
        {nullptr, "getAppName():getData() .. '|' .. getFacePathById(1):getData() .. '|' .. getAppType()", "||3"},
        {nullptr, "isUnLock(1)", "false"},
        {nullptr, "cutDownText(100, 'ab'):getData()", "ab"},
        {nullptr, "cutDownText(1, 'ab'):getData()", "a"},
        {nullptr, "getImgIconPagth(7, true):getData()", "item/7.png"},
        {nullptr, "getDefaultFontName()", "MarkerFelt-Wide"},
        {nullptr, "_LTParser('no such key')", "no such key"},
        {nullptr, "select('#', setItemBtnTitle(3, nil))", "0"},
        {nullptr, "_RES(nil, 'kernal/nothing.png')", "nil"},
        {nullptr, "getFaceImagePath(12345)", "nil"},
        // A negative code names no cell; a skill past 32-bit products wraps as 32-bit arithmetic.
        {"r = ImagePointer(-1, 2)", "r.size.width .. ',' .. r.size.height", "0,0"},
        {"r, n = getSkillTypeImage(2147483647, 0)", "n", "4996816"},
    });
    // A negative width and a NaN height are both refused by CCWinRect.
    for (const char* rect : {"CCWinRect(0, 0, -1, 1)", "CCWinRect(0, 0, 1, 0/0)"})
        EXPECT_THAT(run(rect), HasSubstr("error in function 'CCWinRect'")) << rect;
    EXPECT_THAT(run("getItemTypeImage(7)"), HasSubstr("error in function 'getItemTypeImage'."));
    EXPECT_THAT(run("splitString('a,b', ',', nil)"), HasSubstr("error in function 'splitString'."));
    EXPECT_THAT(run("splitString('a,b', ',', SCString('x'))"), HasSubstr("error in function 'splitString'."));

    // The found path is a string of the frame: collected once the frame ends.
    writeImage("faceicon/5.png", 2, 2, vqtest::kWhite);
    // Both lookups give the same path; after one frame the string is gone and a call on it fails
    // as invalid self.
    ok("p = _RES(nil, 'faceicon/5.png') f = getFaceImagePath(5)");
    EXPECT_THAT(value("p:getData()"), HasSubstr("faceicon/5.pn"));
    EXPECT_EQ(value("p:getData() == f:getData()"), "true");
    frames(1);
    EXPECT_THAT(run("p:getData()"), HasSubstr("invalid 'self'"));

    // Size 12 and no frame when the script names neither.
    ok("t = getItemTextNode('ab')");
    ParsedNode* node = object<ParsedNode>("t");
    ASSERT_NE(node, nullptr);
    // The reference is a direct layout at size 12; the size-30 check shows the size does change
    // the width, so the match is not by chance.
    const CCSize expected = ParsedNode::getParsedNode("ab", 0, 12)->getContentSize();
    ok("getItemTextNode('ab', 0, 2^40)");  // a size past any int is cut to the largest texture
    EXPECT_EQ(node->getContentSize().width, expected.width);
    EXPECT_EQ(node->getContentSize().height, expected.height);
    EXPECT_NE(ParsedNode::getParsedNode("ab", 0, 30)->getContentSize().width, expected.width);
}

TEST_F(ScriptExportGlobals, EffectNodesTakeZerosAndANewHandlerId)
{
    // Each call of handler registers one function, so the id is two past before: one for the
    // effect node's function and one for this call's own.
    const int before = handler("return function() end");
    ok("e = systemEffectNode(0, 'x', function() end)");
    EXPECT_EQ(handler("return function() end"), before + 2);
    // The effect node is a plain SCNode with no children.
    EXPECT_EQ(value("tolua.type(e) .. ',' .. tostring(e:getChildren())"), "SCNode,nil");
    EXPECT_THAT(run("systemEffectNode(0, 'x', nil)"), HasSubstr("error in function 'systemEffectNode'."));
}

TEST_F(ScriptExportGlobals, ThePaletteGivesANewColourEachCall)
{
    // Each entry is "name r,g,b,a", split at the first space into the function to call and the
    // colour it must give.
    const char* palette[] = {
        "colorWhite 255,255,255,255",         "colorBlack 0,0,0,255",
        "colorRed 255,0,0,255",               "colorGreen 60,255,0,255",
        "colorSkyBlue 0,252,255,255",         "colorOrange 255,132,0,123",
        "colorYellow 255,252,0,255",          "colorPurple 228,0,255,255",
        "colorBlue 165,177,191,255",          "colorDeepBlue 0,132,255,255",
        "colorLightYellow 186,155,96,255",    "colorGray 134,134,134,255",
        "colorTransparent 255,255,255,0",     "colorWindowBlackBG 0,0,0,160",
        "colorWindowRedBG 58,3,21,0",         "colorWindowRedTransparentBG 58,3,21,123",
        "colorFontMainInterface 171,69,186,255",
    };
    // Each call must return a fresh ccColor4B: setting c.r to 1 leaves the next call's red as it
    // was.
    for (const std::string entry : palette) {
        const std::string name = entry.substr(0, entry.find(' '));
        const std::string c = "c = " + name + "() ";
        EXPECT_EQ(value("(function() " + c + "return c.r .. ',' .. c.g .. ',' .. c.b .. ',' .. c.a end)()"),
                  entry.substr(entry.find(' ') + 1));
        // Changing one leaves the next call's colour as it was.
        ok(c + "c.r = 1 d = " + name + "()");
        EXPECT_EQ(value("d.r ~= 1 and tolua.type(d)"), "ccColor4B") << name;
    }
}

TEST_F(ScriptExportGlobals, SoundsLoopOnlyWhereTheScriptOrTheDefaultSaysSo)
{
    // The recording engine logs each call with its loop flag, so the defaults can be read back.
    RecordingAudioEngine::install();
    bundle.write("common/Audio/bg.mp3", "music");
    bundle.write("common/Audio/hit.mp3", "effect");
    ok("setBackGroundMusicEnable(true) setEffectMusicEnable(true)");
    ok("playBackgroundMusic('bg.mp3') playBackgroundMusic('bg.mp3', false)");
    ok("id = playEffectMusic('hit.mp3') playEffectMusic('hit.mp3', true)");
    ok("stopBackgroundMusic() stopBackgroundMusic(true)");
    std::vector<bool> loops;
    for (const auto& call : RecordingAudioEngine::callsOf("playBackgroundMusic"))
        loops.push_back(call.loop);
    for (const auto& call : RecordingAudioEngine::callsOf("playEffect"))
        loops.push_back(call.loop);
    // Music loops unless told not to and effects loop only when told to: bg default true, bg
    // false, hit default false, hit true.
    EXPECT_THAT(loops, ElementsAre(true, false, false, true));
    // The engine keeps every track (its release flag changes nothing), so only the stops show.
    EXPECT_EQ(RecordingAudioEngine::callsOf("stopBackgroundMusic").size(), 2u);
    EXPECT_THAT(run("stopBackgroundMusic(1)"), HasSubstr("error in function 'stopBackgroundMusic'."));
    // The effect's id is non-zero, and only the file written to the bundle counts as existing.
    EXPECT_NE(value("id"), "0");
    EXPECT_EQ(value("isMusicExist('bg.mp3') and not isMusicExist('none.mp3')"), "true");
}

TEST_F(ScriptExportGlobals, FontSizesStayOnTheSmallestScreen)
{
    // On the smallest screen, sizes are not scaled: getFontSize(20) stays 20, AutoPos(10, 20)
    // gives x 5 and _AutoPos gives x 10.
    check({{nullptr, "getFontSize(20)", "20"},
           {nullptr, "Global:getSingleton():fontSizeMake(20)", "20"},
           {nullptr, "AutoPos(10, 20).x .. ',' .. _AutoPos(10, 20).x", "5,10"},
           {nullptr, "_CCWinSize(10, 20).height", "20"},
           {nullptr, "tolua.type(gUIScale())", "const CCPoint"}});
}

TEST_F(ScriptExportGlobalsLarge, FontSizesGrowWithTheLayoutScaleOnLargerScreens)
{
    // On the 1024 x 768 view the layout scale doubles font sizes: 20 becomes 40.
    check({{nullptr, "getFontSize(20)", "40"}, {nullptr, "Global:getSingleton():fontSizeMake(20)", "40"}});
}

// The game module's rich text, window, window controller, image map, check box and progress bar
// entries and the casts of SCTypeCast, driven from Lua on a running base scene: the fixed
// values entries pass, the events scripts receive, what the casts let through, and what shows
// on screen.
#include <gmock/gmock.h>

#include "CCObject.h"
#include "SCButton.h"
#include "SCScrollNode.h"
#include "SCText.h"
#include "ScriptExportWidgetFixture.h"
#include "UILayoutWriter.h"

using namespace core2d;
using namespace VIZeridu;
using ::testing::HasSubstr;
using vqtest::Rgba;

namespace {

// Used only for the check box's open-state image.
const Rgba kYellow{255, 255, 0, 255};

class ScriptExportTextWindows : public vqtest::ScriptExportWidgetFixture {
protected:
    // Lit pixels of exactly that colour in the rectangle (corners included).
    int count(Rgba colour, int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += readPixel(x, y) == colour;
        return n;
    }
};

}  // namespace

TEST_F(ScriptExportTextWindows, CastsHandBackWidgetsOfTheClassAskedForOnly)
{
    // A layout of a node holding a button (2) and a label (3).
    vqfixture::UIRecord root, button, label;
    root.id = 1;
    root.type = 4;
    root.width = 100;
    root.height = 50;
    button.id = 2;
    button.type = 2;
    button.width = 40;
    button.height = 20;
    button.parentId = 1;
    label.id = 3;
    label.type = 8;
    label.text = "label";
    label.fontName = "MarkerFelt-Wide";
    label.fontSize = 12;
    label.parentId = 1;
    // Written where getUiById(1) loads layout 1.
    bundle.write("common/ui/1/1.ui", vqfixture::uiLayoutBytes({root, button, label}));
    ok("root = SCFunction:getUiById(1) b = root:getChildByTag(2) l = root:getChildByTag(3)");
    // Both children come back from getChildByTag as plain SCNode, which is why scripts need the
    // casts.
    ASSERT_EQ(value("tolua.type(b) .. ',' .. tolua.type(l)"), "SCNode,SCNode");

    // Every cast returns nil when the widget is not of the class asked for, and returns the object
    // under that class's type otherwise.
    check({
        {nullptr, "SCTypeCast:castNodeToButton(nil)", "nil"},
        {"cb = SCTypeCast:castNodeToButton(b) cb:setTouchForce(true)", "cb:getTouchForce()", "true"},
        {nullptr, "tolua.type(cb)", "SCButton"},
        {nullptr, "SCTypeCast:castNodeToButton(l)", "nil"},
        {nullptr, "tolua.type(SCTypeCast:castNodeToLabel(l))", "SCLabel"},
        {nullptr, "SCTypeCast:castNodeToWindow(b)", "nil"},
        // A window is a kind of SCNode, so the node cast lets every widget through; the
        // drag-node cast lets through no button.
        {nullptr, "SCTypeCast:castNodeToDragNode(b)", "nil"},
        {nullptr, "tolua.type(SCTypeCast:castNodeToDragNode(root))", "SCDragNode"},
        {nullptr, "SCTypeCast:castNodeToProgressBarEx(root)", "nil"},
        {nullptr, "SCTypeCast:castNodeToCountDownNode(root)", "nil"},
        {nullptr, "SCTypeCast:castNodeToTipWindow(root)", "nil"},
    });
    // Called with a dot (no self) or with an extra argument, the cast fails its argument check.
    EXPECT_THAT(run("SCTypeCast.castNodeToButton(b)"), HasSubstr("error in function 'castNodeToButton'."));
    EXPECT_THAT(run("SCTypeCast:castNodeToButton(b, 1)"), HasSubstr("error in function 'castNodeToButton'."));
}

TEST_F(ScriptExportTextWindows, RichTextCountsInputAndPlacesImagesAtScaleOne)
{
    // A freshly made text counts no characters.
    EXPECT_EQ(value("SCText:text():getCharCount()"), "0");
    // The keyboard and return-key constants read back as plain numbers.
    check({
        {"t = SCText:textWithWidthFont(200, 'MarkerFelt-Wide', 12) t:setMaxCharCount(3)", "t:getMaxCharCount()", "3"},
        {"t:setKeyboardType(SCKeyboardTypeURL)", "t:getKeyboardType()", "3"},
        {"t:setReturnKeyType(SCReturnKeySend)", "t:getReturnKeyType()", "7"},
    });

    writeImage("kernal/blue.png", 20, 10, vqtest::kBlue);
    struct Placed {
        const char* add;
        int width;
    };
    // The whole image is 20 pixels wide. The rectangle form draws only its 8-pixel part.
    for (const Placed& p : {Placed{"t:addNormalImage('kernal/blue.png')", 20},
                            Placed{"t:addNormalImage('kernal/blue.png', CCRectMake(0, 0, 8, 10))", 8}}) {
        // The UI node is cleared on each pass, so only this pass's image can light the counted
        // row.
        ok(std::string("ui:removeAllChildrenWithCleanup(true) t = SCText:textWithWidth(200) ") + p.add +
           " t:setPosition(50, 200) ui:addChild(t)");
        frames(1);
        // At scale one, the blue pixels on a row crossing the image equal the width drawn.
        EXPECT_EQ(count(vqtest::kBlue, 40, 195, 120, 195), p.width) << p.add;
    }
}

TEST_F(ScriptExportTextWindows, ButtonScriptBytesStayWithinTheUserdataGiven)
{
    writeImage("kernal/blue.png", 20, 10, vqtest::kBlue);
    // A userdata a pointer wide (a string box): whatever count a script names, the
    // button keeps no more than the userdata holds; nil and numbers give none.
    ok("t = SCText:textWithWidth(300) s = SCString('x')");
    struct Bytes {
        const char* add;
        unsigned kept;
    };
    // The SCString userdata is a single pointer, so at most this many bytes can be kept.
    const unsigned box = sizeof(void*);
    for (const Bytes& b : {Bytes{"t:addTextButton('go', colorWhite(), s, 1)", 1},
                           Bytes{"t:addTextButton('go', colorWhite(), s, 100000)", box},
                           Bytes{"t:addTextButton('go', colorWhite(), nil, 100000)", 0},
                           Bytes{"t:addImageButton('kernal/blue.png', s, 100000)", box},
                           Bytes{"t:addImageButton('kernal/blue.png', CCRectMake(0, 0, 4, 4), s, 100000)", box},
                           Bytes{"t:addImageButton('kernal/blue.png', CCRectMake(0, 0, 4, 4), nil, 7)", 0}}) {
        // Clearing first leaves the new button as the only item of the last paragraph.
        ok(std::string("t:clear() ") + b.add);
        SCText* text = object<SCText>("t");
        ASSERT_EQ(text->getParagraphs().back().items.size(), 1u) << b.add;
        void* data = nullptr;
        unsigned size = 0;
        // Reports the bytes the button kept from the script's userdata.
        text->getParagraphs().back().items.front()->getScriptContent(&data, size);
        EXPECT_EQ(size, b.kept) << b.add;
    }
    // A typed length past the text reads the text only.
    ok("t:insertText('ab', 4096)");
    EXPECT_EQ(value("t:getCharCount()"), "2");
}

TEST_F(ScriptExportTextWindows, WindowTitlesComeInWhiteOrTheColourGiven)
{
    ok("w = SCWindow:window() w:setContentSize(CCSizeMake(200, 100)) w:setPosition(100, 100)\n"
       "w:setCloseButtonVisibled(false) w:setTitle('WW', 'MarkerFelt-Wide', 18) ui:addChild(w)");
    frames(1);
    // Without a colour argument the brightest pixel of the window area is the white title.
    EXPECT_EQ(brightest(100, 100, 300, 200), vqtest::kWhite);
    ok("w:setTitle('WW', 'MarkerFelt-Wide', 18, ccc4(0, 0, 255, 255))");
    frames(1);
    // Once a colour is given, no white pixel is left and blue ones appear in its place.
    EXPECT_EQ(count(vqtest::kWhite, 100, 100, 300, 200), 0);
    EXPECT_GT(count(vqtest::kBlue, 100, 100, 300, 200), 10);
    EXPECT_THAT(run("w:setTitle('WW', 'MarkerFelt-Wide')"), HasSubstr("error in function 'setTitle'."));
}

TEST_F(ScriptExportTextWindows, CloseHandlersHearOnlyWindowsLeavingTheRunningScene)
{
    // `on` sits on the running scene's UI node. `off` sits under a retained parent that is never
    // added to the scene.
    ok("function closed(tag) seen = (seen or '') .. tag .. ';' end\n"
       "on = SCWindow:window() on:setTag(4) on:luaSetSelectorOnClose(closed) ui:addChild(on)\n"
       "off = SCWindow:window() off:setTag(5) off:luaSetSelectorOnClose(closed)\n"
       "parent = SCNode:node() parent:retain() parent:addChild(off)");
    frames(1);
    // Both are removed, but only `on` (tag 4) reaches the close handler.
    ok("parent:removeChild(off, true) ui:removeChild(on, true)");
    EXPECT_EQ(seen(), "4;");
    // Balances the retain taken on the parent in the script.
    ok("parent:release()");
}

TEST_F(ScriptExportTextWindows, ControllersKnowTheirNavigationControllerOnceOnIt)
{
    ok("c = SCWindowController:controllerWithWindow(SCWindow:window()) c:setTag(6)");
    // bindNavigationController is nil until the controller is pushed onto `nav`, then returns
    // `nav`. A nil window makes no controller.
    check({
        {nullptr, "c:bindNavigationController()", "nil"},
        {nullptr, "c:getTag() .. ',' .. tolua.type(c:getWindow())", "6,SCWindow"},
        {"nav:pushWindowController(c)", "c:bindNavigationController() == nav", "true"},
        {nullptr, "SCWindowController:controllerWithWindow(nil)", "nil"},
    });
}

TEST_F(ScriptExportTextWindows, CheckBoxesReportTapsButNotSilentChanges)
{
    writeImage("img/channelSetClose.png", 20, 20, vqtest::kRed);
    writeImage("img/channelSetOpen.png", 20, 20, kYellow);
    ok("c = SCCheckBox:box() c:setTag(8) c:setPosition(100, 100)\n"
       "c:luaSetSelectorOnButtonClicked(function(tag, on) seen = (seen or '') .. tag .. ':' .. on .. ';' end)\n"
       "ui:addChild(c)");
    // Two frames pass before the taps, as the taps are given only after them.
    frames(2);
    tap(110, 110);
    tap(110, 110);
    // The first tap selects (1) and the second deselects (0).
    EXPECT_EQ(seen(), "8:1;8:0;");
    // setSelect changes the state without calling the handler.
    ok("c:setSelect(true)");
    EXPECT_EQ(seen(), "8:1;8:0;");
    // Unlike setSelect, onSelect calls the handler, here with 0.
    check({
        {nullptr, "c:isSelect()", "true"},
        {"c:onSelect(false)", "seen", "8:1;8:0;8:0;"},
        // A const copy: scripts read it through entries that take a const string.
        {nullptr, "tolua.type(c:getDescribe())", "const SCString"},
        {nullptr, "SCString:stringWithSCString(c:getDescribe()):length()", "0"},
        {"c:setDescribe('on', 'MarkerFelt-Wide', 12)", "SCString:stringWithSCString(c:getDescribe()):getData()", "on"},
        {nullptr, "SCString:stringWithSCString(SCCheckBox:boxWithDescribe('x', 'MarkerFelt-Wide', 12):getDescribe()):getData()", "x"},
    });
}

TEST_F(ScriptExportTextWindows, ImageMapsClampThePointTheyAreGivenAndComeAndGoWithScripts)
{
    writeImage("kernal/map.png", 600, 400, vqtest::kBlue);
    // A 480×320 view over a 600×400 map. setMapPos writes the clamped point back into `p`.
    ok("m = SCScrollNode:newSCScrollNode(480, 320) p = CCPointMake(50, 50)");
    check({
        {nullptr, "m:setImageFile('kernal/none.png')", "false"},
        {nullptr, "m:setImageFile('kernal/map.png')", "true"},
        {"m:setMapPos(p)", "p.x <= 0 and p.y <= 0", "true"},
        {"p = CCPointMake(-500, -500) m:setMapPos(p)", "p.x .. ',' .. p.y", "-120,-80"},
        {nullptr, "m:getCurNodePoint().x", "120"},
        {"n = SCNode:node() n:setTag(3) m:addNode(n)", "m:getNodeByTag(3) == n", "true"},
        {nullptr, "m:getNodeByTag(4)", "nil"},
    });

    // new: the script's own until it deletes it; new_local and calling the class: collected.
    ok("a = SCScrollNode:new() b = SCScrollNode:new_local() c = SCScrollNode()");
    // Each object is retained once so it outlives the collection, and its count is noted before
    // the script lets go.
    CCObject* made[] = {object<CCObject>("a"), object<CCObject>("b"), object<CCObject>("c")};
    unsigned held[3];
    for (int i = 0; i < 3; ++i) {
        made[i]->retain();
        held[i] = made[i]->retainCount();
    }
    ok("a, b, c = nil, nil, nil");
    lua_gc(L, LUA_GCCOLLECT, 0);
    // The collector leaves `a` (made with new) untouched, but takes one reference from each of `b`
    // and `c`.
    EXPECT_EQ(made[0]->retainCount(), held[0]);
    EXPECT_EQ(made[1]->retainCount(), held[1] - 1);
    EXPECT_EQ(made[2]->retainCount(), held[2] - 1);
    // Drops the test's own retain on all three. `a` needs one more release, since the script never
    // deleted it.
    for (CCObject* o : made)
        o->release();
    made[0]->release();

    ok("d = SCScrollNode:new() d:delete()");
    // After delete the object is gone, and the entry rejects it as self.
    EXPECT_THAT(run("d:setScrollStatus(false)"), HasSubstr("invalid 'self'"));
}

TEST_F(ScriptExportTextWindows, ProgressBarsFillTheirShareOfTheMiddle)
{
    // The left and right caps are 10 wide and the middle is 100 wide. Only the middle is green, so
    // green counts the filled share.
    writeImage("kernal/red-left.png", 10, 8, vqtest::kRed);
    writeImage("kernal/red-mid.png", 100, 8, vqtest::kGreen);
    writeImage("kernal/red-right.png", 10, 8, vqtest::kBlue);
    ok("bar = SCProgressBar:barWithType(EnumProgressBarTypeRed) bar:setPosition(50, 50) ui:addChild(bar)");
    struct Share {
        const char* set;
        int green;
    };
    // 50 of 200 fills 25 of the 100 middle pixels, 200 of 200 fills all 100, and 200 of 400 fills
    // 50.
    for (const Share& s : {Share{"bar:setMaxValue(200) bar:setValue(50)", 25}, Share{"bar:setValue(200)", 100},
                           Share{"bar:setMaxValue(400)", 50}}) {
        ok(s.set);
        frames(1);
        // Row 54 lies inside the 8-pixel bar placed at y 50.
        EXPECT_EQ(count(vqtest::kGreen, 50, 54, 200, 54), s.green) << s.set;
    }
    check({{nullptr, "bar:getValue() .. '/' .. bar:getMaxValue()", "200/400"},
           {nullptr, "SCProgressBar:barWithType(EnumProgressBarTypeBlue)", "nil"}});
}

// The game module's tip window, typewriter, markup, holder, framed, edit, menu and form entries,
// driven from Lua on the map manager's game scene (UI scale 1) against the fake clock: the
// values entries fix, the handlers scripts receive, what the registered bases let scripts
// reach, and what shows on screen.
#include <string>

#include <gmock/gmock.h>

#include "CMapMgr.h"
#include "EditWindow.h"
#include "GameScene.h"
#include "LanguageTextParser.h"
#include "LuaReCall.h"
#include "ParsedNode.h"
#include "SCButton.h"
#include "SCEdit.h"
#include "SCListBox.h"
#include "SCTextBox.h"
#include "ScriptExportWidgetFixture.h"
#include "TableParser.h"
#include "TextParser.h"
#include "TipWindow.h"
#include "VerbatimDisplay.h"
#include "menuList.h"

using namespace core2d;
using ::testing::HasSubstr;

namespace {

// Builds the game scene through the map manager on top of the widget fixture and hands scripts its
// UI node as the global `ui`; tests add their windows there and look them up again by tag.
class ScriptExportGameWindows : public vqtest::ScriptExportWidgetFixture {
protected:
    void SetUp() override
    {
        ScriptExportWidgetFixture::SetUp();
        // The language file the windows read their strings from; the parser is purged right after,
        // so no instance left from an earlier test outlives this bundle's file.
        bundle.write("common/zh-cn.ini", "\"str0287\"=\"OK\"\n\"str0288\"=\"No\"\n\"str0289\"=\"type here\"\n"
                                         "\"str0251\"=\"Name\"\n");
        bundle.write("common/Audio/Unlock.mp3", "sound");
        LanguageTextParser::purgeSingleton();
        LuaReCall::purgeSingleton();
        // Asserting here stops the test at once if the map manager cannot build its scene, before
        // any script runs against a missing UI node.
        ASSERT_TRUE(CMapMgr::getSingleton()->init());
        // One frame makes the game scene the running scene, which both the C++ lookup below and
        // the script's getRunningScene need.
        frames(1);
        // The same node as the script's `ui`, kept so the checks can find children by tag without
        // going through Lua.
        ui = CMapMgr::getSingleton()->getGameScene()->getUINode();
        ok("ui = SCBaseScene:getRunningScene():getUINode()");
    }
    void TearDown() override
    {
        // The game singletons go before the fixture's own teardown, and the language parser only
        // after it, so nothing built in SetUp outlives the test.
        LuaReCall::purgeSingleton();
        CMapMgr::purgeSingleton();
        TableParser::purgeSingleton();
        TextParser::purgeSingleton();
        ScriptExportWidgetFixture::TearDown();
        LanguageTextParser::purgeSingleton();
    }

    // Rounds to the nearest frame at 60 frames a second: 5.5 gives 5.5 * 60 + 0.5 = 330.5, cut to
    // 330 frames.
    void seconds(float t) { frames(static_cast<int>(t * 60 + 0.5f)); }
    // Green images under kernal/ that the tip windows load; each test that makes a line tip writes
    // them first.
    void writeBars()
    {
        writeImage("kernal/tipline.png", 8, 4, vqtest::kGreen);
        writeImage("kernal/tipline2.png", 8, 4, vqtest::kGreen);
        writeImage("kernal/tipimg.png", 8, 10, vqtest::kGreen);
    }
    // Draws two frames (touch lists are a frame late), then taps the middle of the node.
    void tapOn(CCNode* node)
    {
        ASSERT_NE(node, nullptr);
        frames(2);
        const CCSize size = node->getContentSize();
        // The centre is found in the node's own space and turned into world space, because tap
        // takes screen points.
        const CCPoint at = node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
        tap(at.x, at.y);
    }
    // A line tip's button, made 40 x 20 points so that it can be hit, tapped.
    void tapLineButton(CCNode* tip, int tag)
    {
        CCNode* button = tip->getChildByTag(tag);
        ASSERT_NE(button, nullptr) << tag;
        button->setContentSize(CCSize(40, 20));
        tapOn(button);
    }
    // Reads a Lua global as a raw pointer of T through tolua without checking its type name; a nil
    // global gives null.
    template <class T>
    T* global(const char* name)
    {
        lua_getglobal(L, name);
        T* value = static_cast<T*>(tolua_tousertype(L, -1, nullptr));
        lua_pop(L, 1);
        return value;
    }
    // A script handler that notes "<label>:<value>;" in `seen`.
    static std::string noting(const std::string& label)
    {
        // `seen` starts as nil, so the handler begins from an empty string: noting("yes") called
        // with 317 leaves "yes:317;".
        return "function(v) seen = (seen or '') .. '" + label + ":' .. tostring(v) .. ';' end";
    }

    // Filled in SetUp; it stays null until the game scene is built.
    VIZeridu::SCNode* ui = nullptr;
};

TEST_F(ScriptExportGameWindows, ALineTipOfTextAloneIsModeZeroAndGoesAfterSixSeconds)
{
    writeBars();
    // Both forms, with no mode and with mode 0, must behave alike: no YES or NO button, and the
    // tip goes on its own.
    for (const char* made : {"TipWindow:newLineTipWindow('t')", "TipWindow:newLineTipWindow('t', 0)"}) {
        SCOPED_TRACE(made);
        // Added under 888888, the tag that the checks below look up as TIP_WINDOW_TAG.
        ok(std::string("tip = ") + made + " ui:addChild(tip, 1, 888888)");
        auto* tip = global<TipWindow>("tip");
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->getChildByTag(TipWindow::kYesTag), nullptr);
        EXPECT_EQ(tip->getChildByTag(TipWindow::kNoTag), nullptr);
        // Still shown at 5.5 s; one more second, 6.5 s in all, and it has left the UI node.
        seconds(5.5f);
        EXPECT_EQ(ui->getChildByTag(TipWindow::TIP_WINDOW_TAG), tip);
        seconds(1);
        EXPECT_EQ(ui->getChildByTag(TipWindow::TIP_WINDOW_TAG), nullptr);
        // Drops the script's reference so the next round starts without the old tip.
        ok("tip = nil");
    }
}

TEST_F(ScriptExportGameWindows, TheLineYesHandlerHearsYesAndNoOnlyCloses)
{
    writeBars();
    // Mode 2 gives the line tip its YES and NO buttons; only one handler is set, and it is called
    // for YES.
    const std::string make = "tip = TipWindow:newLineTipWindow('t', 2) ui:addChild(tip, 1, 888888)"
                             " tip:luaSetLineBtnYES_NO(" + noting("yes") + ")";
    ok(make);
    seconds(1);
    tapLineButton(global<TipWindow>("tip"), TipWindow::kYesTag);
    // The YES handler gets 317 as its value; the tip is gone a second after the tap.
    EXPECT_EQ(value("seen"), "yes:317;");
    seconds(1);
    EXPECT_EQ(ui->getChildByTag(TipWindow::TIP_WINDOW_TAG), nullptr);

    ok("seen = nil " + make);
    seconds(1);
    tapLineButton(global<TipWindow>("tip"), TipWindow::kNoTag);
    seconds(1);
    EXPECT_EQ(value("seen"), "nil") << "no handler answers NO";
    EXPECT_EQ(ui->getChildByTag(TipWindow::TIP_WINDOW_TAG), nullptr);

    // The setter takes the handler alone, so a second argument is refused.
    EXPECT_THAT(run("tip = TipWindow:newLineTipWindow('t') tip:luaSetLineBtnYES_NO(function() end, 2)"),
                HasSubstr("error in function 'luaSetLineBtnYES_NO'."));
}

TEST_F(ScriptExportGameWindows, ATitleAloneIsCentredAndAButtonListTakesThePiecesItCounts)
{
    // The title's placement: alone as with true, apart from false.
    ok("a = TipWindow:newWindow() a:setTitle('t')"
       " b = TipWindow:newWindow() b:setTitle('t', true)"
       " c = TipWindow:newWindow() c:setTitle('t', false)");
    // The first ParsedNode child is the title; its x tells where it was placed, and -1 with a
    // failure means there was no title.
    auto titleX = [this](const char* name) {
        CCArray* children = global<TipWindow>(name)->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* title = dynamic_cast<ParsedNode*>(children->objectAtIndex(i)))
                return title->getPosition().x;
        ADD_FAILURE() << name << " has no title";
        return -1.0f;
    };
    EXPECT_EQ(titleX("a"), titleX("b"));

    // The text names three buttons but the count is 2, so only tags 0 and 1 are built; tapping tag
    // 1 passes 1 to the handler and closes the window.
    ok("w = TipWindow:newWindow() w:setContent('pick') w:setBtnList('a_b_c', 2)"
       " w:luaSetReturnSelector(" + noting("ret") + ") ui:addChild(w, 10, 888888)");
    auto* w = global<TipWindow>("w");
    ASSERT_NE(w->getChildByTag(0), nullptr);
    ASSERT_NE(w->getChildByTag(1), nullptr);
    EXPECT_EQ(w->getChildByTag(2), nullptr);
    tapOn(w->getChildByTag(1));
    EXPECT_EQ(value("seen"), "ret:1;");
    EXPECT_EQ(ui->getChildByTag(TipWindow::TIP_WINDOW_TAG), nullptr);

    // Asked for more than the text names: the buttons it names.
    ok("v = TipWindow:newWindow() v:setBtnList('a', 3) e = TipWindow:newWindow() e:setBtnList(nil, 2)");
    EXPECT_NE(global<TipWindow>("v")->getChildByTag(0), nullptr);
    EXPECT_EQ(global<TipWindow>("v")->getChildByTag(1), nullptr);
    EXPECT_EQ(global<TipWindow>("e")->getChildByTag(0), nullptr);
    // The tip is a drag node to scripts, and the cast hands it back.
    EXPECT_EQ(value("tolua.type(SCTypeCast:castNodeToTipWindow(v))"), "TipWindow");
    ok("v:setDragEnabled(false)");
}

TEST_F(ScriptExportGameWindows, StoppingATypewriterAtOnceShowsTheWholeText)
{
    // The typewriter is started and then stopped twice: the first stop gives false and the second
    // true, and the whole text is shown after the first.
    ok("v = VerbatimDisplay:newVerbatimDisplay(100, 40, 'MarkerFelt-Wide', 12)"
       " v:setVerbatimText('hello', true)"
       " first = v:stopVerbatim() second = v:stopVerbatim()");
    EXPECT_EQ(value("first"), "false");
    EXPECT_EQ(value("second"), "true");
    auto* v = global<VerbatimDisplay>("v");
    ASSERT_NE(v, nullptr);
    EXPECT_STREQ(v->getText(), "hello");
    // Registered on CCObject: no text box or node entry reaches it.
    EXPECT_EQ(value("v.setText"), "nil");
    EXPECT_THAT(run("ui:addChild(v)"), HasSubstr("error in function 'addChild'."));
}

TEST_F(ScriptExportGameWindows, TheMarkupParserSplitsAtTheStarAndLaysOutCellsAtSizeTwelve)
{
    // Each row is {setup, expression, expected}. The split keeps the star and its digit on the
    // left: 'ab*3cd' gives 'ab*3' and 'cd', and text with no star gives empty on both sides.
    check({
        {nullptr, "TextParser:getSingleton():beforeSpecificSymbol('abc'):getData()", ""},
        {nullptr, "TextParser:getSingleton():afterSpecificSymbol('abc'):getData()", ""},
        {nullptr, "TextParser:getSingleton():beforeSpecificSymbol('ab*3cd'):getData()", "ab*3"},
        {nullptr, "TextParser:getSingleton():afterSpecificSymbol('ab*3cd'):getData()", "cd"},
        {nullptr, "TextParser:getSingleton():afterSpecificSymbol(nil):getData()", ""},
        {nullptr, "ParsedNode:getParsedNode(nil, 0)", "nil"},
        {"n = ParsedNode:getParsedNode('a_b', 0)", "n:getChildrenCount()", "2"},
        {nullptr, "rawequal(TextParser:getSingleton(), TextParser:getSingleton())", "true"},
    });
    auto* n = global<ParsedNode>("n");
    // The default layout must match size 12 exactly and be narrower than size 20.
    ok("twelve = ParsedNode:getParsedNode('a_b', 0, 12) twenty = ParsedNode:getParsedNode('a_b', 0, 20)");
    const CCSize size = n->getContentSize();
    EXPECT_EQ(size.width, global<ParsedNode>("twelve")->getContentSize().width);
    EXPECT_LT(size.width, global<ParsedNode>("twenty")->getContentSize().width);
    ok("n:setContentSize(CCSizeMake(70, 30))");
    EXPECT_EQ(n->getContentSize().width, 70);

    // A row of markup is laid out at 12; the size is not the script's to give.
    ok("row = SCDragNode:node() TextParser:getSingleton():ParserForNode(row, 'abc')");
    // ParserForNode takes no size, so the third argument is refused.
    EXPECT_THAT(run("TextParser:getSingleton():ParserForNode(row, 'abc', 20)"),
                HasSubstr("error in function 'ParserForNode'."));
}

TEST_F(ScriptExportGameWindows, APurgedParserStaysWithTheBoxesThatUseIt)
{
    // Kept to show that boxes made before the purge go on using this instance.
    TextParser* first = TextParser::getSingleton();
    ok("w = TipWindow:newWindow() w:setContent('*2one_two') ui:addChild(w, 10, 888888)"
       " v = VerbatimDisplay:newVerbatimDisplay(100, 40, 'MarkerFelt-Wide', 12) v:setVerbatimText('*3abc', true)"
       " TextParser:purgeSingleton()");
    auto* v = global<VerbatimDisplay>("v");
    // Retained so the typewriter outlives the autorelease pool over the frames that follow.
    v->retain();
    seconds(1);  // the typewriter reveals through the purged parser
    EXPECT_EQ(v->getParserDelegate(), first);
    // Purging twice in a row is harmless; the next getSingleton then builds a new parser.
    ok("w:setContent('again') TextParser:purgeSingleton() TextParser:purgeSingleton()");
    frames(2);
    EXPECT_NE(value("tostring(TextParser:getSingleton())"), "nil");
    EXPECT_NE(TextParser::getSingleton(), first);
    v->release();
}

TEST_F(ScriptExportGameWindows, TheHolderKeepsWhatItHoldsAlive)
{
    auto* info = new CCObject();
    put("info", info, "CCObject");
    // The count is measured after put, so the checks below see only the holder's own references.
    const unsigned before = info->retainCount();
    ok("LuaReCall:getSingleton():setProcessInfo(info)");
    // Setting the same object again adds no reference; setting nil gives back the one held.
    EXPECT_EQ(info->retainCount(), before + 1);
    EXPECT_EQ(LuaReCall::getSingleton()->getProcessInfo(), info);
    ok("LuaReCall:getSingleton():setProcessInfo(info)");
    EXPECT_EQ(info->retainCount(), before + 1) << "set again, held once";
    ok("LuaReCall:getSingleton():setProcessInfo(nil)");
    EXPECT_EQ(info->retainCount(), before);
    EXPECT_EQ(value("LuaReCall:getSingleton():getProcessInfo()"), "nil");
    // The holder's reference goes with it.
    ok("LuaReCall:getSingleton():setProcessInfo(info) info = nil");
    // The purge releases what the holder kept, and the next getSingleton starts with empty text.
    LuaReCall::purgeSingleton();
    EXPECT_EQ(info->retainCount(), before);
    EXPECT_EQ(value("LuaReCall:getSingleton():getszText()"), "");
    // Balances the new above.
    info->release();
}

TEST_F(ScriptExportGameWindows, FormsFramedEditAndMenuWindows)
{
    // A form with no arguments is 50 x 30 and one of three rows 50 x 80; a cell past the rows
    // gives nil, and the init entry is not open to scripts.
    check({
        {"f = SCForm:formWithRowAndCol()", "f:getContentSize().width .. 'x' .. f:getContentSize().height", "50x30"},
        {"f3 = SCForm:formWithRowAndCol(3)", "f3:getContentSize().width .. 'x' .. f3:getContentSize().height",
         "50x80"},
        {nullptr, "f3:getText(2, 0)", "nil"},
        {nullptr, "EditWindow:getContentText()", ""},
        {nullptr, "SCForm.initWithRowAndCol", "nil"},
    });

    // A second return handler on a framed window replaces the first.
    ok("fw = FrameWindow:frameWnd() fw:setTag(4) ui:addChild(fw)"
       " fw:luaSetReturnSelector(" + noting("first") + ") fw:luaSetReturnSelector(" + noting("second") + ")"
       " fw:removeFromParentAndCleanup(true)");
    // The window's tag, 4, reaches only the second handler when the window is removed.
    EXPECT_EQ(value("seen"), "second:4;");

    // An edit window answers its four entries only; what it held outlives it.
    ok("seen = nil e = EditWindow:editWnd() e:addToCurWnd() e:luaSetReturnSelector(" + noting("edit") + ")");
    EXPECT_EQ(value("e.setTag"), "nil");
    EXPECT_EQ(value("e.setCloseBtnVisible"), "nil");
    EXPECT_THAT(run("ui:addChild(e)"), HasSubstr("error in function 'addChild'."));
    auto* edit = global<EditWindow>("e");
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->getParent(), ui);
    // Text typed into the edit box and confirmed becomes the process-wide content text that the
    // static getter returns.
    edit->getEdit()->insertText("typed", 5);
    edit->onClickOk(nullptr);
    EXPECT_EQ(value("EditWindow:getContentText()"), "typed");
    EXPECT_THAT(value("seen"), HasSubstr("edit:"));
    // The kept text is shared by the process: an empty window leaves it empty again.
    ok("e = EditWindow:editWnd() e:addToCurWnd()");
    // Confirming an empty window clears the shared text for every later reader.
    global<EditWindow>("e")->onClickOk(nullptr);
    EXPECT_EQ(value("EditWindow:getContentText()"), "");

    // A menu answers the window's entries; no count builds nothing; more than the entries
    // builds the entries.
    ok("m = menuList:newStringList() m:setCloseButtonVisibled(false) m:createMenu('t', 0, 'a_b')");
    EXPECT_EQ(ui->getChildByTag(menuList::kTag), nullptr);
    // A count of 5 over the two entries 'a_b' builds the two list items.
    ok("seen = nil m:luasetSelector(" + noting("menu") + ") m:createMenu('t', 5, 'a_b')");
    ASSERT_EQ(ui->getChildByTag(menuList::kTag), global<menuList>("m"));
    CCNode* frame = global<menuList>("m")->getChildByTag(menuList::kFrameTag);
    ASSERT_NE(frame, nullptr);
    auto* list = dynamic_cast<VIZeridu::SCListBox*>(frame->getChildByTag(menuList::kListTag));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems()->count(), 2u);
    // Clicking item 1 passes 1 to the handler and removes the menu.
    global<menuList>("m")->onMenuClikced(static_cast<CCNode*>(list->getItems()->objectAtIndex(1)));
    EXPECT_EQ(value("seen"), "menu:1;");
    EXPECT_EQ(ui->getChildByTag(menuList::kTag), nullptr);
    // A non-number count is refused, and so is a call with nil as self.
    EXPECT_THAT(run("m:createMenu('t', 'x', 'a')"), HasSubstr("error in function 'createMenu'."));
    EXPECT_THAT(run("menuList.createMenu(nil, 't', 1, 'a')"), HasSubstr("invalid 'self' in function 'createMenu'"));
}

}  // namespace

// The game module's entries of the base widget, the scene and its window stack, the waiting
// indicator and the simple controls, driven from Lua on a running base scene: which overload a
// call reaches, the fixed values entries add, the events scripts receive, and what shows on
// screen.
#include <vector>

#include <gmock/gmock.h>

#include "CCDirector.h"
#include "CCSprite.h"
#include "SCActivityIndicator.h"
#include "SCButton.h"
#include "SCEdit.h"
#include "SCWindow.h"
#include "SCWindowController.h"
#include "ScriptExportWidgetFixture.h"

using namespace core2d;
using namespace VIZeridu;
using ::testing::HasSubstr;
using vqtest::Rgba;

namespace {

class ScriptExportWidgets : public vqtest::ScriptExportWidgetFixture {
protected:
    void TearDown() override
    {
        for (CCObject* o : held)
            o->release();
        // The indicator lives for the process: every test leaves none behind.
        SCActivityIndicator::purgeSingleton();
        ScriptExportWidgetFixture::TearDown();
    }

    // A window controller of the tag, held by the test, whose script handler (a function of its
    // own: a controller gives its handler up when it leaves the stack) appends "<tag>:<event>;"
    // to the global `events` by default; scripts see it as the global name. A controller not
    // on a stack by the next frame gives its handler up too: push it in the frame it is made.
    SCWindowController* controller(const char* name, int tag,
                                   const char* listener = "return function(tag, e) "
                                                          "events = (events or '') .. tag .. ':' .. e .. ';' end")
    {
        SCWindowController* c = SCWindowController::controllerWithWindow(window(tag));
        c->retain();
        held.push_back(c);
        c->luaSetSelectorOnEvent(handler(listener));
        put(name, c, "SCWindowController");
        return c;
    }
    std::string events()
    {
        const std::string text = global("events");
        ok("events = nil");
        return text == "nil" ? "" : text;
    }
    float windowX(SCWindowController* c) { return c->getWindow()->getPosition().x; }
    // Frames for about the given time.
    void wait(double seconds) { frames(int(seconds * 60 + 0.5)); }

    std::vector<CCObject*> held;
};

}  // namespace

TEST_F(ScriptExportWidgets, SelvesClassTablesBasesAndOverloadsFollowTheBindingRules)
{
    EXPECT_THAT(run("SCNode.setTag(nil, 3)"), HasSubstr("invalid 'self' in function 'setTag'"));
    // A static entry is no entry of a derived class table.
    EXPECT_NE(run("SCButton:node()"), "");
    // A button answers the entries of every registered base it does not define itself.
    check({
        {"b = SCButton:button() b:setTag(4)", "b:getTag()", "4"},                          // SCNode
        {"b:setIsTouchEnabled(false)", "b:isTouchEnabled()", "false"},                      // CCLayer
        {"b:setZOrder(3)", "b:getZOrder()", "3"},                                           // CCNode
        {nullptr, "b:isEqual(b)", "true"},                                                  // CCObject
    });
    // Three overloads take widgets only; a plain sprite fails them all and nothing is added.
    CCSprite* sprite = new CCSprite();
    sprite->autorelease();
    put("sprite", sprite, "CCSprite");
    EXPECT_THAT(run("ui:addChild(sprite)"), HasSubstr("error in function 'addChild'."));
    EXPECT_THAT(run("ui:addChild(sprite, 1, 2)"), HasSubstr("error in function 'addChild'."));
    EXPECT_EQ(value("ui:getChildren()"), "nil");
}

TEST_F(ScriptExportWidgets, NodeEntriesPickTheirOverloadAndShowTheWidgetsOwnFields)
{
    check({
        {"n = SCNode:node() n:setPosition(10, 20)", "n:getPosition().x .. ',' .. n:getPosition().y", "10,20"},
        {"n:setPosition(CCPointMake(3, 4))", "n:getPosition().x .. ',' .. n:getPosition().y", "3,4"},
        // The point read earlier is the node's own field: it shows the later position.
        {"p = n:getPosition() n:setPosition(7, 8)", "p.x .. ',' .. p.y", "7,8"},
        {"n:setVisible(false)", "n:isVisible()", "false"},
        {"n:setBackgroundColor(ccc4(1, 2, 3, 4))", "n:getBackgroundColor().b", "3"},
        {"n:setTag(5) ui:addChild(n, 2)", "ui:getChildByTag(5):getTag()", "5"},
        {nullptr, "ui:getChildByTag(-1)", "nil"},
        {"ui:addChild(SCNode:node(), 0, 6)", "ui:getChildren():count()", "2"},
        {"ui:removeChildByTag(6, true)", "ui:getChildByTag(6)", "nil"},
        {"ui:removeChild(n, true)", "ui:getChildren():count()", "0"},
    });
    EXPECT_THAT(run("SCNode:node():setPosition()"), HasSubstr("error in function 'setPosition'."));
}

TEST_F(ScriptExportWidgets, TheIndicatorShowsForFiveSecondsAndInitialisesOncePerProcess)
{
    SCActivityIndicator::purgeSingleton();  // none, and init may succeed once
    EXPECT_THAT(run("SCActivityIndicator:getSingleton():show(5)"), HasSubstr("error in function 'show'."));
    SCActivityIndicator::purgeSingleton();
    ok("SCActivityIndicator:purgeSingleton()");  // none yet: nothing happens
    check({
        {"first = SCActivityIndicator:getSingleton()", "first:init()", "true"},
        {"first:showWithText('wait')", "first:getParent() ~= nil", "true"},
    });
    wait(4.9);
    EXPECT_EQ(value("first:getParent() ~= nil"), "true");
    wait(0.2);
    EXPECT_EQ(value("first:getParent()"), "nil");

    // Purged while shown: taken off the scene and its timer cancelled, then it goes.
    ok("first:show() SCActivityIndicator:purgeSingleton()");
    EXPECT_EQ(director()->getRunningScene()->getChildrenCount(), 1u);  // the UI node
    wait(6);
    EXPECT_THAT(run("first:close()"), HasSubstr("invalid 'self' in function 'close'"));
    // The next one is new, and an indicator initialises once per process.
    EXPECT_EQ(value("SCActivityIndicator:getSingleton():init()"), "false");
}

TEST_F(ScriptExportWidgets, TheWindowStackReportsEachStepToTheControllers)
{
    // A push without a style slides in from the right.
    SCWindowController* a = controller("a", 1);
    ok("nav:pushWindowController(a)");
    wait(0.1);
    EXPECT_GT(windowX(a), 240);
    wait(0.2);
    EXPECT_EQ(windowX(a), 240);
    EXPECT_EQ(events(), "1:0;");
    SCWindowController* b = controller("b", 2);
    ok("nav:pushWindowController(b)");
    wait(0.3);
    EXPECT_EQ(events(), "2:0;");

    // A pop without a style slides out to the right; the one beneath hears it is on top.
    ok("nav:popWindowController()");
    EXPECT_EQ(events(), "2:1;");
    wait(0.1);
    EXPECT_GT(windowX(b), 240);
    wait(0.2);
    EXPECT_EQ(events(), "1:4;");
    EXPECT_EQ(value("nav:topWindowController() == a"), "true");

    controller("c", 3);
    ok("nav:addWindowController(c)");
    wait(0.3);
    EXPECT_EQ(events(), "3:2;");
    ok("nav:removeWindowController(c)");
    wait(0.3);
    EXPECT_EQ(events(), "3:3;1:4;");

    // All at once: no events, nothing left on the stage.
    controller("b", 2);
    controller("c", 3);
    ok("nav:pushWindowController(b) nav:addWindowController(c)");
    wait(0.3);
    events();
    ok("nav:removeAllWindowControllers()");
    wait(0.3);
    EXPECT_EQ(events(), "");
    EXPECT_EQ(value("nav:getWindowControllers():count()"), "0");
    EXPECT_EQ(value("ui:getChildren():count()"), "0");

    // Animated: each from the top with its removal event; no one is left to be told it is on top.
    controller("a", 1);
    controller("b", 2);
    controller("c", 3);
    ok("nav:pushWindowController(a) nav:addWindowController(b) nav:addWindowController(c)");
    wait(0.3);
    events();
    ok("nav:removeAllWindowControllers(true)");
    wait(0.5);
    EXPECT_EQ(events(), "3:3;2:3;1:3;");
    EXPECT_EQ(value("ui:getChildren():count()"), "0");
}

TEST_F(ScriptExportWidgets, HandlersMayChangeTheWindowStackTheyAreCalledFrom)
{
    // Each handler empties the stack when it hears of a removal, and pops when it hears of a
    // pop or of the second window's push.
    const char* reenter = "return function(tag, e)\n"
                          "  events = (events or '') .. tag .. ':' .. e .. ';'\n"
                          "  if e == 3 then nav:removeAllWindowControllers(true) end\n"
                          "  if e == 1 or (e == 0 and tag == 2) then nav:popWindowController() end\n"
                          "end";
    controller("a", 1, reenter);
    ok("nav:pushWindowController(a)");
    wait(0.3);
    controller("b", 2, reenter);
    ok("nav:pushWindowController(b)");
    wait(0.8);
    EXPECT_EQ(events(), "1:0;2:0;2:1;1:1;");
    EXPECT_EQ(value("nav:getWindowControllers():count()"), "0");
    EXPECT_EQ(value("ui:getChildren():count()"), "0");

    controller("a", 1, reenter);
    controller("b", 2, reenter);
    controller("c", 3, reenter);
    ok("nav:pushWindowController(a) nav:addWindowController(b) nav:addWindowController(c)");
    wait(0.3);
    events();
    ok("nav:removeWindowController(c)");
    wait(0.5);
    EXPECT_EQ(events(), "3:3;2:3;1:3;");
    EXPECT_EQ(value("nav:getWindowControllers():count()"), "0");
    EXPECT_EQ(value("ui:getChildren():count()"), "0");
}

TEST_F(ScriptExportWidgets, ButtonsTakeTheirKindTitlesAndClicks)
{
    ok("b0 = SCButton:button() b44 = SCButton:button(300)");
    EXPECT_EQ(object<SCButton>("b0")->getButtonType(), 0);
    EXPECT_EQ(object<SCButton>("b44")->getButtonType(), 44);
    check({{"b0:setTouchForce(true)", "b0:getTouchForce()", "true"},
           {"b0:setTouchForce(false)", "b0:getTouchForce()", "false"}});
    // Four forms; a boolean fails them all. A number is a text to the text forms.
    EXPECT_THAT(run("b0:setTitle(true)"), HasSubstr("error in function 'setTitle'."));
    EXPECT_THAT(run("b0.setTitle(5)"), HasSubstr("error in function 'setTitle'."));
    ok("b0:setTitle(5)");

    // Without a colour the title is the warm yellow; with one, that colour.
    ok("t = SCButton:button() t:setTitle('WW', '', 40) t:setPosition(100, 100) ui:addChild(t)");
    frames(2);
    EXPECT_EQ(brightest(100, 100, 200, 160), (Rgba{253, 230, 171, 255}));
    ok("t:setTitle('WW', '', 40, ccc4(0, 255, 0, 255))");
    frames(1);
    EXPECT_EQ(brightest(100, 100, 200, 160), vqtest::kGreen);
}

TEST_F(ScriptExportWidgets, ClickHandlersGetTheTagAndTheBackgroundImage)
{
    writeImage("kernal/white.png", 40, 20, vqtest::kWhite);
    writeImage("kernal/new00123.png", 40, 20, vqtest::kWhite);
    SCButton::setMusicEnable(false);
    ok("b = SCButton:button() b:setTag(7) b:setContentSize(CCSizeMake(40, 20)) b:setPosition(100, 100)\n"
       "b:luaSetSelectorOnClicked(function(tag, name) seen = (seen or '') .. tag .. ':' .. name .. ';' end)\n"
       "b:luaSetSelectorOnClickMoveOut(function(tag) seen = (seen or '') .. 'out;' end)\n"
       "ui:addChild(b)");
    frames(2);
    tap(120, 110);
    // The name before any background image is the button's own.
    EXPECT_EQ(seen(), "7:default;");
    forget();
    ok("b:setBackgroundImage('kernal/white.png')");
    frames(2);
    tap(120, 110);
    EXPECT_EQ(seen(), "7:kernal/white.png;");
    forget();

    // Such an image makes a move inside the button its release.
    ok("b:setBackgroundImage('kernal/new00123.png')");
    frames(2);
    began(120, 110);
    moved(121, 110);
    EXPECT_EQ(seen(), "7:kernal/new00123.png;");
    ended(121, 110);
    EXPECT_EQ(seen(), "7:kernal/new00123.png;");
}

TEST_F(ScriptExportWidgets, EditFieldsLetTheInsertHandlerRefuseText)
{
    const Case cases[] = {
        {"refuse = 1", "e:getContentText()", ""},
        {"refuse = true", "e:getContentText()", ""},
        {"refuse = 0", "e:getContentText()", "ab"},
        {"refuse = nil", "e:getContentText()", "abab"},
    };
    ok("e = SCEdit:edit() e:setTag(3)\n"
       "e:luaSetSelectorOnInsertText(function(tag, n, text) seen = tag .. ':' .. n .. ':' .. text return refuse end)");
    for (const Case& c : cases) {
        ok(c.chunk);
        ok("e:insertText('ab', 2)");
        EXPECT_EQ(seen(), "3:2:ab") << c.chunk;
        EXPECT_EQ(value(c.expression), c.expected) << c.chunk;
    }
    // A length past the text reads the text only.
    ok("e:setContentText('') refuse = nil e:insertText('xy', 4096)");
    EXPECT_EQ(seen(), "3:2:xy");
    EXPECT_EQ(value("e:getContentText()"), "xy");

    ok("deleted = '' e:luaSetSelectorOndeleteText(function(tag, n, text) deleted = deleted .. n .. ':' .. text .. ';' end)");
    ok("e:deleteBackward() e:deleteBackward() e:deleteBackward()");
    EXPECT_EQ(global("deleted"), "2:x;0:;");
}

TEST_F(ScriptExportWidgets, ImagesFadeByTransparencyOrTakeAColour)
{
    writeImage("kernal/white.png", 20, 20, vqtest::kWhite);
    ok("i = SCImage:imageWithFile('kernal/white.png') i:setPosition(100, 100) ui:addChild(i)");
    struct Shade {
        const char* chunk;
        Rgba shown;
    };
    for (const Shade& s : {Shade{"i:setTransparency(1)", vqtest::kWhite},
                           Shade{"i:setTransparency(0.5)", Rgba{127, 127, 127, 255}},
                           Shade{"i:setTransparency(0)", vqtest::kBackdrop},
                           Shade{"i:setImageColor(ccc4(255, 0, 0, 255))", vqtest::kRed},
                           Shade{"i:setTransparency(1)", vqtest::kWhite}}) {
        ok(s.chunk);
        frames(1);
        EXPECT_EQ(readPixel(110, 110), s.shown) << s.chunk;
    }
    EXPECT_THAT(run("i:setImageColor(nil)"), HasSubstr("error in function 'setImageColor'."));
    // A node's colour comes as a const box, which passes only checks for const colours.
    EXPECT_THAT(run("i:setImageColor(ui:getBackgroundColor())"), HasSubstr("error in function 'setImageColor'."));
    EXPECT_EQ(value("SCImage:imageWithFile('kernal/none.png')"), "nil");
}

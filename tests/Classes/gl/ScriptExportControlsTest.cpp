// The game module's control entries driven from Lua on a running base scene: the count-down,
// the drag and skill buttons, effects, the action node, the radio group, the message box, the
// money display and the two-layer bar; the values the entries fix, the handlers scripts receive
// and what shows on screen.
#include <string>

#include <gmock/gmock.h>

#include "ActionNode.h"
#include "AttackSkillButton.h"
#include "CountDownNode.h"
#include "DragButton.h"
#include "Hero.h"
#include "MessageWindow.h"
#include "MoneyNode.h"
#include "ProgressBarEx.h"
#include "SCLabel.h"
#include "SCProgressBar.h"
#include "ScriptExportWidgetFixture.h"

using namespace core2d;
using ::testing::HasSubstr;
using vqtest::Rgba;

namespace {

class ScriptExportControls : public vqtest::ScriptExportWidgetFixture {
protected:
    // The hero singleton is purged because the money test gives it a user record.
    void TearDown() override
    {
        Hero::purgeSingleton();
        ScriptExportWidgetFixture::TearDown();
    }
    // Rounds to the nearest whole frame at 60 a second: 3.1 s is 186 frames and 1.5 s is 90.
    void seconds(float t) { frames(static_cast<int>(t * 60 + 0.5f)); }
    // Gives the native pointer behind a Lua global, or nullptr when the global is nil.
    template <class T>
    T* global(const char* name)
    {
        lua_getglobal(L, name);
        T* value = static_cast<T*>(tolua_tousertype(L, -1, nullptr));
        lua_pop(L, 1);
        return value;
    }
    // The brightest pixel of a node's rectangle on screen (480 x 320 points, y up).
    Rgba brightestOf(CCNode* node)
    {
        // The node's y-up world rectangle is turned into rows counted from the top. A node at y
        // 200 with height h covers rows 320 - 200 - h to 319 - 200.
        const CCPoint corner = node->convertToWorldSpace(CCPointZero);
        const CCSize size = node->getContentSize();
        return brightest(int(corner.x), int(320 - corner.y - size.height), int(corner.x + size.width) - 1,
                         int(320 - corner.y) - 1);
    }
    // Builds the Lua source of a handler that appends the label, its arguments joined by commas,
    // and ";" to the global seen. With no arguments this gives "label:;".
    static std::string noting(const std::string& label)
    {
        return "function(...) local t = {} for i, v in ipairs({...}) do t[i] = tostring(v) end"
               " seen = (seen or '') .. '" + label + ":' .. table.concat(t, ',') .. ';' end";
    }
};

TEST_F(ScriptExportControls, ACountDownTellsEachTickAndItsEndOnceAndStopsOffStage)
{
    // newCountDownNode with a single argument fails the binding's check.
    EXPECT_THAT(run("SCNode:node():addChild(CountDownNode:newCountDownNode(1))"),
                HasSubstr("error in function 'newCountDownNode'."));
    setTime(5000);
    check({
        {"c = CountDownNode:newCountDownNode(0, 12) ui:addChild(c)", "c:getTime() .. ',' .. c:getRestTime()", "0,0"},
        {"c:setTime(90)", "c:getTime() .. ',' .. c:getRestTime()", "90,90"},
        {nullptr, "tolua.type(SCTypeCast:castNodeToCountDownNode(c))", "CountDownNode"},
        {nullptr, "SCTypeCast:castNodeToCountDownNode(ui)", "nil"},
    });
    // Over 3.1 s, a 2-second count reports one tick and one close, then rests at 0.
    ok("c:luasetCountDowning(" + noting("tick") + ") c:luasetSelectorOnClose(" + noting("close") + ") c:setTime(2)");
    seconds(3.1f);
    EXPECT_EQ(value("seen"), "tick:;close:;");
    EXPECT_EQ(value("c:getRestTime()"), "0");

    // A count whose node leaves the scene tells nothing more.
    ok("seen = nil c:setTime(5) keep = c c:removeFromParentAndCleanup(false)");
    seconds(2);
    ok("ui:addChild(keep)");
    seconds(6);
    EXPECT_EQ(value("seen"), "nil");

    // The script's init makes its label at size 12.
    ok("d = CountDownNode:newCountDownNode(0, 30) d:init(0) e = CountDownNode:newCountDownNode(0, 12)");
    auto* d = global<CountDownNode>("d");
    ASSERT_EQ(d->getChildrenCount(), 2u);
    const float twelve = global<CountDownNode>("e")->getContentSize().height;
    EXPECT_EQ(static_cast<CCNode*>(d->getChildren()->objectAtIndex(1))->getContentSize().height, twelve);
    EXPECT_GT(static_cast<CCNode*>(d->getChildren()->objectAtIndex(0))->getContentSize().height, twelve);
}

TEST_F(ScriptExportControls, ADragButtonsPartsBadgeAndTitle)
{
    // Before the button gets a tag, the child button's tag is -2 and the drag node's tag is -1.
    // After setTag(7), the drag node's tag follows the button's tag. setDragNode(nil) clears the
    // drag node.
    check({
        {"b = DragButton:newDragButton() ui:addChild(b)", "b:getChildBtnTag() .. ',' .. b:getChildDragNodeTag()",
         "-2,-1"},
        {nullptr, "b:getChildDragNode()", "nil"},
        {nullptr, "b:getDragImgIsVisible()", "false"},
        {"b:setTag(7)", "b:getChildDragNodeTag()", "7"},
        {"b:setDragNode(SCNode:node())", "tolua.type(b:getChildDragNode())", "SCNode"},
        {"b:setDragNode(nil)", "b:getChildDragNode()", "nil"},
    });
    ok("b:hsetTitle('WWW', 'MarkerFelt-Wide', 20) b:setPosition(CCPointMake(20, 200))");
    auto* b = global<DragButton>("b");
    ASSERT_NE(b, nullptr);
    frames(1);
    EXPECT_EQ(brightestOf(b), (Rgba{255, 255, 255, 255})) << "the title in opaque white";

    // A count of 1 makes no badge. A count of 3 makes one reading "3". A count of 0 keeps the
    // badge but hides it.
    ok("b:setCount(1)");
    EXPECT_EQ(b->getCountBadge(), nullptr);
    ok("b:setCount(3)");
    VIZeridu::SCLabel* badge = b->getCountBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_STREQ(badge->getText(), "3");
    frames(1);
    // Its right edge 2 points in from the button's, its foot 2 points up.
    const CCPoint badgeCorner = badge->convertToWorldSpace(CCPointZero);
    const CCPoint buttonCorner = b->convertToWorldSpace(CCPointZero);
    EXPECT_FLOAT_EQ(badgeCorner.x + badge->getContentSize().width, buttonCorner.x + b->getContentSize().width - 2);
    EXPECT_FLOAT_EQ(badgeCorner.y, buttonCorner.y + 2);
    ok("b:setCount(0)");
    EXPECT_FALSE(badge->getIsVisible());
}

TEST_F(ScriptExportControls, ASkillButtonRepeatsWhileHeldInTheTitleColourAndStopsOffStage)
{
    check({
        {"s = AttackSkillButton:button() s:setTag(9) ui:addChild(s)", "s:getTouchForce()", "true"},
    });
    ok("s:setTitle('WWW', 'MarkerFelt-Wide', 20) s:setContentSize(CCSizeMake(60, 30))"
       " s:setPosition(CCPointMake(100, 100)) s:setLuaSelectEventOnClicked(" + noting("fire") + ")");
    auto* s = global<AttackSkillButton>("s");
    frames(2);
    // The title draws in (253, 230, 171), not in white.
    EXPECT_EQ(brightestOf(s), (Rgba{253, 230, 171, 255}));
    const CCPoint centre = s->convertToWorldSpace(CCPoint(30, 15));
    // began takes y counted down from the top, hence 320 minus the world y.
    began(centre.x, 320 - centre.y);
    EXPECT_EQ(value("seen"), "fire:9;");
    // A press fires at once, then again at 0.7 s and 1.4 s while held, so 1.5 s gives three fires.
    // After the release no more come.
    seconds(1.5f);  // 0.7 and 1.4
    EXPECT_EQ(value("seen"), "fire:9;fire:9;fire:9;");
    ended(centre.x, 320 - centre.y);
    seconds(1);
    EXPECT_EQ(value("seen"), "fire:9;fire:9;fire:9;");

    // Taken off stage while held, it stops, and stays stopped when it comes back.
    ok("seen = nil");
    began(centre.x, 320 - centre.y);
    // Taking the button off the stage and putting it back while held stops the repeats, leaving
    // only the first fire.
    ok("keep = s s:removeFromParentAndCleanup(false) ui:addChild(keep)");
    seconds(2);
    EXPECT_EQ(value("seen"), "fire:9;");
}

TEST_F(ScriptExportControls, EffectsActionsAndRadioGroups)
{
    // With no effect made, each form of createShowedEffect gives nil, and stopping an effect adds
    // nothing to ui.
    check({
        {nullptr, "triggerEffect:createShowedEffect(1, 2)", "nil"},
        {nullptr, "triggerEffect:createShowedEffect(1, 2, 5)", "nil"},
        {nullptr, "triggerEffect:createShowedEffect(1, 2, CCPointMake(3, 4))", "nil"},
        {"triggerEffect:stopShowedEffect(5)", "ui:getChildrenCount()", "0"},
    });

    // A move with the defaults arrives in 2 s and is told; notify false tells nothing.
    ok("a = ActionNode:newActionNode() a:setTag(3) ui:addChild(a)"
       " a:luaSetSelectorOnMoveEnd(" + noting("moved") + ") a:moveTo(CCPointMake(100, 50))");
    // By default a move takes 2 s and calls its handler: nothing at 1.9 s, then, by 2.1 s, a call
    // with tag 3 and x at 100. The second move passes false and calls no handler.
    seconds(1.9f);
    EXPECT_EQ(value("seen"), "nil");
    seconds(0.2f);
    EXPECT_EQ(value("seen"), "moved:3;");
    EXPECT_EQ(value("a:getPosition().x"), "100");
    ok("seen = nil a:moveTo(CCPointMake(0, 0), 1, false)");
    seconds(1.5f);
    EXPECT_EQ(value("seen"), "nil");
    // Removed after its handler when asked; nil actions do nothing.
    ok("a:setAutoRemove(true) a:actionOneTwos(nil, nil) a:setActions(nil, true)"
       " a:luaSetSelectorOnScaleEnd(function(t) seen = 'scaled with parent ' .. tostring(a:getParent() ~= nil) end)"
       " a:scale(2, 2)");
    seconds(1);
    EXPECT_EQ(value("seen"), "scaled with parent true");
    EXPECT_EQ(value("a:getParent()"), "nil");
    // A nil point fails moveTo's type check. Bezier gives back a CCActionInterval.
    EXPECT_THAT(run("a:moveTo(nil)"), HasSubstr("error in function 'moveTo'."));
    ok("curve = a:Bezier(1, CCPointMake(0, 10), CCPointMake(10, 10), CCPointMake(10, 0))");
    EXPECT_EQ(value("tolua.type(curve)"), "CCActionInterval");

    check({
        {"g = SCRadioGroup:newSCRadioGroup() g:setTag(6) g:setRowAndColumnCount(1, 3) ui:addChild(g)",
         "g:getDescirbe(7):getData()", " "},
        {"g:setDescribe(0, 'zero', 'MarkerFelt-Wide', 12)", "g:getDescirbe(0):getData()", "zero"},
    });
    ok("g:luaSetSelectorOnItemSelected(" + noting("on") + ") g:luaSetSelectorOnItemUnSelected(" + noting("off") +
       ") g:setSelectIndex(9)");
    EXPECT_EQ(value("seen"), "nil");
    ok("g:setSelectIndex(2)");
    EXPECT_THAT(value("seen"), HasSubstr(",2;"));
    EXPECT_EQ(value("seen").rfind("off:6,", 0), 0u) << value("seen");
    EXPECT_THAT(value("seen"), HasSubstr(";on:6,2;"));
    EXPECT_EQ(value("g:getSelectIndex()"), "2");
}

TEST_F(ScriptExportControls, MessageBoxesAnswerOnceMoneyAndBars)
{
    // The 8 x 8 red image is the picture read by the image-type check below.
    writeImage("img/img0045.png", 8, 8, vqtest::kRed);
    setTime(100);
    ok("m = MessageWindow:windowWithContentType('wait', 3) m:luaSetYesOrNoClicked(" + noting("timed") +
       ") ui:addChild(m)");
    // This box closes itself between 2.5 s and 4 s. It calls its handler with 1 and leaves the
    // scene.
    seconds(2.5f);
    EXPECT_EQ(value("seen"), "nil");
    seconds(1.5f);
    EXPECT_EQ(value("seen"), "timed:1;");
    EXPECT_EQ(value("m:getParent()"), "nil");

    // The buttons: 1 for the first, 0 for the second; a handler that closes the box ends it once.
    ok("seen = nil one = MessageWindow:windowWithContentType('ok?', 2) ui:addChild(one)"
       " one:luaSetYesOrNoClicked(function(v) seen = (seen or '') .. v .. ';' one:removeFromParentAndCleanup(true) end)"
       " two = MessageWindow:windowWithContentType('ok?', 2) ui:addChild(two) two:luaSetYesOrNoClicked(" +
       noting("two") + ")");
    // one's handler removes it after reporting 1. Cancelling two twice reports 0 once, so each box
    // answers only once.
    global<MessageWindow>("one")->onClickOk(nullptr);
    global<MessageWindow>("two")->onClickCancel(nullptr);
    global<MessageWindow>("two")->onClickCancel(nullptr);
    EXPECT_EQ(value("seen"), "1;two:0;");

    // Image type 0 shows its picture.
    ok("pic = MessageWindow:windowWithContentType('see', 1) pic:setImgType(0) ui:addChild(pic)");
    frames(1);
    EXPECT_EQ(brightestOf(global<MessageWindow>("pic")->getPicture()), vqtest::kRed);
    ok("pic:removeFromParentAndCleanup(true)");

    // The money display labels the hero's money.
    writeImage("img/img5041.png", 48, 16, vqtest::kGreen);
    auto* record = new SRV_USER_INFO();
    record->dwMoney = 1234;
    record->dwEMoney = 56;
    Hero::getSingleton()->setHeroInfo(record);
    // refreshMoney writes the hero's two amounts into the labels read below, and the display is
    // 197 points wide.
    ok("money = MoneyNode:newMoneyNode() ui:addChild(money) money:refreshMoney()");
    auto* money = global<MoneyNode>("money");
    ASSERT_NE(money, nullptr);
    // Each box tag holds a child with the label tag, whose text is read here.
    auto label = [money](int box) {
        return std::string(static_cast<VIZeridu::SCLabel*>(money->getChildByTag(box)->getChildByTag(MoneyNode::kLabelTag))
                               ->getText());
    };
    EXPECT_EQ(label(MoneyNode::kMoneyTag), "1234");
    EXPECT_EQ(label(MoneyNode::kPremiumTag), "56");
    EXPECT_EQ(money->getContentSize().width, 197);

    // The bar's fill follows value over maximum of its width.
    for (const char* piece : {"left", "mid", "right"}) {
        writeImage(std::string("kernal/red-") + piece + ".png", piece[0] == 'm' ? 480 : 1, 4, vqtest::kGreen);
        writeImage(std::string("kernal/black-") + piece + ".png", piece[0] == 'm' ? 480 : 1, 5, vqtest::kBlue);
    }
    // A bar 100 wide with maximum 200 and value 50 fills 50 / 200 x 100 = 25.
    ok("bar = ProgressBarEx:newProgressBarEx(EnumProgressBarTypeRed, 100) bar:setMaxValue(200) bar:setValue(50)");
    auto* bar = global<ProgressBarEx>("bar");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->getFillBar(), nullptr);
    EXPECT_EQ(bar->getFillBar()->getValue(), 25u);
    EXPECT_EQ(value("tolua.type(SCTypeCast:castNodeToProgressBarEx(bar))"), "ProgressBarEx");
    // The cast gives nil for a MoneyNode, which is not a ProgressBarEx.
    EXPECT_EQ(value("SCTypeCast:castNodeToProgressBarEx(money)"), "nil");
}

}  // namespace

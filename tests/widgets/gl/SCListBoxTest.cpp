// The list box under real touches and stepped frames: stacking and growing, insertion and
// removal, taps that select (or not), the edge events and programmatic selection.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCArray.h"
#include "SCListBox.h"
#include "WidgetFixture.h"

using namespace core2d;
using VIZeridu::SCListBox;
using VIZeridu::SCListBoxDelegate;
using VIZeridu::SCNode;

namespace {

// Appends what it hears to the Lua global `seen`, so that it interleaves with the handlers.
class RecordingDelegate : public SCListBoxDelegate {
public:
    explicit RecordingDelegate(lua_State* state) : L(state) {}
    void onListBoxItemSelected(SCListBox*, SCNode* item, unsigned int index) override
    {
        note("dsel:" + std::to_string(item->getTag()) + ":" + std::to_string(index));
    }
    void onListBoxItemUnSelected(SCListBox*, SCNode* item, unsigned int index) override
    {
        note("dunsel:" + std::to_string(item->getTag()) + ":" + std::to_string(index));
    }
    void onListBoxScrollToBegin(SCListBox*) override { note("dbegin"); }
    void onListBoxScrollToEnd(SCListBox*) override { note("dend"); }

private:
    void note(const std::string& what)
    {
        luaL_dostring(L, ("seen = (seen or '') .. '" + what + ";'").c_str());
    }
    lua_State* L;
};

class SCListBoxTest : public vqtest::WidgetFixture {
protected:
    // A list of w x h points at (50, 50) with items of the given heights, 100 wide, aligned left.
    SCListBox* list(unsigned int w, unsigned int h, const std::vector<float>& heights)
    {
        SCListBox* l = SCListBox::boxWithWidthHeight(w, h);
        l->setPosition(CCPoint(50, 50));
        l->setTag(7);
        for (float height : heights)
            l->addItem(item(height), SCListBox::AlignLeft);
        scene->addChild(l);
        frames(20);  // past the settle of the last content size
        return l;
    }
    static SCNode* item(float height)
    {
        SCNode* n = SCNode::node();
        n->setContentSize(CCSize(100, height));
        return n;
    }
    static SCNode* at(SCListBox* l, unsigned int i) { return static_cast<SCNode*>(l->getItems()->objectAtIndex(i)); }
    static std::vector<float> tops(SCListBox* l)
    {
        std::vector<float> out;
        for (unsigned int i = 0; i < l->itemCount(); ++i)
            out.push_back(at(l, i)->getPosition().y);
        return out;
    }
    static std::vector<int> tags(SCListBox* l)
    {
        std::vector<int> out;
        for (unsigned int i = 0; i < l->itemCount(); ++i)
            out.push_back(at(l, i)->getTag());
        return out;
    }
    // Lua handlers that append "<label>:<a>:<b>:<c>;" (or "<label>:<a>;") to `seen`.
    int recorder3(const std::string& label)
    {
        return handler(("return function(a, b, c) seen = (seen or '') .. '" + label +
                        ":' .. a .. ':' .. b .. ':' .. c .. ';' end")
                           .c_str());
    }
    int recorder1(const std::string& label)
    {
        return handler(
            ("return function(a) seen = (seen or '') .. '" + label + ":' .. a .. ';' end").c_str());
    }
};

}  // namespace

TEST_F(SCListBoxTest, ItemsStackFromTheTopAndAListThatMayNotScrollGrowsInstead)
{
    SCListBox* l = list(200, 100, {40, 60, 50});
    EXPECT_EQ(tops(l), (std::vector<float>{100, 60, 0}));
    EXPECT_EQ(l->getContentSize().height, 150);
    EXPECT_EQ(l->getContentSize().width, 200);
    EXPECT_EQ(at(l, 0)->getAnchorPoint().y, 1);

    l->setScroll(false);
    EXPECT_EQ(l->CCNode::getContentSize().height, 150);
    EXPECT_EQ(tops(l), (std::vector<float>{150, 110, 50}));
    EXPECT_EQ(l->getContentSize().height, 150);
    EXPECT_EQ(l->getHeight(), 100u) << "the viewport stays";

    // Alignment codes: left, centre, right, and an unknown one as left.
    SCListBox* a = list(200, 100, {});
    const struct {
        unsigned char code;
        float anchorX, x;
    } cases[] = {{0, 0, 0}, {1, 0.5f, 100}, {2, 1, 200}, {9, 0, 0}};
    for (const auto& c : cases) {
        SCNode* n = item(10);
        a->addItem(n, c.code);
        EXPECT_EQ(n->getAnchorPoint().x, c.anchorX) << int(c.code);
        EXPECT_EQ(n->getPosition().x, c.x) << int(c.code);
    }
}

TEST_F(SCListBoxTest, InsertingAndRemovingShiftAndRenumberTheItems)
{
    SCListBox* l = list(200, 100, {40, 60, 50});
    SCNode* first = item(30);
    first->setScaleY(2);  // stacks as 60
    l->insertItemAtIndex(first, 0, SCListBox::AlignLeft);
    EXPECT_EQ(tops(l), (std::vector<float>{100, 40, 0, -60}));
    EXPECT_EQ(tags(l), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(l->getContentSize().height, 210);

    l->removeItemAtIndex(0);
    SCNode* second = at(l, 1);
    SCNode* third = at(l, 2);
    second->retain();  // to look at it once it has gone
    l->removeItemAtIndex(1);
    EXPECT_EQ(at(l, 1), third);
    EXPECT_EQ(third->getTag(), 1);
    EXPECT_EQ(tops(l), (std::vector<float>{100, 60}));
    EXPECT_EQ(second->getParent(), nullptr);
    second->release();
    EXPECT_EQ(l->getChildren()->count(), 2u);

    // What is not an item or not an index changes nothing.
    SCNode* stranger = item(10);
    for (auto change : std::vector<std::function<void()>>{
             [&] { l->removeItem(stranger); }, [&] { l->removeItem(nullptr); }, [&] { l->removeItemAtIndex(2); },
             [&] { l->insertItemAtIndex(item(10), 3, 0); }, [&] { l->insertItemAtIndex(nullptr, 0, 0); },
             [&] { l->addItem(third, 0); }}) {
        change();
        EXPECT_EQ(l->itemCount(), 2u);
        EXPECT_EQ(tops(l), (std::vector<float>{100, 60}));
    }
    l->removeItem(third);
    EXPECT_EQ(l->itemCount(), 1u);

    l->setCurOffset(CCPoint(0, 30));
    l->removeAllItems();
    EXPECT_EQ(l->itemCount(), 0u);
    EXPECT_EQ(l->getChildren()->count(), 0u);
    EXPECT_EQ(l->getContentSize().height, 100);
}

TEST_F(SCListBoxTest, ATapThatMovesTheContentThreePointsSelectsAndFourDoNot)
{
    for (float step : {3.0f, 4.0f}) {
        SCOPED_TRACE(step);
        SCListBox* l = list(200, 100, {40, 60, 50});
        l->luaSetSelectorOnItemSelected(recorder3("sel"));
        frames(2);
        forget();
        began(100, 130);
        moved(100, 130 + step);
        ended(100, 130 + step);
        if (step == 3) {
            EXPECT_EQ(l->getSelectedItem(), at(l, 0));
            EXPECT_EQ(seen(), "sel:7:0:0;");
        } else {
            EXPECT_EQ(l->getSelectedItem(), nullptr);
            EXPECT_EQ(seen(), "nil");
        }
        l->removeFromParentAndCleanup(true);
    }
}

TEST_F(SCListBoxTest, TappingTheSelectedItemUnselectsThenSelectsIt)
{
    SCListBox* l = list(200, 100, {40, 60, 50});
    RecordingDelegate delegate(L);
    l->setDelegate(&delegate);
    l->luaSetSelectorOnItemSelected(recorder3("sel"));
    l->luaSetSelectorOnItemUnSelected(recorder3("unsel"));
    frames(2);
    tap(100, 100);  // item 1: 60 .. 120 in the scene
    EXPECT_EQ(seen(), "dsel:1:1;sel:7:1:1;");
    forget();
    tap(100, 100);
    EXPECT_EQ(seen(), "dunsel:1:1;unsel:7:1:1;dsel:1:1;sel:7:1:1;");
    forget();
    tap(100, 140);  // item 0
    EXPECT_EQ(seen(), "dunsel:1:1;unsel:7:1:1;dsel:0:0;sel:7:0:0;");
    forget();
    l->setCurOffset(CCPoint(0, 50));  // the last item fills the lower half
    frames(1);
    tap(100, 60);
    EXPECT_EQ(l->getSelectedItem(), at(l, 2));

    // By program: no unselect events; past the end the selection goes silently.
    forget();
    l->setSelectItem(0);
    EXPECT_EQ(seen(), "dsel:0:0;sel:7:0:0;");
    forget();
    l->setSelectItem(3);
    EXPECT_EQ(l->getSelectedItem(), nullptr);
    EXPECT_EQ(seen(), "nil");
    l->setDelegate(nullptr);
}

TEST_F(SCListBoxTest, WithoutListenersATapEndsAsADrag)
{
    // A 3-point move then a lift: a listened list selects and stays, a list nobody listens
    // to coasts on.
    for (bool listened : {true, false}) {
        SCOPED_TRACE(listened);
        SCListBox* l = list(200, 100, {40, 60, 50});
        if (listened)
            l->luaSetSelectorOnItemSelected(recorder3("sel"));
        frames(2);
        began(100, 130);
        moved(100, 133);
        ended(100, 133);
        frames(40);
        if (listened) {
            EXPECT_EQ(l->getSelectedItem(), at(l, 0));
            EXPECT_EQ(l->getOffset().y, 3);
        } else {
            EXPECT_EQ(l->getSelectedItem(), nullptr);
            EXPECT_GT(l->getOffset().y, 20);
        }
        l->removeFromParentAndCleanup(true);
    }
}

TEST_F(SCListBoxTest, PullingBeyondAnEdgeBySpacingTellsOncePerTouch)
{
    SCListBox* l = list(200, 100, {40, 40});
    RecordingDelegate delegate(L);
    l->setDelegate(&delegate);
    l->luaSetSelectorOnScrollToEnd(recorder1("end"));
    frames(2);
    for (int touch = 0; touch < 2; ++touch) {
        forget();
        began(100, 100);
        // 10 points, then 4 a step under the rubber band: beyond 20 at the fourth move.
        for (int i = 1; i <= 3; ++i)
            moved(100, 100 + 10.0f * i);
        EXPECT_EQ(seen(), "nil");
        for (int i = 4; i <= 8; ++i)
            moved(100, 100 + 10.0f * i);
        ended(100, 180);
        EXPECT_EQ(seen(), "end:7;dend;");
        frames(30);
    }
    // Down beyond the top (10, then 4 a step): the delegate hears every move past the spacing.
    forget();
    began(100, 100);
    for (int i = 1; i <= 6; ++i)
        moved(100, 100 - 10.0f * i);
    ended(100, 40);
    EXPECT_EQ(seen(), "dbegin;dbegin;dbegin;");
    l->setDelegate(nullptr);
}

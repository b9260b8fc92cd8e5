// The view's touch slots (ids 0 to 10) and its text-input path.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCEGLView.h"
#include "CCIMEDispatcher.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "EGLTouchDelegate.h"
#include "InputRecorders.h"

using namespace core2d;

namespace {

class ViewInputTest : public ::testing::Test {
protected:
    void SetUp() override { view().setTouchDelegate(&delegate); }
    void TearDown() override { view().destroy(); }
    static CCEGLView& view() { return CCEGLView::sharedOpenGLView(); }

    void down(int64_t id, float x = 0, float y = 0) { view().handleTouchesBegin(1, &id, &x, &y); }
    void move(int64_t id, float x, float y) { view().handleTouchesMove(1, &id, &x, &y); }
    void up(int64_t id) { float x = 0, y = 0; view().handleTouchesEnd(1, &id, &x, &y); }

    vqtest::RecordingTouchDelegate delegate;
};

TEST_F(ViewInputTest, TouchesGetTheLowestFreeIdAndKeepIt)
{
    down(700, 10, 20);
    down(800, 30, 40);
    move(700, 11, 22);
    up(700);
    down(900);  // reuses id 0
    ASSERT_EQ(delegate.seen.size(), 5u);
    EXPECT_EQ(delegate.seen[0].id, 0);
    EXPECT_EQ(delegate.seen[0].prevX, 0);  // a new touch moves from the zero point
    EXPECT_EQ(delegate.seen[0].x, 10);
    EXPECT_EQ(delegate.seen[1].id, 1);
    EXPECT_EQ(delegate.seen[2].phase, 'm');
    EXPECT_EQ(delegate.seen[2].id, 0);
    EXPECT_EQ(delegate.seen[2].prevY, 20);
    EXPECT_EQ(delegate.seen[2].y, 22);
    EXPECT_EQ(delegate.seen[3].phase, 'e');
    EXPECT_GE(delegate.seen[3].refs, 1u);  // alive while the end is dispatched
    EXPECT_EQ(delegate.seen[4].id, 0);
}

TEST_F(ViewInputTest, TwelfthTouchDropsItsWholeEvent)
{
    for (int64_t i = 0; i < 10; ++i)
        down(i);
    down(10);
    ASSERT_EQ(delegate.seen.size(), 11u);
    EXPECT_EQ(delegate.seen.back().id, 10);
    delegate.seen.clear();

    // One event with a twelfth touch: nothing of it is dispatched.
    const int64_t ids[] = {10, 11};  // 10 is already down, 11 finds no slot
    const float xs[] = {0, 0};
    view().handleTouchesBegin(2, ids, xs, xs);
    EXPECT_TRUE(delegate.seen.empty());

    // An event naming a touch without an id is dropped whole, even with a known touch in it.
    const int64_t moved[] = {3, 11};
    const float to[] = {5, 5};
    view().handleTouchesMove(2, moved, to, to);
    view().handleTouchesEnd(2, moved, to, to);
    EXPECT_TRUE(delegate.seen.empty());

    up(3);
    down(11);  // a slot is free again
    ASSERT_EQ(delegate.seen.size(), 2u);
    EXPECT_EQ(delegate.seen[1].id, 3);
}

TEST_F(ViewInputTest, TouchEndedInsideDispatchStaysUsable)
{
    CCTouch* kept = nullptr;
    class Keeper : public EGLTouchDelegate {
    public:
        CCTouch** out;
        void touchesBegan(CCSet*, CCEvent*) override {}
        void touchesMoved(CCSet*, CCEvent*) override {}
        void touchesEnded(CCSet* s, CCEvent*) override
        {
            *out = static_cast<CCTouch*>(s->anyObject());
            (*out)->retain();
        }
        void touchesCancelled(CCSet*, CCEvent*) override {}
    } keeper;
    keeper.out = &kept;
    view().setTouchDelegate(&keeper);
    down(1);
    up(1);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->retainCount(), 1u);  // the view and the set let go after the dispatch
    kept->release();
}

TEST_F(ViewInputTest, ComposedTextReachesTheEngineOnlyWhenCommitted)
{
    vqtest::RecordingTextField field;
    ASSERT_TRUE(field.attachWithIME());
    view().setMarkedText("ni");
    EXPECT_EQ(field.text, "");
    view().unmarkText();  // committed
    view().setMarkedText("ha");
    view().insertText("\xe5\xa5\xbd");  // other text drops the composition
    view().setMarkedText("zz");
    view().deleteBackward();  // so does a deletion
    view().unmarkText();
    view().insertText("");
    EXPECT_EQ(field.text, "ni\xe5\xa5\xbd");
    EXPECT_EQ(field.deletes, 1);
    field.detachWithIME();
}

}  // namespace

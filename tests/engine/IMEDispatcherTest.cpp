// The text-input dispatcher: who may attach, where text and keyboard events go.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCIMEDispatcher.h"

using namespace core2d;

namespace {

// Shared record of attach, detach and keyboard callbacks in the order they fire; SetUp clears it,
// so each test compares it as a whole sequence starting from empty.
std::vector<std::string> g_log;

// Test delegate whose attach and detach answers are public flags that tests flip mid-test;
// inserted text and delete counts are kept per instance to show which delegate received them.
class RecordingDelegate : public CCIMEDelegate {
public:
    RecordingDelegate(std::string name, bool canAttach = true, bool canDetach = true)
        : m_canAttach(canAttach), m_canDetach(canDetach), m_name(std::move(name))
    {
    }
    bool m_canAttach;
    bool m_canDetach;
    std::string m_text;
    int m_deletes = 0;

protected:
    bool canAttachWithIME() override { return m_canAttach; }
    bool canDetachWithIME() override { return m_canDetach; }
    void didAttachWithIME() override { g_log.push_back(m_name + ".attach"); }
    void didDetachWithIME() override { g_log.push_back(m_name + ".detach"); }
    void insertText(const char* text, int len) override { m_text.append(text, len); }
    void deleteBackward() override { ++m_deletes; }
    void keyboardWillShow(CCIMEKeyboardNotificationInfo&) override { g_log.push_back(m_name + ".willShow"); }
    void keyboardDidHide(CCIMEKeyboardNotificationInfo&) override { g_log.push_back(m_name + ".didHide"); }

private:
    std::string m_name;
};

class IMEDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    // Every test uses the one process-wide dispatcher, which is why each test ends with nothing
    // attached, by detaching or by letting the attached delegate be destroyed.
    CCIMEDispatcher* dispatcher() { return CCIMEDispatcher::sharedDispatcher(); }
};

TEST_F(IMEDispatcherTest, AttachRules)
{
    RecordingDelegate a("a");
    RecordingDelegate b("b");
    RecordingDelegate refuses("r", false);

    EXPECT_FALSE(refuses.attachWithIME());
    EXPECT_EQ(dispatcher()->attachedDelegate(), nullptr);

    EXPECT_TRUE(a.attachWithIME());
    EXPECT_FALSE(refuses.attachWithIME());  // the current attachment is untouched
    EXPECT_EQ(dispatcher()->attachedDelegate(), &a);

    a.m_canDetach = false;
    // b is refused before any callback runs: a gets no detach and b no attach, so the log still
    // holds only a's first attach.
    EXPECT_FALSE(b.attachWithIME());  // a holds on, and gets no callback
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.attach"}));

    a.m_canDetach = true;
    // Re-attaching the delegate that is already attached is not a no-op: a is detached and
    // attached again, adding a.detach then a.attach to the log.
    EXPECT_TRUE(a.attachWithIME());  // again: detached, then attached
    EXPECT_TRUE(b.attachWithIME());
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.attach", "a.detach", "a.attach", "a.detach", "b.attach"}));

    EXPECT_FALSE(a.detachWithIME());  // not the attached one
    b.m_canDetach = false;
    EXPECT_FALSE(b.detachWithIME());
    b.m_canDetach = true;
    EXPECT_TRUE(b.detachWithIME());
    EXPECT_EQ(dispatcher()->attachedDelegate(), nullptr);
}

TEST_F(IMEDispatcherTest, TextGoesOnlyToTheAttachedDelegate)
{
    RecordingDelegate a("a");
    RecordingDelegate b("b");
    // With no delegate attached, text and deletes are dropped rather than kept for later; b never
    // sees them after it attaches.
    dispatcher()->dispatchInsertText("lost", 4);  // nobody attached
    dispatcher()->dispatchDeleteBackward();
    ASSERT_TRUE(b.attachWithIME());
    dispatcher()->dispatchInsertText("\xe4\xbd\xa0\xe5\xa5\xbd!", 7);
    // A zero length and a null pointer are both ignored, so b's text stays exactly the seven bytes
    // of the previous insert.
    dispatcher()->dispatchInsertText("x", 0);
    dispatcher()->dispatchInsertText(nullptr, 3);
    dispatcher()->dispatchDeleteBackward();
    EXPECT_EQ(b.m_text, "\xe4\xbd\xa0\xe5\xa5\xbd!");
    EXPECT_EQ(b.m_deletes, 1);
    EXPECT_EQ(a.m_text, "");
    EXPECT_EQ(a.m_deletes, 0);
}

TEST_F(IMEDispatcherTest, KeyboardEventsReachEveryDelegateNewestFirst)
{
    RecordingDelegate a("a");
    RecordingDelegate b("b");
    ASSERT_TRUE(a.attachWithIME());
    g_log.clear();
    CCIMEKeyboardNotificationInfo info;
    // Keyboard notices go to every live delegate, not only the attached one, and b, the newer
    // delegate, hears each one first.
    dispatcher()->dispatchKeyboardWillShow(info);
    dispatcher()->dispatchKeyboardDidHide(info);
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.willShow", "a.willShow", "b.didHide", "a.didHide"}));
    a.detachWithIME();
}

TEST_F(IMEDispatcherTest, DestroyingTheAttachedDelegateClearsTheAttachment)
{
    RecordingDelegate other("o");
    {
        auto a = std::make_unique<RecordingDelegate>("a");
        // a is never detached by hand; its destructor must clear the attachment, or the dispatcher
        // would still point at a destroyed delegate.
        ASSERT_TRUE(a->attachWithIME());
    }
    EXPECT_EQ(dispatcher()->attachedDelegate(), nullptr);
    dispatcher()->dispatchInsertText("x", 1);
    EXPECT_EQ(other.m_text, "");
    EXPECT_TRUE(other.attachWithIME());  // nothing stale stands in the way
    other.detachWithIME();
}

}  // namespace

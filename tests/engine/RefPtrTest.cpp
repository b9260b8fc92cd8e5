#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCObject.h"
#include "CCRefPtr.h"

using namespace core2d;

namespace {

// Logs its cleanup and its destruction, so a test sees what a holder did and in which order.
struct Logged : CCObject {
    Logged(std::vector<std::string>* log, const char* name) : log(log), name(name) {}
    ~Logged() override { log->push_back(name + " freed"); }
    void cleanup() { log->push_back(name + " cleanup"); }
    std::vector<std::string>* log;
    std::string name;
};

// A raw pointer becomes a holder only by saying so, and a temporary holder hands out no raw
// pointer that would dangle once the statement ends.
static_assert(!std::is_convertible_v<Logged*, CCRefPtr<Logged>>);
static_assert(!std::is_convertible_v<CCRefPtr<Logged>&&, Logged*>);
static_assert(std::is_convertible_v<CCRefPtr<Logged>&, Logged*>);

}  // namespace

TEST(RefPtrTest, HoldingRetainsAndEveryWayOfDroppingReleases)
{
    std::vector<std::string> log;
    auto* a = new Logged(&log, "a");
    auto* b = new Logged(&log, "b");
    {
        CCRefPtr<Logged> held(a);
        EXPECT_EQ(a->retainCount(), 2u);
        held = b;  // the old object goes, the new one is kept
        EXPECT_EQ(a->retainCount(), 1u);
        EXPECT_EQ(b->retainCount(), 2u);
        held.reset();
        EXPECT_EQ(held.get(), nullptr);
        EXPECT_EQ(b->retainCount(), 1u);
        held = a;
    }  // destruction drops a
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_TRUE(log.empty());
    a->release();
    b->release();
    EXPECT_EQ(log, (std::vector<std::string>{"a freed", "b freed"}));
}

TEST(RefPtrTest, AssigningTheOnlyHeldObjectAgainKeepsItAlive)
{
    std::vector<std::string> log;
    auto held = CCRefPtr<Logged>::adopt(new Logged(&log, "a"));
    EXPECT_EQ(held->retainCount(), 1u);  // adopt takes the creation reference over
    Logged* raw = held;
    held = raw;
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(raw->retainCount(), 1u);
    held = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"a freed"}));
}

TEST(RefPtrTest, CopiesShareAndMovesTransferWithoutTouchingTheCount)
{
    std::vector<std::string> log;
    auto first = CCRefPtr<Logged>::adopt(new Logged(&log, "a"));
    CCRefPtr<Logged> copy = first;
    EXPECT_EQ(first->retainCount(), 2u);
    CCRefPtr<Logged> moved = std::move(copy);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(moved.get(), first.get());
    EXPECT_EQ(first->retainCount(), 2u);
    first = std::move(moved);  // the same object: one reference goes with the moved-from holder
    EXPECT_EQ(first->retainCount(), 1u);
    CCRefPtr<Logged>& alias = first;
    first = std::move(alias);  // moving into itself keeps the object
    EXPECT_EQ(first->retainCount(), 1u);
    std::vector<CCRefPtr<Logged>> many(3, first);
    many.emplace_back(first);
    many.reserve(64);  // relocation moves holders and leaves the count as it was
    EXPECT_EQ(first->retainCount(), 5u);
    many.clear();
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_TRUE(log.empty());
}

TEST(RefPtrTest, CleanupHolderStopsTheObjectBeforeReleasingIt)
{
    std::vector<std::string> log;
    auto* a = new Logged(&log, "a");
    auto* b = new Logged(&log, "b");
    {
        CCRefPtr<Logged, CCCleanupOnDrop> held(a);
        a->release();  // the holder is the only owner now
        held = b;
        b->release();
        EXPECT_EQ(log, (std::vector<std::string>{"a cleanup", "a freed"}));
        log.clear();
        held = b;  // held again: stopped, then kept
        EXPECT_EQ(log, (std::vector<std::string>{"b cleanup"}));
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"b cleanup", "b freed"}));
}

TEST(RefPtrTest, AnAutoreleasedObjectOutlivesItsPoolWhileHeld)
{
    std::vector<std::string> log;
    CCPoolManager::getInstance()->push();
    auto* a = new Logged(&log, "a");
    a->autorelease();
    CCRefPtr<Logged> held(a);
    CCPoolManager::getInstance()->pop();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(held->retainCount(), 1u);
    EXPECT_FALSE(held->m_bManaged);
    held.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"a freed"}));
}

TEST(RefPtrTest, TheHolderIsEmptyWhileTheDroppedObjectIsFreed)
{
    // An object whose destructor looks back at its holder must find it already emptied.
    struct Watcher : CCObject {
        CCRefPtr<Watcher>* holder = nullptr;
        bool* sawEmpty = nullptr;
        ~Watcher() override { *sawEmpty = holder->get() == nullptr; }
    };
    bool sawEmpty = false;
    auto held = CCRefPtr<Watcher>::adopt(new Watcher());
    held->holder = &held;
    held->sawEmpty = &sawEmpty;
    held.reset();
    EXPECT_TRUE(sawEmpty);
}

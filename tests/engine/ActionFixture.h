// The real scheduler and action manager, fresh for every test, stepped at a fixed frame time.
// Nodes put on stage through onStage() leave it again after the test.
#pragma once

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "CCActionManager.h"
#include "CCAutoreleasePool.h"
#include "CCNode.h"
#include "CCPointExtension.h"
#include "CCScheduler.h"

namespace core2d {
// Exact comparison and readable failures for positions in these tests.
inline bool operator==(const CCPoint& a, const CCPoint& b) { return a.x == b.x && a.y == b.y; }
inline void PrintTo(const CCPoint& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
}  // namespace core2d

namespace vqtest {

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        core2d::CCActionManager::purgeSharedManager();
        core2d::CCScheduler::purgeSharedScheduler();
        manager = core2d::CCActionManager::sharedManager();
    }
    void TearDown() override
    {
        for (core2d::CCNode* node : m_onStage)
            node->onExit();
        core2d::CCActionManager::purgeSharedManager();
        core2d::CCScheduler::purgeSharedScheduler();
        for (core2d::CCNode* node : m_onStage)
            node->release();
        drainPool();
    }

    // One frame of dt seconds through the scheduler, as the director runs it.
    static void tick(float dt = 0.25f) { core2d::CCScheduler::sharedScheduler()->tick(dt); }
    // What the director does at the end of each frame: autoreleased objects nobody kept go.
    static void drainPool() { core2d::CCPoolManager::getInstance()->pop(); }

    // A node that runs its actions at once (on stage); the fixture keeps it until the end.
    template <class T>
    T* onStage(T* node)
    {
        node->retain();
        node->onEnter();
        m_onStage.push_back(node);
        return node;
    }
    core2d::CCNode* onStage() { return onStage(core2d::CCNode::node()); }

    core2d::CCActionManager* manager = nullptr;

private:
    std::vector<core2d::CCNode*> m_onStage;  // retained
};

}  // namespace vqtest

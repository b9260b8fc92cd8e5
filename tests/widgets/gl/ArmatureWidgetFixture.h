// Armatures in the resource folder ("unit_a": bones body and arm, movements stand and attack)
// loaded through the armature data loader, on a running director with the Lua engine.
#pragma once

#include "ArmatureSamples.h"
#include "CCArmatureDataManager.h"
#include "CCAutoreleasePool.h"
#include "SCArmatureDataLoadManager.h"
#include "../../viZeridu/gl/MapSceneFixture.h"

namespace vqtest {

class ArmatureWidgetFixture : public MapSceneFixture {
protected:
    void SetUp() override
    {
        MapSceneFixture::SetUp();
        ASSERT_TRUE(vqfixture::writeUnitA(bundle.path()));
    }
    void TearDown() override
    {
        for (core2d::CCObject* o : owned)
            o->release();
        core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
        VIZeridu::SCArmatureDataLoadManager* loader = VIZeridu::SCArmatureDataLoadManager::getSingleton();
        loader->removeAllNodeArmatureData();
        loader->removeAllArmatureData();
        MapSceneFixture::TearDown();
        core2d::CCArmatureDataManager::purge();
    }
    template <class T>
    T* own(T* o)
    {
        owned.push_back(o);
        return o;
    }
    static bool hasData(const char* name)
    {
        return core2d::CCArmatureDataManager::sharedArmatureDataManager()->getArmatureData(name) != nullptr;
    }
    std::vector<core2d::CCObject*> owned;
};

}  // namespace vqtest

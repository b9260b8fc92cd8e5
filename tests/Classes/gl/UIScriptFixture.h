// What the layout-widget and UI-script tests share: a running base scene at UI scale 2 (a
// 1024 x 768 pixel screen at content scale 1), layouts built from the fixture writer or
// written into the bundle as numbered layouts, and a receiver that records the event reports
// and script requests of UI scripts.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../widgets/gl/WidgetFixture.h"
#include "CCArray.h"
#include "GlobalFunction.h"
#include "SCBaseScene.h"
#include "SCDevice.h"
#include "SCInputStream.h"
#include "SCNode.h"
#include "UICreater.h"
#include "UILayoutWriter.h"
#include "UIScriptEvents.h"

namespace vqtest {

// Each call as one line: "begin", "path:<p>", "int:<v>", "string:<s>", "commit",
// "request:<id>,<x>".
class RecordingEventReceiver : public UIScriptEventReceiver {
public:
    void beginEvent() override { calls.push_back("begin"); }
    void setTagList(const char* path) override { calls.push_back(std::string("path:") + (path ? path : "(null)")); }
    void addIntData(int value) override { calls.push_back("int:" + std::to_string(value)); }
    void addStringData(const char* text) override { calls.push_back(std::string("string:") + text); }
    void commitEvent() override { calls.push_back("commit"); }
    void requestScript(int id, int x) override
    {
        calls.push_back("request:" + std::to_string(id) + "," + std::to_string(x));
    }
    std::vector<std::string> calls;
};

class UIScriptFixture : public WidgetFixture {
protected:
    void SetUp() override
    {
        VIZeridu::SCDevice::resetScreenClassForTesting();
        VIZeridu::SCDevice::setScreenSource([] { return core2d::CCSize(1024, 768); }, [] { return 1.0f; });
        WidgetFixture::SetUp();
        ASSERT_EQ(uiScale().x, 2.0f);
        base = VIZeridu::SCBaseScene::scene();
        ASSERT_NE(base, nullptr);
        director()->replaceScene(base);
        frames(1);
        ASSERT_EQ(VIZeridu::SCBaseScene::getRunningScene(), base);
        ui = base->getUINode();
        setUIScriptEventReceiver(&events);
    }
    void TearDown() override
    {
        setUIScriptEventReceiver(nullptr);
        WidgetFixture::TearDown();
        VIZeridu::SCDevice::setScreenSource(nullptr, nullptr);
        VIZeridu::SCDevice::resetScreenClassForTesting();
    }

    static vqfixture::UIRecord record(int id, int type, int parentId = 0)
    {
        vqfixture::UIRecord r;
        r.id = id;
        r.type = uint8_t(type);
        r.parentId = parentId;
        return r;
    }
    static VIZeridu::SCNode* build(const std::string& bytes, int set = 0)
    {
        VIZeridu::SCInputStream stream(bytes.data(), uint32_t(bytes.size()));
        UICreater creater;
        return creater.createUI(stream, set);
    }
    static VIZeridu::SCNode* build(const std::vector<vqfixture::UIRecord>& records, int set = 0)
    {
        return build(vqfixture::uiLayoutBytes(records), set);
    }
    // Layout id of set, where numbered layouts are looked for.
    void writeLayout(int set, int id, const std::vector<vqfixture::UIRecord>& records)
    {
        bundle.write("common/ui/" + std::to_string(set) + "/" + std::to_string(id) + ".ui",
                     vqfixture::uiLayoutBytes(records));
    }
    static std::vector<int> childTags(core2d::CCNode* node)
    {
        std::vector<int> tags;
        core2d::CCArray* children = node ? node->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i)
            tags.push_back(static_cast<core2d::CCNode*>(children->objectAtIndex(i))->getTag());
        return tags;
    }

    VIZeridu::SCBaseScene* base = nullptr;
    VIZeridu::SCNode* ui = nullptr;
    RecordingEventReceiver events;
};

}  // namespace vqtest

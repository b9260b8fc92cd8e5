// What a widget is and what it carries, without drawing: run-time class records and the kind
// test, the script-content copy and the single init.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "CCAutoreleasePool.h"
#include "CCScheduler.h"
#include "SCActivityIndicator.h"
#include "SCButton.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "SCNode.h"

using namespace VIZeridu;

namespace {

// A class whose record names another base than its C++ one, as some later widgets do.
class OddButton : public SCButton {
    SC_DECLARE_RUNTIME_CLASS(OddButton)
};
SC_IMPLEMENT_RUNTIME_CLASS(OddButton, SCLabel)

// A subclass without a record of its own.
class PlainButton : public SCButton {};

class SCNodeRecordTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Widgets wait in the scheduler for their not-added check; no frame runs here.
        core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
        core2d::CCScheduler::purgeSharedScheduler();
    }
    template <class T>
    static T* make()
    {
        T* object = new T();
        object->autorelease();
        return object;
    }
    static bool listed(const SCRuntimeClass* record)
    {
        for (const SCRuntimeClass* r = SCRuntimeClass::pFirstClass; r; r = r->nextClass)
            if (r == record)
                return true;
        return false;
    }
};

}  // namespace

TEST_F(SCNodeRecordTest, RecordsNameTheClassAndFollowTheirBaseLinks)
{
    struct Case {
        const SCRuntimeClass* record;
        const char* name;
        int32_t size;
        const SCRuntimeClass* base;
    };
    const Case cases[] = {
        {SC_RUNTIME_CLASS(SCNode), "SCNode", int32_t(sizeof(SCNode)), nullptr},
        {SC_RUNTIME_CLASS(SCButton), "SCButton", int32_t(sizeof(SCButton)), SC_RUNTIME_CLASS(SCNode)},
        {SC_RUNTIME_CLASS(SCImage), "SCImage", int32_t(sizeof(SCImage)), SC_RUNTIME_CLASS(SCNode)},
        {SC_RUNTIME_CLASS(SCLabel), "SCLabel", int32_t(sizeof(SCLabel)), SC_RUNTIME_CLASS(SCNode)},
        {SC_RUNTIME_CLASS(OddButton), "OddButton", int32_t(sizeof(OddButton)), SC_RUNTIME_CLASS(SCLabel)},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.record->className, c.name);
        EXPECT_EQ(c.record->objectSize, c.size) << c.name;
        EXPECT_EQ(c.record->baseClass, c.base) << c.name;
        // Every record but the base widget's was put in the list before main.
        EXPECT_EQ(listed(c.record), c.base != nullptr) << c.name;
    }

    SCButton* button = make<SCButton>();
    EXPECT_EQ(button->getRuntimeClass(), SC_RUNTIME_CLASS(SCButton));
    EXPECT_TRUE(button->isKindOfClass(SC_RUNTIME_CLASS(SCButton)));
    EXPECT_TRUE(button->isKindOfClass(SC_RUNTIME_CLASS(SCNode)));
    EXPECT_FALSE(button->isKindOfClass(SC_RUNTIME_CLASS(SCImage)));
    EXPECT_FALSE(button->isKindOfClass(nullptr));

    // The kind test follows the records, not the C++ classes.
    OddButton* odd = make<OddButton>();
    EXPECT_TRUE(odd->isKindOfClass(SC_RUNTIME_CLASS(SCLabel)));
    EXPECT_FALSE(odd->isKindOfClass(SC_RUNTIME_CLASS(SCButton)));
    EXPECT_TRUE(odd->isKindOfClass(SC_RUNTIME_CLASS(SCNode)));

    // Without a record of its own a class reports its nearest ancestor's.
    EXPECT_EQ(make<PlainButton>()->getRuntimeClass(), SC_RUNTIME_CLASS(SCButton));
    EXPECT_EQ(SCActivityIndicator::getSingleton()->getRuntimeClass(), SC_RUNTIME_CLASS(SCNode));
}

TEST_F(SCNodeRecordTest, ScriptContentIsAPrivateCopyThatEmptyInputLeavesAlone)
{
    SCNode* widget = SCNode::node();
    ASSERT_NE(widget, nullptr);
    void* data = reinterpret_cast<void*>(1);
    unsigned size = 99;
    widget->getScriptContent(&data, size);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);

    char bytes[] = {'a', '\0', 'b', 'c'};
    widget->setScriptContent(bytes, sizeof bytes);
    bytes[0] = 'z';
    widget->getScriptContent(&data, size);
    ASSERT_EQ(size, 4u);
    EXPECT_NE(data, static_cast<void*>(bytes));
    EXPECT_EQ(std::string(static_cast<char*>(data), size), std::string("a\0bc", 4));

    // Null data or no bytes keep the copy; the getter hands out the copy itself.
    widget->setScriptContent(bytes, 0);
    widget->setScriptContent(nullptr, 8);
    void* again = nullptr;
    widget->getScriptContent(&again, size);
    EXPECT_EQ(again, data);
    EXPECT_EQ(size, 4u);

    widget->setScriptContent("xy", 2);
    widget->getScriptContent(&data, size);
    EXPECT_EQ(std::string(static_cast<char*>(data), size), "xy");
}

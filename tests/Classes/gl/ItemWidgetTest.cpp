// The item service where it meets widgets: the item a drag button carries, and the waiting
// indicator that item messages and commands close.
#include <functional>

#include <gtest/gtest.h>

#include "../../widgets/gl/WidgetFixture.h"
#include "DragButton.h"
#include "ItemProcessor.h"
#include "SCActivityIndicator.h"
#include "SCDataTransStream.h"
#include "SCMessageCenter.h"
#include "TableParser.h"
#include "WSTransData.h"

using HttpDataTrans::WSTransData;
using VIZeridu::SCActivityIndicator;

namespace {

// A widget fixture that holds the item processor singleton. TearDown closes the indicator and
// purges the item, table and message singletons, so no item or open indicator carries into the
// next test.
class ItemWidgets : public vqtest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        items = ItemProcessor::getSingleton();
    }
    void TearDown() override
    {
        SCActivityIndicator::getSingleton()->close();
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        VIZeridu::SCMessageCenter::purgeSingleton();
        WidgetFixture::TearDown();
    }
    // The indicator counts as shown while it has a parent; close() takes it off that parent.
    bool indicatorShown() { return SCActivityIndicator::getSingleton()->getParent() != nullptr; }

    ItemProcessor* items = nullptr;
};

TEST_F(ItemWidgets, ADragButtonCarriesItsItemOnlyWhenTheContentIsWhole)
{
    ItemInfo eel;
    eel.id = 150001;
    items->addItem(eel);
    DragButton* button = DragButton::newDragButton();
    ASSERT_NE(button, nullptr);
    // The button is given item 150001 at place 6 and position 2, and the processor reads all three
    // back from the node.
    button->setItemContent(150001, 6, 2);
    EXPECT_EQ(items->getItemByNode(button)->getID(), 150001u);
    EXPECT_EQ(items->getItemPlace(button), 6);
    EXPECT_EQ(items->getItemPos(button), 2);

    // A content of only 11 bytes is not a whole item, so the button carries no item and its place
    // reads kNoItemValue.
    const unsigned char shortContent[11] = {1, 0, 0, 0, 6};
    DragButton* cut = DragButton::newDragButton();
    cut->setScriptContent(shortContent, sizeof shortContent);
    EXPECT_EQ(items->getItemByNode(cut), nullptr);
    EXPECT_EQ(items->getItemPlace(cut), ItemProcessor::kNoItemValue);
    // A new button with no content, and a null node, both give kNoItemValue as position.
    EXPECT_EQ(items->getItemPos(DragButton::newDragButton()), ItemProcessor::kNoItemValue);
    EXPECT_EQ(items->getItemPos(nullptr), ItemProcessor::kNoItemValue);
}

TEST_F(ItemWidgets, ItemMessagesAndCommandsCloseTheWaitingIndicator)
{
    // shownThen opens the indicator, checks that it shows, hands over one message, and returns
    // whether the indicator is still shown afterwards.
    const auto shownThen = [this](const std::function<void()>& deliver) {
        SCActivityIndicator::getSingleton()->showWithText("wait", 5);
        EXPECT_TRUE(indicatorShown());
        deliver();
        return indicatorShown();
    };
    WSTransData force(1019);
    // One int is written and then read, so the stream handed to Update_Forcedata is already past
    // it.
    force.WriteInt(0);
    force.ReadInt();
    EXPECT_FALSE(shownThen([&] { items->Update_Forcedata(&force); }));
    WSTransData tools(1014);
    tools.ReadInt();
    EXPECT_FALSE(shownThen([&] { items->Update_changeprepareItemMessage(&tools); }));
    // Both item commands are delivered through the message center; each must close the indicator.
    for (unsigned short command : {ItemProcessor::kItemInfoCommand, ItemProcessor::kItemCommand}) {
        EXPECT_FALSE(shownThen([&] {
            VIZeridu::SCMessageCenter::getSingleton()->processMessage(
                VIZeridu::SCDataTransStream::streamWithCommand(command));
        })) << command;
    }
}

}  // namespace

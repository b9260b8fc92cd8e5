// Markup read into real widgets: a text box's lines, taps on a player name while the chat
// window is open or not, the single-row form and the grid of rows.
#include <cstring>

#include <gtest/gtest.h>

#include "../../widgets/gl/WindowFixture.h"
#include "CCArray.h"
#include "CMapMgr.h"
#include "ChatController.h"
#include "ChatLayoutWriter.h"
#include "ChatDataCache.h"
#include "ChatProcessor.h"
#include "GameScene.h"
#include "GlobalFunction.h"
#include "ParsedNode.h"
#include "SCBaseScene.h"
#include "SCButton.h"
#include "SCDevice.h"
#include "SCDragNode.h"
#include "SCNavigationController.h"
#include "SCText.h"
#include "SCTextBox.h"
#include "TableParser.h"
#include "TextParser.h"

using namespace core2d;

namespace {

class TextMarkupWidgets : public vqtest::WindowFixture {
protected:
    // CMapMgr is started and one frame passes before the game scene is read. The chat test later
    // pushes its window through that scene's navigation controller.
    void SetUp() override
    {
        WindowFixture::SetUp();
        ASSERT_TRUE(CMapMgr::getSingleton()->init());
        frames(1);
        scene = CMapMgr::getSingleton()->getGameScene();
        ASSERT_NE(scene, nullptr);
    }
    void TearDown() override
    {
        TextParser::purgeSingleton();
        ChatProcessor::purgeSingleton();
        ChatDataCache::purgeSingleton();
        CMapMgr::purgeSingleton();
        TableParser::purgeSingleton();
        WindowFixture::TearDown();
    }

    VIZeridu::SCBaseScene* scene = nullptr;
};

TEST_F(TextMarkupWidgets, UnderscoresStartLines)
{
    const ccColor4B white = ccc4(255, 255, 255, 255);
    VIZeridu::SCTextBox* parsed = VIZeridu::SCTextBox::boxWithWidthHeightFont(200, 100, "MarkerFelt-Wide", 13);
    VIZeridu::SCTextBox* byHand = VIZeridu::SCTextBox::boxWithWidthHeightFont(200, 100, "MarkerFelt-Wide", 13);
    ASSERT_TRUE(parsed && byHand);
    TextParser::getSingleton()->addContent(parsed, "a_b");
    VIZeridu::SCText* control = byHand->getTextControl();
    // In the hand-built box, a line break starts each underscore-separated part, the first one
    // included.
    control->addNormalText("\n", white);
    control->addNormalText("a", white);
    control->addNormalText("\n", white);
    control->addNormalText("b", white);
    VIZeridu::SCText* result = parsed->getTextControl();
    EXPECT_EQ(result->getRuns()->count(), control->getRuns()->count());
    EXPECT_EQ(result->getCursor().y, control->getCursor().y);
    EXPECT_EQ(result->getCursor().x, control->getCursor().x);
    // A cursor below 0 shows that the text moved down by lines.
    EXPECT_LT(result->getCursor().y, 0);
}

TEST_F(TextMarkupWidgets, PlayerNameTapsReachTheOpenChatWindow)
{
    stringObj payload;
    // The struct is zeroed first, so every byte after "Bob" in `szText` is 0.
    std::memset(&payload, 0, sizeof payload);
    payload.nKind = -99;
    std::strcpy(payload.szText, "Bob");
    VIZeridu::SCButton* button = VIZeridu::SCButton::button(0);
    ASSERT_NE(button, nullptr);
    button->retain();  // lives across frames
    button->setScriptContent(&payload, sizeof payload);

    // No chat window: nothing to hand it to.
    EXPECT_FALSE(ChatProcessor::getSingleton()->isChating());
    // With no chat window, the click has nowhere to go, and nothing more is checked.
    TextParser::getSingleton()->onScriptButtonClicked(button);

    // The layout is written before the controller is made, so its window is built from it.
    bundle.write("common/ui/9000/9000.ui", vqfixture::chatWindowLayout());
    ChatController* chat = ChatController::newChatController();
    ASSERT_NE(chat, nullptr);
    scene->getNavigationController()->addWindowController(chat);
    // One frame lets the pushed controller open, and only then does `isChating` report true.
    frames(1);
    ASSERT_TRUE(ChatProcessor::getSingleton()->isChating());

    // Content a script replaced with other bytes is not read as a payload.
    const char shortBytes[10] = "Eve";
    // Ten bytes do not match the size of a payload, so the tap leaves the name empty.
    button->setScriptContent(shortBytes, sizeof shortBytes);
    TextParser::getSingleton()->onScriptButtonClicked(button);
    EXPECT_STREQ(chat->getTappedName().szText, "");

    // With the full payload back on the button, the name and kind reach the chat window unchanged.
    button->setScriptContent(&payload, sizeof payload);
    TextParser::getSingleton()->onScriptButtonClicked(button);
    EXPECT_STREQ(chat->getTappedName().szText, "Bob");
    EXPECT_EQ(chat->getTappedName().nKind, -99);
    button->release();
}

TEST_F(TextMarkupWidgets, RowLinksPlaceTheirTitleButton)
{
    writeImage("img/img8031.png", 12, 12, vqtest::kGreen);
    const CCPoint u = gUIScale();
    VIZeridu::SCDragNode* row = VIZeridu::SCDragNode::node();
    TextParser::getSingleton()->ParserForNode(row, "#(5,0)", 12);
    ASSERT_EQ(row->getChildrenCount(), 1u);
    CCNode* button = row->getChildByTag(0);
    ASSERT_NE(button, nullptr);
    // Positions are in design units multiplied by the UI scale. At a scale of 2, x must be at
    // least 200.
    EXPECT_GE(button->getPosition().x, 100 * u.x);
    EXPECT_GT(button->getContentSize().width, 0);

    VIZeridu::SCDragNode* empty = VIZeridu::SCDragNode::node();
    // Without a second value, "#(5)" adds no button but still takes 10 scaled units of width.
    TextParser::getSingleton()->ParserForNode(empty, "#(5)", 12);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    EXPECT_EQ(empty->getContentSize().width, 10 * u.x);
}

TEST_F(TextMarkupWidgets, RowsFormAGridOfColumns)
{
    // "x_y_z" makes three rows, tagged 0, 1 and 2.
    ParsedNode* grid = ParsedNode::getParsedNode("x_y_z", 0, 12);
    ASSERT_NE(grid, nullptr);
    // With two columns, rows 0 and 1 share the first line and row 2 starts the second line at row
    // 0's x. The grid height is the two line heights added together.
    grid->setColumns(2);
    CCNode* rows[3];
    for (int i = 0; i < 3; ++i) {
        rows[i] = grid->getChildByTag(i);
        ASSERT_NE(rows[i], nullptr) << i;
    }
    EXPECT_EQ(rows[0]->getPosition().y, rows[1]->getPosition().y);
    EXPECT_GT(rows[1]->getPosition().x, rows[0]->getPosition().x);
    EXPECT_EQ(rows[2]->getPosition().x, rows[0]->getPosition().x);
    EXPECT_LT(rows[2]->getPosition().y, rows[0]->getPosition().y);
    EXPECT_EQ(grid->getContentSize().height, rows[0]->getContentSize().height + rows[2]->getContentSize().height);

    // A script's 0 columns lays out one column instead of dividing by zero.
    grid->setColumns(0);
    // In a single column, row 1 moves below row 0.
    EXPECT_LT(rows[1]->getPosition().y, rows[0]->getPosition().y);
    // Null text gives no node at all.
    EXPECT_EQ(ParsedNode::getParsedNode(nullptr, 0, 12), nullptr);
}

}  // namespace

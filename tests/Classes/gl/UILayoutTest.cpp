// Layout files made into widget trees on a running base scene: the tree linked from parent
// ids, widgets a record cannot make, page scroll boxes placing their pages and hints, the
// places layouts are looked for, damaged files, and node-ID paths through a loaded tree.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../widgets/gl/WidgetFixture.h"
#include "CCArray.h"
#include "GlobalFunction.h"
#include "SCBaseScene.h"
#include "SCInputStream.h"
#include "SCNode.h"
#include "SCPageHint.h"
#include "SCPageScrollBox.h"
#include "UICreater.h"
#include "UIEditorParser.h"
#include "UILayoutWriter.h"

using core2d::CCNode;
using core2d::CCPoint;
using vqfixture::UIRecord;
using vqfixture::uiLayoutBytes;
using VIZeridu::SCBaseScene;
using VIZeridu::SCNode;

namespace {

// Types used here: 4 (drag node) as a container, 8 (label, empty text: no font needed) as a
// leaf, 7 (window) where a widget must fail (no close-button image in the bundle).
UIRecord record(int id, int type, int parentId)
{
    UIRecord r;
    r.id = id;
    r.type = uint8_t(type);
    r.parentId = parentId;
    return r;
}

class LayoutFiles : public vqtest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        base = SCBaseScene::scene();
        ASSERT_NE(base, nullptr);
        director()->replaceScene(base);
        frames(1);
        ASSERT_EQ(SCBaseScene::getRunningScene(), base);
        ui = base->getUINode();
    }
    static SCNode* build(const std::string& bytes, int set = 0)
    {
        VIZeridu::SCInputStream stream(bytes.data(), uint32_t(bytes.size()));
        UICreater creater;
        return creater.createUI(stream, set);
    }
    static SCNode* build(const std::vector<UIRecord>& records) { return build(uiLayoutBytes(records)); }
    static std::vector<int> childTags(CCNode* node)
    {
        std::vector<int> tags;
        core2d::CCArray* children = node ? node->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i)
            tags.push_back(static_cast<CCNode*>(children->objectAtIndex(i))->getTag());
        return tags;
    }
    // A layout whose top widget is a label with the given tag.
    static std::string labelLayout(int tag) { return uiLayoutBytes({record(tag, 8, 0)}); }
    static int tagOf(SCNode* node) { return node ? node->getTag() : -1; }

    SCBaseScene* base = nullptr;
    SCNode* ui = nullptr;
};

TEST_F(LayoutFiles, RecordsBecomeATreeLinkedByParentIds)
{
    EXPECT_EQ(build(uiLayoutBytes({record(1, 4, 0)}, 0)), nullptr);

    UIRecord top = record(1, 4, 0);
    top.anchorX = "0.5", top.anchorY = "0.5", top.x = 10, top.y = 20, top.width = 30, top.height = 40;
    UIRecord stray = record(0, 0, 0);
    stray.recordType = 0;
    SCNode* root = build({record(3, 8, 1), stray, top, record(2, 8, 1), record(4, 8, 3)});
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTag(), 1);
    EXPECT_EQ(root->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(getNodePostion(root).x, 10);
    EXPECT_EQ(getNodePostion(root).y, 20);
    EXPECT_EQ(getNodeContentSize(root).width, 30);
    EXPECT_EQ(childTags(root), (std::vector<int>{3, 2}));
    EXPECT_EQ(childTags(root->getChildByTag(3)), std::vector<int>{4});

    // Two top-level records: the second is the result, the first is attached nowhere.
    SCNode* second = build({record(1, 4, 0), record(2, 4, 0), record(3, 8, 1)});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTag(), 2);
    EXPECT_TRUE(childTags(second).empty());
}

TEST_F(LayoutFiles, ARecordWithoutAWidgetLeavesItsChildrenOnTop)
{
    // The window cannot be made: its children are built as top-level widgets, the last one
    // built returned; a record of an unknown widget type makes nothing either.
    SCNode* last = build({record(1, 7, 0), record(2, 4, 1), record(3, 4, 1), record(4, 8, 2), record(5, 99, 3)});
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getTag(), 3);
    EXPECT_TRUE(childTags(last).empty());
}

TEST_F(LayoutFiles, ALaterRecordTakesASharedId)
{
    // Both drag nodes 5 stay under the top node; the label under id 5 goes to the later one.
    UIRecord first = record(5, 4, 1);
    first.x = 1;
    UIRecord later = record(5, 4, 1);
    later.x = 2;
    SCNode* root = build({record(1, 4, 0), first, later, record(6, 8, 5)});
    ASSERT_NE(root, nullptr);
    core2d::CCArray* children = root->getChildren();
    ASSERT_EQ(childTags(root), (std::vector<int>{5, 5}));
    auto* firstNode = static_cast<SCNode*>(children->objectAtIndex(0));
    auto* laterNode = static_cast<SCNode*>(children->objectAtIndex(1));
    EXPECT_EQ(getNodePostion(firstNode).x, 1);
    EXPECT_TRUE(childTags(firstNode).empty());
    EXPECT_EQ(childTags(laterNode), std::vector<int>{6});
}

TEST_F(LayoutFiles, PageScrollBoxesPlacePagesAndKeepTheirHintBeside)
{
    writeImage("kernal/page-current.png", 4, 4, vqtest::kGreen);
    writeImage("kernal/page-other.png", 4, 4, vqtest::kRed);
    UIRecord box = record(11, 11, 1);
    box.width = 300, box.height = 100, box.pageCount = 3;
    box.pageIds = {7, 9};
    UIRecord page9 = record(9, 4, 11);
    page9.anchorX = page9.anchorY = "0.5";
    page9.x = 55;
    SCNode* root = build({record(1, 4, 0), box, page9, record(7, 4, 11), record(10, 10, 11), record(30, 8, 9)});
    ASSERT_NE(root, nullptr);
    auto* pages = dynamic_cast<VIZeridu::SCPageScrollBox*>(root->getChildByTag(11));
    ASSERT_NE(pages, nullptr);
    const float pageWidth = pages->getPageSize().width;
    ASSERT_GT(pageWidth, 0);
    auto* nine = static_cast<SCNode*>(pages->getChildByTag(9));
    auto* seven = static_cast<SCNode*>(pages->getChildByTag(7));
    ASSERT_NE(nine, nullptr);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(getNodePostion(nine).x, int(pageWidth));
    EXPECT_EQ(getNodePostion(seven).x, 0);
    for (SCNode* page : {nine, seven}) {
        EXPECT_EQ(page->getAnchorPoint().x, 0);
        EXPECT_EQ(page->getAnchorPoint().y, 0);
    }
    auto* hint = dynamic_cast<VIZeridu::SCPageHint*>(root->getChildByTag(10));
    ASSERT_NE(hint, nullptr) << "the hint sits beside the box";
    EXPECT_EQ(hint->getBoundPageScrollBox(), pages);
    EXPECT_EQ(pages->getChildByTag(10), nullptr);

    // Node-ID paths through the loaded tree, also into the box's pages.
    ui->addChild(root);
    SCNode* label = static_cast<SCNode*>(nine->getChildByTag(30));
    ASSERT_NE(label, nullptr);
    UIEditorParser* parser = UIEditorParser::getSingleton();
    EXPECT_EQ(parser->getIDList(label).str(), "1-11-9-30");
    EXPECT_EQ(parser->getNodeByID("1-11-9-30"), label);
    EXPECT_EQ(parser->getNodeByID("1--11-9--30-"), label);
    EXPECT_EQ(parser->getIDList(root).str(), "1");
    EXPECT_EQ(parser->getNodeByID(""), ui);
    for (CCNode* node : {static_cast<CCNode*>(root), static_cast<CCNode*>(pages), static_cast<CCNode*>(hint)})
        EXPECT_EQ(parser->getNodeByID(parser->getIDList(node).getData()), node);
}

TEST_F(LayoutFiles, NumberedLayoutsAreLookedForInTheUIResourcePlaces)
{
    UIEditorParser* parser = UIEditorParser::getSingleton();
    // Each candidate holds a layout of its own tag; removing the winner uncovers the next.
    const struct {
        const char* where;  // "w" writable root, "b" bundle
        std::string name;
        int tag;
    } places[] = {
        {"w", "common/UIResource_HD/ui/3/4.ui", 1}, {"b", "common/UIResource_HD/ui/3/4.ui", 2},
        {"w", "common/ui/3/4.ui", 3},               {"b", "common/ui/3/4.ui", 4},
        {"w", "document/ui/3/4.ui", 5},             {"b", "document/ui/3/4.ui", 6},
    };
    std::vector<std::string> written;
    for (const auto& p : places)
        written.push_back(std::string(p.where) == "w" ? data.write("MyGameRes/" + p.name, labelLayout(p.tag))
                                                      : bundle.write(p.name, labelLayout(p.tag)));
    for (size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(tagOf(parser->getUIWithFile(3, 4)), places[i].tag) << places[i].name;
        std::remove(written[i].c_str());
    }
    EXPECT_EQ(parser->getUIWithFile(3, 4), nullptr);

    bundle.write("common/ui/5/5.ui", labelLayout(55));
    bundle.write("common/ui/5/0.ui", labelLayout(50));
    bundle.write("common/ui/0/0.ui", labelLayout(51));
    bundle.write("common/ui/5/6.ui", "");
    EXPECT_EQ(tagOf(parser->getUIWithFile(5)), 55);
    EXPECT_EQ(parser->getUIWithFile(5, 0), nullptr);
    EXPECT_EQ(parser->getUIWithFile(0), nullptr);
    EXPECT_EQ(parser->getUIWithFile(5, 6), nullptr);  // empty
}

TEST_F(LayoutFiles, NamedLayoutsComeOnlyFromTheWritableDocumentFolder)
{
    UIEditorParser* parser = UIEditorParser::getSingleton();
    data.write("MyGameRes/document/main.ui", labelLayout(8));
    data.write("MyGameRes/document/sub/part.ui", labelLayout(9));
    bundle.write("document/shipped.ui", labelLayout(10));
    data.write("MyGameRes/outside.ui", labelLayout(11));
    EXPECT_EQ(tagOf(parser->getUIWithFile("main.ui")), 8);
    EXPECT_EQ(tagOf(parser->getUIWithFile("sub/part.ui")), 9);
    EXPECT_EQ(tagOf(parser->getUIWithFile("sub/../main.ui")), -1);
    for (const std::string& name : {std::string("shipped.ui"), std::string("../outside.ui"), std::string(".."),
                                    data.file("MyGameRes/document/main.ui"), std::string(""), std::string("nothere.ui")})
        EXPECT_EQ(parser->getUIWithFile(name.c_str()), nullptr) << name;
    EXPECT_EQ(parser->getUIWithFile(static_cast<const char*>(nullptr)), nullptr);
}

TEST_F(LayoutFiles, EveryCutOfAFileReadsWithoutFault)
{
    writeImage("kernal/page-current.png", 4, 4, vqtest::kGreen);
    writeImage("kernal/page-other.png", 4, 4, vqtest::kRed);
    UIRecord box = record(11, 11, 1);
    box.width = 200, box.height = 50, box.pageCount = 2, box.pageIds = {7};
    UIRecord text = record(12, 8, 1);
    text.anchorX = "0.5";
    const std::string whole =
        uiLayoutBytes({record(1, 4, 0), box, record(7, 4, 11), record(10, 10, 11), text, record(13, 4, 1)});
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        SCNode* root = build(whole.substr(0, cut));
        // Whatever was whole is built; what was cut short makes nothing.
        if (root) {
            EXPECT_EQ(root->getTag(), 1) << "cut at " << cut;
        }
    }
    SCNode* root = build(whole);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(childTags(root), (std::vector<int>{11, 12, 13, 10}));  // the hint comes a level later
}

TEST(LayoutPathsWithoutScene, NothingIsFound)
{
    SCNode* node = SCNode::node();
    node->setTag(5);
    EXPECT_EQ(UIEditorParser::getSingleton()->getNodeByID("5"), nullptr);
    EXPECT_EQ(UIEditorParser::getSingleton()->getNodeByID(""), nullptr);
    EXPECT_EQ(UIEditorParser::getSingleton()->getIDList(node).str(), "");
}

}  // namespace

// UI scripts on a layout loaded under the running scene's UI node: both forms, the common
// methods, each control type's setters and getters into the event report, the listener
// running widgets' script content when they are used, and damaged scripts and contents.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SCButton.h"
#include "SCCheckBox.h"
#include "SCDataTransStream.h"
#include "SCEdit.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "SCListBox.h"
#include "SCPageScrollBox.h"
#include "SCRadioGroup.h"
#include "SCTable.h"
#include "SCTableBox.h"
#include "SCTextBox.h"
#include "SCWindow.h"
#include "ScriptDataParser.h"
#include "ScriptEventListener.h"
#include "UIEditorParser.h"
#include "UIScriptContent.h"
#include "UIScriptFixture.h"

using core2d::CCNode;
using core2d::CCPoint;
using core2d::CCSize;
using vqfixture::UIRecord;
using namespace VIZeridu;

namespace {

using Calls = std::vector<std::string>;

// Window 1200 (set 7) holding one widget of each kind the scripts drive.
class UIScripts : public vqtest::UIScriptFixture {
protected:
    void SetUp() override
    {
        UIScriptFixture::SetUp();
        writeImage("kernal/close-selected.png", 8, 8, vqtest::kRed);
        writeImage("btn.png", 24, 12, vqtest::kGreen);
        UIRecord window = record(1200, 7);
        window.width = 200, window.height = 150;
        UIRecord button = record(3, 2, 1200);
        button.x = 10, button.y = 10, button.width = 40, button.height = 20;
        UIRecord label = record(4, 8, 1200);
        label.text = "old", label.fontSize = 8;
        UIRecord edit = record(5, 5, 1200);
        edit.width = 60, edit.height = 12, edit.raiseFlag = 1, edit.raiseOffset = 40;
        UIRecord list = record(6, 9, 1200);
        list.width = 50, list.height = 100;
        UIRecord pages = record(10, 11, 1200);
        pages.width = 100, pages.height = 50, pages.pageCount = 2;
        UIRecord table = record(11, 6, 1200);
        table.width = 100, table.height = 50, table.tableCount = 1, table.rows = 2, table.columns = 2;
        table.columnWidth = 20, table.rowHeight = 10;
        UIRecord text = record(13, 15, 1200);
        text.width = 100, text.height = 40, text.fontSize = 8;
        UIRecord radio = record(16, 13, 1200);
        radio.radioRows = {1}, radio.radioColumns = {3};
        UIRecord check = record(17, 3, 1200);
        SCNode* root = build({window, button, label, edit, list, pages, table, text, radio, check}, 7);
        ASSERT_NE(root, nullptr);
        ui->addChild(root);
        this->window = dynamic_cast<SCWindow*>(root);
        ASSERT_NE(this->window, nullptr);
    }
    template <class T>
    T* at(const char* path)
    {
        auto* node = dynamic_cast<T*>(UIEditorParser::getSingleton()->getNodeByID(path));
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    // Runs a text-form script and returns the report calls it made.
    Calls run(const std::string& script)
    {
        events.calls.clear();
        ScriptDataParser::getSingleton()->parseData(script.c_str());
        return events.calls;
    }
    // Runs the script through the listener, as a click on a widget whose content it is.
    Calls click(SCNode* widget, const std::string& content)
    {
        widget->setScriptContent(content.data(), unsigned(content.size()));
        events.calls.clear();
        ScriptEventListener::getSingleton()->onButtonClicked(widget);
        return events.calls;
    }

    SCWindow* window = nullptr;
};

TEST_F(UIScripts, TheTextFormSetsWidgetsByPath)
{
    run("0,1200-3,2,2,btn.png|0,1200-4,5,0,Hello");
    SCButton* button = at<SCButton>("1200-3");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize().width, 24);  // the background image's size
    EXPECT_STREQ(at<SCLabel>("1200-4")->getText(), "Hello");

    // No method and no argument: window method 0 with an empty argument.
    run("x,1200,0");
    EXPECT_EQ(window->getContentSize().width, 0);
    EXPECT_EQ(window->getContentSize().height, 0);

    // Runs of separators count as one; type and method keep their low 8 bits.
    run("||0,,1200-4,,5,,0,,A||");
    EXPECT_STREQ(at<SCLabel>("1200-4")->getText(), "A");
    run("0,1200-4,261,256,B");
    EXPECT_STREQ(at<SCLabel>("1200-4")->getText(), "B");
}

TEST_F(UIScripts, CommonMethodsWorkOnEveryControlType)
{
    // Design units at UI scale 2; numbers wrap to 32 bits.
    run("0,1200-3,2,100,10-20");
    EXPECT_EQ(at<SCButton>("1200-3")->getPosition().x, 20);
    EXPECT_EQ(at<SCButton>("1200-3")->getPosition().y, 40);
    run("0,1200-3,99,100,4294967306-99999999999999999999999");
    EXPECT_EQ(at<SCButton>("1200-3")->getPosition().x, 20);

    EXPECT_EQ(run("0,1200,0,104,#abc#-$12$-#-$x-##"), (Calls{"string:abc", "int:12", "string:"}));
    EXPECT_TRUE(run("0,1200,0,104,abc").empty());
    EXPECT_EQ(run("0,1200,3,107,5-7"), Calls{"request:5,7"});

    // Page boxes (type 10) take no setters, but common methods.
    SCPageScrollBox* pages = at<SCPageScrollBox>("1200-10");
    run("0,1200-10,10,0,5-5");
    EXPECT_EQ(pages->getContentSize().width, 200);
    run("0,1200-10,10,102,0");
    EXPECT_FALSE(pages->isVisible());
    run("0,1200-10,10,102,1");
    EXPECT_TRUE(pages->isVisible());

    // Method 101 stores the argument's bytes, without terminator; empty keeps the content.
    run("0,1200-4,5,101,abc");
    void* data = nullptr;
    unsigned size = 0;
    at<SCLabel>("1200-4")->getScriptContent(&data, size);
    ASSERT_EQ(size, 3u);
    EXPECT_EQ(std::memcmp(data, "abc", 3), 0);
    run("0,1200-4,5,101");
    at<SCLabel>("1200-4")->getScriptContent(&data, size);
    EXPECT_EQ(size, 3u);

    // Open a layout on the UI node, close it by tag, remove a node.
    UIRecord other = record(900, 8);
    writeLayout(3, 4, {other});
    run("0,1200,0,105,3-4");
    ASSERT_NE(ui->getChildByTag(900), nullptr);
    run("0,1200,0,106,900");
    EXPECT_EQ(ui->getChildByTag(900), nullptr);
    run("0,1200-4,5,103");
    EXPECT_EQ(window->getChildByTag(4), nullptr);
}

TEST_F(UIScripts, GettersFillTheReport)
{
    run("0,1200-4,5,0,text|0,1200-5,3,0,typed|0,1200-17,17,1,1|0,1200-16,16,1,2");
    EXPECT_EQ(run("0,1200-4,5,50|0,1200-5,3,50|0,1200-17,17,50|0,1200-16,16,50|0,1200-10,10,50|0,1200-11,11,50"),
              (Calls{"string:text", "string:typed", "int:1", "int:2", "int:0", "int:1"}));
    // Type 17 answers only 50; a list without selection adds nothing to its 51.
    EXPECT_TRUE(run("0,1200-17,17,51|0,1200-6,6,51").empty());
    EXPECT_EQ(run("0,1200-6,6,50"), Calls{"int:0"});
    // Getter numbers on setter-only types, unknown types and methods, missing paths, and a
    // type naming a widget of another kind: nothing.
    EXPECT_TRUE(run("0,1200-4,2,50|0,1200-4,9,0,x|0,1200-4,5,99|0,1200-4,5,200|0,9999,5,0,x|0,1200-3,5,0,x").empty());
    EXPECT_STREQ(at<SCLabel>("1200-4")->getText(), "text");
}

TEST_F(UIScripts, ImageSettersTakeAbsolutePathsUnderTheirShippedNames)
{
    // "x.png" given whole ships as "x.pn", as a name relative to the resources does.
    writeImage("red.png", 6, 4, vqtest::kRed);
    SCImage* image = SCImage::imageWithFile("btn.png");
    ASSERT_NE(image, nullptr);
    image->setTag(20);
    window->addChild(image);
    // Button arguments are cut at '-', which the test folders' names hold: a link without.
    const std::filesystem::path link =
        std::filesystem::temp_directory_path() / ("vqshipped" + std::to_string(::getpid()));
    std::filesystem::create_directory_symlink(bundle.path() + "/common", link);
    const std::string red = (link / "red.png").string();
    run("0,1200-3,2,2," + red + "|0,1200-20,4,0," + red);
    std::filesystem::remove(link);
    EXPECT_EQ(at<SCButton>("1200-3")->getContentSize().width, 6);
    EXPECT_EQ(image->getContentSize().width, 6);
    EXPECT_EQ(image->getContentSize().height, 4);
}

TEST_F(UIScripts, SettersOfEachControlType)
{
    run("0,1200,0,3,Title|0,1200,0,4,16711680");
    EXPECT_EQ(window->getBackgroundColor().r, 255);
    EXPECT_EQ(window->getBackgroundColor().g, 0);
    run("0,1200-3,2,7,0");
    EXPECT_FALSE(at<SCButton>("1200-3")->isTouchEnabled());
    run("0,1200-5,3,1,hint|0,1200-5,3,0,abc");
    EXPECT_STREQ(at<SCEdit>("1200-5")->getContentText(), "abc");
    run("0,1200-13,13,0,one|0,1200-13,13,1,two");
    EXPECT_STREQ(at<SCTextBox>("1200-13")->getText(), "onetwo");
    run("0,1200-16,16,0,1-mid");
    EXPECT_EQ(at<SCRadioGroup>("1200-16")->getDescirbe(1).str(), "mid");
    run("0,1200-17,17,0,tick|0,1200-17,17,1,1");
    EXPECT_EQ(at<SCCheckBox>("1200-17")->getDescribe().str(), "tick");
    EXPECT_TRUE(at<SCCheckBox>("1200-17")->isSelect());

    // Lists: set content loads the item (method 0, 1 at an index), 4 by set-layout, 5 a text
    // node, 2 removes by index, 3 all.
    SCListBox* list = at<SCListBox>("1200-6");
    writeLayout(7, 30, {record(1, 4)});
    writeLayout(7, 31, {record(1, 8)});
    run("0,1200-6,6,0");
    EXPECT_EQ(list->itemCount(), 0u);  // no set content yet
    setSetContent(list, 7, 30);
    run("0,1200-6,6,0|0,1200-6,6,4,7-31|0,1200-6,6,1,1|0,1200-6,6,5,words");
    ASSERT_EQ(list->itemCount(), 4u);
    EXPECT_NE(dynamic_cast<SCLabel*>(static_cast<SCNode*>(list->getItems()->objectAtIndex(2))), nullptr);
    run("0,1200-6,6,2,0");
    EXPECT_EQ(list->itemCount(), 3u);
    run("0,1200-6,6,3");
    EXPECT_EQ(list->itemCount(), 0u);

    // Table boxes: a table from the set content, then a framed button in every cell.
    writeImage("img/item_frame.png", 8, 8, vqtest::kBlue);
    writeImage("img/item_frame_select.png", 8, 8, vqtest::kRed);
    SCTableBox* box = at<SCTableBox>("1200-11");
    UIRecord table = record(1, 4);  // not a table: refused
    writeLayout(7, 40, {table});
    setSetContent(box, 7, 40);
    run("0,1200-11,11,0");
    EXPECT_EQ(box->getPageCount(), 1u);
    run("0,1200-11,11,1");
    SCTable* first = box->getTableByIndex(0);
    ASSERT_NE(first, nullptr);
    for (int cell = 0; cell < 4; ++cell) {
        auto* c = static_cast<SCNode*>(first->getChildByTag(cell));
        ASSERT_NE(c, nullptr);
        auto* frame = dynamic_cast<SCButton*>(c->getChildByTag(cell));
        ASSERT_NE(frame, nullptr) << cell;
        EXPECT_EQ(frame->getAnchorPoint().x, 0.5f);
    }
}

TEST_F(UIScripts, TheStreamFormRunsItsRecords)
{
    SCDataTransStream stream(1608);
    stream.writeByte(3);
    for (const auto& r : {std::make_pair("1200-4", "streamed"), std::make_pair("9999", "x")}) {
        stream.writeString(r.first);
        stream.writeByte(5);
        stream.writeByte(0);
        stream.writeString(r.second);
    }
    stream.writeString("1200-4");  // the third record is cut short
    stream.readCommand();
    ScriptDataParser::getSingleton()->parseData(&stream);
    EXPECT_STREQ(at<SCLabel>("1200-4")->getText(), "streamed");
    ScriptDataParser::getSingleton()->parseData(static_cast<SCDataTransStream*>(nullptr));
    ScriptDataParser::getSingleton()->parseData(static_cast<const char*>(nullptr));
}

TEST_F(UIScripts, UsedWidgetsRunTheirContentInsideAReport)
{
    SCButton* button = at<SCButton>("1200-3");
    ASSERT_NE(button, nullptr);
    // No content: no report.
    events.calls.clear();
    ScriptEventListener::getSingleton()->onButtonClicked(button);
    EXPECT_TRUE(events.calls.empty());

    // Content stored by method 101 has no terminator: exactly its bytes run.
    const std::string script = "0,1200-4,5,0,Hi|0,1200-4,5,50|0,1200,0,104,$7$";
    EXPECT_EQ(click(button, script), (Calls{"begin", "path:1200-3", "string:Hi", "int:7", "commit"}));

    // A real tap goes through the button's click target.
    events.calls.clear();
    frames(2);
    const CCPoint centre = button->convertToWorldSpace(CCPoint(button->getContentSize().width / 2,
                                                                button->getContentSize().height / 2));
    tap(centre.x, centre.y);
    frames(1);
    ASSERT_FALSE(events.calls.empty());
    EXPECT_EQ(events.calls.front(), "begin");

    // Radio groups run their own content, list items theirs with the list's path.
    SCRadioGroup* radio = at<SCRadioGroup>("1200-16");
    const std::string radioScript = "0,1200-16,16,50";
    radio->setScriptContent(radioScript.data(), unsigned(radioScript.size()));
    events.calls.clear();
    radio->setSelectIndex(1);
    EXPECT_EQ(events.calls, (Calls{"begin", "path:1200-16", "int:1", "commit"}));

    SCListBox* list = at<SCListBox>("1200-6");
    SCNode* item = SCNode::node();
    const std::string itemScript = "0,1200,0,104,#item#";
    item->setScriptContent(itemScript.data(), unsigned(itemScript.size()));
    list->addItem(item, 0);
    events.calls.clear();
    list->setSelectItem(0);
    EXPECT_EQ(events.calls, (Calls{"begin", "path:1200-6", "string:item", "commit"}));
    EXPECT_EQ(run("0,1200-6,6,51"), Calls{"int:0"});

    // A tapped button whose script removes it runs the script to its end.
    const std::string removal = "0,1200-3,2,103|0,1200,0,104,$1$";
    button->setScriptContent(removal.data(), unsigned(removal.size()));
    events.calls.clear();
    tap(centre.x, centre.y);
    frames(2);
    // The list below, at the window's origin too, may take the tap as well: look at the end.
    ASSERT_GE(events.calls.size(), 4u);
    EXPECT_EQ(Calls(events.calls.end() - 4, events.calls.end()), (Calls{"begin", "path:1200-3", "int:1", "commit"}));
    EXPECT_EQ(window->getChildByTag(3), nullptr);
}

TEST_F(UIScripts, EditsWithARaiseFlagLiftTheSceneWhileTyping)
{
    SCEdit* edit = at<SCEdit>("1200-5");
    ASSERT_NE(edit, nullptr);
    ScriptEventListener* listener = ScriptEventListener::getSingleton();
    listener->onEditBeginInput(edit);
    frames(30);
    EXPECT_FLOAT_EQ(base->getPosition().y, 80);  // 40 design units at UI scale 2
    listener->onEditEndInput(edit);
    frames(30);
    EXPECT_FLOAT_EQ(base->getPosition().y, 0);

    // Content shorter than the 8-byte record counts as none: no move, no load.
    edit->setScriptContent("abc", 3);
    listener->onEditBeginInput(edit);
    frames(30);
    EXPECT_FLOAT_EQ(base->getPosition().y, 0);
    SCListBox* list = at<SCListBox>("1200-6");
    SCTableBox* box = at<SCTableBox>("1200-11");
    list->setScriptContent("abc", 3);
    box->setScriptContent("abc", 3);
    run("0,1200-6,6,0|0,1200-11,11,0");
    EXPECT_EQ(list->itemCount(), 0u);
    EXPECT_EQ(box->getPageCount(), 1u);
}

TEST(UIScriptColours, DecimalTextsBecomeColours)
{
    const struct {
        const char* text;
        uint8_t r, g, b;
    } cases[] = {
        {"16711680", 255, 0, 0}, {"65280", 0, 255, 0}, {"255", 0, 0, 255}, {"16777215", 255, 255, 255},
        {"-1", 255, 255, 255}, {"x", 0, 0, 0},       {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const core2d::ccColor4B colour = strToColor(c.text);
        EXPECT_EQ(colour.r, c.r) << c.text;
        EXPECT_EQ(colour.g, c.g) << c.text;
        EXPECT_EQ(colour.b, c.b) << c.text;
        EXPECT_EQ(colour.a, 255) << c.text;
    }
    EXPECT_EQ(strToColor(nullptr).a, 255);
}

}  // namespace

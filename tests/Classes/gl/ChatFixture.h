// What the chat tests share: the map manager's game scene on a 480 x 320 window (UI scale 1),
// the real Lua engine with the game module, a language file whose texts are markers ("{key}",
// and ": " for the colon), the chat window's layouts and images, the main screen's two chat
// boxes, a hero and bag items on demand, and a fresh line store and processor per test.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../widgets/gl/WindowFixture.h"
#include "CMapMgr.h"
#include "ChatController.h"
#include "ChatDataCache.h"
#include "ChatLayoutWriter.h"
#include "ChatProcessor.h"
#include "GameScene.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "LanguageTextParser.h"
#include "LuaReCall.h"
#include "SCBaseScene.h"
#include "SCDevice.h"
#include "SCDragNode.h"
#include "SCNavigationController.h"
#include "SCTextBox.h"
#include "TableParser.h"
#include "TextParser.h"
#include "TipWindow.h"
#include "SCLabel.h"
#include "UIEditorParser.h"
#include "lua_scriptexport.h"
#include "tolua_entry.h"

namespace vqtest {

// Every language key the chat reads.
inline const std::vector<std::string>& chatKeys()
{
    // Built once, on the first call; SetUp writes each key into the language file as "{key}".
    static const std::vector<std::string> keys = {
        "str0003", "str0039", "str0053", "str0057", "str0062", "str0066", "str0076", "str0080", "str0083",
        "str0087", "str0105", "str0250", "str0251", "str0284", "str0285", "str2054", "str2055", "str2056",
        "str2057", "str2058", "str2059", "str2060", "str2061", "str2062", "str2063", "str2064", "str2065",
        "str5110", "str6033", "str6034", "str6035", "str6038", "str6039", "str6046", "str6047", "str6071",
        "str6086", "str6097", "str9000", "str9001", "str9002", "str9003", "str9004", "str9005", "str9019",
        "str9021", "all us",  "System",  "shuo",
    };
    return keys;
}

class ChatFixture : public WindowFixture {
protected:
    void SetUp() override
    {
        // Reset first, so the screen class is worked out again from the 480 x 320, scale 1 source
        // set next.
        VIZeridu::SCDevice::resetScreenClassForTesting();
        VIZeridu::SCDevice::setScreenSource([] { return core2d::CCSize(480, 320); }, [] { return 1.0f; });
        // The base fixture is set up only after the screen source is in place.
        WindowFixture::SetUp();
        // Lines look like "str0003"="{str0003}", so each text names its own key, and the colon
        // reads ": ".
        std::string ini = "\"colon\"=\": \"\n";
        for (const std::string& key : chatKeys())
            ini += "\"" + key + "\"=\"{" + key + "}\"\n";
        bundle.write("common/zh-cn.ini", ini);
        // Purged so the parser loads the file just written instead of texts kept from before.
        LanguageTextParser::purgeSingleton();
        // Registers the script exports in the fixture's Lua state L.
        tolua_scriptexport_open(L);
        bundle.write("common/ui/9000/9000.ui", vqfixture::chatWindowLayout());
        bundle.write("common/ui/9000/9001.ui", vqfixture::emoticonPickerLayout());
        writeChatImages();
        ASSERT_TRUE(CMapMgr::getSingleton()->init());
        // One frame runs before the game scene is fetched.
        frames(1);
        game = CMapMgr::getSingleton()->getGameScene();
        ASSERT_NE(game, nullptr);
        ui = game->getUINode();
    }
    void TearDown() override
    {
        // Purges every singleton a test may have filled, so the next test starts empty; the
        // language parser goes after the base teardown, and the screen source is cleared last, in
        // the reverse order of SetUp.
        ChatProcessor::purgeSingleton();
        ChatDataCache::purgeSingleton();
        CMapMgr::purgeSingleton();
        Hero::purgeSingleton();
        ItemProcessor::purgeSingleton();
        LuaReCall::purgeSingleton();
        UIEditorParser::purgeSingleton();
        TableParser::purgeSingleton();
        TextParser::purgeSingleton();
        WindowFixture::TearDown();
        LanguageTextParser::purgeSingleton();
        VIZeridu::SCDevice::setScreenSource(nullptr, nullptr);
        VIZeridu::SCDevice::resetScreenClassForTesting();
    }

    // With the marker texts, T("str0003") is "{str0003}".
    static std::string T(const char* key) { return LTParser(key); }
    // Counts 60 frames a second, rounded: 1 s is 60 frames, 0.5 s is 30, and 0.01 s is 1 (0.6 +
    // 0.5 truncated).
    void seconds(float t) { frames(static_cast<int>(t * 60 + 0.5f)); }

    void writeChatImages()
    {
        for (const char* name : {"img/2555.png", "img/2581.png", "img/2506.png", "img/2505.png", "img/2571.png",
                                 "img/2572.png", "img/2509.png", "img/2579.png", "img/img8012.png", "img/img8013.png",
                                 "img/4804.jpg", "img/4805.jpg", "img/0.jpg", "img/2587.pn", "img/2588.pn"})
            writeImage(name, 8, 8, kGreen);
        writeImage("img/2519.pn", 40, 20, kBlue);
        // Eight red 30 x 16 images, 2561 to 2568.
        for (int i = 2561; i <= 2568; ++i)
            writeImage("img/" + std::to_string(i) + ".pn", 30, 16, kRed);
        writeImage("img/2518.pn", 40, 4, kRed);
        writeImage("img/5861616.png", 192, 16, kGreen);
        writeImage("img/5871616.png", 192, 16, kBlue);
        // Each framed image gets both its picture and a common/....txt holding nineRects().
        for (const char* frame : {"kernal/2203", "kernal/2589", "kernal/Inputbox"}) {
            writeImage(std::string(frame) + ".png", 6, 6, kBlue);
            bundle.write(std::string("common/") + frame + ".txt", nineRects());
        }
    }

    // A hero record of that name (and money), owned by the player model.
    static void withHero(const char* name, uint32_t money = 0, uint32_t diamonds = 0)
    {
        // Made on the heap and handed to setHeroInfo, which the comment above says owns it; it is
        // not deleted here.
        auto* record = new SRV_USER_INFO();
        record->strName = name;
        record->dwMoney = money;
        record->dwEMoney = diamonds;
        Hero::getSingleton()->setHeroInfo(record);
    }
    // A bag item at a slot.
    static void withItem(int slot, int id, int type, const char* name)
    {
        ItemInfo info;
        info.realid = id;
        info.id = id;
        info.usPlace = static_cast<uint16_t>(slot);
        info.idType = type;
        info.strName = name;
        ItemProcessor::getSingleton()->addItem(info);
    }

    // The chat window, shown on the game scene's window stack.
    ChatController* openChat()
    {
        // On failure it returns null after the failed expectation, so callers must check the
        // result.
        ChatController* chat = ChatController::newChatController();
        EXPECT_NE(chat, nullptr);
        if (!chat)
            return nullptr;
        game->getNavigationController()->addWindowController(chat);
        // Two frames run before the chat must report itself as open.
        frames(2);
        EXPECT_TRUE(ChatProcessor::getSingleton()->isChating());
        return chat;
    }
    void closeChat(ChatController* chat)
    {
        game->getNavigationController()->removeWindowController(chat);
        // A second of frames passes after removal.
        seconds(1);
    }

    // The main screen's two chat boxes: "7005-7" (channel 2) and "100001-789-1".
    void addMainScreenBoxes()
    {
        // Tag paths: group 7005 holds groupBox as tag 7, and bar 100001 holds button 789, which
        // holds mainBox as tag 1.
        VIZeridu::SCDragNode* group = VIZeridu::SCDragNode::node();
        groupBox = VIZeridu::SCTextBox::boxWithWidthHeight(200, 100);
        group->addChild(groupBox, 0, 7);
        ui->addChild(group, 0, 7005);
        VIZeridu::SCDragNode* bar = VIZeridu::SCDragNode::node();
        VIZeridu::SCDragNode* button = VIZeridu::SCDragNode::node();
        mainBox = VIZeridu::SCTextBox::boxWithWidthHeight(200, 60);
        button->addChild(mainBox, 0, 1);
        bar->addChild(button, 0, 789);
        ui->addChild(bar, 0, 100001);
    }

    // The text of the line tip on the game scene, "" without one.
    std::string tipText()
    {
        // Returns "" when there is no tip, or no label under kTextTag.
        core2d::CCNode* tip = ui->getChildByTag(TipWindow::TIP_WINDOW_TAG);
        auto* text = tip ? dynamic_cast<VIZeridu::SCLabel*>(tip->getChildByTag(TipWindow::kTextTag)) : nullptr;
        return text ? text->getText() : "";
    }
    void dropTip() { ui->removeChildByTag(TipWindow::TIP_WINDOW_TAG, true); }

    static std::vector<std::string> linesOf(int channel)
    {
        const auto& lines = ChatDataCache::getSingleton()->lines(channel);
        // Copied into a vector so the result can be compared directly and does not change with the
        // cache.
        return std::vector<std::string>(lines.begin(), lines.end());
    }
    // A box's plain copy, line by line (the copy starts each added line with a break).
    static std::vector<std::string> boxLines(VIZeridu::SCTextBox* box)
    {
        std::vector<std::string> lines;
        std::string text = box ? box->getText() : "";
        size_t start = 0;
        // Empty pieces are skipped, so each line's leading break adds no entry: "\nA\nB" gives
        // {"A", "B"}. Text after the last break is kept, and a null box gives an empty list.
        for (size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1)
            if (at > start)
                lines.push_back(text.substr(start, at - start));
        if (start < text.size())
            lines.push_back(text.substr(start));
        return lines;
    }

    // Set in SetUp; groupBox and mainBox stay null until addMainScreenBoxes runs.
    GameScene* game = nullptr;
    VIZeridu::SCNode* ui = nullptr;
    VIZeridu::SCTextBox* groupBox = nullptr;
    VIZeridu::SCTextBox* mainBox = nullptr;
};

}  // namespace vqtest

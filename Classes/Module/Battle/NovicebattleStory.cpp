// The opening story: seven texts typed onto a black panel to a typing sound and the opening
// music, an armature between the second and the third text, then the opening video and, 10 s
// later, the login window.
#include <string>

#include "CCActionInstant.h"
#include "GameScene.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSound.h"
#include "CMapMgr.h"
#include "LanguageTextParser.h"
#include "Novicebattle.h"
#include "NovicebattleSupport.h"
#include "PlatformSDK.h"
#include "SCArmatureNode.h"
#include "SCDragNode.h"
#include "SCLabel.h"
#include "ScriptGlobal.h"

using core2d::CCNode;
using core2d::CCPoint;
using novice::winSize;

// Starts null; Opening_plot3_End calls it with 2 only when it is set, and schedules the login
// window 10 s ahead either way.
Novicebattle::VideoPlayer Novicebattle::videoPlayer = nullptr;

namespace {

// Each tick of Opening_plot1_callEnd adds this to storyShown, and storyShown equal to it marks the
// tick just after a count that began at 0.
constexpr int kTypingStep = 3;  // bytes a tick reveals

// One story text; its tag names both the label on the panel and, once the text is complete, the
// stage that Opening_callEnd picks next.
struct StoryText {
    int tag;
    const char* key;
    float y;  // design units above half the window height
};

// Tag 3 has no entry, so storyText gives null for it and textOf gives the empty text.
constexpr StoryText kTexts[] = {{1, "str61000", 100}, {2, "str61001", 0},  {4, "str61002", 150}, {5, "str61003", 70},
                                {6, "str61004", 0},   {7, "str61005", 70}, {8, "str61006", 0}};

const StoryText* storyText(int tag)
{
    for (const StoryText& t : kTexts)
        if (t.tag == tag)
            return &t;
    return nullptr;
}

// The language text of a story label's tag; the empty text for any other tag.
std::string textOf(int tag)
{
    const StoryText* t = storyText(tag);
    return t ? LanguageTextParser::getSingleton()->valueOfKey(t->key) : "";
}

// At most n bytes of text, cut back to the start of a UTF-8 character so that no character is
// shown in part.
std::string firstBytes(const std::string& text, int n)
{
    if (n <= 0)
        return "";
    size_t cut = std::min(text.size(), static_cast<size_t>(n));
    // A cut that lands on a continuation byte (10xxxxxx) steps back to that character's lead byte.
    // For a text that opens with a 3-byte character, n = 1 gives cut 1, then 0, so nothing shows;
    // n = 3 stops on the next lead byte and keeps all 3.
    if (cut < text.size())
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
    return text.substr(0, cut);
}

VIZeridu::SCNode* ui()
{
    GameScene* scene = CMapMgr::getSingleton()->getGameScene();
    return scene ? scene->getUINode() : nullptr;
}

// The black story panel under the UI node, found by its tag; null without a game scene or once
// Opening_plot3_End has removed it.
VIZeridu::SCNode* panel()
{
    VIZeridu::SCNode* node = ui();
    return node ? dynamic_cast<VIZeridu::SCNode*>(node->getChildByTag(Novicebattle::kTagStoryPanel)) : nullptr;
}

// A label of the story's font centred horizontally at height y, made with its whole text (so
// that it stays where it will end), then showing `shown`.
VIZeridu::SCLabel* storyLabel(int tag, const std::string& shown)
{
    const StoryText* t = storyText(tag);
    VIZeridu::SCLabel* label = VIZeridu::SCLabel::labelWithStringFont(textOf(tag).c_str(), novice::kFont, getFontSize(15));
    if (!label || !t)
        return nullptr;
    const core2d::CCSize win = winSize();
    // The width is measured on the whole text, so the label does not drift while it types: a
    // 960-wide window and a 400-wide text give x = 280.
    label->setPosition(CCPoint((win.width - label->getContentSize().width) / 2, win.height / 2 + AutoPos_Y(t->y)));
    label->setText(shown.c_str());
    label->setTag(tag);
    return label;
}

}  // namespace

// Builds the black panel and the hidden armature, starts label 1 one byte in with its first tick
// 0.1 s later, and prepares label 2 hidden.
void Novicebattle::Opening_plot1()
{
    VIZeridu::SCNode* node = ui();
    if (!node)
        return;
    const core2d::CCSize win = winSize();
    storyPanel = 0;
    VIZeridu::SCDragNode* black = VIZeridu::SCDragNode::node();
    black->setContentSize(win);
    black->setBackgroundColor(core2d::ccc4(0, 0, 0, 255));
    black->setTag(kTagStoryPanel);
    node->addChild(black);

    if (VIZeridu::SCArmatureNode* armature = VIZeridu::SCArmatureNode::createWithJsonFile("object_0047")) {
        armature->setAnchorPoint(CCPoint(0.5f, 0.5f));
        armature->setTag(kTagStoryArmature);
        armature->playWithName("object_0047_01");
        armature->setIsVisible(false);
        armature->setPosition(CCPoint(win.width / 2 + AutoPos_X(30), win.height / 2));
        black->addChild(armature);
    }

    storyLength = static_cast<int>(textOf(1).size());
    storyShown = 1;
    if (VIZeridu::SCLabel* first = storyLabel(1, firstBytes(textOf(1), storyShown))) {
        black->addChild(first);
        first->runAction(novice::delayThen(0.1f, this, callfuncN_selector(Novicebattle::Opening_plot1_callEnd)));
    }
    typingSoundId = playEffectMusic("typing.mp3", false);
    // Made with the first byte of its text, since storyShown is still 1; Opening_plot2 restarts
    // its count at 0 before it types.
    if (VIZeridu::SCLabel* second = storyLabel(2, firstBytes(textOf(2), storyShown))) {
        second->setIsVisible(false);
        black->addChild(second);
    }
    playBackgroundMusic("openmusic.mp3", true);
}

// One typing tick for whichever label runs it; storyShown and storyLength are shared members, so
// only one label may type at a time.
void Novicebattle::Opening_plot1_callEnd(CCNode* node)
{
    auto* label = dynamic_cast<VIZeridu::SCLabel*>(node);
    if (!ui() || !label)
        return;
    const int tag = label->getTag();
    const std::string text = textOf(tag);
    VIZeridu::SCNode* black = panel();
    // storyShown is still 3 here only on label 2's second tick after Opening_plot2 reset it to 0,
    // so the armature starts once three bytes show; its completion event, not Opening_callEnd,
    // ends this stage.
    if (tag == 2 && black && storyShown == kTypingStep)
        if (auto* armature = dynamic_cast<VIZeridu::SCArmatureNode*>(black->getChildByTag(kTagStoryArmature))) {
            armature->setIsVisible(true);
            armature->playWithName("object_0047_01");
            armature->setSelectorOnAnimationEvent(this, movementEvent_selector(Novicebattle::Opening_plot2_armEnd));
        }
    storyLength = static_cast<int>(text.size());
    storyShown += kTypingStep;
    // A 9-byte text counted from 0 shows 3, 6 and 9 bytes, and the fourth tick reaches 12 > 9 and
    // sets the whole text; counted from 1 it shows 4 and 7, then ends at 10.
    if (storyLength < storyShown) {
        storyPanel = tag;
        if (black)
            black->runAction(novice::delayThen(tag == 4 || tag == 5 ? 0.01f : 1.0f, this,
                                               callfuncN_selector(Novicebattle::Opening_callEnd)));
        label->setText(text.c_str());
        stopEffect(typingSoundId);
        typingSoundId = 0;
        return;
    }
    label->setText(firstBytes(text, storyShown).c_str());
    // Each later label restarts the typing sound on its first tick; Opening_plot1 started label
    // 1's.
    if (storyShown == kTypingStep && tag != 1)
        typingSoundId = playEffectMusic("typing.mp3", false);
    label->runAction(novice::delayThen(0.01f, this, callfuncN_selector(Novicebattle::Opening_plot1_callEnd)));
}

// storyPanel holds the tag of the last completed text; tag 2 has no case because label 2 moves on
// through Opening_plot2_armEnd.
void Novicebattle::Opening_callEnd(CCNode*)
{
    switch (storyPanel) {
    case 1: Opening_plot2(); break;
    case 4: Opening_plot3_1(); break;
    case 5: Opening_plot3_2(); break;
    case 6: Opening_plot4(); break;
    case 7: Opening_plot4_1(); break;
    case 8: Opening_plot3_End(); break;
    default: break;
    }
}

// The new label shows a blank until its first tick, firstTick seconds later; every caller here
// passes false, so the count starts at 0.
void Novicebattle::addStoryLabel(int tag, float firstTick, bool fromOne)
{
    VIZeridu::SCNode* black = panel();
    if (!ui() || !black)
        return;
    storyLength = static_cast<int>(textOf(tag).size());
    storyShown = fromOne ? 1 : 0;
    if (VIZeridu::SCLabel* label = storyLabel(tag, " ")) {
        black->addChild(label);
        label->runAction(novice::delayThen(firstTick, this, callfuncN_selector(Novicebattle::Opening_plot1_callEnd)));
    }
}

void Novicebattle::Opening_plot2()
{
    VIZeridu::SCNode* black = panel();
    if (!ui() || !black)
        return;
    black->removeChildByTag(1, true);
    CCNode* second = black->getChildByTag(2);
    if (!second)
        return;
    second->setIsVisible(true);
    storyLength = static_cast<int>(textOf(2).size());
    storyShown = 0;
    second->runAction(novice::delayThen(2.01f, this, callfuncN_selector(Novicebattle::Opening_plot1_callEnd)));
}

void Novicebattle::Opening_plot2_armEnd(core2d::CCArmature*, core2d::MovementEventType type, const char*)
{
    if (type != core2d::COMPLETE && type != core2d::LOOP_COMPLETE)
        return;
    if (CCNode* black = panel())
        black->removeChildByTag(2, true);
    Opening_plot3();
}

void Novicebattle::Opening_plot3()
{
    VIZeridu::SCNode* black = panel();
    if (!ui() || !black)
        return;
    if (auto* armature = dynamic_cast<VIZeridu::SCArmatureNode*>(black->getChildByTag(kTagStoryArmature))) {
        // Clearing the handler stops later completion or loop events from calling
        // Opening_plot2_armEnd, and through it this method, again.
        armature->setSelectorOnAnimationEvent(nullptr, nullptr);
        armature->setIsVisible(false);
    }
    addStoryLabel(4, 1.0f, false);
}

void Novicebattle::Opening_plot3_1()
{
    addStoryLabel(5, 2.1f, false);
}

void Novicebattle::Opening_plot3_2()
{
    addStoryLabel(6, 0.02f, false);
}

void Novicebattle::Opening_plot4()
{
    VIZeridu::SCNode* black = panel();
    if (!ui() || !black)
        return;
    for (int tag : {4, 5, 6})
        black->removeChildByTag(tag, true);
    addStoryLabel(7, 2.02f, false);
}

void Novicebattle::Opening_plot4_1()
{
    addStoryLabel(8, 0.02f, false);
}

void Novicebattle::Opening_plot3_End()
{
    VIZeridu::SCNode* node = ui();
    if (!node)
        return;
    stopBackgroundMusic(false);
    // The login call runs from the UI node, not the panel, because the panel with its labels and
    // armature is removed just below.
    node->runAction(novice::delayThen(10.0f, this, callfuncN_selector(Novicebattle::Opening_loging_End)));
    if (videoPlayer)
        videoPlayer(2);
    node->removeChildByTag(kTagStoryPanel, true);
}

void Novicebattle::Opening_loging_End(CCNode*)
{
    playBackgroundMusic("denglu_01.mp3", true);
    callScriptGlobal("login_setautologing");
    callScriptGlobal("login_openWnd");
    Platform::PlatformSDK::getSingleton()->OnLogin("");
}

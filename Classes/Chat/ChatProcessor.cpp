/*
 * Routes chat lines to the channel store, the open chat window and the main screen's two text
 * boxes, and builds each line's markup header from channel, sender and target. getSingleton makes
 * the one instance, registers it for the talk command and per-frame updates, and gives TextParser
 * its two chat hooks; purgeSingleton undoes the registrations and releases it. The open chat
 * window is looked up afresh each time through the running scene's navigation stack, so every
 * caller copes with it being absent.
 */
#include "ChatProcessor.h"

#include "CCScheduler.h"
#include "ChatController.h"
#include "ChatDataCache.h"
#include "GlobalFunctionScreen.h"
#include "Hero.h"
#include "LanguageTextParser.h"
#include "SCBaseScene.h"
#include "SCMessageCenter.h"
#include "SCNavigationController.h"
#include "SCTextBox.h"
#include "TextParser.h"
#include "UIEditorParser.h"

using VIZeridu::SCString;

// Null until the first getSingleton and again after purgeSingleton.
ChatProcessor* ChatProcessor::singleton = nullptr;

namespace {

// Lines the main screen's boxes keep before a new one: 15 in channel 2's, 2 in the other.
constexpr unsigned kGroupBoxKeeps = 15;
constexpr unsigned kMainBoxKeeps = 2;
constexpr int kGroupChannel = 2;
// The channel whose own lines name their target, or everybody.
constexpr int kTargetedChannel = 5;

// What markup asks of the chat.
int32_t copyMarkOf(const char* line) { return ChatProcessor::getSingleton()->getChatCopyMark(line); }

// A tapped player's name goes to the open chat window's menu.
void nameTapped(const stringObj& payload)
{
    if (ChatController* chat = ChatProcessor::getSingleton()->openChatWindow())
        chat->addChatContentMenu(payload);
}

VIZeridu::SCNavigationController* navigation()
{
    VIZeridu::SCBaseScene* scene = getRunningScene();
    // Null without a running scene, which each caller checks.
    return scene ? scene->getNavigationController() : nullptr;
}

// The main screen's box of a channel: its oldest line goes while it holds more than it keeps,
// then each piece of the text between "_" becomes a white line.
void addToMainScreen(int channel, const char* text)
{
    const bool group = channel == kGroupChannel;
    // A missing node, or one of another kind, casts to null and the line is skipped.
    auto* box = dynamic_cast<VIZeridu::SCTextBox*>(
        UIEditorParser::getSingleton()->getNodeByID(group ? ChatProcessor::kGroupBoxPath : ChatProcessor::kMainBoxPath));
    if (!box)
        return;
    // The box is trimmed once per call, before adding. A main box of 3 lines drops to 2, then the
    // text "a_b" adds two lines, so the box can end above its keep count.
    if (box->getLineCount() > (group ? kGroupBoxKeeps : kMainBoxKeeps))
        box->removeTopLine();
    const core2d::ccColor4B white = {255, 255, 255, 255};
    for (const auto& piece : SCString(text).split(SCString("_")))
        box->addLine(piece.second.getData(), white);
}

}  // namespace

ChatProcessor* ChatProcessor::getSingleton()
{
    if (!singleton) {
        singleton = new ChatProcessor();
        VIZeridu::SCMessageCenter::getSingleton()->registCommand(kTalkCommand, singleton,
                                                                 callfuncO_selector(ChatProcessor::processMessage));
        core2d::CCScheduler::sharedScheduler()->scheduleUpdateForTarget(singleton, 0, false);
        // TextParser reaches the processor only through these two free functions.
        TextParser::setChatHooks({copyMarkOf, nameTapped});
    }
    return singleton;
}

void ChatProcessor::purgeSingleton()
{
    ChatProcessor* old = singleton;
    // Cleared first, so a getSingleton after this builds and registers a fresh instance.
    singleton = nullptr;
    if (!old)
        return;
    VIZeridu::SCMessageCenter::getSingleton()->unregistCommandForTarget(old);
    core2d::CCScheduler::sharedScheduler()->unscheduleUpdateForTarget(old);
    old->release();
}

void ChatProcessor::addMessage(int channel, const char* text)
{
    if (!text || channel < 0 || channel >= ChatDataCache::kChannels)
        return;
    ChatDataCache* store = ChatDataCache::getSingleton();
    ChatController* chat = openChatWindow();
    // With a cap of 100, a channel already holding 100 lines takes this path. The line also goes
    // to the overflow channel, the open window reloads the whole channel rather than appending,
    // and the main screen is not touched.
    if (store->lines(channel).size() >= static_cast<size_t>(store->getLineCap())) {
        store->addMessageWithType(ChatDataCache::kOverflowChannel, text);
        store->addMessageWithType(channel, text);
        if (chat)
            chat->setTextWithIndex(channel, store->lines(channel));
        return;
    }
    store->addMessageWithType(channel, text);
    if (chat) {
        // Copied into channel 0 only while the window is open; with it closed, a system line stays
        // in its own channel.
        if (channel == ChatDataCache::kSystemChannel)
            store->addMessageWithType(0, text);
        chat->addTextWithIndex(channel, text);
    }
    // Reached with or without an open window.
    addToMainScreen(channel, text);
}

void ChatProcessor::addSystemMessage(const char* text)
{
    // Built as a linked, not-own line whose sender is the localized "str0039" text.
    SCString line = getChatStr(ChatDataCache::kSystemChannel, LTParser("str0039"), "", false, true);
    line += "*2";
    line += text ? text : "";
    addMessage(ChatDataCache::kSystemChannel, line.getData());
}

SCString ChatProcessor::getChatStr(int channel, const SCString& sender, const SCString& target, bool own, bool link)
{
    const SCString hero = Hero::getSingleton()->getName();
    const bool heroSpeaks = sender == hero;
    const bool systemChannelName = sender == LTParser("str2063");
    // Every header opens with this markup; the channel's short name follows unless the sender
    // equals the localized "str2063" text.
    SCString line = "*3*";
    if (!systemChannelName)
        line += ChatDataCache::getSingleton()->getChannelSingleName(channel);
    if (link) {
        if (channel == ChatDataCache::kPrivateChannel && heroSpeaks)
            line += LTParser("str6047");
        line += "|";
        // A private line of the player's names its partner.
        line += (own || (channel == ChatDataCache::kPrivateChannel && heroSpeaks)) ? target : sender;
        line += "+";
    }
    if (own) {
        line += hero;
        if (channel == kTargetedChannel) {
            line += LTParser("str6039");
            // On channel 5 an empty target is shown as the localized "all us" text.
            line += target.isEmpty() ? SCString(LTParser("all us")) : target;
        } else if (channel == ChatDataCache::kPrivateChannel) {
            line += LTParser("str6039");
            line += target;
        }
        line += LTParser("colon");
        return line;
    }
    // A sender equal to the localized "System" text gets no name, only the colon.
    if (sender == LTParser("System")) {
        line += LTParser("colon");
        return line;
    }
    line += channel == ChatDataCache::kPrivateChannel && heroSpeaks ? target : sender;
    if (channel == kGroupChannel && !systemChannelName) {
        line += heroSpeaks ? target : SCString(LTParser("str9019"));
    } else if (channel == ChatDataCache::kPrivateChannel && !systemChannelName) {
        if (!heroSpeaks)
            line += LTParser("str6046");
        line += LTParser("str0076");
    }
    line += LTParser("colon");
    return line;
}

void ChatProcessor::pushChatController()
{
    // A push needs both a controller and a window stack; if either is missing, nothing happens.
    VIZeridu::SCWindowController* controller = ControllerFactory::getSingleton()->generateControllerByTag(ChatController::kTag);
    VIZeridu::SCNavigationController* stack = navigation();
    if (controller && stack)
        stack->pushWindowController(controller, VIZeridu::NavigateStyleRightToLeft);
}

void ChatProcessor::talkToFriend(const char* name)
{
    if (!name || !*name)
        return;
    pushChatController();
    // Looked up after the push; with no open window, the name goes unused.
    if (ChatController* chat = openChatWindow()) {
        chat->setSelecteWithIndex(ChatDataCache::kPrivateChannel);
        chat->setFriendName(name);
    }
}

void ChatProcessor::sendMessageToFriendAndShow(const char* name)
{
    pushChatController();
    ChatController* chat = openChatWindow();
    if (!chat)
        return;
    // A null name is passed as empty text.
    chat->setEditText(ChatController::insertOrReplaceSpeakTo(chat->getEditText(), name ? name : "").c_str());
    if (VIZeridu::SCNavigationController* stack = navigation())
        stack->bringWindowControllerToTop(chat);
}

bool ChatProcessor::isChating() const { return openChatWindow() != nullptr; }

ChatController* ChatProcessor::openChatWindow() const
{
    VIZeridu::SCNavigationController* stack = navigation();
    return stack ? dynamic_cast<ChatController*>(stack->getWindowControllerByTag(ChatController::kTag)) : nullptr;
}

int ChatProcessor::getChatCopyMark(const char* text) const
{
    // Returns -1 while no chat window is open, without asking the store.
    return isChating() ? ChatDataCache::getSingleton()->getMsgIndexWithMsg(text) : -1;
}

ControllerFactory* ControllerFactory::getSingleton()
{
    static ControllerFactory* factory = new ControllerFactory();
    return factory;
}

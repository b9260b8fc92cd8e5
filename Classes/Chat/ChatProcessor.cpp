#include "ChatProcessor.h"

#include "ChatController.h"
#include "GlobalFunctionScreen.h"
#include "SCBaseScene.h"
#include "SCNavigationController.h"
#include "TextParser.h"

ChatProcessor* ChatProcessor::_singleton = nullptr;

namespace {

// What markup asks of the chat.
int32_t copyMarkOf(const char* line)
{
    return ChatProcessor::getSingleton()->getChatCopyMark(line);
}

// A tapped player's name goes to the open chat window's content menu.
void nameTapped(const stringObj& payload)
{
    if (!ChatProcessor::getSingleton()->isChating())
        return;
    VIZeridu::SCBaseScene* scene = getRunningScene();
    VIZeridu::SCNavigationController* navigation = scene ? scene->getNavigationController() : nullptr;
    if (!navigation)
        return;
    if (auto* chat = dynamic_cast<ChatController*>(navigation->getWindowControllerByTag(ChatController::kTag)))
        chat->addChatContentMenu(payload);
}

}  // namespace

ChatProcessor* ChatProcessor::getSingleton()
{
    if (!_singleton) {
        _singleton = new ChatProcessor();
        TextParser::setChatHooks({copyMarkOf, nameTapped});
    }
    return _singleton;
}

void ChatProcessor::purgeSingleton()
{
    if (_singleton)
        _singleton->release();
    _singleton = nullptr;
}

void ChatProcessor::talkToFriend(const char*) {}

void ChatProcessor::sendTalkPacket(int, const char*, const char*, const char*) {}

bool ChatProcessor::isChating() const
{
    VIZeridu::SCBaseScene* scene = getRunningScene();
    VIZeridu::SCNavigationController* navigation = scene ? scene->getNavigationController() : nullptr;
    return navigation && navigation->getWindowControllerByTag(ChatController::kTag);
}

// No chat lines are cached yet, so an open window knows no line either.
int ChatProcessor::getChatCopyMark(const char*) const { return -1; }

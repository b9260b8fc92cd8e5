#include "ChatProcessor.h"

#include "ChatController.h"
#include "GlobalFunctionScreen.h"
#include "SCBaseScene.h"
#include "SCNavigationController.h"

ChatProcessor* ChatProcessor::_singleton = nullptr;

ChatProcessor* ChatProcessor::getSingleton()
{
    if (!_singleton)
        _singleton = new ChatProcessor();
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

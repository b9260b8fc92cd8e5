/*
 * Makes the chat window's controller and gives its colour codes. newChatController creates,
 * initialises and autoreleases it. init puts it on a freshly made SCWindow with tag kTag. colorStr
 * turns a number's last decimal digit into a code.
 */
#include "ChatController.h"

#include "SCWindow.h"

ChatController* ChatController::newChatController()
{
    auto* controller = new ChatController();
    if (!controller->init()) {
        // The scheduler holds it too (the not-bound check): let go of our reference only.
        controller->release();
        return nullptr;
    }
    controller->autorelease();
    return controller;
}

std::string ChatController::colorStr(long n)
{
    // C++ remainders keep the sign, so -17 % 10 is -7, negated to 7, giving "*7"; 126 gives "*6".
    const long digit = n < 0 ? -(n % 10) : n % 10;
    return "*" + std::to_string(digit);
}

bool ChatController::init()
{
    VIZeridu::SCWindow* window = VIZeridu::SCWindow::window();
    // Any failure here makes newChatController release the object and return null.
    if (!window || !SCWindowController::init(window))
        return false;
    setTag(kTag);
    return true;
}

// Only stores the record in menuPayload; no menu is built here.
void ChatController::addChatContentMenu(const stringObj& payload) { menuPayload = payload; }

// The chat window's controller, tag 9000 in a scene's window stack.
#pragma once

#include <string>

#include "SCWindowController.h"
#include "TextParser.h"

class ChatController : public VIZeridu::SCWindowController {
public:
    static constexpr int kTag = 9000;

    // Made, initialised and autoreleased; null on failure.
    static ChatController* newChatController();
    // The colour code of the markup ("*" and a digit) chosen by the last decimal digit of n.
    static std::string colorStr(long n);

    bool init();
    // Keeps the tapped sender's payload for the content menu of actions on that sender.
    void addChatContentMenu(const stringObj& payload);
    void updateChat() {}

    bool refresh = false;
    const stringObj& getMenuPayload() const { return menuPayload; }

private:
    // The window comes with the controller's own init.
    using VIZeridu::SCWindowController::init;

    stringObj menuPayload{};
};

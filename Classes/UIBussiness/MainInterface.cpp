/*
 * Opens the chat window from the main screen and hands the currency refresh to the scripts.
 */
#include "MainInterface.h"

#include "ChatController.h"
#include "SCBaseScene.h"
#include "SCNavigationController.h"
#include "ScriptGlobal.h"

void MainInterface::onClickChat(int, VIZeridu::SCBaseScene* scene)
{
    ChatController* chat = ChatController::newChatController();
    // The window slides in right to left, and nothing is pushed without a scene or its navigation
    // controller.
    if (chat && scene && scene->getNavigationController())
        scene->getNavigationController()->pushWindowController(chat, VIZeridu::NavigateStyleRightToLeft);
}

void MainInterface::refreshCurrencyInfo() { callScriptGlobal("refreshCurrencyInfo"); }

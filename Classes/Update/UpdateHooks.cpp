#include "UpdateHooks.h"

#include "CCCommon.h"

namespace UpdateHooks {

namespace {

OpenUrl s_openUrl = nullptr;
Action s_initialization = nullptr;
Action s_exitGame = nullptr;

}  // namespace

void setOpenUrl(OpenUrl open)
{
    s_openUrl = open;
}

void setInitialization(Action action)
{
    s_initialization = action;
}

void setExitGame(Action action)
{
    s_exitGame = action;
}

void openUrl(const char* url)
{
    if (s_openUrl)
        s_openUrl(url);
    else
        core2d::CCLog("update: no browser to open %s", url ? url : "");
}

void initialization()
{
    if (s_initialization)
        s_initialization();
}

void exitGame()
{
    if (s_exitGame)
        s_exitGame();
}

}  // namespace UpdateHooks

// What the resource update needs from outside the game library: opening an address in the
// browser (the application's device layer), creating the game singletons after the script
// boot and ending the game. The application installs them at launch; unset, each does nothing
// but log, so the update runs in tests without an application around it.
#pragma once

namespace UpdateHooks {

using OpenUrl = void (*)(const char* url);
using Action = void (*)();

void setOpenUrl(OpenUrl open);
void setInitialization(Action action);
void setExitGame(Action action);

void openUrl(const char* url);
void initialization();
void exitGame();

}  // namespace UpdateHooks

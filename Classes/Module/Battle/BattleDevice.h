// The one device question a battle asks: whether the client runs on the large screen, where
// charge effects are shown. The application's device layer answers it and installs the answer at
// launch; unset, the screen counts as small, so battles run in tests without an application.
#pragma once

namespace BattleDevice {

using LargeScreenTest = bool (*)();

void setLargeScreenTest(LargeScreenTest test);
bool isLargeScreen();

}  // namespace BattleDevice

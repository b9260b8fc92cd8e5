/*
 * Keeps the installed test in one pointer; while none is installed, isLargeScreen answers false.
 */
#include "BattleDevice.h"

namespace BattleDevice {

namespace {

LargeScreenTest s_largeScreen = nullptr;

}  // namespace

void setLargeScreenTest(LargeScreenTest test)
{
    s_largeScreen = test;
}

bool isLargeScreen()
{
    return s_largeScreen && s_largeScreen();
}

}  // namespace BattleDevice

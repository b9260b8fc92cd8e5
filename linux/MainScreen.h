// The screen the client runs on, standing in for the phone's main screen: its current mode in
// pixels and its scale, as the --size and --content-scale options describe it. Unknown until
// the launch sets it.
#pragma once

class MainScreen {
public:
    static void setCurrentMode(int widthInPixels, int heightInPixels, float scale);
    static void forget();

    static bool hasCurrentMode();
    // The mode as a phone reports it, upright: the shorter side is the width.
    static int currentModeWidth();
    static int currentModeHeight();
    static float scale();
};

// The small device functions the game calls: the tablet test behind the retina rule, the
// opening video, the game's exit and opening a web address in the desktop's browser.
#pragma once

// True when the main screen's mode is wider than 768 pixels (upright); logs the mode each call.
// False while no screen is known.
bool isPad4();
// Asks the root view controller for the opening video; the argument is not read.
void ios_playVideo(int kind);
// The game ends through the director; there is nothing to add here.
void ios_exitGame();
// Hands the address to the desktop's opener ("xdg-open") as one argument, without a shell.
// Addresses without a scheme are refused with a log line, as the phone would not open them.
void IOSOpenUrl(const char* url);

// The program IOSOpenUrl starts (looked up in PATH); tests point it at a recorder. Null restores
// "xdg-open".
void setUrlOpenerProgram(const char* program);

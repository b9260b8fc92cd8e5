// The game's named colours.
#pragma once

#include "ccTypes.h"

// Components are red, green, blue and alpha from 0 to 255; alpha 255 is opaque.
inline core2d::ccColor4B colorWhite() { return core2d::ccc4(255, 255, 255, 255); }
inline core2d::ccColor4B colorBlack() { return core2d::ccc4(0, 0, 0, 255); }
inline core2d::ccColor4B colorRed() { return core2d::ccc4(255, 0, 0, 255); }
inline core2d::ccColor4B colorGreen() { return core2d::ccc4(60, 255, 0, 255); }
inline core2d::ccColor4B colorSkyBlue() { return core2d::ccc4(0, 252, 255, 255); }
// Alpha 123, so this orange is drawn about half transparent.
inline core2d::ccColor4B colorOrange() { return core2d::ccc4(255, 132, 0, 123); }
inline core2d::ccColor4B colorYellow() { return core2d::ccc4(255, 252, 0, 255); }
inline core2d::ccColor4B colorPurple() { return core2d::ccc4(228, 0, 255, 255); }
inline core2d::ccColor4B colorBlue() { return core2d::ccc4(165, 177, 191, 255); }
inline core2d::ccColor4B colorDeepBlue() { return core2d::ccc4(0, 132, 255, 255); }
inline core2d::ccColor4B colorLightYellow() { return core2d::ccc4(186, 155, 96, 255); }
inline core2d::ccColor4B colorGray() { return core2d::ccc4(134, 134, 134, 255); }
// Alpha 0: nothing of this colour shows.
inline core2d::ccColor4B colorTransparent() { return core2d::ccc4(255, 255, 255, 0); }
// Black at alpha 160, dark but letting what lies behind show through.
inline core2d::ccColor4B colorWindowBlackBG() { return core2d::ccc4(0, 0, 0, 160); }
inline core2d::ccColor4B colorWindowRedBG() { return core2d::ccc4(58, 3, 21, 0); }
// The same dark red as colorWindowRedBG, but at alpha 123.
inline core2d::ccColor4B colorWindowRedTransparentBG() { return core2d::ccc4(58, 3, 21, 123); }
inline core2d::ccColor4B colorFontMainInterface() { return core2d::ccc4(171, 69, 186, 255); }

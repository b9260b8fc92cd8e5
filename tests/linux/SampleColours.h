// The colours the sample bundle's generators draw with, as the whole-client tests look for them
// on screen: the tutorial's (its warning, hero and boss), the sample stage's submarine and
// monsters, the sample scripts' panel and the battle HUD's.
#pragma once

#include "ClientShot.h"

namespace vqtest {

inline const Rgb kWarningRed{255, 0, 0};
inline const Rgb kTutorialHero{230, 230, 30};
inline const Rgb kTutorialBoss{200, 30, 200};
inline const Rgb kCutIn{250, 250, 250};
inline const Rgb kSamplePanel{24, 64, 112};
inline const Rgb kHudPanel{40, 40, 120};
inline const Rgb kSubmarine{240, 200, 30};
inline const Rgb kEel{40, 200, 90};
inline const Rgb kPike{200, 160, 40};
inline const Rgb kRay{150, 60, 200};
inline const Rgb kBoss{200, 40, 60};

}  // namespace vqtest

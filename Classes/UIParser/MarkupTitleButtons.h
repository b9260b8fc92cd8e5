// The click target of the title buttons that a markup row shows (a link "#(n,0)" or "#(n,1)"):
// tag 0 opens the player title window through the script global "showPlayerTitleWnd"; tag 1
// hands the first 32-bit integer of its content to gTitleMsg. Buttons do not keep their
// target, so the one instance lives for the whole run.
#pragma once

#include "CCObject.h"

namespace core2d {
class CCNode;
}  // namespace core2d

class MarkupTitleButtons : public core2d::CCObject {
public:
    static MarkupTitleButtons* shared();

    void onTitleClicked(core2d::CCNode* node);
};

// Receives the clicks of buttons that native code makes on behalf of scripts.
#pragma once

#include "CCObject.h"

namespace core2d {
class CCNode;
}

class ScriptEventListener : public core2d::CCObject {
public:
    static ScriptEventListener* getSingleton();
    static void purgeSingleton();

    // The title buttons of a markup row: tag 0 opens the player title window through the
    // script global "showPlayerTitleWnd"; tag 1 hands its 4-byte title id to gTitleMsg.
    void onParserBtnClick(core2d::CCNode* node);

private:
    static ScriptEventListener* _singleton;
};

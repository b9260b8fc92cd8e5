#include "lua_scriptexport_constants.h"

#include "CCDirector.h"

namespace scriptexport {

// Asked once for each value, in single precision: the size of the moment, which later
// changes of the window do not follow.
float halfWindowWidth() { return core2d::CCDirector::sharedDirector()->getWinSize().width * 0.5f; }
float halfWindowHeight() { return core2d::CCDirector::sharedDirector()->getWinSize().height * 0.5f; }

}  // namespace scriptexport

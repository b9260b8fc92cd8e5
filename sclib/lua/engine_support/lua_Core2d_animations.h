// The frame animations an action will play, found through the composite actions that wrap
// them, for the entries that must know before an action runs which frames it will show.
#pragma once

#include <vector>

namespace core2d {
class CCAction;
class CCAnimation;
}  // namespace core2d

namespace core2d_script {

// The animations of every CCAnimate inside the action (none for null).
std::vector<core2d::CCAnimation*> animationsIn(core2d::CCAction* action);

}  // namespace core2d_script

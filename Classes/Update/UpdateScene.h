// The first scene the launch runs: from here the client checks for and applies resource
// updates before the scripts take over. It shows nothing yet.
#pragma once

#include "CCScene.h"

namespace VIZeridu {

class UpdateScene : public core2d::CCScene {};

}  // namespace VIZeridu

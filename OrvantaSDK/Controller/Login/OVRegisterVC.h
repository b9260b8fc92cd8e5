// Quick registration, opened from the login box; it gets the login screen's close block.
#pragma once

#include <functional>

#include "OVBaseViewController.h"

class OVRegisterVC : public OVBaseViewController {
public:
    std::function<void()> dissapearBlock;
    void setDissapearBlock(std::function<void()> block) { dissapearBlock = std::move(block); }
};

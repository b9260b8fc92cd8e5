// The settings screen: whether the floating button shows and which messages the poll fetches. When
// it closes it hands both wishes on.
#pragma once

#include "OVBaseViewController.h"

class OVSettingController : public OVBaseViewController {
public:
    bool showsAssistiveTouch = true;
    bool showsSystemMessages = true;
    bool showsActionMessages = true;

    // Hands the wishes on, then closes the wrapper.
    void backButtonTaped() override;

protected:
    void viewDidLoad() override;
};

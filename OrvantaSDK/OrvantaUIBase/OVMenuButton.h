// An entry of the floating menu: tag 0 the user, 1 the logout, others the user's menu list; its
// action 3 opens the messages, 6 the settings, others its address.
#pragma once

#include <memory>
#include <string>

#include "OVUIButton.h"

class OVMenuButton : public ovui::Button {
public:
    static std::shared_ptr<OVMenuButton> create(const ovui::Rect& frame = {});
    const char* className() const override { return "OVMenuButton"; }

    int action = 0;
    std::string url;
    // The entry's title, as its title label shows it.
    std::string titleText() const { return title(ovui::ControlStateNormal); }

protected:
    explicit OVMenuButton(const ovui::Rect& frame) : ovui::Button(frame) {}
};

// What the registration screens and the code screen share: the rule by which a refused answer is
// shown, the reading of a new account's member id and emi, the saving and announcing of a new
// account, and the panel moves of the login-road screens.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <json/json.h>

#include "OVNotificationCenter.h"
#include "OVUIGeometry.h"
#include "OVUILabel.h"
#include "OVUIView.h"
#include "OVUIViewController.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"

inline constexpr const char kOVNetworkTrouble[] = "亲，网络不给力，请稍后重试";

// A refused answer: a non-zero "msg_code" shows "msg_desc" on the panel; no code (or no answer)
// shows the network text on the key window.
void OVShowAnswerError(ovui::View* panel, const OVNotification& note);

// The text of an identifier of an answer: a non-empty text, or a whole number of 64 bits written
// in decimal. None for anything else (absent, null, empty, a list, an object, a boolean, a
// fraction).
std::optional<std::string> OVAnswerIdentifier(const Json::Value& answer, const char* key);

// A registration answer that was accepted: when its "mid" and "emi" are identifiers, the account
// is saved with its emi, becomes the current user and the game hears
// kOVPlatformRigisterNotification; the member id is returned. Otherwise nothing happens.
std::optional<std::string> OVSaveRegisteredAccount(const Json::Value& answer);

// The shorter side of the screen in points.
float OVScreenShorterSide();

// Moves the view's frame to `to` over `seconds` on the package clock (the view may go meanwhile).
void OVAnimateFrame(ovui::View* view, const ovui::Rect& to, double seconds);

// Centres the view in its superview, keeping its size.
void OVCentreInSuperview(ovui::View* view);

// Sends a registration's code: an SMS to the number (way 0, tag 1020) or a mail to the address
// (way 4, tag 1032), the observer's action listening for the answer. False in any other way:
// nothing is sent.
template <typename T>
bool OVSendRegistrationCode(int way, const std::string& account, const std::string& password, T* observer,
                            void (T::*action)(const OVNotification&))
{
    if (way == 0) {
        OVRequestBoxes::listenTag(OrvantaAPITagRegistPhoneCode, observer, action);
        OrvantaAPI::VerficationCodeWithRegistPhone(account, "1");
        return true;
    }
    if (way == 4) {
        OVRequestBoxes::listenTag(OrvantaAPITagRegistEmailCode, observer, action);
        OrvantaAPI::VerficationCodeWithRegistEmail(account, password, "1");
        return true;
    }
    return false;
}

// The login-road panel: the package colour, corners of 1.5, its subviews clipped.
ovui::ViewPtr OVMakePanel(const ovui::Rect& frame);
// A panel's title: 17-point text in "6d808d", centred, on the package colour.
std::shared_ptr<ovui::Label> OVPanelTitle(const ovui::Rect& frame, const std::string& text);

// A getter of the controller for the closures its controls keep: null once it has gone.
template <typename T>
std::function<T*()> OVWeakSelf(T* controller)
{
    std::weak_ptr<ovui::ViewController> weak = controller->shared_from_this();
    return [weak]() -> T* {
        auto held = weak.lock();
        return static_cast<T*>(held.get());
    };
}

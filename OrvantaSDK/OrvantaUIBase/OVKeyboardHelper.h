// The shared hide-keyboard button: while the keyboard shows in the target window (the package's
// own, on phones), a small button rides on the keyboard's top right corner; a tap ends editing.
#pragma once

#include <memory>

#include "OVNotificationCenter.h"
#include "OVUIButton.h"
#include "OVUIWindow.h"

class OVKeyboardHelper {
public:
    static constexpr const char* kAnimationName = "kOVKeyBoardHelper";

    static OVKeyboardHelper* sharedKeyboardHelper();

    void setTargetWindow(ovui::Window* window) { m_targetWindow = window; }
    ovui::Window* targetWindow() const { return m_targetWindow; }
    ovui::Button* helperButton() const { return m_button.get(); }

    void onHelperButton();
    void keyboardWillShow(const OVNotification& note) { flexHelperButtonFrame(note, true); }
    void keyboardDidShow(const OVNotification& note) { flexHelperButtonFrame(note, false); }
    void keyboardWillHide(const OVNotification& note);
    void animationDidStop();

private:
    OVKeyboardHelper();
    void flexHelperButtonFrame(const OVNotification& note, bool animation);
    bool removeUnlessTargetIsKey();

    std::shared_ptr<ovui::Button> m_button;
    ovui::Window* m_targetWindow = nullptr;
};

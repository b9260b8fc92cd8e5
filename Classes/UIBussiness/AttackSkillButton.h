// A push button for a battle skill that keeps firing its script handler while the finger is
// held on it: at once, then every 0.7 s, until the finger moves or lifts. It swallows the
// touches inside it and makes no click sound of its own. Scripts make and drive it.
#pragma once

#include "SCButton.h"

class AttackSkillButton : public VIZeridu::SCButton {
public:
    static constexpr float kRepeatInterval = 0.7f;

    ~AttackSkillButton() override = default;

    // Autoreleased, touches on and swallowed; no skin, no title and no click sound until the
    // scripts give them.
    static AttackSkillButton* button();

    // Called with the button's tag on each repeat; replaces an earlier handler.
    void setLuaSelectEventOnClicked(int handler) { m_nLuaHandler = handler; }

    // One repeat, while held.
    void update(float dt) override;

    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;
    // A touch the platform takes back ends the hold as a lift does.
    void ccTouchesCancelled(core2d::CCSet* touches, core2d::CCEvent* event) override;
    // Leaving the scene ends a hold: the finger's lift will not reach the button any more.
    void onExit() override;

    bool isHeld() const { return m_bHeld; }

private:
    AttackSkillButton() = default;

    void endHold();

    int m_nLuaHandler = 0;
    bool m_bHeld = false;
};

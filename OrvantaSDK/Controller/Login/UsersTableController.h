// The account switching screen: a clear screen with the square account panel in its centre,
// re-centred when the screen turns and lifted above the keyboard while a remark is typed (never
// on the pad). It closes through the panel's close button or when an account is chosen.
#pragma once

#include <memory>

#include "OVNotificationCenter.h"
#include "OVUIViewController.h"
#include "UsersTableView.h"

class UsersTableController : public ovui::ViewController {
public:
    // The view's height above the keyboard the screen assumes, in portrait and in landscape.
    static constexpr float kPortraitKeyboardAllowance = 256;
    static constexpr float kLandscapeKeyboardAllowance = 202;
    static constexpr double kMoveSeconds = 0.2;

    ~UsersTableController() override;

    UsersTableView* usersTableview() const { return m_usersTableview.get(); }
    // The panel's side: the screen's shorter side less 30.
    static float panelSide();

    void adjustSize();
    void willAnimateRotationToInterfaceOrientation(int orientation, double duration);
    bool shouldAutorotate() const { return true; }
    bool shouldAutorotateToInterfaceOrientation(int) const { return true; }
    unsigned int supportedInterfaceOrientations() const override { return 30; }
    // A remark field began editing; its bottom in this screen's view is the note's text.
    void keyboardDidShow(const OVNotification& note);
    void keyboardDidHide(const OVNotification& note);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void stopObserving();

    std::shared_ptr<UsersTableView> m_usersTableview;
    bool m_observing = false;
};

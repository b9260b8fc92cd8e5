// The frame every package screen sits in: the orientations the game gave the platform object, a
// back item in the navigation bar, and a mainView for subclasses to fill. The package's
// navigation wrapper, in which the platform presents its screens, takes the package's window
// away when it is dismissed.
#pragma once

#include <memory>

#include "OVUIButton.h"
#include "OVUIViewController.h"

class OVNavigationViewController;

// Whether an orientation mask of the platform admits an orientation (1 to 4); masks outside the
// platform's seven admit none.
bool OVMaskAdmitsOrientation(unsigned int mask, int orientation);

class OVBaseViewController : public ovui::ViewController {
public:
    // A new navigation wrapper with that root.
    static std::shared_ptr<OVNavigationViewController> navigationViewControllerWithRoot(ovui::ViewControllerPtr root);

    bool shouldAutorotateToInterfaceOrientation(int orientation) const;
    bool shouldAutorotate() const;
    unsigned int supportedInterfaceOrientations() const override;

    virtual void backButtonTaped();
    // The main view's width follows the screen's (its height stays as made).
    void layoutMainView();

    ovui::View* mainView() const { return m_mainView.get(); }
    void setMainView(ovui::ViewPtr view) { m_mainView = std::move(view); }
    // The navigation bar's left item ("返回"), made when the view loads.
    ovui::Button* leftBarButton() const { return m_leftItem.get(); }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    ovui::ViewPtr m_mainView;
    std::shared_ptr<ovui::Button> m_leftItem;
};

class OVNavigationViewController : public ovui::NavigationController {
public:
    explicit OVNavigationViewController(ovui::ViewControllerPtr root) : ovui::NavigationController(std::move(root)) {}

    bool shouldAutorotateToInterfaceOrientation(int orientation) const;
    bool shouldAutorotate() const;
    unsigned int supportedInterfaceOrientations() const override;
    bool disablesAutomaticKeyboardDismissal() const { return false; }

    // Dismisses, then the window the wrapper was in resigns key and hides; then the completion.
    void dismissViewControllerAnimated(bool animated, ovui::Completion completion = nullptr) override;
    void dismissModalViewControllerAnimated(bool animated);

protected:
    void viewWillAppear(bool animated) override;
};

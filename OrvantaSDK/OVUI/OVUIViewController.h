// Screens: a controller owns its view (made on first use), presents other controllers over itself
// and dismisses them, each with an optional completion that runs after the move has ended. A
// navigation controller keeps a stack of controllers under a bar. Presentation and navigation
// animate for kTransitionSeconds on the package clock; completions run in the order their moves
// end, never inside the call that started them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OVUIView.h"

namespace ovui {

class NavigationController;
class Window;
class ViewController;
using ViewControllerPtr = std::shared_ptr<ViewController>;
using Completion = std::function<void()>;

class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    static constexpr double kTransitionSeconds = 0.3;

    ViewController() = default;
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The view, loaded (loadView, then viewDidLoad) on first use.
    View* view();
    bool isViewLoaded() const { return m_view != nullptr; }
    void setView(ViewPtr view);

    void setTitle(const std::string& title) { m_title = title; }
    const std::string& title() const { return m_title; }

    // Presents over this controller's view, filling its window. A controller that already
    // presents one refuses another (logged), as does one that is not in a window.
    void presentViewController(ViewControllerPtr controller, bool animated, Completion completion = nullptr);
    // Dismisses what this controller presents, or this controller from its presenter.
    virtual void dismissViewControllerAnimated(bool animated, Completion completion = nullptr);
    ViewController* presentedViewController() const { return m_presented.get(); }
    ViewController* presentingViewController() const { return m_presenting; }
    NavigationController* navigationController() const { return m_navigation; }
    // The window of the view, or null.
    Window* window() const;
    bool isBeingPresented() const { return m_presenting != nullptr; }

    // Interface-orientation mask (bits 1 << orientation); 30 = all four.
    virtual unsigned int supportedInterfaceOrientations() const { return 30; }

protected:
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool) {}
    virtual void viewDidAppear(bool) {}
    virtual void viewWillDisappear(bool) {}
    virtual void viewDidDisappear(bool) {}

private:
    friend class NavigationController;
    ViewPtr m_view;
    std::string m_title;
    ViewControllerPtr m_presented;
    ViewController* m_presenting = nullptr;
    NavigationController* m_navigation = nullptr;
    bool m_transitioning = false;
};

class NavigationController : public ViewController {
public:
    static constexpr float kBarHeight = 44;

    explicit NavigationController(ViewControllerPtr root);
    ~NavigationController() override;

    void pushViewController(ViewControllerPtr controller, bool animated, Completion completion = nullptr);
    // Pops the top controller (never the root); returns it, or null.
    ViewControllerPtr popViewControllerAnimated(bool animated, Completion completion = nullptr);
    void popToRootViewControllerAnimated(bool animated);
    const std::vector<ViewControllerPtr>& viewControllers() const { return m_stack; }
    ViewController* topViewController() const { return m_stack.empty() ? nullptr : m_stack.back().get(); }

    View* navigationBar() const { return m_bar.get(); }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    bool isNavigationBarHidden() const { return m_barHidden; }
    // The bar's title follows the top controller's title.
    void updateBar();
    // Fits the bar and the shown screen to the view's size.
    void layoutForSize();

protected:
    void loadView() override;

private:
    void showTop(ViewController* leaving, bool animated, Completion completion, bool forward);
    Rect contentFrame() const;

    std::vector<ViewControllerPtr> m_stack;
    ViewPtr m_bar;
    ViewPtr m_barTitle;
    bool m_barHidden = false;
};

}  // namespace ovui

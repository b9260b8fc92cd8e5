/*
 * Gives every package screen, and the package's navigation wrapper, the same orientation answers,
 * read from the shared OVPlatformServices object on each query. OVBaseViewController loads an
 * OVBaseView panel and makes the back item in viewDidLoad. It then places that item in the
 * wrapper's bar each time the screen will appear. The wrapper passes its layout on to a top screen
 * of this type and hides its window when dismissed.
 */
#include "OVBaseViewController.h"

#include <algorithm>

#include "OVBaseView.h"
#include "OVPlatformServices.h"
#include "OVUIDevice.h"
#include "OVUIWindow.h"

bool OVMaskAdmitsOrientation(unsigned int mask, int orientation)
{
    // Only seven masks are known; any other, 0 included, admits nothing. For example, mask 26
    // admits 1, 3 and 4 but not 2, and mask 24 admits only 3 and 4.
    switch (mask) {
    case 2: return orientation == 1;
    case 4: return orientation == 2;
    case 8: return orientation == 3;
    case 16: return orientation == 4;
    case 24: return orientation == 3 || orientation == 4;
    case 26: return orientation >= 1 && orientation <= 4 && orientation != 2;
    case 30: return orientation >= 1 && orientation <= 4;
    default: return false;
    }
}

std::shared_ptr<OVNavigationViewController> OVBaseViewController::navigationViewControllerWithRoot(
    ovui::ViewControllerPtr root)
{
    auto navigation = std::make_shared<OVNavigationViewController>(std::move(root));
    return navigation;
}

bool OVBaseViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return OVMaskAdmitsOrientation(OVPlatformServices::shared()->OVScreenOrientation(), orientation);
}

bool OVBaseViewController::shouldAutorotate() const
{
    return OVPlatformServices::shared()->OVAutoRotate();
}

unsigned int OVBaseViewController::supportedInterfaceOrientations() const
{
    return OVPlatformServices::shared()->OVScreenOrientation();
}

void OVBaseViewController::backButtonTaped()
{
    // Outside a navigation stack the tap does nothing.
    if (ovui::NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void OVBaseViewController::loadView()
{
    setView(OVBaseView::create({0, 0, 320, 568}));
}

void OVBaseViewController::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    m_leftItem = OVBaseView::leftBarButtonItemWithTitle("返回");
    // The button's closure holds a weak pointer so it never keeps the controller alive. The lock
    // yields a base ViewController, hence the static_cast back.
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    m_leftItem->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button&) {
        if (auto self = weak.lock())
            static_cast<OVBaseViewController*>(self.get())->backButtonTaped();
    });
    ovui::Rect bounds = view()->bounds();
    if (ovui::Device::userInterfaceIdiom() == ovui::Idiom::Pad)
        bounds.origin.y = 44;
    m_mainView = ovui::View::create(bounds);
    view()->addSubview(m_mainView);
}

void OVBaseViewController::layoutMainView()
{
    if (!m_mainView)
        return;
    ovui::Rect frame = m_mainView->frame();
    frame.size.width = view()->bounds().width();
    m_mainView->setFrame(frame);
}

void OVBaseViewController::viewWillAppear(bool animated)
{
    ovui::ViewController::viewWillAppear(animated);
    layoutMainView();
    // The back item rides in the bar of the wrapper that shows this screen.
    ovui::NavigationController* navigation = navigationController();
    // The item is placed again at 8,7 on each appearance; with no wrapper or bar it is taken off
    // whatever view held it.
    if (m_leftItem && navigation && navigation->navigationBar()) {
        m_leftItem->setFrame({8, 7, 50, 30});
        navigation->navigationBar()->addSubview(m_leftItem);
    } else if (m_leftItem) {
        m_leftItem->removeFromSuperview();
    }
}

// ---- the navigation wrapper ----

bool OVNavigationViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return OVMaskAdmitsOrientation(OVPlatformServices::shared()->OVScreenOrientation(), orientation);
}

bool OVNavigationViewController::shouldAutorotate() const
{
    return OVPlatformServices::shared()->OVAutoRotate();
}

unsigned int OVNavigationViewController::supportedInterfaceOrientations() const
{
    return OVPlatformServices::shared()->OVScreenOrientation();
}

void OVNavigationViewController::viewWillAppear(bool animated)
{
    ovui::NavigationController::viewWillAppear(animated);
    // The wrapper's size is known only now: lay the bar and the top screen out again.
    setNavigationBarHidden(isNavigationBarHidden());
    // Only a top screen derived from OVBaseViewController gets its main view widened here; other
    // top screens are left as they are.
    if (auto* top = dynamic_cast<OVBaseViewController*>(topViewController()))
        top->layoutMainView();
}

void OVNavigationViewController::dismissViewControllerAnimated(bool animated, ovui::Completion completion)
{
    // The window is taken before dismissing. The completion uses it only if it is still in
    // Window::windows(), and it runs the caller's completion in either case.
    ovui::Window* window = this->window();
    ovui::NavigationController::dismissViewControllerAnimated(animated, [window, completion] {
        // The system is never older than 6.0 here, so the platform hears the key change itself.
        if (window && std::find(ovui::Window::windows().begin(), ovui::Window::windows().end(), window) !=
                          ovui::Window::windows().end()) {
            window->resignKeyWindow();
            window->setHidden(true);
        }
        if (completion)
            completion();
    });
}

void OVNavigationViewController::dismissModalViewControllerAnimated(bool animated)
{
    ovui::Window* window = this->window();
    // Here the window resigns and hides right after the call, without waiting for the dismissal to
    // finish and without checking the window list.
    ovui::NavigationController::dismissViewControllerAnimated(animated);
    if (window) {
        window->resignKeyWindow();
        window->setHidden(true);
    }
}

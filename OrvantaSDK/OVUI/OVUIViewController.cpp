/*
 * Drives screens: view() loads a controller's view lazily through the virtual loadView and
 * viewDidLoad, and setView keeps the view's back pointer to its controller in step. Presenting
 * adds the presented view to its window's root view and slides it up; dismissing slides it down
 * and removes it, both through afterMove, so the appear and disappear callbacks and the completion
 * run once the move ends. A NavigationController shows its top controller's view below a bar
 * inside a NavigationView, whose layout passes call back into layoutForSize. m_transitioning
 * refuses a new presentation while a move runs.
 */
#include "OVUIViewController.h"

#include "CCCommon.h"
#include "OVUIAnimation.h"
#include "OVUIDevice.h"
#include "OVUILabel.h"
#include "OVUIWindow.h"

namespace ovui {

namespace {

// Runs `done` after the move: animated moves end with their animation, the others at the next
// pump, so that completions never run inside the call that asked for the move.
void afterMove(bool animated, std::function<void(float)> step, std::function<void()> done)
{
    // The flag Animation::run hands its completion is ignored; done is called whenever it is set.
    Animation::run(animated ? ViewController::kTransitionSeconds : 0, std::move(step),
                   [done = std::move(done)](bool) {
                       if (done)
                           done();
                   });
}

// A navigation controller's own view. It starts as large as the screen, so that the screen it
// shows as it loads already lays itself out at the size it will be seen at (screens lay out as
// they appear); a presentation sizes it to the window later: the bar and the shown screen fill
// it, so they follow every change of its size.
class NavigationView : public View {
public:
    NavigationView() : View(Device::screenBounds()) {}

protected:
    void layoutContent() override
    {
        View::layoutContent();
        // The controller is found through the back pointer that setView installs; when the view
        // belongs to any other kind of controller, the cast yields null and nothing more is laid
        // out.
        if (auto* navigation = dynamic_cast<NavigationController*>(viewController()))
            navigation->layoutForSize();
    }
};

}  // namespace

ViewController::~ViewController()
{
    // Clearing the back pointer keeps a view that outlives its controller, held by a superview or
    // a caller, from pointing at a destroyed one.
    if (m_view)
        m_view->setViewController(nullptr);
}

View* ViewController::view()
{
    if (!m_view) {
        // A loadView override that sets no view still ends with a plain one, and viewDidLoad runs
        // only once, since m_view is set by then.
        loadView();
        if (!m_view)
            setView(View::create());
        viewDidLoad();
    }
    return m_view.get();
}

void ViewController::setView(ViewPtr view)
{
    if (m_view)
        m_view->setViewController(nullptr);
    m_view = std::move(view);
    if (m_view)
        m_view->setViewController(this);
}

void ViewController::loadView()
{
    setView(View::create());
}

Window* ViewController::window() const
{
    return m_view ? m_view->window() : nullptr;
}

void ViewController::presentViewController(ViewControllerPtr controller, bool animated, Completion completion)
{
    // Presenting nothing, or itself, is ignored without a log.
    if (!controller || controller.get() == this)
        return;
    Window* host = window();
    // A presenter that is still mid-move, or outside a window, refuses just as one that already
    // presents.
    if (m_presented || m_transitioning || !host) {
        core2d::CCLog("operator package: cannot present %s", m_presented ? "twice" : "from a controller off screen");
        return;
    }
    m_presented = controller;
    controller->m_presenting = this;
    View* root = host->rootView();
    View* view = controller->view();
    const Rect full = root->bounds();
    // An animated presentation starts one full height below the root: for a 320x480 root at (0,
    // 480, 320, 480), and the step moves y from 480 at t = 0 to 0 at t = 1.
    view->setFrame(animated ? Rect(0, full.height(), full.width(), full.height()) : full);
    controller->viewWillAppear(animated);
    // self() hands the root view a shared reference, so the root holds the presented view while it
    // is shown.
    root->addSubview(view->self());
    m_transitioning = true;
    // Weak references mean the move does not keep either controller alive; a released one is
    // simply skipped by the step and the completion.
    std::weak_ptr<ViewController> weakSelf = shared_from_this();
    std::weak_ptr<ViewController> weakShown = controller;
    afterMove(
        animated,
        [weakShown, full](float t) {
            if (auto shown = weakShown.lock())
                shown->view()->setFrame({0, full.height() * (1 - t), full.width(), full.height()});
        },
        [weakSelf, weakShown, animated, completion] {
            if (auto self = weakSelf.lock())
                self->m_transitioning = false;
            if (auto shown = weakShown.lock())
                shown->viewDidAppear(animated);
            if (completion)
                completion();
        });
}

void ViewController::dismissViewControllerAnimated(bool animated, Completion completion)
{
    // Asked of the presented controller, the presenter does it.
    if (!m_presented && m_presenting) {
        m_presenting->dismissViewControllerAnimated(animated, std::move(completion));
        return;
    }
    if (!m_presented) {
        // With nothing to dismiss, the completion still runs, at the next pump rather than within
        // this call.
        if (completion)
            afterMove(false, nullptr, std::move(completion));
        return;
    }
    // Whatever the presented controller presents goes with it.
    ViewControllerPtr leaving = m_presented;
    // Strong references, unlike in present, keep both controllers alive until the completion has
    // cleaned up.
    ViewControllerPtr self = shared_from_this();
    leaving->viewWillDisappear(animated);
    m_transitioning = true;
    View* view = leaving->view();
    const Rect start = view->frame();
    std::weak_ptr<ViewController> weakLeaving = leaving;
    afterMove(
        animated,
        [weakLeaving, start](float t) {
            if (auto l = weakLeaving.lock())
                l->view()->setFrame({start.x(), start.y() + start.height() * t, start.width(), start.height()});
        },
        [self, leaving, animated, completion] {
            self->m_transitioning = false;
            // A chain closes from the top: the leaving controller's own presented controller is
            // dismissed first, without animation.
            if (leaving->m_presented)
                leaving->dismissViewControllerAnimated(false);
            leaving->view()->removeFromSuperview();
            leaving->m_presenting = nullptr;
            if (self->m_presented == leaving)
                self->m_presented.reset();
            leaving->viewDidDisappear(animated);
            if (completion)
                completion();
        });
}

// ---- navigation ----

NavigationController::NavigationController(ViewControllerPtr root)
{
    if (root) {
        // Each controller on the stack points back here; the destructor clears these pointers
        // again.
        root->m_navigation = this;
        m_stack.push_back(std::move(root));
    }
}

NavigationController::~NavigationController()
{
    for (auto& c : m_stack)
        c->m_navigation = nullptr;
}

void NavigationController::loadView()
{
    // A NavigationView, so that its layout passes reach layoutForSize.
    ViewPtr view(new NavigationView());
    setView(view);
    // Width 0 until updateBar sizes the bar and its title to the view's width.
    m_bar = View::create({0, 0, 0, kBarHeight});
    m_bar->setBackgroundColor(Color::rgb(0xf7, 0xf7, 0xf7));
    m_bar->setTag(-44);
    auto title = Label::create({0, 0, 0, kBarHeight});
    title->setTextAlignment(TextAlignment::Center);
    title->setFontSize(16);
    m_barTitle = title;
    m_bar->addSubview(title);
    view->addSubview(m_bar);
    // The root is shown at load, unanimated and with no leaving controller.
    if (!m_stack.empty())
        showTop(nullptr, false, nullptr, true);
}

Rect NavigationController::contentFrame() const
{
    const Rect b = m_view ? m_view->bounds() : Rect();
    // For a 320x480 view with the bar shown, this gives (0, 44, 320, 436).
    const float top = m_barHidden ? 0 : kBarHeight;
    return {0, top, b.width(), b.height() - top};
}

void NavigationController::updateBar()
{
    if (!m_bar)
        return;
    const Rect b = view()->bounds();
    m_bar->setFrame({0, 0, b.width(), kBarHeight});
    m_barTitle->setFrame({0, 0, b.width(), kBarHeight});
    static_cast<Label*>(m_barTitle.get())->setText(topViewController() ? topViewController()->title() : "");
    m_bar->setHidden(m_barHidden);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool)
{
    m_barHidden = hidden;
    // The animated flag is not used; the bar changes at once.
    layoutForSize();
}

void NavigationController::layoutForSize()
{
    if (!m_view)
        return;
    updateBar();
    if (ViewController* top = topViewController())
        top->view()->setFrame(contentFrame());
}

void NavigationController::showTop(ViewController* leaving, bool animated, Completion completion, bool forward)
{
    ViewController* top = topViewController();
    View* container = view();
    // Loading the top's view first: a screen that hides the bar as it loads gets the whole height.
    View* v = top ? top->view() : nullptr;
    updateBar();
    const Rect content = contentFrame();
    if (top) {
        // A forward animated move starts one content width to the right and slides left to x 0.
        v->setFrame(animated && forward ? Rect(content.width(), content.y(), content.width(), content.height())
                                        : content);
        top->viewWillAppear(animated);
        // Each shown view goes in at count - 1, so the bar, which loadView added last, stays in
        // front.
        container->insertSubview(v->self(), container->subviews().size() - 1);  // below the bar
    }
    if (leaving)
        leaving->viewWillDisappear(animated);
    std::weak_ptr<ViewController> weakTop = top ? top->shared_from_this() : nullptr;
    // A popped controller is already off the stack; this reference keeps it alive until its view
    // is removed and viewDidDisappear has run.
    ViewControllerPtr keepLeaving = leaving ? leaving->shared_from_this() : nullptr;
    // Only a slide moves the frame: a still move must not put back the frame of this moment later,
    // when the wrapper may have been laid out again.
    std::function<void(float)> slide;
    // A pop passes animated && forward as false, so it completes at the next pump even when
    // animated is true.
    if (animated && forward)
        slide = [weakTop, content](float t) {
            if (auto shown = weakTop.lock())
                shown->view()->setFrame({content.width() * (1 - t), content.y(), content.width(), content.height()});
        };
    afterMove(
        animated && forward, std::move(slide),
        [weakTop, keepLeaving, animated, completion] {
            if (keepLeaving) {
                keepLeaving->view()->removeFromSuperview();
                keepLeaving->viewDidDisappear(animated);
            }
            if (auto shown = weakTop.lock())
                shown->viewDidAppear(animated);
            if (completion)
                completion();
        });
}

void NavigationController::pushViewController(ViewControllerPtr controller, bool animated, Completion completion)
{
    // A controller already on a stack, this one or another, is refused.
    if (!controller || controller->m_navigation)
        return;
    ViewController* leaving = topViewController();
    controller->m_navigation = this;
    m_stack.push_back(std::move(controller));
    // Before the view loads, the stack only grows; loadView later shows whatever is then on top.
    if (isViewLoaded())
        showTop(leaving, animated, std::move(completion), true);
}

ViewControllerPtr NavigationController::popViewControllerAnimated(bool animated, Completion completion)
{
    // The root is never popped.
    if (m_stack.size() < 2)
        return nullptr;
    ViewControllerPtr leaving = m_stack.back();
    m_stack.pop_back();
    leaving->m_navigation = nullptr;
    if (isViewLoaded())
        showTop(leaving.get(), animated, std::move(completion), false);
    return leaving;
}

void NavigationController::popToRootViewControllerAnimated(bool animated)
{
    // Controllers between root and top are dropped unanimated and without appearance callbacks: A
    // B C D becomes A B D, then A D, and the final pop goes from D straight to A.
    while (m_stack.size() > 2) {
        ViewControllerPtr gone = m_stack[m_stack.size() - 2];
        gone->m_navigation = nullptr;
        if (gone->isViewLoaded())
            gone->view()->removeFromSuperview();
        m_stack.erase(m_stack.end() - 2);
    }
    popViewControllerAnimated(animated);
}

}  // namespace ovui

/*
 * Shared behaviour for the native member-centre pages. Each page shows its navigation bar, places
 * its own back button in that bar only while it is on screen, and keeps a bundle picture behind
 * its content that is resized as the page appears. A tag marks the picture so it can be found
 * again later. The back button closes the whole navigation controller when the page was opened
 * from the floating menu, and otherwise pops one page.
 */
#include "MemberTableItemViewController.h"

#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVUIImageView.h"

namespace membercenter {

namespace {

// Marks the background picture so that fitPatternBackground can find it and a second
// setPatternBackground replaces it instead of stacking another.
constexpr int kPatternTag = -4711;

}  // namespace

void setPatternBackground(ovui::View* view, const char* imageName)
{
    if (!view)
        return;
    // A view gets only one pattern: an earlier one is taken away before the new one goes in.
    if (ovui::ViewPtr old = view->viewWithTag(kPatternTag))
        old->removeFromSuperview();
    auto pattern = ovui::ImageView::create(view->bounds());
    pattern->setTag(kPatternTag);
    pattern->setImage(OVBundleResources::imageNamed(imageName));
    pattern->setUserInteractionEnabled(false);
    // Index 0 puts the picture under every existing subview, so the page's content stays on top.
    view->insertSubview(pattern, 0);
}

void fitPatternBackground(ovui::View* view)
{
    if (ovui::ViewPtr pattern = view ? view->viewWithTag(kPatternTag) : nullptr)
        pattern->setFrame(view->bounds());
}

void BackItem::make(ovui::ViewController* page, std::function<void()> action)
{
    m_button = OVBaseView::leftBarButtonItemWithTitle("返回");
    // The button holds only a weak link to the page, so the page can be freed while its button is
    // still in the bar. The action runs only while the page is alive.
    std::weak_ptr<ovui::ViewController> weak = page->shared_from_this();
    m_button->addTarget(ovui::ControlEvent::TouchUpInside, [weak, action](ovui::Button&) {
        if (auto keep = weak.lock())
            action();
    });
}

void BackItem::show(ovui::ViewController* page)
{
    ovui::NavigationController* navigation = page->navigationController();
    if (!m_button || !navigation || !navigation->navigationBar())
        return;
    // The button is added straight onto the bar's left end, not as a bar item. That is why hide
    // must remove it again when the page leaves.
    m_button->setFrame({8, 7, 50, 30});
    navigation->navigationBar()->addSubview(m_button);
}

void BackItem::hide()
{
    if (m_button)
        m_button->removeFromSuperview();
}

}  // namespace membercenter

void MemberTableItemViewController::loadView()
{
    setView(ovui::View::create({0, 0, 320, 568}));
}

void MemberTableItemViewController::viewDidLoad()
{
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
    ovui::ViewController::viewDidLoad();
    // The system is never older than 7.0 here: the page lays out below the bar as it is.
    m_back.make(this, [this] { backButtonTaped(); });
    membercenter::setPatternBackground(view(), "bg.png");
}

void MemberTableItemViewController::viewWillAppear(bool animated)
{
    ovui::ViewController::viewWillAppear(animated);
    m_back.show(this);
    membercenter::fitPatternBackground(view());
    m_flexible.layout(view());
}

void MemberTableItemViewController::viewWillDisappear(bool animated)
{
    ovui::ViewController::viewWillDisappear(animated);
    m_back.hide();
}

void MemberTableItemViewController::backButtonTaped()
{
    ovui::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // Set through setIsInsertByShotCut: a page opened from the floating menu closes the whole
    // navigation stack, animated.
    if (m_insertByShotCut)
        navigation->dismissViewControllerAnimated(true);
    else
        navigation->popViewControllerAnimated(true);
}

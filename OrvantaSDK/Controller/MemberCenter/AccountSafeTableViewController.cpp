/*
 * Base controller for the account-security pages. It loads a scroll view, adds the back item and
 * the tiled background once the view loads, and refits the background and field widths each time
 * the page appears. On a phone it observes the keyboard-hide note from viewDidAppear to
 * viewWillDisappear. Field callbacks scroll a focused field into view in landscape and lift the
 * page for the registered lower field. The builders add labels, fields and buttons whose widths
 * m_flexible tracks, and their callbacks hold the page weakly.
 */
#include "AccountSafeTableViewController.h"

#include "NSObjectExternal.h"
#include "OVBaseView.h"
#include "OVNotices.h"
#include "OVUIAnimation.h"
#include "OVViewHelpers.h"
#include "OrvantaAPI.h"

namespace {

constexpr float kMargin = 13;

bool isPad()
{
    return ovui::Device::userInterfaceIdiom() == ovui::Idiom::Pad;
}

}  // namespace

AccountSafeTableViewController::~AccountSafeTableViewController()
{
    // Dropping both kinds of listener keeps later notes and responses from reaching a destroyed
    // page.
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    OrvantaAPI::clearListener(this);
}

void AccountSafeTableViewController::loadView()
{
    // The scroll view shows no indicators: the kit's scroll views never draw any.
    setView(OVScrollView::create({0, 0, 320, 568}));
}

OVScrollView* AccountSafeTableViewController::scrollView() const
{
    // Returns null before loading, so asking for the scroll view never loads the view; the
    // const_cast is needed only because view() is non-const.
    return isViewLoaded() ? static_cast<OVScrollView*>(const_cast<AccountSafeTableViewController*>(this)->view())
                          : nullptr;
}

void AccountSafeTableViewController::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    m_back.make(this, [this] { backButtonTaped(); });
    membercenter::setPatternBackground(view(), "bg.png");
}

void AccountSafeTableViewController::viewWillAppear(bool animated)
{
    ovui::ViewController::viewWillAppear(animated);
    m_back.show(this);
    membercenter::fitPatternBackground(view());
    m_flexible.layout(view());
}

void AccountSafeTableViewController::viewDidAppear(bool animated)
{
    ovui::ViewController::viewDidAppear(animated);
    // A pad never observes the keyboard, and the flag stops a second registration when the page
    // appears again.
    if (isPad() || m_observingKeyboard)
        return;
    m_observingKeyboard = true;
    OVNotificationCenter::defaultCenter()->addObserver(this, UIKeyboardWillHideNotification,
                                                       [this](const OVNotification&) { keyboardDidHide(); });
}

void AccountSafeTableViewController::viewWillDisappear(bool animated)
{
    ovui::ViewController::viewWillDisappear(animated);
    // Leaving the page always shows the navigation bar again, without animation.
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
    m_back.hide();
    OVViewHelpers::endAllEditting();
    // This undoes the registration made in viewDidAppear, using the same flag.
    if (!isPad() && m_observingKeyboard) {
        m_observingKeyboard = false;
        OVNotificationCenter::defaultCenter()->removeObserver(this, UIKeyboardWillHideNotification);
    }
}

void AccountSafeTableViewController::backButtonTaped()
{
    if (ovui::NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void AccountSafeTableViewController::pushNext()
{
    ovui::NavigationController* navigation = navigationController();
    if (m_next && navigation)
        navigation->pushViewController(m_next, true);
}

void AccountSafeTableViewController::goback()
{
    // The order is toast, then pop to the root, then the refresh note, so the member centre is
    // back in place when it asks for the information again.
    OVNotices::messageBox("设置成功");
    if (ovui::NavigationController* navigation = navigationController())
        navigation->popToRootViewControllerAnimated(true);
    OVNotificationCenter::defaultCenter()->postNotification({MCRefreshUserInformation});
}

void AccountSafeTableViewController::keyboardDidShow(ovui::TextField& field)
{
    if (!ovui::Device::isLandscape())
        return;
    OVScrollView* scroll = scrollView();
    const ovui::Rect mine = scroll->frameInRoot();
    const ovui::Rect theirs = field.frameInRoot();
    // The field's offset below the scroll view in root coordinates, plus the current offset, gives
    // its place in the content. A field at root y 250 in a scroll view at 64 with offset 0 gives y
    // 186, so the page scrolls to 166.
    const float y = theirs.y() - mine.y() + scroll->contentOffset().y;
    scroll->setContentOffset({0, y - 20}, true);
}

void AccountSafeTableViewController::keyboardDidHide()
{
    // Only landscape scrolls back to the top, matching keyboardDidShow.
    if (ovui::Device::isLandscape())
        scrollView()->setContentOffset({0, 0}, true);
}

void AccountSafeTableViewController::didRotateFromInterfaceOrientation()
{
    layoutViewToInterfaceOrientation(ovui::Device::orientation());
}

void AccountSafeTableViewController::layoutViewToInterfaceOrientation(ovui::Orientation orientation)
{
    // On a pad the content size is left as it is.
    if (isPad())
        return;
    const bool portrait =
        orientation == ovui::Orientation::Portrait || orientation == ovui::Orientation::PortraitUpsideDown;
    scrollView()->setContentSize(portrait ? ovui::Size{320, 400} : ovui::Size{400, 400});
}

std::string AccountSafeTableViewController::errorText(const Json::Value& answer)
{
    if (!answer.isObject())
        return "";
    // "error_msg" is tried first; kErrorMsg is used when "error_msg" is missing or describes as
    // empty. An answer that is not an object gives empty text.
    std::string text = answer.isMember("error_msg") ? NSNullSafe::description(answer["error_msg"]) : "";
    if (text.empty() && answer.isMember(kErrorMsg))
        text = NSNullSafe::description(answer[kErrorMsg]);
    return text;
}

void AccountSafeTableViewController::showRefusal(const OVNotification& note)
{
    const Json::Value& answer = OrvantaAPI::responseOf(note);
    // A null answer shows the network text. A non-null answer with no error text shows nothing.
    if (answer.isNull()) {
        OVNotices::messageBox(kNoNetwork);
        return;
    }
    const std::string text = errorText(answer);
    if (!text.empty())
        OVNotices::messageBox(text);
}

std::function<void()> AccountSafeTableViewController::weakly(std::function<void()> action)
{
    // The page is locked only while the action runs, so it stays alive through the action and is
    // skipped once gone.
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    return [weak, action = std::move(action)] {
        if (auto keep = weak.lock())
            action();
    };
}

std::shared_ptr<ovui::Label> AccountSafeTableViewController::addPageLabel(float y, const std::string& text)
{
    // The label spans the view minus 13 points on each side, so a 320-wide view gives 294.
    auto label = ovui::Label::create({kMargin, y, view()->bounds().width() - 2 * kMargin, 30});
    label->setFontSize(15);
    label->setTextColor({75 / 255.f, 75 / 255.f, 75 / 255.f, 1});
    label->setBackgroundColor(ovui::Color::clear());
    label->setText(text);
    view()->addSubview(label);
    return label;
}

std::shared_ptr<OVBaseTextField> AccountSafeTableViewController::addPageField(float y, float height,
                                                                             const std::string& leftImage,
                                                                             const std::string& placeholder,
                                                                             FieldLook look)
{
    auto field = OVBaseTextField::textFieldWithLeftImage(
        leftImage, placeholder, {kMargin, y, view()->bounds().width() - 2 * kMargin, height});
    field->setBackground(look == FieldLook::Phone ? OVBaseView::stretchableImage("ovt_Edit-box_bg.png", 4, 4)
                                                  : OVBaseView::stretchableImage("ovt_password-box_under.png", 5, 5));
    // The field's callbacks hold the page weakly and cast it back, since this controller built
    // them.
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    field->delegate.didBeginEditing = [weak](ovui::TextField& f) {
        if (auto page = weak.lock())
            static_cast<AccountSafeTableViewController*>(page.get())->fieldDidBegin(f);
    };
    field->delegate.didEndEditing = [weak](ovui::TextField& f) {
        if (auto page = weak.lock())
            static_cast<AccountSafeTableViewController*>(page.get())->fieldDidEnd(f);
    };
    view()->addSubview(field);
    // Registering the field with m_flexible lets viewWillAppear refit its width.
    m_flexible.add(view(), field);
    return field;
}

void AccountSafeTableViewController::addActionButton(const std::shared_ptr<ovui::Button>& button, float y,
                                                     std::function<void()> action)
{
    ovui::Rect frame = button->frame();
    frame.origin.y = y;
    frame.size.width = view()->bounds().width() - 2 * kMargin;
    button->setFrame(frame);
    // The action goes through weakly, so a tap after the page is gone does nothing.
    button->addTarget(ovui::ControlEvent::TouchUpInside, [run = weakly(std::move(action))](ovui::Button&) { run(); });
    view()->addSubview(button);
    m_flexible.add(view(), button);
}

void AccountSafeTableViewController::fieldDidBegin(ovui::TextField& field)
{
    // The begin-editing note reaches the page only while it is shown on a phone.
    if (m_observingKeyboard)
        keyboardDidShow(field);
    // The lower field is matched by address and lifts the page up by kLift.
    if (m_lower.lock().get() == &field)
        lift(-kLift);
}

void AccountSafeTableViewController::fieldDidEnd(ovui::TextField& field)
{
    // Ending the lower field's edit moves the page back to y 0.
    if (m_lower.lock().get() == &field)
        lift(0);
}

void AccountSafeTableViewController::lift(float y)
{
    // The lift only runs on a phone whose view is exactly 320 points high.
    if (view()->frame().height() != 320 || isPad())
        return;
    std::weak_ptr<ovui::View> weak = view()->self();
    const float from = view()->frame().y();
    // The view is held weakly and its start y is captured once. Going from 0 to -100, t 0.5 places
    // it at -50.
    ovui::Animation::run(kLiftSeconds, [weak, from, y](float t) {
        if (auto v = weak.lock()) {
            ovui::Rect frame = v->frame();
            frame.origin.y = from + (y - from) * t;
            v->setFrame(frame);
        }
    });
}

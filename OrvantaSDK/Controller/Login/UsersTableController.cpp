/*
 * Shows the account panel centred on a clear full-screen view and, on phones, slides it up while a
 * remark field is being edited and back to the centre when the keyboard hides. Observation starts
 * on each appearance and stops on disappearance or destruction, guarded by one flag so that
 * observers are never added or removed twice.
 */
#include "UsersTableController.h"

#include <cstdlib>

#include "OVRegisterCommon.h"
#include "OVUIDevice.h"
#include "OVViewHelpers.h"

UsersTableController::~UsersTableController()
{
    stopObserving();
}

// For a 375-point shorter side the panel is 345 by 345.
float UsersTableController::panelSide()
{
    return OVScreenShorterSide() - 30;
}

void UsersTableController::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    view()->setFrame(ovui::Device::screenBounds());
    view()->setBackgroundColor(ovui::Color::clear());
    const float side = panelSide();
    m_usersTableview = UsersTableView::create({0, 0, side, side});
    view()->addSubview(m_usersTableview);
    adjustSize();
}

void UsersTableController::adjustSize()
{
    OVCentreInSuperview(m_usersTableview.get());
}

void UsersTableController::willAnimateRotationToInterfaceOrientation(int, double)
{
    if (isViewLoaded())
        view()->setFrame(ovui::Device::screenBounds());
    adjustSize();
}

void UsersTableController::viewDidAppear(bool animated)
{
    ovui::ViewController::viewDidAppear(animated);
    adjustSize();
    // Pads skip the keyboard handling; the flag stops a second appearance from adding the same
    // observers again.
    if (ovui::Device::userInterfaceIdiom() == ovui::Idiom::Pad || m_observing)
        return;
    m_observing = true;
    OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
    centre->addObserver(this, UIKeyboardWillHideNotification,
                        [this](const OVNotification& note) { keyboardDidHide(note); });
    centre->addObserver(this, OVTextFieldShouldBeginEdit, [this](const OVNotification& note) { keyboardDidShow(note); });
}

void UsersTableController::viewWillDisappear(bool animated)
{
    ovui::ViewController::viewWillDisappear(animated);
    OVViewHelpers::endAllEditting();
    stopObserving();
}

void UsersTableController::stopObserving()
{
    if (!m_observing)
        return;
    m_observing = false;
    OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
    centre->removeObserver(this, UIKeyboardWillHideNotification);
    centre->removeObserver(this, OVTextFieldShouldBeginEdit);
}

void UsersTableController::keyboardDidShow(const OVNotification& note)
{
    if (!m_usersTableview)
        return;
    const std::string* text = note.textObject();
    // A note without text gives 0, which yields no overlap, so the panel stays where it is.
    const float bottom = text ? std::strtof(text->c_str(), nullptr) : 0;
    const float height = view()->bounds().height();
    // Example in portrait with a 667-point-high view: the keyboard's top is taken as 411, so a
    // field bottom of 450 lifts the panel by 39 points.
    const float keyboardTop =
        height - (ovui::Device::isLandscape() ? kLandscapeKeyboardAllowance : kPortraitKeyboardAllowance);
    const float overlap = bottom - keyboardTop;
    // Written as a negation so that a NaN parsed from the text also leaves the panel unmoved.
    if (!(overlap > 0))
        return;
    ovui::Rect frame = m_usersTableview->frame();
    frame.origin.y -= overlap;
    OVAnimateFrame(m_usersTableview.get(), frame, kMoveSeconds);
}

void UsersTableController::keyboardDidHide(const OVNotification&)
{
    if (!m_usersTableview)
        return;
    ovui::Rect frame = m_usersTableview->frame();
    // Only the vertical position is restored; for a 667-point view and a 345-point panel y becomes
    // 161.
    frame.origin.y = (view()->bounds().height() - frame.height()) / 2;
    OVAnimateFrame(m_usersTableview.get(), frame, kMoveSeconds);
}

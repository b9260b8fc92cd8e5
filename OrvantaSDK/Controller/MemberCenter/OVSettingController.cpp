/*
 * Builds and runs a centred panel for the floating-button and message-reception choices, keeping
 * the choices in three flags until the panel closes. viewDidLoad lays out the panel through
 * addSubviews and subscribes to status-bar orientation changes so adjustSize can recentre it; the
 * destructor drops that subscription. Each check box reports to onCheck, which updates the flags
 * and keeps the boxes consistent with one another. closeSetting writes the flags to the platform
 * services and kept values and dismisses the navigation controller. Button actions reach the
 * controller through a weak pointer, locked again on every tap.
 */
#include "OVSettingController.h"

#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVKeptValues.h"
#include "OVNotificationCenter.h"
#include "OVPlatformServices.h"
#include "OVUIDevice.h"
#include "OVUIImageView.h"

OVSettingController::~OVSettingController()
{
    // The orientation handler registered in viewDidLoad captures this as a raw pointer, so it must
    // be removed here or a later turn would call adjustSize on a destroyed controller.
    OVNotificationCenter::defaultCenter()->removeObserver(this);
}

void OVSettingController::viewDidLoad()
{
    OVBaseViewController::viewDidLoad();
    // The bar is hidden both here and in viewWillAppear, so it stays hidden whether or not the
    // navigation controller already existed at load.
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    view()->setBackgroundColor(ovui::Color::clear());
    // The view covers the whole screen with a clear background, so only the centred panel stands
    // out over what lies behind it.
    view()->setFrame(ovui::Device::screenBounds());
    addSubviews();
    // Subscribed after addSubviews, so any turn that arrives finds m_containerView already built.
    OVNotificationCenter::defaultCenter()->addObserver(
        this, UIApplicationDidChangeStatusBarOrientationNotification, [this](const OVNotification&) { adjustSize(); });
}

void OVSettingController::viewWillAppear(bool animated)
{
    OVBaseViewController::viewWillAppear(animated);
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    if (leftBarButton())
        leftBarButton()->removeFromSuperview();
}

namespace {

// Locks the weak pointer into keep, which the caller holds for the whole callback so the
// controller cannot be freed mid-call; returns null once it is gone. The static_cast relies on
// weak coming from this controller's shared_from_this in addSubviews.
OVSettingController* settingOf(const std::weak_ptr<ovui::ViewController>& weak, std::shared_ptr<ovui::ViewController>& keep)
{
    keep = weak.lock();
    return static_cast<OVSettingController*>(keep.get());
}

}  // namespace

void OVSettingController::addSubviews()
{
    const float W = view()->frame().width();
    const float H = view()->frame().height();
    // Portrait, or landscape as systems from 8 on lay it out: as wide as the shorter side less 30.
    const bool landscape = W > H;
    const float width = (landscape ? H : W) - 30;
    // The panel width follows the shorter screen side, so a turn does not change it. Example: a
    // 375 x 667 view gives width 345 and the panel at x 15, y (667 - 165) / 2 = 251; in landscape,
    // 667 x 375, the width stays 345 and the panel sits at x 161, y 105.
    m_containerView = ovui::View::create({(W - width) / 2, (H - kPanelHeight) / 2, width, kPanelHeight});
    m_containerView->setBackgroundColor(OVBundleResources::backgroundColor());
    m_containerView->setCornerRadius(1.5f);
    m_containerView->setClipsToBounds(true);
    view()->addSubview(m_containerView);

    // The actions capture only a weak pointer, so buttons held inside the controller's own view do
    // not keep the controller alive.
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    auto close = [weak](ovui::Button&) {
        std::shared_ptr<ovui::ViewController> keep;
        if (OVSettingController* self = settingOf(weak, keep))
            self->closeSetting();
    };
    auto check = [weak](ovui::Button& sender) {
        std::shared_ptr<ovui::ViewController> keep;
        if (OVSettingController* self = settingOf(weak, keep))
            self->onCheck(sender);
    };

    // The header strip has the title across the full width, the close button in the right 40
    // points over it, and a 2-point separator inset 7 points at y 36.
    auto header = ovui::View::create({0, 0, width, 38});
    m_containerView->addSubview(header);
    m_titleLabel = ovui::Label::create({0, 0, width, 36});
    m_titleLabel->setText("设置");
    m_titleLabel->setTextColor(OVBundleResources::colorWithHex("6d808d"));
    m_titleLabel->setFontSize(17);
    m_titleLabel->setTextAlignment(ovui::TextAlignment::Center);
    header->addSubview(m_titleLabel);
    m_closeButton = OVBaseView::closeButton();
    m_closeButton->setFrame({width - 40, 0, 40, 36});
    m_closeButton->addTarget(ovui::ControlEvent::TouchUpInside, close);
    header->addSubview(m_closeButton);
    auto separator = ovui::ImageView::create({7, 36, width - 14, 2});
    separator->setImage(OVBundleResources::imageNamed("ovt_login_sepline"));
    header->addSubview(separator);

    // A row label as wide as its text at 15 points, shown at 14.
    auto rowLabel = [this](const std::string& text, float y) {
        auto measure = ovui::Label::create();
        measure->setFontSize(15);
        measure->setText(text);
        // sizeThatFits(0) gives the text's natural size, of which only the width is used.
        // Measuring at 15 points while drawing at 14 leaves slack so the text is not cut off.
        auto label = ovui::Label::create({9, y, measure->sizeThatFits(0).width, 30});
        label->setText(text);
        label->setFontSize(14);
        label->setTextColor(OVBundleResources::colorWithHex("909090"));
        m_containerView->addSubview(label);
        return label;
    };
    // Each box carries a tag so checkBox and onCheck can find it and tell it apart; type 0 is used
    // for the show/hide pair and type 1 for the reception pair.
    auto box = [this, &check](const std::string& title, bool checked, int type, int tag, const ovui::Rect& frame) {
        auto b = OVCheckBox::checkBox(title, checked, type);
        b->setTag(tag);
        b->setFrame(frame);
        b->addTarget(ovui::ControlEvent::TouchUpInside, check);
        m_containerView->addSubview(b);
        return b;
    };

    auto first = rowLabel("浮标显示", 48);
    const float left = first->frame().maxX() + 7;
    // Three columns share the room to the right of the label, less 27 points of margins. Example:
    // width 345 and a label ending at x 69 give left 76 and column (345 - 76 - 27) / 3 ≈ 80.7. The
    // hide box then starts 10 points after the show box and is 7 points wider.
    const float column = (width - left - 13 - 14) / 3;
    auto show = box("显示", true, 0, kShowTag, {left, 48, column, 30});
    auto hide = box("隐藏", false, 0, kHideTag, {show->frame().maxX() + 10, 48, column + 7, 30});

    // The second row starts directly under the first, at y 78 (48 + 30).
    auto second = rowLabel("消息接收", first->frame().maxY());
    // The show/hide flag starts false to match the show box created checked above, while the
    // reception flags and their boxes start from the kept values.
    m_hideAssistive = false;
    m_sysMsgShow = OVKeptValues::sysMsgTypeShow();
    m_actionMsgShow = OVKeptValues::actionMsgTypeShow();
    const float rowTop = second->frame().y();
    // The reception boxes line up under show and hide by reusing their x positions, and each is 10
    // points wider than a column.
    box("系统通知", m_sysMsgShow, 1, kSystemTag, {show->frame().x(), rowTop, column + 10, 30});
    box("活动消息", m_actionMsgShow, 1, kActivityTag, {hide->frame().x(), rowTop, column + 10, 30});

    m_confirmButton = OVBaseView::bigOrangeButtonWithTitle("确定");
    // Confirm sits 10 points below the second row (y 118, bottom 158), inside the 165-point panel.
    m_confirmButton->setFrame({40, second->frame().maxY() + 10, width - 80, 40});
    m_confirmButton->addTarget(ovui::ControlEvent::TouchUpInside, close);
    m_containerView->addSubview(m_confirmButton);
}

OVCheckBox* OVSettingController::checkBox(int tag) const
{
    // Looks up the tag among the panel's subviews; returns null before addSubviews has built the
    // panel, or when the view with that tag is not an OVCheckBox.
    return m_containerView ? dynamic_cast<OVCheckBox*>(m_containerView->viewWithTag(tag).get()) : nullptr;
}

void OVSettingController::onCheck(ovui::Button& sender)
{
    // Senders that are not OVCheckBox are ignored.
    auto* box = dynamic_cast<OVCheckBox*>(&sender);
    if (!box)
        return;
    switch (box->tag()) {
    case kShowTag:
    case kHideTag: {
        // Show and hide behave as a radio pair: the tapped box is forced checked even if its own
        // tap just cleared it, and the other one is cleared.
        const bool hide = box->tag() == kHideTag;
        box->setIsChecked(true);
        m_hideAssistive = hide;
        if (OVCheckBox* other = checkBox(hide ? kShowTag : kHideTag))
            other->setIsChecked(false);
        // Choosing hide clears both reception boxes and flags; choosing show checks and sets both
        // again, which discards earlier reception choices.
        for (int tag : {kSystemTag, kActivityTag})
            if (OVCheckBox* reception = checkBox(tag))
                reception->setIsChecked(!hide);
        m_sysMsgShow = !hide;
        m_actionMsgShow = !hide;
        break;
    }
    // The reception boxes only copy their own new state into the matching flag.
    case kSystemTag: m_sysMsgShow = box->isChecked(); break;
    case kActivityTag: m_actionMsgShow = box->isChecked(); break;
    default: break;
    }
}

void OVSettingController::closeSetting()
{
    OVPlatformServices::shared()->setOVAssistiveTouchHidden(m_hideAssistive);
    // While hide is chosen, both kinds of message are stored as off, whatever the reception flags
    // hold.
    OVKeptValues::setSysMsgTypeShow(m_hideAssistive ? false : m_sysMsgShow);
    OVKeptValues::setActionMsgTypeShow(m_hideAssistive ? false : m_actionMsgShow);
    // The panel is dismissed without animation. Without a navigation controller the choices are
    // still stored, but nothing closes.
    if (ovui::NavigationController* navigation = navigationController())
        navigation->dismissViewControllerAnimated(false);
}

void OVSettingController::adjustSize()
{
    // Orientation notices can arrive before addSubviews has run; nothing is moved then.
    if (!m_containerView)
        return;
    // The view follows the turned screen, the panel keeps its size.
    view()->setFrame(ovui::Device::screenBounds());
    const ovui::Rect f = m_containerView->frame();
    const ovui::Rect v = view()->frame();
    // Example: a 345 x 165 panel, after a turn to a 667 x 375 view, lands at x 161, y 105.
    m_containerView->setFrame({(v.width() - f.width()) / 2, (v.height() - f.height()) / 2, f.width(), f.height()});
}

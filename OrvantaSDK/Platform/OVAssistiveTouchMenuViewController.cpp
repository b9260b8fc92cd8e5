/*
 * Builds and runs the panel beside the floating button. viewDidLoad sizes the view to the screen
 * and lays a tap-catching view under everything. It then turns the button's origin into a panel
 * centre kept on screen and builds one of two forms: the menu (showAssistiveMenu), or the
 * one-message bubble (showMSGContent) when setIsShowMsg(true) came before loading. viewDidAppear
 * calls show, which fills the menu's strip from the user's menu entries and asks for messages so
 * sysMsgsResponse can badge the messages entry. Taps on the name, logout and entry buttons reach
 * onBubbleButton, which passes the button to onMenuItem; closing goes through onGestureRecognizer,
 * which runs dismissCompletion once dismissed.
 */
#include "OVAssistiveTouchMenuViewController.h"

#include "OVBaseView.h"
#include "OVBaseViewController.h"
#include "OVBundleResources.h"
#include "OVHTMLText.h"
#include "OVIdentifiers.h"
#include "OVImageView.h"
#include "OVKeptValues.h"
#include "OVMenuInfo.h"
#include "OVSystemMsgInfo.h"
#include "OVUIDevice.h"
#include "OVUIText.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"
#include "SystemMessagesController.h"

namespace {

// The status bar's height while shown; the game keeps it hidden.
constexpr float kStatusBarHeight = 0;
// Below the floating button's origin, with the status bar's 20 points of systems from 7 on.
constexpr float kBelowButton = 18 + 20;

// The rect of that size whose centre is p: centre (133, 100) with 200 x 75 gives origin (33,
// 62.5).
ovui::Rect centredOn(ovui::Point p, float width, float height)
{
    return {p.x - width / 2, p.y - height / 2, width, height};
}

}  // namespace

OVAssistiveTouchMenuViewController::~OVAssistiveTouchMenuViewController()
{
    // Drops listeners registered under this pointer; the one requestSysMsgs adds is otherwise
    // cleared only when its answer arrives.
    OrvantaAPI::clearListener(this);
}

void OVAssistiveTouchMenuViewController::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    const ovui::Rect screen = ovui::Device::screenBounds();
    view()->setFrame(screen);
    view()->setBackgroundColor(ovui::Color::clear());

    // A tap anywhere outside the panel closes it; the panel lies above and takes its own taps.
    m_outsideView = ovui::View::create(view()->bounds());
    // Captured weakly: the view keeps the closure, so a strong capture would let the controller
    // keep itself alive through its own view.
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    m_outsideView->onTap = [weak](ovui::View&) {
        if (auto self = weak.lock())
            static_cast<OVAssistiveTouchMenuViewController*>(self.get())->onGestureRecognizer();
    };
    view()->addSubview(m_outsideView);

    // Turns the button's origin into the panel's centre: 38 points lower, and pulled in when a
    // 200-wide panel centred there would leave the screen.
    ovui::Point p = m_itemsPoint;
    m_up = true;
    m_left = false;
    float inset = 5;
    p.y += kBelowButton;
    // Left overflow: the centre moves to x 133, and the panel takes the left-hand background and a
    // 15-point inset; a button at x 40 gives 40 - 100 < 0, so the panel spans 33 to 233.
    if (p.x - 100 < 0) {
        p.x = 133;
        m_left = true;
        inset = 15;
    } else if (screen.width() < p.x + 100) {
        p.x = screen.width() - 133;
    }
    // The bubble sits 25 points higher and never flips down, so m_up stays true for it.
    if (m_showMsg) {
        p.y -= 25;
        m_itemsPoint = p;
        showMSGContent(inset);
        return;
    }
    // Too near the bottom: the menu moves up 38 and takes the down background; on a 568-high
    // screen a button at y 520 gives 558 + 28 > 568, so the centre becomes 520.
    if (screen.height() - kStatusBarHeight < p.y + 28) {
        p.y -= 38;
        m_up = false;
    }
    m_itemsPoint = p;
    showAssistiveMenu(inset);
}

void OVAssistiveTouchMenuViewController::viewDidAppear(bool animated)
{
    ovui::ViewController::viewDidAppear(animated);
    show();
}

void OVAssistiveTouchMenuViewController::showAssistiveMenu(float inset)
{
    const char* name = m_left ? (m_up ? "ovt_float_menubg_leftup.png" : "ovt_float_menubg_leftdown.png")
                              : (m_up ? "ovt_float_menubg_rightup.png" : "ovt_float_menubg_rightdown.png");
    // Stretch caps are 30 on the left edge of a left panel and on the top edge of an up panel,
    // else 10.
    const float capLeft = m_left ? 30 : 10;
    const float capTop = m_up ? 30 : 10;
    m_backgroundView = ovui::ImageView::create(centredOn(m_itemsPoint, kMenuWidth, kMenuHeight));
    m_backgroundView->setImage(OVBaseView::stretchableImage(name, capLeft, capTop));
    m_backgroundView->setUserInteractionEnabled(true);
    view()->addSubview(m_backgroundView);
    const float panelWidth = m_backgroundView->frame().width();

    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    auto tapped = [weak](ovui::Button& button) {
        if (auto self = weak.lock())
            static_cast<OVAssistiveTouchMenuViewController*>(self.get())->onBubbleButton(button);
    };

    // With no user the name is empty and the level line drops its numbers, reading "LV VIP".
    const std::optional<UserInfomation> user = OVIdentifiers::UserInformation();
    const std::string userName = user ? user->userNameText() : "";
    // Eight points a character, whatever its bytes.
    const float nameWidth = 8 * static_cast<float>(ovui::utf8Length(userName));
    // The width grows with the name at 8 points a character: "Bob" gives 24 points, and the level
    // label follows 5 points after it.
    m_nameButton = OVMenuButton::create({inset, 5, nameWidth, 21});
    m_nameButton->setTitle(userName);
    m_nameButton->setFontSize(14);
    m_nameButton->setTitleColor(OVBundleResources::colorWithHex("525252"));
    m_nameButton->setTag(0);
    m_nameButton->addTarget(ovui::ControlEvent::TouchUpInside, tapped);
    m_backgroundView->addSubview(m_nameButton);

    m_levelLabel = ovui::Label::create({m_nameButton->frame().maxX() + 5, 8, 50, 15});
    m_levelLabel->setText("LV" + (user ? UserInfomation::textOf(user->grade) : std::string()) + " VIP" +
                          (user ? UserInfomation::textOf(user->vip) : std::string()));
    m_levelLabel->setFontSize(8);
    m_levelLabel->setTextColor(OVBundleResources::colorWithHex("da5d19"));
    m_backgroundView->addSubview(m_levelLabel);

    m_logoutButton = OVMenuButton::create({panelWidth - 10 - 33, 8, 33, 15});
    m_logoutButton->setTitle("注销");
    m_logoutButton->setFontSize(10);
    m_logoutButton->setTitleColor(OVBundleResources::colorWithHex("838383"));
    m_logoutButton->setBackgroundImage(OVBaseView::stretchableImage("float_logout1.png", 4, 3));
    m_logoutButton->setBackgroundImage(OVBaseView::stretchableImage("float_logout2.png", 4, 3),
                                       ovui::ControlStateHighlighted);
    m_logoutButton->setTag(1);
    m_logoutButton->addTarget(ovui::ControlEvent::TouchUpInside, tapped);
    m_backgroundView->addSubview(m_logoutButton);

    ovui::ImagePtr line = OVBundleResources::imageNamed("float_sepline.png");
    // Uses the separator image's height, or 0 when the image is missing, which puts the strip just
    // under the name.
    auto separator =
        ovui::ImageView::create({inset, m_nameButton->frame().maxY() + 3, panelWidth - 20, line ? line->size().height : 0});
    separator->setImage(line);
    m_backgroundView->addSubview(separator);

    // The 36-point strip that show fills; buttonWithIcon gives each entry this height.
    m_menuScroll = ovui::ScrollView::create(
        {inset + 5, separator->frame().maxY() + 5, separator->frame().width() - 10, 36});
    m_backgroundView->addSubview(m_menuScroll);
}

void OVAssistiveTouchMenuViewController::show()
{
    // m_animating is set below and never cleared here, so entries are built once; the bubble form
    // and a strip not yet made are skipped.
    if (m_animating || m_showMsg || !m_menuScroll)
        return;
    m_bubbleArray.clear();
    m_animating = true;
    const std::optional<UserInfomation> user = OVIdentifiers::UserInformation();
    const Json::Value* menus = user && user->menus ? &*user->menus : nullptr;
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    // Entry handlers keep only this weak lookup, so the entries never keep the controller alive.
    auto self = [weak]() {
        auto locked = weak.lock();
        return std::static_pointer_cast<OVAssistiveTouchMenuViewController>(locked);
    };
    int n = 0;
    for (const OVMenuInfo& entry : OVMenuInfo::menusOf(menus)) {
        // Skipped entries take no tag or slot, so tags and positions stay consecutive from 2 (0
        // and 1 are name and logout).
        if (!entry.showsOnFloatingMenu())
            continue;
        auto button = buttonWithIcon(entry.pic.value_or(""), entry.picPressed.value_or(""), entry.title.value_or(""));
        button->setTag(n + 2);
        button->url = entry.url.value_or("");
        button->action = entry.action;
        button->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button& b) {
            if (auto menu = self())
                menu->onBubbleButton(b);
        });
        // Press feedback: the icon view inside the button shows its pressed picture while the
        // finger is down and drops it when the finger leaves.
        button->addTarget(ovui::ControlEvent::TouchDown, [](ovui::Button& b) {
            for (const auto& child : b.subviews())
                if (auto* icon = dynamic_cast<OVImageView*>(child.get()))
                    icon->setHighlighted(true);
        });
        button->addTarget(ovui::ControlEvent::TouchUpOutside, [](ovui::Button& b) {
            for (const auto& child : b.subviews())
                if (auto* icon = dynamic_cast<OVImageView*>(child.get()))
                    icon->setHighlighted(false);
        });
        // Action 3 is the entry sysMsgsResponse badges; meeting it starts the message request.
        if (button->action == 3)
            requestSysMsgs();
        // Each entry sits at its index times (its width + 12), and the content ends one step past
        // it: with 24-wide icons the third entry (n 2) is at x 72 and the content is 108 wide.
        const ovui::Rect f = button->frame();
        const float step = f.width() + kEntryGap;
        button->setFrame({step * static_cast<float>(n), f.y(), f.width(), f.height()});
        m_menuScroll->setContentSize({step * static_cast<float>(n + 1), f.height()});
        m_menuScroll->addSubview(button);
        m_bubbleArray.push_back(button);
        ++n;
    }
}

std::shared_ptr<OVMenuButton> OVAssistiveTouchMenuViewController::buttonWithIcon(const std::string& pic,
                                                                                const std::string& pressPic,
                                                                                const std::string& title) const
{
    auto button = OVMenuButton::create();
    button->setTitle(title);
    button->setFontSize(10);
    button->setTitleColor(OVBundleResources::colorWithHex("838383"));
    // The cached icon when there is one, redrawn at the icon's size (a clear square otherwise).
    ovui::ImagePtr icon = ovui::Image::redrawn(OVBundleResources::imageUrlcache(pic, ""), {kIconSide, kIconSide});
    button->setImage(icon);
    button->setImageAboveTitle(1);
    const ovui::Size iconSize = icon ? icon->size() : ovui::Size{kIconSide, kIconSide};
    auto loading = OVImageView::create({0, 0, iconSize.width, iconSize.height});
    loading->setUserInteractionEnabled(false);
    loading->setImageWithURL(pic, OVBundleResources::imageNamed("ovt_menu_default.png"));
    if (!pressPic.empty())
        loading->setHighlightedImageWithString(pressPic);
    button->addSubview(loading);
    // Uses the strip's height, or 36 before the strip exists; x stays 0 for show to set.
    const float stripHeight = m_menuScroll ? m_menuScroll->frame().height() : 36;
    button->setFrame({0, 0, iconSize.width, stripHeight});
    return button;
}

void OVAssistiveTouchMenuViewController::onBubbleButton(ovui::Button& button)
{
    for (const auto& child : button.subviews())
        if (auto* icon = dynamic_cast<OVImageView*>(child.get()))
            icon->setHighlighted(true);
    auto* item = dynamic_cast<OVMenuButton*>(&button);
    if (item && onMenuItem) {
        // The handler may close this menu: it stays alive until the handler returns.
        auto keep = shared_from_this();
        // Copied so the function being run survives even if the handler replaces or clears
        // onMenuItem.
        auto handler = onMenuItem;
        handler(*item);
    }
}

void OVAssistiveTouchMenuViewController::requestSysMsgs()
{
    // The two kept switches choose the list type: both give "0", action only "3", system only "2";
    // with neither, nothing is sent.
    const bool system = OVKeptValues::sysMsgTypeShow();
    const bool action = OVKeptValues::actionMsgTypeShow();
    if (!system && !action)
        return;
    OVRequestBoxes::listenTag(OrvantaAPITagSystemMessages, this, &OVAssistiveTouchMenuViewController::sysMsgsResponse);
    OrvantaAPI::systemMessagesListType(system && action ? "0" : action ? "3" : "2");
}

void OVAssistiveTouchMenuViewController::sysMsgsResponse(const OVNotification& note)
{
    // One answer per request: the listener is dropped first, even when the answer failed.
    OrvantaAPI::clearlistenTag(OrvantaAPITagSystemMessages, this);
    if (!OrvantaAPI::isSuccessNotification(note))
        return;
    const Json::Value& answer = OrvantaAPI::responseOf(note);
    int unread = 0;
    // Counts only messages the menu should flag; a failed answer or a count of zero leaves the
    // entries unmarked.
    for (const OVSystemMsgInfoPtr& message : OVSystemMsgInfo::messagesOfAnswer(answer))
        if (message->isUnreadForMenu())
            ++unread;
    if (unread == 0)
        return;
    ovui::ImagePtr image = OVBundleResources::imageNamed("ovt_float_msgShow");
    const ovui::Size size = image ? image->size() : ovui::Size{};
    for (const auto& button : m_bubbleArray) {
        if (button->action != 3)
            continue;
        // Top right of the entry, overhanging it: a 24-wide entry with a 10-wide badge gives x 16,
        // ending 2 points outside.
        auto badge = ovui::ImageView::create(
            {button->frame().width() - size.width / 2 - 3, 2, size.width, size.height});
        badge->setImage(image);
        badge->setUserInteractionEnabled(false);
        button->addSubview(badge);
    }
}

void OVAssistiveTouchMenuViewController::showMSGContent(float inset)
{
    m_backgroundView = ovui::ImageView::create(centredOn(m_itemsPoint, kMenuWidth, kBubbleHeight));
    m_backgroundView->setImage(m_left ? OVBaseView::stretchableImage("ovt_float_menubg_leftup.png", 20, 24)
                                      : OVBaseView::stretchableImage("ovt_float_menubg_rightup.png", 10, 24));
    m_backgroundView->setUserInteractionEnabled(true);
    view()->addSubview(m_backgroundView);
    const float panelWidth = m_backgroundView->frame().width();

    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    // The first kept message's text; an empty list or a null first entry gives an empty line.
    const std::vector<OVSystemMsgInfoPtr>& kept = OVKeptValues::readingMsgs();
    const std::string content = kept.empty() || !kept.front() ? "" : kept.front()->content.value_or("");
    // 170 wide (200 - 30) and kept off the close button's side: a left bubble (inset 15) starts at
    // 15, a right one (inset 5) at 20.
    m_contentButton = ovui::Button::create({m_left ? inset : inset + 15, 6, panelWidth - 30, 21});
    m_contentButton->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button&) {
        if (auto self = weak.lock())
            static_cast<OVAssistiveTouchMenuViewController*>(self.get())->onMsgButton();
    });
    // The body is HTML: shown as styled text, never as markup and never fetched.
    OVHTMLText::Style style;
    style.points = 11;
    style.color = OVBundleResources::colorWithHex("838383");
    m_contentLabel = ovui::Label::create(m_contentButton->bounds());
    m_contentLabel->setAttributedText(std::make_shared<OVHTMLText>(content, style));
    m_contentLabel->setFontSize(11);
    m_contentLabel->setTextColor(style.color);
    m_contentLabel->setTextAlignment(m_left ? ovui::TextAlignment::Left : ovui::TextAlignment::Right);
    m_contentLabel->setUserInteractionEnabled(false);
    m_contentButton->addSubview(m_contentLabel);
    m_backgroundView->addSubview(m_contentButton);

    ovui::ImagePtr close = OVBundleResources::imageNamed("ovt_float_MSGclose1.png");
    const ovui::Size size = close ? close->size() : ovui::Size{};
    // The close button sits on the side away from the text, centred in the 30-point height; a
    // missing image gives a zero size.
    m_closeButton = ovui::Button::create(
        {m_left ? panelWidth - size.width - 5 : 5, (kBubbleHeight - size.height) / 2, size.width, size.height});
    m_closeButton->setImage(close);
    m_closeButton->setImage(OVBundleResources::imageNamed("ovt_float_MSGclose2.png"), ovui::ControlStateHighlighted);
    m_closeButton->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button&) {
        if (auto self = weak.lock())
            static_cast<OVAssistiveTouchMenuViewController*>(self.get())->onGestureRecognizer();
    });
    m_backgroundView->addSubview(m_closeButton);
}

void OVAssistiveTouchMenuViewController::onMsgButton()
{
    auto list = std::make_shared<SystemMessagesController>();
    list->setIsInsertByShotCut(true);
    presentViewController(OVBaseViewController::navigationViewControllerWithRoot(list), true);
}

void OVAssistiveTouchMenuViewController::onGestureRecognizer()
{
    // The completion holds the controller, so dismissCompletion can still be read after the
    // non-animated dismissal even if every other owner has let go.
    auto keep = shared_from_this();
    dismissViewControllerAnimated(false, [keep] {
        auto* menu = static_cast<OVAssistiveTouchMenuViewController*>(keep.get());
        if (menu->dismissCompletion)
            menu->dismissCompletion();
    });
}

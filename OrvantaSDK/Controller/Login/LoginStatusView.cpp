/*
 * Builds the translucent login banner. Its first row is an icon and a title; its second row
 * welcomes a logged-in user by name or, while logging in, shows the account with a full-width
 * switch-account button under a separator. The status chooses the icon, the title and which second
 * row is built. Any status other than kLoggingIn gets the success icon and title, and any status
 * other than the two named ones gets an empty second row. Switching removes the banner and asks
 * platform services for a fresh login.
 */
#include "LoginStatusView.h"

#include "OVBundleResources.h"
#include "OVPlatformServices.h"

namespace {

constexpr float kRowHeight = 25;

// Measures by laying out a throwaway label at that font size; both rows are centred with this
// size.
ovui::Size textSize(const std::string& text, float points)
{
    auto probe = ovui::Label::create();
    probe->setFontSize(points);
    probe->setText(text);
    return probe->sizeThatFits(0);
}

std::shared_ptr<ovui::Label> label(const std::string& text, float points, const ovui::Color& colour)
{
    auto l = ovui::Label::create();
    l->setText(text);
    l->setFontSize(points);
    l->setTextColor(colour);
    return l;
}

}  // namespace

std::shared_ptr<LoginStatusView> LoginStatusView::initWithFrame(const ovui::Rect& frame, int status,
                                                                const std::string* userName)
{
    std::shared_ptr<LoginStatusView> view(new LoginStatusView(frame));
    // A null name becomes an empty string.
    view->build(status, userName ? *userName : std::string());
    return view;
}

void LoginStatusView::build(int status, const std::string& name)
{
    setBackgroundColor(ovui::Color::black(0.8f));
    setCornerRadius(5);
    setClipsToBounds(true);
    const float width = frame().width();

    ovui::ImagePtr icon = OVBundleResources::imageNamed(status == kLoggingIn ? "ovt_logining_sign" : "ovt_loginsuccess_sign");
    m_loginSign = ovui::ImageView::create();
    m_loginSign->setImage(icon);
    m_loginSign->setContentMode(ovui::ContentMode::Center);
    m_spinning = status == kLoggingIn;

    const std::string titleText = status == kLoggingIn ? "自动登录中..." : "登录成功";
    m_title = label(titleText, 15, OVBundleResources::colorWithHex("f8eae2"));
    const ovui::Size t = textSize(titleText, 15);
    const ovui::Size i = icon ? icon->size() : ovui::Size{};
    // Icon and title are centred as a pair with 5 points between them. For example, width 200,
    // icon 20 and title 70 give x = (200 - 22 - 74 - 5) / 2 = 49.5; the title spans 76.5 to 150.5,
    // leaving 49.5 on each side.
    const float x = (width - (i.width + 2) - (t.width + 4) - 5) / 2;
    m_loginSign->setFrame({x, 5, i.width + 2, kRowHeight});
    m_title->setFrame({m_loginSign->frame().maxX() + 5, 5, t.width + 4, kRowHeight});
    addSubview(m_loginSign);
    addSubview(m_title);

    // The second row starts under the title at y = 30 (5 + 25).
    m_contentView = ovui::View::create({0, m_title->frame().maxY(), width, kRowHeight});
    addSubview(m_contentView);
    if (status == kLoggedIn)
        buildWelcomeLine(name);
    else if (status == kLoggingIn)
        buildLoggingInLine(name);
}

void LoginStatusView::buildWelcomeLine(const std::string& name)
{
    const std::string greeting = "，欢迎回来";
    const float row = m_contentView->frame().height();
    const ovui::Size n = textSize(name, 13);
    const ovui::Size g = textSize(greeting, 13);
    auto nameLabel = label(name, 13, OVBundleResources::colorWithHex("ff7f21"));
    // Name and greeting, each 2 points wider than measured, are centred together as one line.
    nameLabel->setFrame({(m_contentView->frame().width() - n.width - g.width - 4) / 2, 0, n.width + 2, row});
    auto greetingLabel = label(greeting, 13, ovui::Color::white());
    greetingLabel->setFrame({nameLabel->frame().maxX(), 0, g.width + 2, row});
    m_contentView->addSubview(nameLabel);
    m_contentView->addSubview(greetingLabel);
}

void LoginStatusView::buildLoggingInLine(const std::string& name)
{
    const std::string lead = "奥凡通行证 : ";
    const float row = m_contentView->frame().height();
    const ovui::Size l = textSize(lead, 13);
    // An empty name is given zero width, so the lead text is centred alone.
    const ovui::Size n = name.empty() ? ovui::Size{} : textSize(name, 13);
    auto leadLabel = label(lead, 13, ovui::Color::white());
    leadLabel->setFrame({(m_contentView->frame().width() - n.width - l.width - 4) / 2, 0, l.width + 2, row});
    auto nameLabel = label(name, 13, OVBundleResources::colorWithHex("ff7f21"));
    nameLabel->setFrame({leadLabel->frame().maxX(), 0, n.width + 2, row});
    m_contentView->addSubview(leadLabel);
    m_contentView->addSubview(nameLabel);

    const float width = frame().width();
    // The separator sits 5 points under the second row, at y = 60, and the button follows at 60.5.
    auto separator = ovui::View::create({0, m_contentView->frame().maxY() + 5, width, 0.5f});
    separator->setBackgroundColor(OVBundleResources::colorWithHex("5f5f5f"));
    addSubview(separator);

    m_change = ovui::Button::create({0, separator->frame().maxY(), width, row});
    m_change->setTitle("切换账户");
    m_change->setTitleColor(OVBundleResources::colorWithHex("9d9d9d"));
    m_change->setFontSize(12);
    std::weak_ptr<ovui::View> weak = self();
    m_change->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button&) {
        if (auto banner = weak.lock())
            static_cast<LoginStatusView*>(banner.get())->changeUser();
    });
    addSubview(m_change);
}

// keep holds the banner alive across removeFromSuperview, which may drop the last other reference
// before OVLogin is called.
void LoginStatusView::changeUser()
{
    auto keep = self();
    removeFromSuperview();
    OVPlatformServices::shared()->OVLogin();
}

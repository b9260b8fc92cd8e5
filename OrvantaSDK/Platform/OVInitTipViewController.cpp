/*
 * Builds and runs the start-up tip panel. The constructor stores the kind and either its text or
 * the update record. viewDidLoad sizes the panel from these and adds the title, the update's size
 * and date, the text, a rule and the kind's buttons, then centres it with adjustSize. Error kinds
 * also start a one-second timer that counts the retry button down and then calls tryAgain. Every
 * exit goes through close, which stops the timer, dismisses the screen and then runs the given
 * block.
 */
#include "OVInitTipViewController.h"

#include <algorithm>
#include <cstdio>

#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVUIDevice.h"

namespace {

// Indexed by Type, 0 to 3; any other type gets an empty title.
const char* const kTitles[] = {"网络错误", "服务器维护通知", "连接失败", "更新提示"};

int countdownOf(int type)
{
    // 10 seconds for a network error, 180 for connection failed, the other counting kind.
    return type == OVInitTipViewController::kNetworkError ? 10 : 180;
}

std::string retryTitle(int seconds)
{
    return "重试(" + std::to_string(seconds) + "s)";
}

}  // namespace

OVInitTipViewController::OVInitTipViewController(int type, std::string content)
    : m_type(type), m_contentString(std::move(content))
{
}

OVInitTipViewController::OVInitTipViewController(int type, std::shared_ptr<OVNewVersionIPA> updateData)
    : m_type(type), m_updateData(std::move(updateData))
{
}

OVInitTipViewController::~OVInitTipViewController()
{
    if (m_timer)
        m_timer->invalidate();
}

std::string OVInitTipViewController::attachmentSize(double bytes)
{
    // Switches to MB only above 1024 KB: 5,242,880 bytes print "5.00 MB", while 1,048,576 bytes
    // are exactly 1024 KB and print "1024.00 KB".
    const double kilobytes = bytes / 1024;
    char buffer[64];
    if (kilobytes > 1024)
        std::snprintf(buffer, sizeof buffer, "%.2f MB", kilobytes / 1024);
    else
        std::snprintf(buffer, sizeof buffer, "%.2f KB", kilobytes);
    return buffer;
}

float OVInitTipViewController::measuredHeight(const std::string& text, float width)
{
    if (text.empty())
        return 0;
    auto probe = ovui::Label::create();
    probe->setFontSize(12);
    probe->setText(text);
    const float height = probe->sizeThatFits(width).height;
    // However long the server's text, the panel never grows past the label's three lines.
    probe->setText("1\n2\n3");
    return std::min(height, probe->sizeThatFits(width).height);
}

std::shared_ptr<ovui::Button> OVInitTipViewController::makeButton(const ovui::Rect& frame, const std::string& title,
                                                                  const ovui::Color& colour,
                                                                  void (OVInitTipViewController::*action)())
{
    auto button = ovui::Button::create(frame);
    button->setTitle(title);
    button->setTitleColor(colour);
    button->setFontSize(14);
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    // Weak capture, so the button's closure never keeps the controller alive.
    button->addTarget(ovui::ControlEvent::TouchUpInside, [weak, action](ovui::Button&) {
        if (auto self = weak.lock())
            (static_cast<OVInitTipViewController*>(self.get())->*action)();
    });
    m_container->addSubview(button);
    return button;
}

void OVInitTipViewController::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true, true);
    const ovui::Rect screen = ovui::Device::screenBounds();
    view()->setFrame(screen);

    // An update shows its record's text (empty when missing); other kinds show the constructor's
    // text.
    const std::string text = m_type == kUpdate ? (m_updateData ? m_updateData->updateContent.value_or("") : "")
                                               : m_contentString;
    const float textWidth = screen.width() - 100;
    float hc = 35;
    float hp = 111;
    // Error kinds keep a fixed 35-point text box in a 111-point panel; the others size to the
    // text, so a text measuring 45 gives hc 48 and a 124-point panel, or 144 for an update with
    // its size and date row.
    if (m_type == kNetworkError || m_type == kConnectionFailed) {
        m_totalTime = countdownOf(m_type);
    } else {
        hc = measuredHeight(text, textWidth) + 3;
        hp = 76 + hc + (m_type == kUpdate ? 20 : 0);
    }
    // The status bar is hidden in the game: a landscape panel spans the short side less 80.
    const float wp = (ovui::Device::isLandscape() ? screen.height() : screen.width()) - 80;

    m_container = ovui::View::create({0, 0, wp, hp});
    m_container->setBackgroundColor(OVBundleResources::backgroundColor());
    m_container->setCornerRadius(1.5f);
    m_container->setClipsToBounds(true);
    view()->addSubview(m_container);

    m_title = ovui::Label::create({10, 10, wp - 20, 20});
    m_title->setFontSize(14);
    m_title->setTextColor(OVBundleResources::colorWithHex("212121"));
    m_title->setText(m_type >= 0 && m_type <= 3 ? kTitles[m_type] : "");
    m_container->addSubview(m_title);

    float contentTop = 35;
    // Size and date share the row under the title, half each, and push the text down to 50.
    if (m_type == kUpdate) {
        const float half = (wp - 20) / 2;
        m_size = ovui::Label::create({10, 30, half, 20});
        m_size->setTextColor(OVBaseView::grayColor());
        m_size->setFontSize(10);
        m_size->setText("大小:" + attachmentSize(m_updateData ? m_updateData->size : 0));
        m_container->addSubview(m_size);
        m_time = ovui::Label::create({10 + half, 30, half, 20});
        m_time->setTextColor(OVBaseView::grayColor());
        m_time->setTextAlignment(ovui::TextAlignment::Right);
        m_time->setFontSize(10);
        m_time->setText(m_updateData ? m_updateData->time.value_or("") : "");
        m_container->addSubview(m_time);
        contentTop = 50;
    }
    m_content = ovui::Label::create({10, contentTop, wp - 20, hc});
    m_content->setNumberOfLines(kMaxContentLines);
    m_content->setTextColor(OVBundleResources::colorWithHex("5f5f5f"));
    m_content->setFontSize(12);
    m_content->setText(text);
    m_container->addSubview(m_content);

    const float lineY = m_content->frame().maxY() + 10;
    auto line = ovui::View::create({0, lineY, wp, 1});
    line->setBackgroundColor(OVBundleResources::colorWithHex("e3e3e3"));
    m_container->addSubview(line);
    const float below = line->frame().maxY();
    const ovui::Color blue = OVBundleResources::colorWithHex("1398ff");

    if (m_type == kUpdate) {
        // Two halves beside a 1-point divider: at 240 wide each is 119.5, the right starting at
        // 120.5.
        const float half = (wp - 1) / 2;
        m_left = makeButton({0, below, half, 40}, "取消", ovui::Color::black(),
                            &OVInitTipViewController::leftButtonTapped);
        auto divider = ovui::View::create({half, below, 1, 40});
        divider->setBackgroundColor(OVBundleResources::colorWithHex("e3e3e3"));
        m_container->addSubview(divider);
        m_right = makeButton({half + 1, below, half, 40}, "立即更新", blue,
                             &OVInitTipViewController::rightButtonTapped);
    } else if (m_type == kMaintenance) {
        m_bottom = makeButton({0, below - 5, wp, 40}, "确定", blue, &OVInitTipViewController::conformTapped);
    } else {
        m_bottom = makeButton({0, below - 5, wp, 40}, retryTitle(m_totalTime), blue, &OVInitTipViewController::tryAgain);
        std::weak_ptr<ovui::ViewController> weak = shared_from_this();
        m_timer = ovui::Timer::scheduled(1.0, true, [weak](ovui::Timer&) {
            if (auto self = weak.lock())
                static_cast<OVInitTipViewController*>(self.get())->animationTimerDidFired();
        });
    }
    adjustSize();
}

void OVInitTipViewController::viewDidAppear(bool animated)
{
    ovui::ViewController::viewDidAppear(animated);
    adjustSize();
}

void OVInitTipViewController::adjustSize()
{
    if (!m_container)
        return;
    const ovui::Rect bounds = view()->bounds();
    ovui::Rect frame = m_container->frame();
    frame.origin = {(bounds.width() - frame.width()) / 2, (bounds.height() - frame.height()) / 2};
    m_container->setFrame(frame);
}

void OVInitTipViewController::animationTimerDidFired()
{
    // For a network error the title shows 10 at load; ticks show 10 down to 0 as the count falls
    // to -1, and the next tick, about 12 seconds in, resets it and retries.
    if (m_totalTime == -1) {
        m_totalTime = countdownOf(m_type);
        tryAgain();
        return;
    }
    if (m_bottom)
        m_bottom->setTitle(retryTitle(m_totalTime));
    --m_totalTime;
}

void OVInitTipViewController::close(std::function<void()> then)
{
    // Only the first close acts, so a tap and a timer retry cannot both dismiss or run the block
    // twice.
    if (m_closing)
        return;
    m_closing = true;
    if (m_timer) {
        m_timer->invalidate();
        m_timer.reset();
    }
    auto keep = shared_from_this();
    auto done = [keep, then] {
        if (then)
            then();
    };
    // Inside a navigation controller the whole stack is dismissed; otherwise just this screen.
    if (ovui::NavigationController* navigation = navigationController())
        navigation->dismissViewControllerAnimated(false, done);
    else
        dismissViewControllerAnimated(false, done);
}

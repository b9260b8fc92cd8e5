/*
 * A strip of system notices. It requests the notice list once when it is built and lays out each
 * notice as one page of a horizontal scroll view. When there is more than one page, a repeating
 * timer steps through them and wraps back to the start. The strip removes itself from its
 * superview when the answer has no notices or when the close button is tapped. Pausing and
 * resuming move the timer's fire date instead of invalidating it, so the same timer continues
 * afterwards.
 */
#include "NoticeScrollView.h"

#include "OVBaseView.h"
#include "OVUILabel.h"
#include "OrvantaAPI.h"

std::shared_ptr<NoticeScrollView> NoticeScrollView::initWithFrame(const ovui::Rect& frame)
{
    // Built in two steps: build needs self() to return a pointer to the finished strip, for the
    // weak links it hands to the button and the timer.
    std::shared_ptr<NoticeScrollView> strip(new NoticeScrollView(frame));
    strip->build();
    return strip;
}

NoticeScrollView::~NoticeScrollView()
{
    // Stops any answer from reaching the strip and invalidates the repeating timer, which would
    // otherwise keep firing.
    OrvantaAPI::clearListener(this);
    if (m_timer)
        m_timer->invalidate();
}

void NoticeScrollView::build()
{
    setBackgroundColor(ovui::Color::black(0.8f));
    setCornerRadius(1.5f);
    setClipsToBounds(true);
    m_scroll = ovui::ScrollView::create(bounds());
    addSubview(m_scroll);
    m_close = OVBaseView::closeButton();
    m_close->setFrame({frame().width() - 30, 3, 30, 20});
    // Extends the tap area 10 points on every side beyond the small 30×20 button.
    m_close->setEnlargeEdge(10, 10, 10, 10);
    std::weak_ptr<ovui::View> weak = self();
    m_close->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button&) {
        if (auto strip = weak.lock())
            static_cast<NoticeScrollView*>(strip.get())->closeNotice();
    });
    addSubview(m_close);
    // The listener is registered before the request is sent, so the answer cannot arrive unheard.
    OrvantaAPI::listenTag(OrvantaAPITagSystemNotices, this, &NoticeScrollView::noticesResponse);
    OrvantaAPI::systemNoticesList();
}

std::vector<std::string> NoticeScrollView::noticesOf(const Json::Value& answer)
{
    std::vector<std::string> notices;
    const Json::Value* list = answer.isObject() && answer.isMember("anns") ? &answer["anns"] : nullptr;
    if (!list || !list->isArray())
        return notices;
    for (const Json::Value& element : *list) {
        if (!element.isObject())
            continue;
        const Json::Value& title = element["title"];
        const Json::Value& content = element["content"];
        // Uses the title when it is a non-empty string, then content if it is a string, and
        // otherwise an empty page. For example, {"title":"", "content":"A"} gives "A".
        notices.push_back(title.isString() && !title.asString().empty() ? title.asString()
                          : content.isString()                           ? content.asString()
                                                                         : std::string());
    }
    return notices;
}

void NoticeScrollView::noticesResponse(const OVNotification& note)
{
    // Only one answer is handled: the listener is removed before the answer is checked.
    OrvantaAPI::clearlistenTag(OrvantaAPITagSystemNotices, this);
    if (!OrvantaAPI::isSuccessNotification(note))
        return;
    const std::vector<std::string> notices = noticesOf(OrvantaAPI::responseOf(note));
    if (notices.empty()) {
        // Keeps the strip alive while it is removed, since the superview may hold the last
        // reference to it.
        auto keep = self();
        removeFromSuperview();
        return;
    }
    setHidden(false);
    showNotices(notices);
}

void NoticeScrollView::showNotices(const std::vector<std::string>& notices)
{
    const float width = frame().width();
    const float height = frame().height();
    for (size_t i = 0; i < notices.size(); ++i) {
        // Notices are shown as plain text: markup is never interpreted.
        auto text = ovui::Label::create({i * width + 10, 0, width - 45, height});
        text->setText(notices[i]);
        text->setFontSize(12);
        text->setTextColor(ovui::Color::white());
        text->setNumberOfLines(0);
        m_scroll->addSubview(text);
    }
    m_pages = notices.size();
    m_scroll->setContentSize({width * static_cast<float>(m_pages), height});
    // A single notice does not scroll. The check on the timer also stops a second call from
    // starting another timer.
    if (m_pages > 1 && !m_timer) {
        std::weak_ptr<ovui::View> weak = self();
        m_timer = ovui::Timer::scheduled(kPageSeconds, true, [weak](ovui::Timer&) {
            if (auto strip = weak.lock())
                static_cast<NoticeScrollView*>(strip.get())->nextPage();
        });
    }
}

void NoticeScrollView::nextPage()
{
    if (m_pages == 0)
        return;
    // Wraps around: with 3 pages the order is 0, 1, 2, 0.
    m_page = (m_page + 1) % m_pages;
    m_scroll->setContentOffset({frame().width() * static_cast<float>(m_page), 0}, true);
}

void NoticeScrollView::closeNotice()
{
    timerPause();
    auto keep = self();
    removeFromSuperview();
}

void NoticeScrollView::timerStart()
{
    // A fire date in the past makes the timer fire at once and then continue its interval; the
    // far-future date in timerPause suspends it.
    if (m_timer)
        m_timer->setFireDate(ovui::Timer::kDistantPast);
}

void NoticeScrollView::timerPause()
{
    if (m_timer)
        m_timer->setFireDate(ovui::Timer::kDistantFuture);
}

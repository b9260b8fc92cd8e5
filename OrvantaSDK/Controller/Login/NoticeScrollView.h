// The notice strip over the login box: on creation it asks for the game's notices; with any it
// shows itself and presents them one page at a time (NoticeView). With two or more it moves on
// to the next every 6 seconds, 3 seconds after it has laid them out, and comes round from the
// last to the first without a visible jump. A drag pauses the timer until the host starts it
// again; the close button removes the strip for good. An empty answer removes it; a failed one
// leaves it hidden.
#pragma once

#include <memory>
#include <vector>

#include "NoticeView.h"
#include "OVNotificationCenter.h"
#include "OVSystemNoticeInfo.h"
#include "OVUIButton.h"
#include "OVUIScrollView.h"
#include "OVUITimer.h"
#include "OVUIView.h"

class NoticeScrollView : public ovui::View {
public:
    static constexpr double kStartDelay = 3;
    static constexpr double kInterval = 6;

    // Builds the strip and sends the notice-list request.
    static std::shared_ptr<NoticeScrollView> initWithFrame(const ovui::Rect& frame);
    ~NoticeScrollView() override;
    const char* className() const override { return "NoticeScrollView"; }

    // The timer fires at once and then keeps its interval; nothing without a timer.
    void timerStart();
    // The timer stands still; nothing without a timer.
    void timerPause();
    // The close button's action: the timer goes and the strip leaves its superview.
    void closeNotice();

    ovui::ScrollView* noticeScrollView() const { return m_scroll.get(); }
    const ovui::TimerPtr& animateTimer() const { return m_timer; }
    const std::vector<OVSystemNoticeInfoPtr>& noticesArray() const { return m_notices; }
    size_t noticesCount() const { return m_count; }
    ovui::Button* closeButton() const { return m_close.get(); }
    // The box on a page (null outside).
    NoticeView* pageView(size_t page) const;

protected:
    explicit NoticeScrollView(const ovui::Rect& frame) : ovui::View(frame) {}

private:
    void build();
    void systemNoticeListResponse(const OVNotification& note);
    void initWithNotices(const std::vector<OVSystemNoticeInfoPtr>& notices);
    void animate();
    void animationTimerDidFired();
    void checkWrap();

    std::shared_ptr<ovui::ScrollView> m_scroll;
    std::shared_ptr<ovui::Button> m_close;
    ovui::TimerPtr m_timer;
    // The delayed start, dropped when the strip goes.
    ovui::TimerPtr m_start;
    std::vector<OVSystemNoticeInfoPtr> m_notices;
    size_t m_count = 0;
};

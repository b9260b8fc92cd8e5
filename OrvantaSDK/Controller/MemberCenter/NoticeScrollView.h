// The notice strip above the login box: it asks the messages server for the system notices
// itself, shows them one page at a time when there are any, and takes itself away when there
// are none. Made hidden; a failed request leaves it hidden.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "OVNotificationCenter.h"
#include "OVUIButton.h"
#include "OVUIScrollView.h"
#include "OVUITimer.h"
#include "OVUIView.h"

class NoticeScrollView : public ovui::View {
public:
    static constexpr double kPageSeconds = 3.0;

    static std::shared_ptr<NoticeScrollView> initWithFrame(const ovui::Rect& frame);
    ~NoticeScrollView() override;
    const char* className() const override { return "NoticeScrollView"; }

    // The notices of an answer: the texts of the "anns" elements that are objects (title, else
    // content). None when "anns" is missing or not a list.
    static std::vector<std::string> noticesOf(const Json::Value& answer);

    void noticesResponse(const OVNotification& note);
    void closeNotice();
    void timerStart();
    void timerPause();

    ovui::ScrollView* scrollView() const { return m_scroll.get(); }
    ovui::Button* closeButton() const { return m_close.get(); }
    const ovui::TimerPtr& timer() const { return m_timer; }
    size_t pageCount() const { return m_pages; }

protected:
    explicit NoticeScrollView(const ovui::Rect& frame) : ovui::View(frame) {}

private:
    void build();
    void showNotices(const std::vector<std::string>& notices);
    void nextPage();

    std::shared_ptr<ovui::ScrollView> m_scroll;
    std::shared_ptr<ovui::Button> m_close;
    ovui::TimerPtr m_timer;
    size_t m_pages = 0;
    size_t m_page = 0;
};

// A busy indicator: three dots whose lit one steps every 0.2 s while shown.
#pragma once

#include <memory>
#include <vector>

#include "OVUIImageView.h"
#include "OVUITimer.h"
#include "OVUIView.h"

class NetWorkWorkingView : public ovui::View {
public:
    static constexpr int kPages = 3;
    static constexpr double kStepSeconds = 0.2;

    static std::shared_ptr<NetWorkWorkingView> create(const ovui::Rect& frame = {});
    ~NetWorkWorkingView() override;
    const char* className() const override { return "NetWorkWorkingView"; }

    // Restarts at the first dot and runs.
    void show();
    // Hides and pauses (the timer stays valid).
    void hide();
    void changePageControll();
    int currentPage() const { return m_currentPage; }
    int page() const { return m_page; }
    const ovui::TimerPtr& timer() const { return m_timer; }

protected:
    explicit NetWorkWorkingView(const ovui::Rect& frame);

private:
    void showPage(int page);

    int m_page = 0;
    int m_currentPage = 0;
    std::vector<std::shared_ptr<ovui::ImageView>> m_dots;
    ovui::ImagePtr m_normal;
    ovui::ImagePtr m_selected;
    ovui::TimerPtr m_timer;
};

/*
 * Lights one of three image dots in turn on a repeating timer. create starts the timer and hides
 * the view at once, so the timer waits paused until show, which restarts at the first dot; hide
 * pauses it again and the destructor invalidates it.
 */
#include "NetWorkWorkingView.h"

#include "CCFileUtils.h"

std::shared_ptr<NetWorkWorkingView> NetWorkWorkingView::create(const ovui::Rect& frame)
{
    auto view = std::shared_ptr<NetWorkWorkingView>(new NetWorkWorkingView(frame));
    std::weak_ptr<NetWorkWorkingView> weak = view;
    // The closure holds only a weak pointer, so the timer never keeps the view alive and a tick
    // after the view is gone does nothing.
    view->m_timer = ovui::Timer::scheduled(kStepSeconds, true, [weak](ovui::Timer&) {
        if (auto self = weak.lock())
            self->changePageControll();
    });
    view->hide();
    return view;
}

NetWorkWorkingView::NetWorkWorkingView(const ovui::Rect& frame) : ovui::View(frame)
{
    // The dots come from the application's own bundle, not the package's.
    const std::string bundle = core2d::CCFileUtils::getBundlePath();
    m_normal = ovui::Image::named(bundle + "/ovt_page_normal");
    m_selected = ovui::Image::named(bundle + "/ovt_page_selected");
    const float side = 7;
    const float gap = 9;
    // Three 7-point dots and two 9-point gaps span 39 points, so a 100-wide frame centres the row
    // by starting it at 30.5, with dots at 30.5, 46.5 and 62.5.
    const float left = (frame.width() - (kPages * side + (kPages - 1) * gap)) / 2;
    for (int i = 0; i < kPages; ++i) {
        auto dot = ovui::ImageView::create({left + i * (side + gap), (frame.height() - side) / 2, side, side});
        dot->setContentMode(ovui::ContentMode::ScaleAspectFit);
        addSubview(dot);
        m_dots.push_back(dot);
    }
    showPage(0);
}

NetWorkWorkingView::~NetWorkWorkingView()
{
    if (m_timer)
        m_timer->invalidate();
}

void NetWorkWorkingView::showPage(int page)
{
    m_currentPage = page;
    for (int i = 0; i < kPages; ++i)
        m_dots[i]->setImage(i == page ? m_selected : m_normal);
}

void NetWorkWorkingView::show()
{
    m_page = 0;
    changePageControll();
    setHidden(false);
    if (m_timer)
        m_timer->resumeTimer();
}

void NetWorkWorkingView::hide()
{
    setHidden(true);
    if (m_timer)
        m_timer->pauseTimer();
}

void NetWorkWorkingView::changePageControll()
{
    // m_page cycles 0, 1, 2: show sets 0, which lights dot 0 and leaves 1; the next ticks light 1
    // and 2, and the 3 left after that wraps to 0.
    if (m_page > 2)
        m_page = 0;
    showPage(m_page);
    ++m_page;
}

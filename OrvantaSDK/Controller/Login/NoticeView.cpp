/*
 * Lays out and fills one notice page. `create` makes the box and `build` places its parts: a
 * 15-point header with the sign icon and title, a 40-point body label under it, a 20-point footer
 * with the date, and the "查看详情" button over the footer's right end. `setNoticeData` fills them
 * from one notice and renders the body from the HTML made by `bodyPage`. Tapping the button pushes
 * a `NoticeDetailController` for the stored `detailUrl`.
 */
#include "NoticeView.h"

#include <cstdio>

#include "NoticeDetailController.h"
#include "OVBundleResources.h"
#include "OVHTMLText.h"
#include "OVUIViewController.h"
#include "OVViewHelpers.h"

std::string NoticeView::bodyPage(const std::string& content)
{
    char size[32];
    // `%f` gives "11.000000" for a `kFontSize` of 11, which goes into the style with no unit.
    std::snprintf(size, sizeof size, "%f", static_cast<double>(kFontSize));
    return std::string("<html> \n<head> \n<style type=\"text/css\"> \nbody {font-family: \"") + kFontFamily +
           "\"; font-size: " + size + "; color: white;}\n</style> \n</head> \n<body>" + content + "</body> \n</html>";
}

std::shared_ptr<NoticeView> NoticeView::create(const ovui::Rect& frame)
{
    std::shared_ptr<NoticeView> box(new NoticeView(frame));
    box->build();
    return box;
}

void NoticeView::build()
{
    const float w = frame().width();
    const float h = frame().height();
    m_header = ovui::View::create({0, 5, w, 15});
    m_header->setBackgroundColor(ovui::Color::clear());

    ovui::ImagePtr sign = OVBundleResources::imageNamed("ovt_notice_sign");
    const ovui::Size icon = sign ? sign->size() : ovui::Size{};
    // The icon is centred in the 15-point header: a 10-point-high image gets y = 2.5. A missing
    // image gives a zero-sized icon at x = 5.
    m_sign = ovui::ImageView::create({5, (15 - icon.height) / 2, icon.width, icon.height});
    m_sign->setImage(sign);
    m_header->addSubview(m_sign);

    const float iconRight = m_sign->frame().maxX();
    // The title starts 3 points after the icon's right edge and is as tall as the icon.
    m_title = ovui::Label::create({iconRight + 3, 2, m_header->frame().width() - iconRight, icon.height});
    m_title->setBackgroundColor(ovui::Color::clear());
    m_title->setFontSize(11);
    m_title->setTextColor(OVBundleResources::colorWithHex("a3d364"));
    m_header->addSubview(m_title);
    addSubview(m_header);

    // The body: the page's text in its own style, clipped to the band.
    m_content = ovui::Label::create({5, m_header->frame().maxY(), w - 10, 40});
    m_content->setBackgroundColor(ovui::Color::clear());
    // Zero lines lets the body wrap freely, and clipping cuts it at the 40-point band.
    m_content->setNumberOfLines(0);
    m_content->setClipsToBounds(true);
    addSubview(m_content);

    // The footer is the bottom 20 points of the page.
    m_footer = ovui::View::create({0, h - 20, w, 20});
    m_footer->setBackgroundColor(ovui::Color::clear());
    m_date = ovui::Label::create({5, 0, 100, 20});
    m_date->setBackgroundColor(ovui::Color::clear());
    m_date->setTextColor(OVBundleResources::colorWithHex("5f5f5f"));
    m_date->setFontSize(10);
    m_footer->addSubview(m_date);
    addSubview(m_footer);

    m_more = ovui::Button::create({0, h - 20, 60, 20});
    m_more->setTitle("查看详情");
    m_more->setTitleColor(OVBundleResources::colorWithHex("5f5f5f"));
    m_more->setFontSize(10);
    m_more->setBackgroundColor(ovui::Color::clear());
    // As wide as its title (+ 2), ending 5 points from the right edge.
    auto measure = ovui::Label::create();
    measure->setFontSize(10);
    measure->setText("查看详情");
    // Width 0 means no width limit for the measurement. With a title 40 wide and a footer 300
    // wide, the button gets x = 253 and width 42, so it ends at 295.
    const float titleWidth = measure->sizeThatFits(0).width;
    ovui::Rect more = m_more->frame();
    more.size.width = titleWidth + 2;
    more.origin.x = m_footer->frame().width() - 7 - titleWidth;
    m_more->setFrame(more);
    std::weak_ptr<ovui::View> weak = self();
    // The weak reference keeps the button from holding the box alive.
    m_more->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button&) {
        if (auto box = weak.lock())
            static_cast<NoticeView*>(box.get())->moreButtonTapped();
    });
    m_more->setEnlargeEdge(10, 20, 10, 20);
    addSubview(m_more);
}

void NoticeView::setNoticeData(const OVSystemNoticeInfoPtr& notice)
{
    // Each missing field becomes an empty string, and a null notice empties every label.
    m_detailUrl = notice && notice->detailUrl ? *notice->detailUrl : "";
    m_title->setText(notice && notice->title ? *notice->title : "");
    m_page = bodyPage(notice && notice->content ? *notice->content : "");
    // The same family, size and white colour go both into the page's style and into the
    // `OVHTMLText` style.
    m_content->setAttributedText(
        std::make_shared<OVHTMLText>(m_page, OVHTMLText::Style{kFontFamily, kFontSize, ovui::Color::white()}));
    m_date->setText(notice && notice->sendDate ? *notice->sendDate : "");
}

void NoticeView::moreButtonTapped()
{
    ovui::ViewController* owner = OVViewHelpers::viewPresentController(this);
    ovui::NavigationController* navigation = owner ? owner->navigationController() : nullptr;
    // Without a presenting controller that has a navigation controller, the tap does nothing.
    if (!navigation)
        return;
    // The detail screen receives its own copy of the address. An empty address opens a box that
    // loads nothing.
    navigation->pushViewController(std::make_shared<NoticeDetailController>(m_detailUrl), false);
}

// One notice on the notice strip, as large as the strip: a sign icon and the title in a header
// band, the body rendered from HTML, the date, and "查看详情", which opens the notice's detail
// page on the navigation controller of the screen that shows the strip.
#pragma once

#include <memory>
#include <string>

#include "OVSystemNoticeInfo.h"
#include "OVUIButton.h"
#include "OVUIImageView.h"
#include "OVUILabel.h"
#include "OVUIView.h"

class NoticeView : public ovui::View {
public:
    // The body's page: family, size and colour in the style, the body unescaped.
    static constexpr const char* kFontFamily = "华文宋体";
    static constexpr float kFontSize = 11;
    static std::string bodyPage(const std::string& content);

    static std::shared_ptr<NoticeView> create(const ovui::Rect& frame);
    const char* className() const override { return "NoticeView"; }

    void setNoticeData(const OVSystemNoticeInfoPtr& notice);
    // Pushes the detail page of detailUrl, without animation.
    void moreButtonTapped();

    // The 1-based notice of the strip this box shows.
    void setSignTag(size_t tag) { m_signTag = tag; }
    size_t signTag() const { return m_signTag; }
    const std::string& detailUrl() const { return m_detailUrl; }
    // The page the body was made from.
    const std::string& page() const { return m_page; }

    ovui::View* headerView() const { return m_header.get(); }
    ovui::View* footerView() const { return m_footer.get(); }
    ovui::ImageView* signView() const { return m_sign.get(); }
    ovui::Label* titleLabel() const { return m_title.get(); }
    ovui::Label* contentLabel() const { return m_content.get(); }
    ovui::Label* dateLabel() const { return m_date.get(); }
    ovui::Button* moreButton() const { return m_more.get(); }

protected:
    explicit NoticeView(const ovui::Rect& frame) : ovui::View(frame) {}

private:
    void build();

    size_t m_signTag = 0;
    std::string m_detailUrl;
    std::string m_page;
    ovui::ViewPtr m_header;
    ovui::ViewPtr m_footer;
    std::shared_ptr<ovui::ImageView> m_sign;
    std::shared_ptr<ovui::Label> m_title;
    std::shared_ptr<ovui::Label> m_content;
    std::shared_ptr<ovui::Label> m_date;
    std::shared_ptr<ovui::Button> m_more;
};

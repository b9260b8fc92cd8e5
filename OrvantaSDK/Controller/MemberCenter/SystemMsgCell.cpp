/*
 * Builds a message card once; setContent then refills it for each row. It sets the title, the HTML
 * body sized by measuring it at the label's width, the time placed below the body, and a
 * background chosen by read state. The card's height follows the body, matching what the list
 * computes for the row.
 */
#include "SystemMsgCell.h"

#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVSystemMsgInfo.h"
#include "OVUIDevice.h"

namespace {

const char kUnreadBackground[] = "ovr_msgCell_bg";
const char kReadBackground[] = "ovr_readedMsgCell_bg";

}  // namespace

std::shared_ptr<SystemMsgCell> SystemMsgCell::create()
{
    std::shared_ptr<SystemMsgCell> cell(new SystemMsgCell());
    cell->build();
    return cell;
}

SystemMsgCell::SystemMsgCell() : ovui::View({0, 0, 320, 44}) {}

float SystemMsgCell::portraitScreenWidth()
{
    const ovui::Rect bounds = ovui::Device::screenBounds();
    // In landscape the bounds are swapped, so the height is the portrait width.
    return ovui::Device::isLandscape() ? bounds.height() : bounds.width();
}

std::shared_ptr<const OVHTMLText> SystemMsgCell::bodyText(const std::string& html)
{
    return std::make_shared<OVHTMLText>(
        html, OVHTMLText::Style{ovui::Label::kDefaultFont, 12, OVBundleResources::colorWithHex("464646")});
}

void SystemMsgCell::build()
{
    setBackgroundColor(ovui::Color::white());
    const float width = cardWidth();
    m_container = ovui::ImageView::create({kCardLeft, kCardTop, width, 0});
    // The card starts unread; setContent swaps the image only when the name changes.
    m_backgroundName = kUnreadBackground;
    m_container->setImage(OVBaseView::stretchableImage(m_backgroundName, 50, 50));
    addSubview(m_container);

    // The title's width is the card's width minus 50, the same as bodyWidth, and the body below
    // takes that width.
    m_title = ovui::Label::create({25, 2.5f, width - 50, 30});
    m_title->setBackgroundColor(ovui::Color::clear());
    m_title->setTextColor(ovui::Color::black());
    m_title->setFontSize(14);

    const ovui::Rect title = m_title->frame();
    m_content = ovui::Label::create({title.x(), title.maxY(), title.width(), 0});
    m_content->setBackgroundColor(ovui::Color::clear());
    m_content->setNumberOfLines(0);
    m_content->setTextColor(OVBundleResources::colorWithHex("464646"));
    m_content->setFontSize(12);

    // The time label sits 15 points in from the card's right edge.
    m_time = ovui::Label::create({width - 15 - 100, m_content->frame().maxY(), 100, 25});
    m_time->setTextColor(OVBundleResources::colorWithHex("838383"));
    m_time->setFontSize(10);
    m_time->setBackgroundColor(ovui::Color::clear());

    m_container->addSubview(m_title);
    m_container->addSubview(m_content);
    m_container->addSubview(m_time);
}

void SystemMsgCell::setContent(const OVSystemMsgInfoPtr& message, int32_t index)
{
    m_index = index;
    m_title->setText(message && message->title ? *message->title : "");
    m_time->setText(message && message->publishTime ? *message->publishTime : "");

    auto body = bodyText(message && message->content ? *message->content : "");
    ovui::Rect content = m_content->frame();
    // The label's width is bodyWidth, the width the list measured the row with.
    content.size.height = body->measure(content.width());
    m_content->setAttributedText(std::move(body));
    m_content->setFrame(content);

    ovui::Rect time = m_time->frame();
    time.origin.y = content.maxY();
    m_time->setFrame(time);
    ovui::Rect card = m_container->frame();
    // The card height is 32.5 + body + 25 + 2.5, which is body + 60 (kCardExtra).
    card.size.height = time.maxY() + 2.5f;
    m_container->setFrame(card);

    // A null message, or one without the read background, gets the unread image.
    const char* background = message && message->hasReadBackground() ? kReadBackground : kUnreadBackground;
    if (m_backgroundName != background) {
        m_backgroundName = background;
        m_container->setImage(OVBaseView::stretchableImage(m_backgroundName, 50, 50));
    }
}

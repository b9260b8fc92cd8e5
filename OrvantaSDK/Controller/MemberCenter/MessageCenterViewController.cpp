/*
 * The member's message list. Each answer from the messages API is appended to m_data, and the
 * table reads rows from that vector. Every request remembers its page number and sequence number,
 * so requestfinished can ignore answers that a newer request has overtaken. m_currentPage advances
 * only when an answer succeeds. Pulling down always restarts at page 1; reaching the end asks for
 * the next page only when no request is pending. The table's callbacks reach the page through a
 * weak pointer and do nothing once the page is gone.
 */
#include "MessageCenterViewController.h"

#include <algorithm>

#include "NSObjectExternal.h"
#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVNotices.h"
#include "OVRecordFields.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"

// ---- one card ----

std::shared_ptr<MessageCenterCell> MessageCenterCell::create(const ovui::Rect& frame)
{
    // Built in two steps so that build runs on the finished object, laying out its subviews from
    // the frame it was given.
    std::shared_ptr<MessageCenterCell> cell(new MessageCenterCell(frame));
    cell->build();
    return cell;
}

void MessageCenterCell::build()
{
    setBackgroundColor(ovui::Color::clear());
    const float width = frame().width();
    ovui::ImagePtr picture = OVBundleResources::imageNamed("ovt_list_content_bg.png");
    const bool retina = picture && picture->scale() == 2;
    // The card starts 8 points in and is 14 narrower than the cell. A 320-wide cell gives a
    // 306-wide card. The card is 127 tall inside a 135-point row, which leaves an 8-point gap
    // between cards.
    m_bgView = ovui::ImageView::create({8, 0, width - 14, kCardHeight});
    // The stretch caps follow the picture's scale: 5 and 4 for a 2x picture, 8 and 6 otherwise.
    m_bgView->setImage(OVBaseView::stretchableImage("ovt_list_content_bg.png", retina ? 5 : 8, retina ? 4 : 6));
    addSubview(m_bgView);

    const ovui::Color text = OVBundleResources::colorWithHex("3e3e3e");
    m_content = ovui::Label::create({8, 1, 290, 94});
    m_content->setNumberOfLines(kTextLines);
    m_content->setFontSize(13);
    m_content->setTextColor(text);
    m_content->setBackgroundColor(ovui::Color::clear());
    m_content->setClipsToBounds(true);
    // The text sits inside the card image and clips to its 94-point height, so the fifth line
    // never runs into the separator at y 94.
    m_bgView->addSubview(m_content);

    m_sep = ovui::View::create({9, 94, m_bgView->frame().width() - 2, 1});
    m_sep->setBackgroundColor(OVBundleResources::colorWithHex("CCCCCC"));
    addSubview(m_sep);

    m_type = ovui::Label::create({30, 100, 60, 20});
    m_type->setFontSize(10);
    m_type->setTextColor(text);
    m_type->setBackgroundColor(ovui::Color::clear());
    addSubview(m_type);

    // Right-aligned and placed 80 points from the cell's right edge, so the date ends just inside
    // the card.
    m_date = ovui::Label::create({width - 80, 100, 60, 20});
    m_date->setFontSize(10);
    m_date->setTextColor(text);
    m_date->setTextAlignment(ovui::TextAlignment::Right);
    m_date->setBackgroundColor(ovui::Color::clear());
    addSubview(m_date);
}

void MessageCenterCell::fillCellWithData(const Json::Value& message)
{
    // Shown as typed: the label never reads markup.
    m_type->setText(ovrecord::text(message, "createdByInfo").value_or(""));
    m_date->setText(ovrecord::text(message, "createdDate").value_or(""));
    m_content->setText(ovrecord::text(message, "content").value_or(""));
}

// ---- the page ----

MessageCenterViewController::~MessageCenterViewController()
{
    // Removes the answer listener and empties the table's callbacks, so neither a late answer nor
    // a table event reaches a page that is being destroyed.
    OrvantaAPI::clearlistenTag(OrvantaAPITagListMessage, this);
    if (m_table) {
        m_table->dataSource = {};
        m_table->scrollDelegate = {};
        m_table->setExtendedDelegate({});
    }
}

void MessageCenterViewController::viewDidLoad()
{
    MemberTableItemViewController::viewDidLoad();
    setTitle("消息中心");
    m_currentPage = 0;
    const ovui::Rect bounds = view()->bounds();
    // Starts 8 points down. It is shorter than the page by the bar height plus 10, so its last row
    // is not hidden under the bar.
    m_table = UIExtendedTableView::create({0, 8, bounds.width(), bounds.height() - ovui::NavigationController::kBarHeight - 10});
    m_table->setBackgroundColor(ovui::Color::clear());
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    const auto self = [weak]() { return std::static_pointer_cast<MessageCenterViewController>(weak.lock()); };
    m_table->setExtendedDelegate(std::weak_ptr<UIExtendedTableViewDelegate>(self()));
    // Scroll events are passed back to the table's own pull-to-refresh and end-of-list handling;
    // those handlers then call the extendedTable methods below.
    m_table->scrollDelegate.didScroll = [self](ovui::ScrollView& list) {
        if (auto s = self())
            s->m_table->exScrollViewDidScroll(list);
    };
    m_table->scrollDelegate.didEndDragging = [self](ovui::ScrollView& list, bool) {
        if (auto s = self())
            s->m_table->exScrollViewDidEndDragging(list);
    };
    m_table->dataSource.numberOfRows = [self](ovui::TableView&) -> size_t {
        auto s = self();
        return s ? s->m_data.size() : 0;
    };
    m_table->dataSource.heightForRow = [](ovui::TableView&, size_t) { return MessageCenterCell::kRowHeight; };
    // Builds a new card for every row it is asked for, filled from the stored message. A row past
    // the data gives no cell.
    m_table->dataSource.cellForRow = [self](ovui::TableView& table, size_t row) -> ovui::ViewPtr {
        auto s = self();
        if (!s || row >= s->m_data.size())
            return nullptr;
        auto cell = MessageCenterCell::create({0, 0, table.frame().width(), MessageCenterCell::kRowHeight});
        cell->fillCellWithData(s->m_data[row]);
        return cell;
    };
    view()->addSubview(m_table);
    m_flexible.add(view(), m_table);

    // Centred on the page width: 100 wide on a 320-point page puts it at x 110. As a subview of
    // the table, it scrolls with the list.
    m_tip = ovui::Label::create({(bounds.width() - 100) / 2, 60, 100, 20});
    m_tip->setText(kEmptyTip);
    m_tip->setFontSize(13);
    m_tip->setTextAlignment(ovui::TextAlignment::Center);
    m_tip->setTextColor(OVBaseView::orangeColor());
    m_tip->setBackgroundColor(ovui::Color::clear());
    m_tip->setHidden(true);
    m_table->addSubview(m_tip);

    m_data.clear();
    // The listener is registered before the first request is sent, so the answer to page 1 cannot
    // be missed.
    OVRequestBoxes::listenTag(OrvantaAPITagListMessage, this, &MessageCenterViewController::requestfinished);
    requestPage(1);
}

void MessageCenterViewController::viewWillAppear(bool animated)
{
    MemberTableItemViewController::viewWillAppear(animated);
    UpdatePageviewOrientation(static_cast<int>(ovui::Device::orientation()));
    // Centred again on the table's current width, because the width may have changed since the
    // view loaded.
    if (m_tip && m_table)
        m_tip->setFrame({(m_table->frame().width() - 100) / 2, 60, 100, 20});
}

void MessageCenterViewController::willRotateToInterfaceOrientation(int orientation, double)
{
    UpdatePageviewOrientation(orientation);
}

std::optional<float> MessageCenterViewController::tableHeight(ovui::Idiom idiom, int orientation, float screenHeight,
                                                               float pageHeight)
{
    // The iPad branch ignores orientation and uses the page height, less the table's 8-point top
    // offset.
    if (idiom == ovui::Idiom::Pad)
        return pageHeight - 8;
    // On a 568-point screen held upright this gives 504; on a 480-point screen it gives 415.
    if (orientation == 1 || orientation == 2)
        return screenHeight > 480 ? 504.f : 415.f;
    if (orientation == 3 || orientation == 4)
        return 266.f;
    return std::nullopt;
}

void MessageCenterViewController::UpdatePageviewOrientation(int orientation)
{
    if (!m_table)
        return;
    // The screen's upright height: its longer side.
    const ovui::Rect screen = ovui::Device::screenBounds();
    // Uses the longer screen side, so the result does not depend on how the screen is turned. A
    // 568×320 landscape screen still counts as 568.
    const float upright = std::max(screen.width(), screen.height());
    if (std::optional<float> height =
            tableHeight(ovui::Device::userInterfaceIdiom(), orientation, upright, view()->bounds().height())) {
        ovui::Rect frame = m_table->frame();
        frame.size.height = *height;
        m_table->setFrame(frame);
    }
}

MessageCenterCell* MessageCenterViewController::cellAt(size_t row) const
{
    // Null when there is no table, when the row has no cell on screen, or when that cell is not a
    // MessageCenterCell.
    return m_table ? dynamic_cast<MessageCenterCell*>(m_table->cellForRow(row)) : nullptr;
}

void MessageCenterViewController::requestPage(int page)
{
    m_requestedPage = page;
    m_requesting = true;
    // The sequence number is read just after the call that sends the request, so m_request
    // identifies this request's answer.
    OrvantaAPI::GetListMessage(page);
    m_request = OrvantaAPI::lastRequestSequence();
}

void MessageCenterViewController::extendedTableDidTriggerRefresh(UIExtendedTableView&)
{
    // A refresh is sent even while a page is still pending; the sequence check in requestfinished
    // drops the older answer.
    requestPage(1);
}

void MessageCenterViewController::extendedTableDidTriggerLoadNextPage(UIExtendedTableView&)
{
    // Asks for the page after the last one that loaded. If a page fails, m_currentPage stays the
    // same, so the same page is asked for again.
    if (!m_requesting)
        requestPage(m_currentPage + 1);
}

bool MessageCenterViewController::extendedTableDataSourceIsRequesting(UIExtendedTableView&)
{
    return m_requesting;
}

void MessageCenterViewController::arrangeData(const Json::Value& answer)
{
    const Json::Value messages = ovrecord::list(answer, "messages");
    size_t count = 0;
    // Non-object entries are counted but not stored. A page of ten elements with one bad entry
    // therefore still keeps the pager on.
    for (const Json::Value& message : messages) {
        ++count;
        if (message.isObject())
            m_data.push_back(message);
    }
    // A page shorter than kPageSize marks the end of the list. Seven messages, for example, turn
    // the pager off.
    m_table->setSupportPager(count >= kPageSize);
}

void MessageCenterViewController::requestfinished(const OVNotification& note)
{
    // An answer overtaken by a newer request (a refresh during a page) is not this list's.
    if (OrvantaAPI::sequenceOf(note) != m_request)
        return;
    // Holds the page alive while the table and message box below are updated.
    auto keep = shared_from_this();
    m_requesting = false;
    if (OrvantaAPI::isSuccessNotification(note)) {
        // A page-1 answer replaces the list instead of adding to it, so a refresh does not
        // duplicate rows.
        if (m_requestedPage == 1)
            m_data.clear();
        arrangeData(OrvantaAPI::responseOf(note));
        m_currentPage = m_requestedPage;
        m_table->reloadData();
    } else {
        const Json::Value& answer = OrvantaAPI::responseOf(note);
        const std::string error = ovrecord::text(answer, "error_msg").value_or("");
        // Shows the server's error_msg when it is present and not empty; otherwise shows the
        // general network text.
        OVNotices::messageBox(!error.empty() ? error : std::string(kNetworkText));
    }
    // Runs for success and failure alike, so the table's pull or loading state is always ended.
    // The empty tip then shows only when no messages are stored.
    m_table->dataSourceDidFinishedRequesting(*m_table);
    m_tip->setHidden(!m_data.empty());
}

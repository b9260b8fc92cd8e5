/*
 * Builds the wallet consumption list. ConsumerRecordCell is one card with four label rows and a
 * status image, filled from an OVConsumeInfo. ConsumerRecordView is a paging table that owns the
 * records. requestForOrderIDRecords asks the server for records starting at m_startPos and
 * remembers the request's sequence number. userAccountConsumeHistory accepts only the answer with
 * that sequence, then replaces or appends records, reloads the table and shows or hides the empty
 * tip. The table's refresh and next-page triggers call back into the view, which resets or keeps
 * m_startPos before asking again.
 */
#include "ConsumerRecordView.h"

#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVNotices.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"

// ---- one card ----

std::shared_ptr<ConsumerRecordCell> ConsumerRecordCell::create(const ovui::Rect& frame)
{
    std::shared_ptr<ConsumerRecordCell> cell(new ConsumerRecordCell(frame));
    cell->build();
    return cell;
}

void ConsumerRecordCell::build()
{
    setBackgroundColor(ovui::Color::clear());
    const float width = frame().width();
    // The card's background is 8 in from the left and 6 in from the right, and kCardHeight tall.
    // The row height of 105 leaves 7 below it.
    m_bgView = ovui::ImageView::create({8, 0, width - 14, kCardHeight});
    m_bgView->setImage(OVBaseView::stretchableImage("ovt_list_content_bg", 6, 6));
    addSubview(m_bgView);

    m_gameName = ovui::Label::create();
    m_date = ovui::Label::create();
    m_orderID = ovui::Label::create();
    m_money = ovui::Label::create();
    const std::pair<const char*, std::shared_ptr<ovui::Label>> lines[] = {
        {"游戏名", m_gameName}, {"时   间", m_date}, {"订单号", m_orderID}, {"金   额", m_money}};
    // Rows start at y 13 and step by 18: 13, 31, 49 and 67. The last row ends at 85, inside the
    // 98-high card.
    for (size_t i = 0; i < 4; ++i) {
        ovui::ViewPtr line = rowViewWithName(lines[i].first, lines[i].second);
        line->setFrame({7, 13 + 18.f * i, 306, 18});
        addSubview(line);
    }

    // A 53-square image at the card's top right, 3 inside the background's right edge.
    m_orderStatus = ovui::ImageView::create({m_bgView->frame().maxX() - 53 - 3, 2, 53, 53});
    m_orderStatus->setImage(OVBundleResources::imageNamed("ovt_pay"));
    addSubview(m_orderStatus);
}

ovui::ViewPtr ConsumerRecordCell::rowViewWithName(const std::string& name, const std::shared_ptr<ovui::Label>& value)
{
    auto line = ovui::View::create();
    line->setBackgroundColor(ovui::Color::clear());
    // Each row is a centred name column 55 wide, followed by the value label from x 55, 248 wide.
    auto title = ovui::Label::create({0, 0, 55, 18});
    title->setFontSize(12);
    title->setTextColor(OVBundleResources::colorWithHex("3E3E3E"));
    title->setTextAlignment(ovui::TextAlignment::Center);
    title->setBackgroundColor(ovui::Color::clear());
    title->setText(name);
    line->addSubview(title);
    value->setFrame({55, 0, 248, 18});
    value->setFontSize(12);
    value->setTextColor(OVBundleResources::colorWithHex("979797"));
    value->setTextAlignment(ovui::TextAlignment::Left);
    value->setBackgroundColor(ovui::Color::clear());
    line->addSubview(value);
    return line;
}

void ConsumerRecordCell::refreshViewWithData(const std::shared_ptr<OVConsumeInfo>& record)
{
    // A null record is stored, but the labels keep whatever text they had.
    m_consumeInfo = record;
    if (!record)
        return;
    m_gameName->setText(OVWalletRecord::shown(record->appName));
    m_date->setText(OVWalletRecord::shown(record->time));
    m_orderID->setText(OVWalletRecord::shown(record->orderNo));
    // The amount reads as the money paid with 元, followed by the wallet amount in brackets.
    m_money->setText(OVWalletRecord::shown(record->moneyAct) + "元（" + OVWalletRecord::shown(record->walletMoney) +
                     "奥豆）");
}

// ---- the list ----

std::shared_ptr<ConsumerRecordView> ConsumerRecordView::create(const ovui::Rect& frame)
{
    std::shared_ptr<ConsumerRecordView> list(new ConsumerRecordView(frame));
    list->build();
    return list;
}

ConsumerRecordView::~ConsumerRecordView()
{
    // Drops the API listener and clears the table's closures and delegate, so nothing calls back
    // into the view being destroyed.
    OrvantaAPI::clearListener(this);
    if (m_table) {
        m_table->dataSource = {};
        m_table->scrollDelegate = {};
        m_table->setExtendedDelegate({});
    }
}

void ConsumerRecordView::build()
{
    m_table = UIExtendedTableView::create(bounds());
    m_table->setBackgroundColor(ovui::Color::clear());
    std::weak_ptr<ovui::View> weak = shared_from_this();
    // Every closure reaches the view through this weak lock, so the table never keeps its owner
    // alive. Once the view is gone, the table sees zero rows and no cells.
    const auto self = [weak]() { return std::static_pointer_cast<ConsumerRecordView>(weak.lock()); };
    m_table->setExtendedDelegate(std::weak_ptr<UIExtendedTableViewDelegate>(self()));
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
        return s ? s->m_records.size() : 0;
    };
    m_table->dataSource.heightForRow = [](ovui::TableView&, size_t) { return kRowHeight; };
    m_table->dataSource.cellForRow = [self](ovui::TableView& table, size_t row) -> ovui::ViewPtr {
        auto s = self();
        if (!s || row >= s->m_records.size())
            return nullptr;
        // A fresh card is built for each row the table asks for, then filled from that row's
        // record.
        auto cell = ConsumerRecordCell::create({0, 0, table.frame().width(), kRowHeight});
        cell->refreshViewWithData(s->m_records[row]);
        return cell;
    };
    addSubview(m_table);

    // The tip is 300 wide, centred, 60 from the top, and stays hidden until an answer leaves the
    // list empty.
    m_tip = ovui::Label::create({(frame().width() - 300) / 2, 60, 300, 20});
    m_tip->setText(kEmptyTip);
    m_tip->setFontSize(13);
    m_tip->setTextAlignment(ovui::TextAlignment::Center);
    m_tip->setTextColor(OVBaseView::orangeColor());
    m_tip->setBackgroundColor(ovui::Color::clear());
    m_tip->setHidden(true);
    addSubview(m_tip);

    // The first page is requested as soon as the list is built.
    requestForOrderIDRecords();
}

ConsumerRecordCell* ConsumerRecordView::cellAt(size_t row) const
{
    return m_table ? dynamic_cast<ConsumerRecordCell*>(m_table->cellForRow(row)) : nullptr;
}

void ConsumerRecordView::extendedTableDidTriggerRefresh(UIExtendedTableView&)
{
    // Starting again from 0 makes the answer replace the records instead of appending to them.
    m_startPos = 0;
    OVNotices::hideHubForView(this);
    requestForOrderIDRecords();
}

void ConsumerRecordView::extendedTableDidTriggerLoadNextPage(UIExtendedTableView&)
{
    OVNotices::hideHubForView(this);
    // m_startPos already equals the number of records held, so this request continues right after
    // them.
    requestForOrderIDRecords();
}

bool ConsumerRecordView::extendedTableDataSourceIsRequesting(UIExtendedTableView&)
{
    return m_isRequest;
}

void ConsumerRecordView::requestForOrderIDRecords()
{
    m_isRequest = true;
    OVRequestBoxes::listenTag(OrvantaAPITagConsumeHistory, this, &ConsumerRecordView::userAccountConsumeHistory);
    OrvantaAPI::accountConsumeHistoryWithStartPos(m_startPos);
    // Read right after the call, this is the new request's sequence number. A later request
    // replaces it, so an earlier answer that arrives afterwards is dropped.
    m_request = OrvantaAPI::lastRequestSequence();
    OVNotices::showHubForView(this);
}

void ConsumerRecordView::userAccountConsumeHistory(const OVNotification& note)
{
    // Another list's answer, or one that a newer request of this list has overtaken.
    if (OrvantaAPI::sequenceOf(note) != m_request)
        return;
    // Keeps the view alive until the handler ends.
    auto keep = shared_from_this();
    m_isRequest = false;
    // On failure, the records and m_startPos are left alone, so the next load asks for the same
    // position again.
    if (OrvantaAPI::isSuccessNotification(note)) {
        const Json::Value& answer = OrvantaAPI::responseOf(note);
        // An answer that isn't an object, or has no histories, counts as no records.
        const Json::Value histories = answer.isObject() ? answer.get("histories", Json::Value()) : Json::Value();
        // Only an answer to a request from 0 clears the list. Example: with 5 records held, a next
        // page of 5 makes m_startPos 10.
        if (m_startPos == 0)
            m_records.clear();
        for (auto& record : OVConsumeInfo::OVConsumeInfoWithArray(histories))
            m_records.push_back(std::move(record));
        m_startPos = static_cast<int32_t>(m_records.size());
    }
    OVNotices::hideHubForView(this);
    // Each request sets the listener again, so it is dropped once its answer arrives.
    OrvantaAPI::clearlistenTag(OrvantaAPITagConsumeHistory, this);
    m_table->reloadData();
    m_table->dataSourceDidFinishedRequesting(*m_table);
    // The tip is shown only when no records are held, whether the request succeeded or failed.
    m_tip->setHidden(!m_records.empty());
}

/*
 * Builds the account detail list: a header card showing the balance and the last recharge, and a
 * table whose row 0 is that card and whose later rows are cells made fresh for each merged wallet
 * record. requestServerData sends three requests (balance, recharge history, consume history) and
 * records each one's sequence number. Each handler drops notes whose sequence differs from the one
 * recorded. The two history handlers set their done flags and call
 * tryArrangeRechargeInfoAndConsumeInfo, which rebuilds the rows and reloads only after both have
 * answered. The table's callbacks hold the list weakly, and the destructor clears them along with
 * the API listeners.
 */
#include "AccountDetailView.h"

#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVMoneyText.h"
#include "OVNotices.h"
#include "OVRecordFields.h"
#include "OVUIDevice.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"

namespace {

// Every card label gets left alignment, a 12-point font and a clear background; only the frame,
// the hex colour and the optional starting text vary. Labels created without text are filled in
// later through the owner's accessors.
std::shared_ptr<ovui::Label> cardLabel(const ovui::Rect& frame, const char* colour, const std::string& text = "")
{
    auto label = ovui::Label::create(frame);
    label->setTextAlignment(ovui::TextAlignment::Left);
    label->setFontSize(12);
    label->setBackgroundColor(ovui::Color::clear());
    label->setTextColor(OVBundleResources::colorWithHex(colour));
    label->setText(text);
    return label;
}

const Json::Value& historiesOf(const OVNotification& note)
{
    // A static null lets the function return a reference in every case, and that reference stays
    // valid after return when the answer has no "histories".
    static const Json::Value s_none;
    const Json::Value& answer = OrvantaAPI::responseOf(note);
    const Json::Value* histories = answer.isObject() && answer.isMember("histories") ? &answer["histories"] : nullptr;
    return histories ? *histories : s_none;
}

}  // namespace

// ---- the header card ----

std::shared_ptr<AccountDetailHeaderView> AccountDetailHeaderView::create(const ovui::Rect& frame)
{
    // The height of the given frame is ignored: the header always takes kHeight, so callers choose
    // only its position and width.
    std::shared_ptr<AccountDetailHeaderView> header(
        new AccountDetailHeaderView({frame.x(), frame.y(), frame.width(), kHeight}));
    header->build();
    return header;
}

void AccountDetailHeaderView::build()
{
    // The card is inset 7 points on each side (width minus 14). Its background picture stops 8
    // points short of kHeight, so with kHeight 64 the picture is 56 high.
    auto card = ovui::View::create({7, 0, frame().width() - 14, kHeight});
    card->setBackgroundColor(ovui::Color::clear());
    auto picture = ovui::ImageView::create({0, 0, card->frame().width(), kHeight - 8});
    picture->setImage(OVBaseView::stretchableImage("ovt_list_content_bg", 6, 6));
    card->addSubview(picture);
    card->addSubview(cardLabel({13, 10, 55, 18}, "3E3E3E", "帐号余额"));
    // The value labels start at x 68, right after the 55-point titles. They stay empty until
    // refreshHeaderView fills them.
    m_labBalance = cardLabel({13 + 55, 10, 225, 18}, "979797");
    card->addSubview(m_labBalance);
    card->addSubview(cardLabel({13, 28, 55, 18}, "3E3E3E", "上次充值"));
    m_lastRechange = cardLabel({13 + 55, 28, 225, 18}, "979797");
    card->addSubview(m_lastRechange);
    addSubview(card);
}

// ---- one row ----

std::shared_ptr<AccountDetailCell> AccountDetailCell::create(const ovui::Rect& frame)
{
    std::shared_ptr<AccountDetailCell> cell(new AccountDetailCell(frame));
    cell->build();
    return cell;
}

void AccountDetailCell::build()
{
    // Clipping matters: refreshViewWithData moves the picture up to 10 points above the row and
    // makes it up to 96 high inside a 76-point row. The overhang is cut, so the picture's own top
    // edge shows only in the first record's row and its bottom edge only in the last record's row.
    setBackgroundColor(ovui::Color::clear());
    setClipsToBounds(true);
    m_bgView = ovui::View::create({7, 0, frame().width() - 14, kRowHeight});
    m_bgView->setBackgroundColor(ovui::Color::clear());
    m_bgImageView = ovui::ImageView::create(m_bgView->bounds());
    m_bgImageView->setImage(OVBaseView::stretchableImage("ovt_list_content_bg", 6, 6));
    m_bgView->addSubview(m_bgImageView);

    auto tag = ovui::ImageView::create({13, 15, 2, 8});
    tag->setImage(OVBundleResources::imageNamed("ovt_tag"));
    m_bgView->addSubview(tag);
    // The date starts 6 points right of the 2-point tag, at x 21.
    m_labDate = cardLabel({tag->frame().maxX() + 6, 10, 200, 18}, "3E3E3E");
    m_labMoneyTitle = cardLabel({13, 30, 55, 18}, "3E3E3E");
    m_labMoney = cardLabel({m_labMoneyTitle->frame().maxX(), 30, 225, 18}, "979797");
    m_labWayTitle = cardLabel({13, 48, 55, 18}, "3E3E3E");
    m_labWay = cardLabel({m_labWayTitle->frame().maxX(), 48, 225, 18}, "979797");
    for (const auto& label : {m_labDate, m_labMoneyTitle, m_labMoney, m_labWayTitle, m_labWay})
        m_bgView->addSubview(label);

    // The separator is 1 point thick at screen scale 1 and half a point otherwise, which is one
    // pixel at scale 2.
    const float line = ovui::Device::screenScale() == 1 ? 1.f : 0.5f;
    const ovui::Rect card = m_bgView->frame();
    // The separator lies on the card's bottom edge, inset 2 points on each side. With a 0.5-point
    // line it sits at y 75.5 in the 76-point card.
    m_sepView = ovui::View::create({2, card.height() - line, card.width() - 4, line});
    m_sepView->setBackgroundColor(OVBundleResources::colorWithHex("C3C7CA"));
    m_bgView->addSubview(m_sepView);
    addSubview(m_bgView);
}

// row and maxRow are indices into the list's records, not table rows; maxRow is the last record's
// index. A null record leaves the cell unchanged.
void AccountDetailCell::refreshViewWithData(const OVWalletRecordPtr& record, size_t row, size_t maxRow)
{
    if (!record)
        return;
    const std::string money =
        OVWalletRecord::shown(record->walletMoney) + "奥豆（" + OVWalletRecord::shown(record->moneyAct) + "元）";
    m_labDate->setText(OVWalletRecord::shown(record->time));
    m_labMoney->setText(money);
    // The record is first tested as a consumption, and anything else takes the recharge branch. A
    // record that is neither gets the recharge titles and an empty way, and the cell keeps only
    // one of the two info pointers.
    if (auto consume = std::dynamic_pointer_cast<OVConsumeInfo>(record)) {
        m_consumeInfo = consume;
        m_rechargeInfo.reset();
        m_type = 1;
        m_labMoneyTitle->setText("消费金额");
        m_labWayTitle->setText("消费方式");
        m_labWay->setText(OVWalletRecord::shown(consume->appName));
    } else {
        m_rechargeInfo = std::dynamic_pointer_cast<OVRechargeInfo>(record);
        m_consumeInfo.reset();
        m_type = 0;
        m_labMoneyTitle->setText("充值金额");
        m_labWayTitle->setText("充值方式");
        m_labWay->setText(m_rechargeInfo ? OVWalletRecord::shown(m_rechargeInfo->payChannelName) : "");
    }
    ovui::Rect picture = m_bgImageView->frame();
    // A list of one record has row 0 equal to maxRow 0, so the first branch wins: y 0 and height
    // 86. The card's top edge shows and its bottom edge is clipped.
    if (row == 0) {
        picture.origin.y = 0;
        picture.size.height = 86;
    } else if (row == maxRow) {
        picture.origin.y = -10;
        picture.size.height = 86;
    } else {
        picture.origin.y = -10;
        picture.size.height = 96;
    }
    m_bgImageView->setFrame(picture);
}

// ---- the list ----

std::shared_ptr<AccountDetailView> AccountDetailView::create(const ovui::Rect& frame)
{
    // build calls shared_from_this, which cannot work inside the constructor, so create makes the
    // shared_ptr first and builds afterwards.
    std::shared_ptr<AccountDetailView> list(new AccountDetailView(frame));
    list->build();
    return list;
}

AccountDetailView::~AccountDetailView()
{
    // Removing the listeners keeps any later response from reaching this list. Emptying the
    // table's callbacks leaves nothing in the table that refers back to it.
    OrvantaAPI::clearListener(this);
    if (m_table) {
        m_table->dataSource = {};
        m_table->scrollDelegate = {};
        m_table->setExtendedDelegate({});
    }
}

void AccountDetailView::build()
{
    m_table = UIExtendedTableView::create(bounds());
    m_table->setBackgroundColor(ovui::Color::clear());
    // Every callback reaches the list through this weak pointer, so the table the list owns never
    // keeps the list alive. Each callback does nothing once the lock fails.
    std::weak_ptr<ovui::View> weak = shared_from_this();
    const auto self = [weak]() { return std::static_pointer_cast<AccountDetailView>(weak.lock()); };
    m_table->setExtendedDelegate(std::weak_ptr<UIExtendedTableViewDelegate>(self()));
    m_table->scrollDelegate.didScroll = [self](ovui::ScrollView& list) {
        if (auto s = self())
            s->m_table->exScrollViewDidScroll(list);
    };
    m_table->scrollDelegate.didEndDragging = [self](ovui::ScrollView& list, bool) {
        if (auto s = self())
            s->m_table->exScrollViewDidEndDragging(list);
    };
    // The header card rides above the first row, as the list's header.
    m_table->dataSource.numberOfRows = [self](ovui::TableView&) -> size_t {
        // The row count is the records plus one for the header, so 3 records give 4 rows. It is 0
        // once the list is gone.
        auto s = self();
        return s ? s->m_rows.size() + 1 : 0;
    };
    m_table->dataSource.heightForRow = [](ovui::TableView&, size_t row) {
        return row == 0 ? AccountDetailHeaderView::kHeight : AccountDetailCell::kRowHeight;
    };
    m_table->dataSource.cellForRow = [self](ovui::TableView& table, size_t row) -> ovui::ViewPtr {
        auto s = self();
        if (!s)
            return nullptr;
        if (row == 0)
            return s->m_header;
        // Table row r shows record r - 1. The bound check returns null for a row past the records
        // held now. A new cell is created on each call.
        const size_t index = row - 1;
        if (index >= s->m_rows.size())
            return nullptr;
        auto cell = AccountDetailCell::create({0, 0, table.frame().width(), AccountDetailCell::kRowHeight});
        cell->refreshViewWithData(s->m_rows[index], index, s->m_rows.size() - 1);
        return cell;
    };
    m_header = AccountDetailHeaderView::create({0, 7, frame().width(), AccountDetailHeaderView::kHeight});
    addSubview(m_table);
    // This first reload shows only the header; the first batch is requested right after.
    m_table->reloadData();
    requestServerData();
}

AccountDetailCell* AccountDetailView::cellAt(size_t row) const
{
    // Record row n is table row n + 1. The dynamic_cast gives null for the header or for a row the
    // table does not return.
    return m_table ? dynamic_cast<AccountDetailCell*>(m_table->cellForRow(row + 1)) : nullptr;
}

void AccountDetailView::extendedTableDidTriggerRefresh(UIExtendedTableView&)
{
    OVNotices::hideHubForView(this);
    // Refresh empties both histories, so both start positions fall back to 0. The balance and the
    // current rows stay until the new answers replace them.
    m_consumptions.clear();
    m_recharges.clear();
    requestServerData();
}

void AccountDetailView::extendedTableDidTriggerLoadNextPage(UIExtendedTableView&)
{
    // Next page keeps both histories, so each new request starts at the count already held.
    OVNotices::hideHubForView(this);
    requestServerData();
}

bool AccountDetailView::extendedTableDataSourceIsRequesting(UIExtendedTableView&)
{
    // Both flags start true, so the list does not count as requesting before its first batch.
    return !m_isRechargeOK || !m_isConsumeOK;
}

void AccountDetailView::requestServerData()
{
    // Listeners from any earlier batch are dropped before the new ones are registered. Each
    // sequence number is read right after its own call, so the order of these steps must stay as
    // it is.
    OrvantaAPI::clearListener(this);
    OVRequestBoxes::listenTag(OrvantaAPITagAccountOVMoney, this, &AccountDetailView::userAccountBalanceResponse);
    OrvantaAPI::AccountOVMoney();
    m_balanceRequest = OrvantaAPI::lastRequestSequence();
    m_isRechargeOK = false;
    m_isConsumeOK = false;
    OVRequestBoxes::listenTag(OrvantaAPITagRechargeHistory, this, &AccountDetailView::userAccountRechargeHistory);
    // The start position is the number of recharges held; with 10 held, the next request starts at
    // 10.
    OrvantaAPI::accountRechargeHistoryWithStartPos(static_cast<int>(m_recharges.size()));
    m_rechargeRequest = OrvantaAPI::lastRequestSequence();
    OVRequestBoxes::listenTag(OrvantaAPITagConsumeHistory, this, &AccountDetailView::userAccountConsumeHistory);
    OrvantaAPI::accountConsumeHistoryWithStartPos(static_cast<int>(m_consumptions.size()));
    m_consumeRequest = OrvantaAPI::lastRequestSequence();
    OVNotices::showHubForView(this);
}

void AccountDetailView::userAccountBalanceResponse(const OVNotification& note)
{
    // A note whose sequence is not the latest balance request is ignored.
    if (OrvantaAPI::sequenceOf(note) != m_balanceRequest)
        return;
    // A failed answer or a missing "walletMoney" keeps the earlier balance. The listener is
    // removed either way.
    if (OrvantaAPI::isSuccessNotification(note)) {
        if (std::optional<std::string> money = ovrecord::text(OrvantaAPI::responseOf(note), "walletMoney"))
            m_balance = std::move(money);
        refreshHeaderView();
    }
    OrvantaAPI::clearlistenTag(OrvantaAPITagAccountOVMoney, this);
}

void AccountDetailView::userAccountRechargeHistory(const OVNotification& note)
{
    if (OrvantaAPI::sequenceOf(note) != m_rechargeRequest)
        return;
    // keep holds the list alive until this handler returns.
    auto keep = shared_from_this();
    // A failed answer appends nothing but still marks the history as answered, so the batch can
    // finish and the hub can close.
    if (OrvantaAPI::isSuccessNotification(note)) {
        for (auto& record : OVRechargeInfo::OVRechargeInfoWithArray(historiesOf(note)))
            m_recharges.push_back(std::move(record));
        // The header is refreshed because its last-recharge line reads the first held recharge.
        refreshHeaderView();
    }
    m_isRechargeOK = true;
    OrvantaAPI::clearlistenTag(OrvantaAPITagRechargeHistory, this);
    tryArrangeRechargeInfoAndConsumeInfo();
}

void AccountDetailView::userAccountConsumeHistory(const OVNotification& note)
{
    if (OrvantaAPI::sequenceOf(note) != m_consumeRequest)
        return;
    auto keep = shared_from_this();
    // The consumption history feeds no header line, so this handler does not refresh the header.
    if (OrvantaAPI::isSuccessNotification(note))
        for (auto& record : OVConsumeInfo::OVConsumeInfoWithArray(historiesOf(note)))
            m_consumptions.push_back(std::move(record));
    m_isConsumeOK = true;
    OrvantaAPI::clearlistenTag(OrvantaAPITagConsumeHistory, this);
    tryArrangeRechargeInfoAndConsumeInfo();
}

void AccountDetailView::tryArrangeRechargeInfoAndConsumeInfo()
{
    // The first history to answer returns here, and the second does the merge.
    if (!m_isConsumeOK || !m_isRechargeOK)
        return;
    OVNotices::hideHubForView(this);
    // The rows are rebuilt from both full histories each time, not only from the newest batch.
    m_rows = mergeWalletRecords(m_recharges, m_consumptions);
    m_table->reloadData();
    // Tells the table that its request has finished.
    m_table->dataSourceDidFinishedRequesting(*m_table);
}

void AccountDetailView::refreshHeaderView()
{
    // Before any balance has come the line stays empty: it needs the balance's text.
    if (m_balance)
        m_header->labBalance()->setText(ovmoney::balanceLine(*m_balance));
    // The last-recharge line shows the front of m_recharges, and stays as it was while the list
    // holds no recharges.
    if (!m_recharges.empty())
        m_header->lastRechange()->setText(OVWalletRecord::shown(m_recharges.front()->walletMoney) + "奥豆");
}

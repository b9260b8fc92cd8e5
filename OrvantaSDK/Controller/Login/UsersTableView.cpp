/*
 * Builds the panel from the account store's two lists, which are paired by position, and drives a
 * table whose rows are the accounts plus a trailing tip row. The table's callbacks reach the panel
 * through a weak pointer and give empty answers once it is gone. Remark records are requested on
 * creation and again whenever a cell posts OVUsersTableReloadData; the answer replaces the records
 * by position and reloads the table. Cells are cached per row and refilled on every reload; a
 * delete removes the row from every list and from the store, moving the default account when it
 * was the one deleted.
 */
#include "UsersTableView.h"

#include "OVAccountStore.h"
#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVLoginViews.h"
#include "OVUIViewController.h"
#include "OVViewHelpers.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"

namespace {

// A missing key gives an empty string.
std::string valueOf(const OVDictionary& entry, const char* key)
{
    const auto it = entry.find(key);
    return it == entry.end() ? std::string() : it->second;
}

}  // namespace

std::shared_ptr<UsersTableView> UsersTableView::create(const ovui::Rect& frame)
{
    std::shared_ptr<UsersTableView> panel(new UsersTableView(frame));
    panel->build();
    return panel;
}

UsersTableView::~UsersTableView()
{
    // The API listener and the notification observers capture this as a raw pointer, so both are
    // dropped before the panel goes.
    OrvantaAPI::clearListener(this);
    OVNotificationCenter::defaultCenter()->removeObserver(this);
}

void UsersTableView::build()
{
    setBackgroundColor(OVBundleResources::backgroundColor());
    setCornerRadius(1.5f);
    setClipsToBounds(true);
    m_ovrMidsArray = OVAccountStore::allUserInformations();
    m_ovrUsersArray = OVAccountStore::allMidUsers();
    // No remarks are shown until the server answers.
    m_ovrGameMsgArray.clear();

    const float width = frame().width();
    auto header = ovui::View::create({0, 0, width, kHeaderHeight});
    auto title = ovui::Label::create(header->bounds());
    title->setText("账户选择");
    title->setFontSize(15);
    title->setTextColor(ovui::Color::black());
    title->setTextAlignment(ovui::TextAlignment::Center);
    title->setBackgroundColor(backgroundColor());
    header->addSubview(title);
    m_closeButton = OVBaseView::closeButton();
    m_closeButton->setFrame({width - m_closeButton->frame().width() - 28, 0, 50, kHeaderHeight});
    // Every closure held by the panel's own subviews captures this weak pointer; a strong one
    // would form a cycle and keep the panel alive.
    std::weak_ptr<ovui::View> weak = self();
    m_closeButton->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button&) {
        if (auto held = weak.lock())
            static_cast<UsersTableView*>(held.get())->quitUsersChoose();
    });
    header->addSubview(m_closeButton);
    addSubview(header);
    auto line = ovui::View::create({0, kHeaderHeight - 1, width, 1});
    line->setBackgroundColor(OVBundleResources::colorWithHex("dedede"));
    addSubview(line);

    m_usersTable = ovui::TableView::create({0, kHeaderHeight, width, frame().height() - kHeaderHeight});
    m_usersTable->setBackgroundColor(OVBundleResources::backgroundColor());
    m_usersTable->setDeleteTitle("删除");
    const auto panel = [weak]() -> UsersTableView* {
        auto held = weak.lock();
        return static_cast<UsersTableView*>(held.get());
    };
    ovui::TableViewDataSource& source = m_usersTable->dataSource;
    source.numberOfRows = [panel](ovui::TableView&) -> size_t {
        UsersTableView* p = panel();
        return p ? p->rowCount() : 0;
    };
    // With three accounts the rows are 82, 82 and 87 high and the tip row 25; with none, row 0 is
    // the tip row.
    source.heightForRow = [panel](ovui::TableView&, size_t row) -> float {
        UsersTableView* p = panel();
        const size_t accounts = p ? p->m_ovrUsersArray.size() : 0;
        if (row == accounts)
            return kTipRowHeight;
        return row + 1 == accounts ? kLastRowHeight : kRowHeight;
    };
    source.cellForRow = [panel](ovui::TableView&, size_t row) -> ovui::ViewPtr {
        UsersTableView* p = panel();
        return p ? p->cellForRow(row) : nullptr;
    };
    // Choosing goes through the card's tap; a selected row only stays unselected.
    source.didSelectRow = [](ovui::TableView&, size_t) {};
    source.canDeleteRow = [panel](ovui::TableView&, size_t row) {
        UsersTableView* p = panel();
        return p && row < p->m_ovrUsersArray.size();
    };
    source.commitDeleteRow = [panel](ovui::TableView&, size_t row) {
        if (UsersTableView* p = panel())
            p->commitDelete(row);
    };
    addSubview(m_usersTable);
    tableReload();

    requestData();
    OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
    centre->addObserver(this, OVUsersTableReloadData, [this](const OVNotification&) { requestData(); });
    centre->addObserver(this, OVUsersTableReloadCell, [this](const OVNotification&) { tableReload(); });
}

size_t UsersTableView::rowCount() const
{
    // The two store lists are paired by position: lists of different lengths show nothing.
    if (m_ovrUsersArray.size() != m_ovrMidsArray.size())
        return 0;
    // The extra row is the tip row.
    return m_ovrUsersArray.size() + 1;
}

ovui::ViewPtr UsersTableView::tipCell() const
{
    const float width = m_usersTable->frame().width();
    auto cell = ovui::View::create({0, 0, width, kTipRowHeight});
    cell->setBackgroundColor(OVBundleResources::backgroundColor());
    auto tip = OVPlainLabel({0, 0, width, kTipRowHeight}, "温馨提示：左滑删除账号", 10, ovui::Color::black());
    tip->setTextAlignment(ovui::TextAlignment::Center);
    cell->addSubview(tip);
    return cell;
}

ovui::ViewPtr UsersTableView::cellForRow(size_t row)
{
    // The tip row is built afresh on each request; only account rows are cached.
    if (row >= m_ovrUsersArray.size())
        return tipCell();
    // The cache grows to the account count but is not shrunk here; commitDelete removes entries
    // together with their rows.
    if (m_cells.size() < m_ovrUsersArray.size())
        m_cells.resize(m_ovrUsersArray.size());
    std::shared_ptr<UserMsgCell>& cell = m_cells[row];
    if (!cell)
        cell = UserMsgCell::create(m_usersTable->frame().width());
    // Null while the remarks have not arrived or when the answer held fewer records than this
    // row's position.
    const OVEvenUsersInfo* record = row < m_ovrGameMsgArray.size() ? &m_ovrGameMsgArray[row] : nullptr;
    cell->setusername(valueOf(m_ovrUsersArray[row], "user"), valueOf(m_ovrMidsArray[row], "mid"), record);
    return cell;
}

UserMsgCell* UsersTableView::cellAt(size_t row) const
{
    return row < m_cells.size() && row < m_ovrUsersArray.size() ? m_cells[row].get() : nullptr;
}

void UsersTableView::tableReload()
{
    m_usersTable->reloadData();
}

void UsersTableView::requestData()
{
    // Registered again on every request, since the response handler removes it on its first call.
    OVRequestBoxes::listenTag(OrvantaAPITagEvenUserInfo, this, &UsersTableView::evenUserInfoResponse);
    OrvantaAPI::getEvenUserInfo(m_ovrMidsArray);
}

void UsersTableView::evenUserInfoResponse(const OVNotification& note)
{
    OrvantaAPI::clearlistenTag(OrvantaAPITagEvenUserInfo, this);
    // A failed or malformed answer keeps the previous records, but the table is reloaded either
    // way.
    if (OrvantaAPI::isSuccessNotification(note))
        if (auto records = remarkRecords(OrvantaAPI::responseOf(note), m_ovrMidsArray.size()))
            m_ovrGameMsgArray = std::move(*records);
    tableReload();
}

std::optional<std::vector<OVEvenUsersInfo>> UsersTableView::remarkRecords(const Json::Value& answer, size_t accounts)
{
    if (!answer.isObject())
        return std::nullopt;
    const Json::Value& data = answer["data"];
    if (!data.isArray())
        return std::nullopt;
    // What is not an object is skipped; records beyond the accounts belong to none of them.
    std::vector<OVEvenUsersInfo> records;
    // Example with two accounts and data [A, 5, B, C]: A is kept, 5 is skipped, B is kept, and the
    // loop stops before C. Objects that evenUsersInfoWithDictionary declines are also dropped.
    for (const Json::Value& element : data) {
        if (records.size() >= accounts)
            break;
        if (!element.isObject())
            continue;
        if (std::optional<OVEvenUsersInfo> record = OVEvenUsersInfo::evenUsersInfoWithDictionary(&element))
            records.push_back(std::move(*record));
    }
    return records;
}

void UsersTableView::quitUsersChoose()
{
    // Nothing happens when no presenting controller is found.
    if (ovui::ViewController* owner = OVViewHelpers::viewPresentController(this))
        owner->dismissViewControllerAnimated(false);
}

void UsersTableView::commitDelete(size_t row)
{
    if (row >= m_ovrUsersArray.size() || row >= m_ovrMidsArray.size())
        return;
    // The four panel lists are trimmed at the same position so that they stay paired.
    m_ovrUsersArray.erase(m_ovrUsersArray.begin() + static_cast<std::ptrdiff_t>(row));
    m_ovrMidsArray.erase(m_ovrMidsArray.begin() + static_cast<std::ptrdiff_t>(row));
    if (row < m_ovrGameMsgArray.size())
        m_ovrGameMsgArray.erase(m_ovrGameMsgArray.begin() + static_cast<std::ptrdiff_t>(row));
    if (row < m_cells.size())
        m_cells.erase(m_cells.begin() + static_cast<std::ptrdiff_t>(row));

    // The name list is read before the store is changed, so the default account's member id can
    // still be looked up even when the deleted account was the default.
    const std::vector<OVDictionary> names = OVAccountStore::allMidUsers();
    const std::vector<OVDictionary> credentials = OVAccountStore::allUserInformations();
    // The store is changed for the account at the same position in its own list; a row beyond that
    // list changes only the panel.
    if (row < credentials.size()) {
        const std::string removed = valueOf(credentials[row], "mid");
        OVAccountStore::removeMid(removed);
        OVAccountStore::removeUserWithMid(removed);
        // The default account is read by name; its member id is found by matching that name in the
        // saved name list.
        const std::string defaultName = valueOf(OVAccountStore::defaultUser(), "user");
        std::string defaultMid;
        for (const OVDictionary& entry : names)
            if (valueOf(entry, "user") == defaultName) {
                defaultMid = valueOf(entry, "mid");
                break;
            }
        // When the deleted account was the default, the last remaining saved account becomes the
        // default; with none left, setDefaultMid is not called.
        if (defaultMid == removed) {
            const std::optional<OVDictionary> last = OVAccountStore::lastUserInformation();
            if (last)
                OVAccountStore::setDefaultMid(valueOf(*last, "mid"), false);
        }
    }
    tableReload();
}

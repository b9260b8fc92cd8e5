// The square account panel of the switching screen: every account saved on this device, one row
// each, with the game it was last used in and its remark from the operator's server, then a tip
// row. A row can be chosen (the account logs in), made the default account, given a remark, or
// deleted from the device by swiping it to the left. The lists are read from the store once,
// when the panel is made; only the panel's own deletions change them afterwards.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "OVNotificationCenter.h"
#include "OVUITableView.h"
#include "OVUIView.h"
#include "UserInfomation.h"
#include "UserMsgCell.h"

class UsersTableView : public ovui::View {
public:
    static constexpr float kHeaderHeight = 40;
    static constexpr float kRowHeight = 82;
    static constexpr float kLastRowHeight = 87;
    static constexpr float kTipRowHeight = 25;

    static std::shared_ptr<UsersTableView> create(const ovui::Rect& frame);
    ~UsersTableView() override;
    const char* className() const override { return "UsersTableView"; }

    // Asks the server for the accounts' remark records.
    void requestData();
    void tableReload();
    // Closes the switching screen; nothing else changes.
    void quitUsersChoose();
    void evenUserInfoResponse(const OVNotification& note);
    // The remark records of an accepted answer for that many accounts: its "data" list's objects
    // in order, at most one per account; none when "data" is no list (the old records stay).
    static std::optional<std::vector<OVEvenUsersInfo>> remarkRecords(const Json::Value& answer, size_t accounts);
    // Deletes an account row from the device (the table's delete button).
    void commitDelete(size_t row);

    ovui::TableView* usersTable() const { return m_usersTable.get(); }
    ovui::Button* closeButton() const { return m_closeButton.get(); }
    const std::vector<OVDictionary>& ovrUsersArray() const { return m_ovrUsersArray; }
    const std::vector<OVDictionary>& ovrMidsArray() const { return m_ovrMidsArray; }
    const std::vector<OVEvenUsersInfo>& ovrGameMsgArray() const { return m_ovrGameMsgArray; }
    // The cell of an account row (null for the tip row or beyond).
    UserMsgCell* cellAt(size_t row) const;

protected:
    explicit UsersTableView(const ovui::Rect& frame) : ovui::View(frame) {}

private:
    void build();
    size_t rowCount() const;
    ovui::ViewPtr cellForRow(size_t row);
    ovui::ViewPtr tipCell() const;

    std::shared_ptr<ovui::TableView> m_usersTable;
    std::shared_ptr<ovui::Button> m_closeButton;
    std::vector<OVDictionary> m_ovrUsersArray;
    std::vector<OVDictionary> m_ovrMidsArray;
    std::vector<OVEvenUsersInfo> m_ovrGameMsgArray;
    // The account rows' cells, kept by row so that a cell that is editing or waiting for an
    // answer survives a reload.
    std::vector<std::shared_ptr<UserMsgCell>> m_cells;
};

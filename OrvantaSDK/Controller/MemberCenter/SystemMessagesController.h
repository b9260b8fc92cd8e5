// The list of the player's system and activity messages, in the server's order, under a 20-point
// line that counts unread and read ones. Pulling the list down asks again; leaving reports every
// message that was unread in the last answer as read. Opened on a navigation controller of its
// own (from the floating menu: isInsertByShotCut) leaving dismisses that; pushed (from the
// browser) it pops.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "OVInitInfo.h"
#include "OVNotificationCenter.h"
#include "OVUIButton.h"
#include "OVUILabel.h"
#include "OVUITableView.h"
#include "OVUIViewController.h"

class SystemMsgCell;

class SystemMessagesController : public ovui::ViewController {
public:
    static constexpr float kBarHeight = 44;
    static constexpr float kHeaderHeight = 20;

    SystemMessagesController() = default;
    ~SystemMessagesController() override;

    void setIsInsertByShotCut(bool flag) { m_insertByShotCut = flag; }
    bool isInsertByShotCut() const { return m_insertByShotCut; }
    unsigned int supportedInterfaceOrientations() const override { return 30; }

    // Asks the server for the list (both kinds of message, whatever the settings say).
    void requestData();
    // The back button's action: nothing while a list request runs.
    void back();
    // The interface turned: the rows are laid out again (their widths come from the portrait
    // screen, so they stay).
    void didRotate();

    bool isLoadingData() const { return m_loading; }
    bool noctExit() const { return m_noctExit; }
    const std::vector<OVSystemMsgInfoPtr>& messagesArray() const { return m_messages; }
    const std::vector<std::string>& isReadingIDs() const { return m_readingIds; }
    int32_t isReadedNum() const { return m_readCount; }

    ovui::TableView* msgTable() const { return m_table.get(); }
    ovui::View* navView() const { return m_navView.get(); }
    ovui::Label* titleLabel() const { return m_titleLabel.get(); }
    ovui::Button* backButton() const { return m_backButton.get(); }
    // The count line over the rows ("未读%d / 已读%d").
    ovui::Label* headerLabel() const { return m_headerLabel.get(); }
    // The cell of a message (null outside the list).
    SystemMsgCell* cellOfMessage(size_t index) const;
    // The row height of a message: its body measured as the cell shows it, + 67 (+ 74 last).
    float heightOfMessage(size_t index) const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void initNavBar();
    void systemMessageResponse(const OVNotification& note);
    void changeReadStatus(const OVNotification& note);
    void reloadTable();
    ovui::ViewPtr headerView();

    bool m_insertByShotCut = false;
    bool m_loading = false;
    // Measuring rows by their loaded pages never runs with text bodies: this stays set.
    bool m_noctExit = true;
    int32_t m_readCount = 0;
    std::vector<OVSystemMsgInfoPtr> m_messages;
    std::vector<std::string> m_readingIds;
    std::shared_ptr<ovui::TableView> m_table;
    ovui::ViewPtr m_navView;
    std::shared_ptr<ovui::Label> m_titleLabel;
    std::shared_ptr<ovui::Button> m_backButton;
    ovui::ViewPtr m_header;
    std::shared_ptr<ovui::Label> m_headerLabel;
    // Cells handed out again on each reload, as a table reuses its cells.
    std::vector<std::shared_ptr<SystemMsgCell>> m_cells;
};

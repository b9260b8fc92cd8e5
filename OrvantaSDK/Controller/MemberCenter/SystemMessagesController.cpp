/*
 * Shows the message list in a table whose row 0 is a count header and whose row n is message n-1,
 * under a hand-built title bar. viewDidLoad builds the bar and the table, wiring the table's
 * callbacks through a weak reference, then calls requestData. systemMessageResponse stores the
 * list, the read count and the unread ids, then reloads. m_loading is true from requestData until
 * its answer, and both refresh and back consult it. back sends the unread ids to be marked read
 * before leaving, and changeReadStatus only logs that answer.
 */
#include "SystemMessagesController.h"

#include <cstdio>

#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVKeptValues.h"
#include "OVSystemMsgInfo.h"
#include "OVUIDevice.h"
#include "OVUIImageView.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"
#include "SystemMsgCell.h"

SystemMessagesController::~SystemMessagesController()
{
    // Removes this controller's response listeners and empties the table's callbacks, so a table
    // that outlives the controller calls nothing on it.
    OrvantaAPI::clearListener(this);
    if (m_table) {
        m_table->dataSource = {};
        m_table->scrollDelegate = {};
        m_table->setExtendedDelegate({});
    }
}

void SystemMessagesController::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    const ovui::Rect screen = ovui::Device::screenBounds();
    view()->setFrame(screen);
    view()->setBackgroundColor(ovui::Color::clear());
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    initNavBar();

    // Below the status bar's 20 points and the title bar.
    const float top = 20 + kBarHeight;
    // With kBarHeight 44 the table starts at y 64 and takes the rest of the view's height.
    m_table = UIExtendedTableView::create({0, top, screen.width(), view()->frame().height() - kBarHeight - 20});
    m_table->setBackgroundColor(ovui::Color::white());
    m_table->setSupportPager(false);
    m_table->setSupportRefresh(true);
    // The callbacks hold only a weak reference, so the table the controller owns does not keep the
    // controller alive. Each callback returns an empty answer once the controller is gone.
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    auto self = [weak]() { return std::static_pointer_cast<SystemMessagesController>(weak.lock()); };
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
        // There is one more row than there are messages, for the count header in row 0.
        return s ? s->m_messages.size() + 1 : 0;
    };
    m_table->dataSource.heightForRow = [self](ovui::TableView&, size_t row) -> float {
        auto s = self();
        return !s ? 0 : row == 0 ? kHeaderHeight : s->heightOfMessage(row - 1);
    };
    m_table->dataSource.cellForRow = [self](ovui::TableView&, size_t row) -> ovui::ViewPtr {
        auto s = self();
        if (!s)
            return nullptr;
        if (row == 0)
            return s->headerView();
        const size_t index = row - 1;
        // Cells are created on first need and kept in m_cells, so a reload fills the same cell
        // again for the same index.
        while (s->m_cells.size() <= index)
            s->m_cells.push_back(SystemMsgCell::create());
        const std::shared_ptr<SystemMsgCell>& cell = s->m_cells[index];
        cell->nocExit = s->m_noctExit;
        cell->setContent(s->m_messages[index], static_cast<int32_t>(index));
        return cell;
    };
    view()->addSubview(m_table);

    // The state is cleared before the first request, so the header counts nothing until an answer
    // arrives.
    m_loading = false;
    m_readCount = 0;
    m_messages.clear();
    m_readingIds.clear();
    requestData();
    m_noctExit = true;
}

void SystemMessagesController::viewWillAppear(bool animated)
{
    ovui::ViewController::viewWillAppear(animated);
    // The bar is hidden on every appearance, not only at load, so it stays hidden whenever this
    // page comes back to the top.
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
}

void SystemMessagesController::initNavBar()
{
    // The screen's width: the view itself may not be laid out inside its wrapper yet.
    const float width = ovui::Device::screenBounds().width();
    m_navView = ovui::View::create({0, 20, width, kBarHeight});
    m_navView->setBackgroundColor(ovui::Color::black());
    auto background = ovui::ImageView::create({0, 0, width, kBarHeight});
    background->setImage(OVBaseView::stretchableImage("ovt_WebNav.png", 1, 1));
    m_navView->addSubview(background);

    m_backButton = ovui::Button::create({0, 5, 60, 34});
    m_backButton->setBackgroundColor(ovui::Color::clear());
    m_backButton->setImage(OVBundleResources::imageNamed("msgBack_press"), ovui::ControlStateNormal);
    m_backButton->setImage(OVBundleResources::imageNamed("msgBack_press"), ovui::ControlStateHighlighted);
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    m_backButton->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button&) {
        if (auto self = weak.lock())
            static_cast<SystemMessagesController*>(self.get())->back();
    });
    m_navView->addSubview(m_backButton);

    // The title is 150 points wide and centred; on a 320-point screen it starts at x 85.
    m_titleLabel = ovui::Label::create({(width - 150) / 2, 0, 150, kBarHeight});
    m_titleLabel->setFontSize(17);
    m_titleLabel->setTextColor(ovui::Color::white());
    m_titleLabel->setBackgroundColor(ovui::Color::clear());
    m_titleLabel->setTextAlignment(ovui::TextAlignment::Center);
    m_titleLabel->setText("消息");
    m_navView->addSubview(m_titleLabel);
    view()->addSubview(m_navView);
}

void SystemMessagesController::requestData()
{
    m_loading = true;
    // Asks with "0", then listens for the list tag so that systemMessageResponse receives the
    // answer.
    OrvantaAPI::systemMessagesListType("0");
    OVRequestBoxes::listenTag(OrvantaAPITagSystemMessages, this, &SystemMessagesController::systemMessageResponse);
}

void SystemMessagesController::systemMessageResponse(const OVNotification& note)
{
    m_loading = false;
    // Stops listening at once, so the next requestData starts listening afresh.
    OrvantaAPI::clearlistenTag(OrvantaAPITagSystemMessages, this);
    // On failure the previous list stays, but the table is still reloaded and told the request
    // finished, so its refresh state ends either way.
    if (OrvantaAPI::isSuccessNotification(note)) {
        OVSystemMsgList list = OVSystemMsgList::fromAnswer(OrvantaAPI::responseOf(note));
        m_readCount = list.readCount;
        m_messages = std::move(list.messages);
        m_readingIds = std::move(list.unreadIds);
        OVKeptValues::setReadingMsgs(std::move(list.unreadMessages));
    }
    reloadTable();
    if (m_table)
        m_table->dataSourceDidFinishedRequesting(*m_table);
}

void SystemMessagesController::reloadTable()
{
    if (m_table)
        m_table->reloadData();
}

void SystemMessagesController::extendedTableDidTriggerRefresh(UIExtendedTableView& table)
{
    table.setRequestType(UIExtendedTableView::RequestRefresh);
    requestData();
}

// Only records the request type and asks for nothing; paging is turned off in viewDidLoad.
void SystemMessagesController::extendedTableDidTriggerLoadNextPage(UIExtendedTableView& table)
{
    table.setRequestType(UIExtendedTableView::RequestNextPage);
}

bool SystemMessagesController::extendedTableDataSourceIsRequesting(UIExtendedTableView&)
{
    return m_loading;
}

void SystemMessagesController::didRotate()
{
    if (!m_table)
        return;
    const ovui::Rect screen = ovui::Device::screenBounds();
    view()->setFrame(screen);
    if (m_navView) {
        m_navView->setFrame({0, 20, screen.width(), kBarHeight});
        // Every bar child other than the back button and the title, which is the stretched
        // background, is widened to the new screen width.
        for (const ovui::ViewPtr& child : m_navView->subviews())
            if (child.get() != m_backButton.get() && child.get() != m_titleLabel.get())
                child->setFrame({0, 0, screen.width(), kBarHeight});
        m_titleLabel->setFrame({(screen.width() - 150) / 2, 0, 150, kBarHeight});
    }
    // Uses the same 64-point offset as viewDidLoad, with the height taken from the new screen.
    m_table->setFrame({0, 20 + kBarHeight, screen.width(), screen.height() - kBarHeight - 20});
    reloadTable();
}

ovui::ViewPtr SystemMessagesController::headerView()
{
    const float width = m_table ? m_table->frame().width() : view()->frame().width();
    // The header is built anew on each call, so the counts follow the current list; m_header and
    // m_headerLabel keep the latest copy.
    m_header = ovui::View::create({0, 0, width, kHeaderHeight});
    m_header->setBackgroundColor(ovui::Color::black(0.05f));
    m_headerLabel = ovui::Label::create({5, 0, width - 10, kHeaderHeight});
    m_headerLabel->setFontSize(11);
    m_headerLabel->setTextColor(OVBundleResources::colorWithHex("919191"));
    m_headerLabel->setTextAlignment(ovui::TextAlignment::Right);
    m_headerLabel->setBackgroundColor(ovui::Color::clear());
    // Unread is the list size minus the read count: 5 messages with 2 read show 未读3 / 已读2.
    const int32_t unread = static_cast<int32_t>(m_messages.size()) - m_readCount;
    m_headerLabel->setText("未读" + std::to_string(unread) + " / 已读" + std::to_string(m_readCount));
    m_header->addSubview(m_headerLabel);
    return m_header;
}

SystemMsgCell* SystemMessagesController::cellOfMessage(size_t index) const
{
    if (!m_table)
        return nullptr;
    // The row is index + 1, past the header row. The result is null when that row is not a
    // SystemMsgCell.
    return dynamic_cast<SystemMsgCell*>(m_table->cellForRow(index + 1));
}

float SystemMessagesController::heightOfMessage(size_t index) const
{
    if (index >= m_messages.size())
        return 0;
    const OVSystemMsgInfoPtr& message = m_messages[index];
    // The body is measured with the cell's own body text and width, so the row matches the card
    // the cell lays out. A missing content counts as empty.
    const float body = SystemMsgCell::bodyText(message->content ? *message->content : "")->measure(SystemMsgCell::bodyWidth());
    // The gap below the card is 14 for the last message and 7 otherwise. A 36-point body gives 36
    // + 60 + 7 = 103, or 110 for the last message.
    const float below = index + 1 == m_messages.size() ? 14 : 7;
    return body + SystemMsgCell::kCardExtra + below;
}

void SystemMessagesController::back()
{
    // Leaving waits for the list answer, so the unread ids sent below come from a finished
    // request.
    if (m_loading)
        return;
    // Only the ids that were unread in the last answer are reported; with none, no request is
    // made.
    if (!m_readingIds.empty()) {
        OrvantaAPI::systemMessageReadStatusChange(m_readingIds);
        OVRequestBoxes::listenTag(OrvantaAPITagMessageReadStatus, this, &SystemMessagesController::changeReadStatus);
    }
    // Without a navigation controller the read report is still sent, but the page stays.
    ovui::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // When opened from the shortcut on its own navigation controller, the page dismisses that
    // controller; otherwise it pops itself.
    if (m_insertByShotCut)
        navigation->dismissViewControllerAnimated(true);
    else
        navigation->popViewControllerAnimated(true);
}

void SystemMessagesController::changeReadStatus(const OVNotification& note)
{
    OrvantaAPI::clearlistenTag(OrvantaAPITagMessageReadStatus, this);
    if (!OrvantaAPI::isSuccessNotification(note))
        return;
    const Json::Value& answer = OrvantaAPI::responseOf(note);
    std::fprintf(stderr, "%s:%d\t%s\t%s\n", __FILE__, __LINE__, __func__, "修改消息阅读状态成功！");
    // The styled text's trailing newlines are cut before printing. "(null)" stands for an answer
    // with no "updated" member.
    const std::string updated = answer.isObject() && answer.isMember("updated") ? answer["updated"].toStyledString() : "(null)";
    std::fprintf(stderr, "%s:%d\t%s\t修改状态成功标志： %s\n", __FILE__, __LINE__, __func__,
                 updated.substr(0, updated.find_last_not_of('\n') + 1).c_str());
}

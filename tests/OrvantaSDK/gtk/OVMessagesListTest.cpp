// The messages list on the stand-in's message server: the list request, the count line, the kept
// unread messages, leaving (read-status report, dismiss or pop), failed and empty answers, and
// the rows' cards and heights measured from the bodies.
#include <string>
#include <vector>

#include "FakeHttpServer.h"
#include "OVBaseViewController.h"
#include "PullRefreshView.h"
#include "OVSystemMsgInfo.h"
#include "OVUIDevice.h"
#include "OVUIFixture.h"
#include "OVUIHost.h"
#include "OVUtil.h"
#include "OperatorStandIn.h"
#include "OrvantaBundleWriter.h"
#include "SystemMessagesController.h"
#include "SystemMsgCell.h"

namespace {

using fakeoperator::Answer;

// Builds one list entry in the JSON shape the list request answers with. `read` travels as a
// string; `content` defaults to a one-paragraph HTML body.
Json::Value message(int id, const char* read, const std::string& content = "<p>正文</p>")
{
    Json::Value m;
    m["id"] = id;
    m["sender_nickname"] = "奥凡";
    m["title"] = "消息" + std::to_string(id);
    m["url"] = "";
    m["content_type"] = "2";
    m["content"] = content;
    m["source"] = "system";
    // `id % 9 + 1` keeps the appended digit between 1 and 9 for any id, so the time string always
    // has the same shape; for example, id 11 gives 2 + 1 = 3.
    m["publish_time"] = "2015-01-0" + std::to_string(id % 9 + 1) + " 12:00";
    m["read"] = read;
    return m;
}

// Wraps the messages in a success envelope with msg_code 2000.
Json::Value answerOf(const std::vector<Json::Value>& messages)
{
    Json::Value v;
    v["msg_code"] = 2000;
    v["msg_desc"] = "成功";
    // `msgs` is set to an empty array before appending, so an empty vector still yields
    // `"msgs":[]` rather than a missing key. The empty-answer test covers the missing-key and
    // non-array shapes with raw bodies instead.
    v["msgs"] = Json::Value(Json::arrayValue);
    for (const Json::Value& m : messages)
        v["msgs"].append(m);
    return v;
}

class OVMessagesListTest : public vqtest::OVUIFixture {
protected:
    // The bundle is written before any screen is opened. The user information supplies the mid and
    // token that the list request is expected to carry. The init info points
    // `msg_loop_action.fqcy_url` at the fake server, so the list's requests reach
    // `standIn.server`.
    void SetUp() override
    {
        OVUIFixture::SetUp();
        ASSERT_TRUE(vqfixture::writeOrvantaBundle(standIn.bundle.path()));
        OVPlatform::defaultOVPlatform()->setUserInformation(UserInfomation{"10001", "tok-1", ""});
        Json::Value init;
        init["msg_loop_action"]["fqcy_url"] = standIn.server.httpBase();
        OVUtil::setInitInfo(OVInitInfo::InitInfoWithDictionary(init));
    }

    // The list opened as the floating menu opens it (its own wrapper, presented) or as the
    // browser does (pushed on the browser's wrapper).
    std::shared_ptr<SystemMessagesController> open(bool shortcut)
    {
        auto list = std::make_shared<SystemMessagesController>();
        // This flag decides how `back` leaves: with it set, the presented wrapper is dismissed;
        // without it, the list is popped back to the browser.
        list->setIsInsertByShotCut(shortcut);
        // Each call replaces `window`, `root` and `wrapper`, so the first test's loop can open the
        // list twice in one fixture.
        window = packageWindow();
        root = std::make_shared<ovui::ViewController>();
        window->setRootViewController(root);
        if (shortcut) {
            wrapper = OVBaseViewController::navigationViewControllerWithRoot(list);
            root->presentViewController(wrapper, true);
        } else {
            browser = std::make_shared<OVBaseViewController>();
            wrapper = OVBaseViewController::navigationViewControllerWithRoot(browser);
            // The browser's wrapper is presented without animation and pumped, so the list is
            // pushed onto a settled stack.
            root->presentViewController(wrapper, false);
            pump(0.5);
            wrapper->pushViewController(list, true);
        }
        // The list may still be loading on return; `BackWaitsForTheFirstAnswer` depends on that.
        pump(0.5);
        return list;
    }

    bool answered(const SystemMessagesController& list)
    {
        // Returns false if the loading flag never clears within `pumpUntil`'s limit, which is why
        // every caller wraps it in ASSERT_TRUE.
        return pumpUntil([&] { return !list.isLoadingData(); });
    }
    // The player pulls the list down past the refresh distance and lets go.
    static void pull(SystemMessagesController& list)
    {
        ovui::TableView* table = list.msgTable();
        // The touch starts at y 50, moves in 10-point steps up to 200 and is released there, a
        // 150-point pull. The failed-answer test expects this to start a new request and show the
        // refresh header loading.
        table->touchesBegan({100, 50});
        for (float y = 60; y <= 200; y += 10)
            table->touchesMoved({100, y});
        table->touchesEnded({100, 200});
    }
    std::vector<fakeoperator::SeenRequest> readReports() const
    {
        return standIn.server.requestsTo("api/update_msg_status");
    }

    vqtest::OperatorStandIn standIn;
    ovui::Window* window = nullptr;
    ovui::ViewControllerPtr root;
    ovui::ViewControllerPtr browser;
    std::shared_ptr<OVNavigationViewController> wrapper;
};

TEST_F(OVMessagesListTest, OpeningAsksForBothKindsCountsAndLeavingReportsTheUnread)
{
    // Both entry paths run in one test. Clearing recorded requests at the top and releasing the
    // list and wrapper at the bottom keep the second pass's counts separate from the first.
    for (bool shortcut : {true, false}) {
        SCOPED_TRACE(shortcut ? "from the floating menu" : "from the browser");
        standIn.server.clearRequests();
        // The switches are set against each other, yet `msg_type` is still expected to be "0".
        OVUtil::setSysMsgTypeShow(false);  // the list asks for both kinds whatever the switches say
        OVUtil::setActionMsgTypeShow(true);
        standIn.server.script("api/list_msg", Answer::json(answerOf({message(11, "1"), message(12, "0"), message(13, "0")})));
        auto list = open(shortcut);
        ASSERT_TRUE(answered(*list));

        const auto asked = standIn.server.requestsTo("api/list_msg");
        ASSERT_EQ(asked.size(), 1u);
        const std::vector<std::pair<const char*, std::string>> fields = {
            {"mid", "10001"}, {"token", "tok-1"}, {"channel_id", "2"}, {"appid", vqtest::OperatorStandIn::kAppId},
            {"content_type", "2"}, {"need_anns", "0"}, {"msg_type", "0"}};
        for (const auto& [key, value] : fields)
            EXPECT_EQ(asked[0].field(key), value) << key;

        ASSERT_NE(list->headerLabel(), nullptr);
        // Messages 12 and 13 have read "0" and message 11 has "1", giving two unread and one read.
        EXPECT_EQ(list->headerLabel()->text(), "未读2 / 已读1");
        EXPECT_EQ(list->headerLabel()->fontSize(), 11);
        EXPECT_EQ(list->headerLabel()->textColor(), OVUtil::colorWithHex("919191"));
        EXPECT_EQ(list->headerLabel()->textAlignment(), ovui::TextAlignment::Right);
        // The unread IDs are kept in answer order, both on the list and in `OVUtil::readingMsgs`,
        // which outlives the list.
        EXPECT_EQ(list->isReadingIDs(), (std::vector<std::string>{"12", "13"}));
        ASSERT_EQ(OVUtil::readingMsgs().size(), 2u);
        EXPECT_EQ(OVUtil::readingMsgs()[0]->msgID, 12);
        EXPECT_EQ(OVUtil::readingMsgs()[1]->msgID, 13);

        list->back();
        // The pump lets the dismiss or pop animation finish. The read report is sent
        // asynchronously, hence the separate wait for it.
        pump(1);
        ASSERT_TRUE(pumpUntil([&] { return !readReports().empty(); }));
        // The reported ids are the unread ones, comma-joined in the same order as `isReadingIDs`.
        EXPECT_EQ(readReports()[0].field("ids"), "12,13");
        EXPECT_EQ(readReports()[0].field("msg_type"), "0");
        if (shortcut) {
            EXPECT_EQ(root->presentedViewController(), nullptr) << "the whole wrapper goes";
        } else {
            ASSERT_EQ(wrapper->viewControllers().size(), 1u) << "back to the browser";
            EXPECT_EQ(wrapper->topViewController(), browser.get());
        }
        // The list and wrapper are released before the next pass, so the next `open` cannot find
        // the previous controllers still alive.
        list.reset();
        wrapper.reset();
        pump(0.5);
    }
}

TEST_F(OVMessagesListTest, BackWaitsForTheFirstAnswer)
{
    Answer slow = Answer::json(answerOf({message(21, "0")}));
    // The gate holds the answer back until it is opened, so the list stays in its loading state.
    slow.gate = std::make_shared<fakehttp::Gate>();
    standIn.server.script("api/list_msg", slow);
    auto list = open(true);
    ASSERT_TRUE(list->isLoadingData());
    list->back();
    pump(0.5);
    EXPECT_EQ(root->presentedViewController(), wrapper.get()) << "back does nothing while the list loads";
    slow.gate->open();
    ASSERT_TRUE(answered(*list));
    // Answering alone sends no read report; only leaving does.
    EXPECT_TRUE(readReports().empty());

    list->back();
    pump(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !readReports().empty(); }));
    EXPECT_EQ(readReports()[0].field("ids"), "21");
}

TEST_F(OVMessagesListTest, ALateAnswerReachesNoDestroyedList)
{
    Answer slow = Answer::json(answerOf({message(31, "0")}));
    slow.gate = std::make_shared<fakehttp::Gate>();
    standIn.server.script("api/list_msg", slow);
    std::weak_ptr<SystemMessagesController> gone;
    {
        // The list is built without a window; calling `view()` is enough to start its request. It
        // is destroyed when the block ends, while the answer is still held.
        auto list = std::make_shared<SystemMessagesController>();
        list->view();
        ASSERT_TRUE(list->isLoadingData());
        gone = list;
    }
    EXPECT_TRUE(gone.expired());
    // The test waits until the request has reached the server, so the gate is opened for a request
    // already in flight.
    ASSERT_TRUE(pumpUntil([&] { return !standIn.server.requestsTo("api/list_msg").empty(); }));
    slow.gate->open();
    vqtest::OperatorStandIn::settle();
    pump(0.5);
    EXPECT_EQ(OVUtil::readingMsgsCount(), 0u) << "nobody took the answer";
}

TEST_F(OVMessagesListTest, AnEmptyAnswerEmptiesTheKeptMessagesAndLeavingSendsNothing)
{
    // Kept messages are seeded first, so the test shows that an empty answer clears them rather
    // than finding them already empty.
    OVUtil::setReadingMsgs({OVSystemMsgInfo::systemMsgInfoFromDictionary(message(5, "0"))});
    // There are three answer shapes: an empty array, no `msgs` key, and `msgs` given as an object.
    // Each is expected to count as no messages.
    for (const char* body : {R"({"msg_code":2000,"msg_desc":"ok","msgs":[]})", R"({"msg_code":2000,"msg_desc":"ok"})",
                             R"({"msg_code":2000,"msg_desc":"ok","msgs":{"id":1}})"}) {
        SCOPED_TRACE(body);
        standIn.server.script("api/list_msg", Answer::raw(body), 1);
        auto list = open(true);
        ASSERT_TRUE(answered(*list));
        EXPECT_EQ(list->headerLabel()->text(), "未读0 / 已读0");
        EXPECT_EQ(list->msgTable()->numberOfRows(), 1u) << "the count line only";
        EXPECT_EQ(OVUtil::readingMsgsCount(), 0u);
        list->back();
        pump(1);
        EXPECT_EQ(root->presentedViewController(), nullptr);
        vqtest::OperatorStandIn::settle();
        EXPECT_TRUE(readReports().empty());
    }
}

TEST_F(OVMessagesListTest, AFailedAnswerLeavesListCountsAndKeptMessages)
{
    standIn.server.script("api/list_msg", Answer::json(answerOf({message(1, "1"), message(2, "0")})), 1);
    auto list = open(true);
    ASSERT_TRUE(answered(*list));
    ASSERT_EQ(list->messagesArray().size(), 2u);
    const auto kept = OVUtil::readingMsgs();

    // The count starts at the one request made on opening; each pull must raise it.
    size_t asked = 1;
    // The first failure is an HTTP 500 with a JSON string body; the second is a well-formed answer
    // with msg_code 1001.
    for (const Answer& failure : {Answer::json(Json::Value("x"), 500), Answer::raw(R"({"msg_code":1001,"msg_desc":"no"})")}) {
        standIn.server.script("api/list_msg", failure, 1);
        pull(*list);
        EXPECT_TRUE(list->isLoadingData()) << "pulling asks again";
        EXPECT_TRUE(list->msgTable()->refreshView()->isLoading());
        ASSERT_TRUE(answered(*list));
        EXPECT_GT(standIn.server.requestsTo("api/list_msg").size(), asked);
        asked = standIn.server.requestsTo("api/list_msg").size();
        EXPECT_FALSE(list->msgTable()->refreshView()->isLoading()) << "the refresh header closes";
        EXPECT_EQ(list->messagesArray().size(), 2u);
        EXPECT_EQ(list->headerLabel()->text(), "未读1 / 已读1");
        // The earlier snapshot must be unchanged: a failure neither clears nor replaces the kept
        // unread messages.
        EXPECT_EQ(OVUtil::readingMsgs(), kept);
        EXPECT_TRUE(toasts(window->rootView()).empty()) << "nothing is shown to the player";
    }
}

TEST_F(OVMessagesListTest, RowsAreCardsMeasuredFromTheirBodies)
{
    const std::string body = "<p>第一行</p><p><b>第二行</b></p>";
    standIn.server.script("api/list_msg",
                          Answer::json(answerOf({message(1, "1", body), message(2, "0", body), message(3, "2", "")})), 1);
    auto list = open(true);
    ASSERT_TRUE(answered(*list));
    const float S = 640;  // the 960 x 640 screen's portrait width
    EXPECT_EQ(SystemMsgCell::portraitScreenWidth(), S);
    // The body is measured at S - 70 = 570, the content label's width: the card is S - 20 wide,
    // with 25 points of inset on each side.
    const float h = SystemMsgCell::bodyText(body)->measure(S - 20 - 50);
    ASSERT_GT(h, 20);

    struct Row {
        size_t index;
        float body;
        float rowHeight;
        const char* background;
    };
    // Rows above the last are h + 67: the card's top offset of 7 plus its height of body + 60. The
    // last row is 74, which is 7 more below the card. Read "1" and "2" are expected to take the
    // read background and "0" the unread one; the empty body measures 0.
    const std::vector<Row> rows = {{0, h, h + 67, "ovr_readedMsgCell_bg"},
                                   {1, h, h + 67, "ovr_msgCell_bg"},
                                   {2, 0, 0 + 74, "ovr_readedMsgCell_bg"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        SystemMsgCell* cell = list->cellOfMessage(row.index);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->frame().height(), row.rowHeight);
        EXPECT_EQ(list->heightOfMessage(row.index), row.rowHeight);
        EXPECT_EQ(cell->containerView()->frame(), ovui::Rect(10, 7, S - 20, row.body + 60));
        // The content label starts at 32.5, which is the title's y of 2.5 plus its height of 30.
        // The time label sits just under the body, with its right edge at S - 35 = 605.
        EXPECT_EQ(cell->titleLabel()->frame(), ovui::Rect(25, 2.5f, S - 20 - 50, 30));
        EXPECT_EQ(cell->titleLabel()->text(), "消息" + std::to_string(row.index + 1));
        EXPECT_EQ(cell->contentLabel()->frame(), ovui::Rect(25, 32.5f, S - 70, row.body));
        const ovui::Rect time = cell->timeLabel()->frame();
        EXPECT_EQ(time.size, (ovui::Size{100, 25}));
        EXPECT_EQ(time.maxX(), S - 20 - 15);
        EXPECT_EQ(time.y(), 32.5f + row.body);
        EXPECT_EQ(cell->backgroundName(), row.background);
        EXPECT_EQ(cell->cellIndex(), static_cast<int32_t>(row.index));
    }
    // The two paragraphs show as two lines, and the bold markup does not appear in the displayed
    // text.
    EXPECT_EQ(list->cellOfMessage(0)->contentLabel()->displayedText(), "第一行\n第二行");

    // The same cells serve the rows again: the backgrounds follow the new answer.
    SystemMsgCell* first = list->cellOfMessage(0);
    standIn.server.script("api/list_msg", Answer::json(answerOf({message(1, "0", body), message(2, "1", body)})));
    list->requestData();
    ASSERT_TRUE(answered(*list));
    // The same cell object serves row 0 after reloading, so backgrounds must be reset from each
    // new answer rather than kept from the old one.
    EXPECT_EQ(list->cellOfMessage(0), first);
    EXPECT_EQ(list->cellOfMessage(0)->backgroundName(), "ovr_msgCell_bg");
    EXPECT_EQ(list->cellOfMessage(1)->backgroundName(), "ovr_readedMsgCell_bg");
    // This row was h + 67 before; as the last row of two it now gets the extra 7.
    EXPECT_EQ(list->cellOfMessage(1)->frame().height(), h + 74) << "now the last row";

    // Turning the screen lays the rows out again with the same widths.
    ovui::HostConfig portrait = ovui::Host::config();
    // Swapping the installed pixel sizes turns the screen. The table and cards keep the 640
    // portrait width, so row heights are unchanged.
    std::swap(portrait.widthInPixels, portrait.heightInPixels);
    ovui::Host::install(portrait);
    list->didRotate();
    EXPECT_EQ(list->msgTable()->frame().width(), 640);
    EXPECT_EQ(list->cellOfMessage(0)->containerView()->frame().width(), S - 20);
    EXPECT_EQ(list->heightOfMessage(0), h + 67);
}

}  // namespace

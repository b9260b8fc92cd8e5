// The saved-account panel and the switching screen against the stand-in operator server, with
// accounts saved through the store: rows and remarks, the remark answer's bad shapes, the default
// mark, choosing an account, writing a remark (with its captcha), deleting rows, and the
// switching screen's centring and keyboard lift.
#include <string>
#include <vector>

#include "LoginBoxView.h"
#include "OVAccountScreensFixture.h"
#include "OVUIProbe.h"
#include "UsersTableController.h"
#include "UsersTableView.h"
#include "VerifiCodeController.h"

namespace {

using fakeoperator::Answer;

// Builds one record of the getRemark answer's data list. A null remark leaves the "remark" key
// out, and the row then shows 无, the same as for an empty string.
Json::Value remarkRecord(const std::string& mid, const char* game, const char* time, const Json::Value& remark)
{
    Json::Value v;
    v["appId"] = "100081";
    v["mid"] = mid;
    v["lastAppName"] = game;
    v["lastTime"] = time;
    if (!remark.isNull())
        v["remark"] = remark;
    return v;
}

// Wraps any JSON value in a success envelope with msg_code 2000. The cases below pass a string, an
// object or null as data to check that the panel keeps its earlier remarks.
Json::Value remarkAnswer(const Json::Value& data)
{
    Json::Value v;
    v["msg_code"] = 2000;
    v["msg_desc"] = "成功";
    v["data"] = data;
    return v;
}

// Extends the account-screens fixture with the switching screen and with probes that read the
// panel's rows, heights, remarks and default marks.
class OVSavedAccountsTest : public vqtest::OVAccountScreensFixture {
protected:
    // Saves three accounts in this order. The store's last one, carol on row 2, starts as the
    // default.
    void saveThree()
    {
        saveAccount("10001", "alice", "emi-a");
        saveAccount("10002", "bob", "emi-b");
        saveAccount("10003", "carol", "emi-c");
    }
    // The switching screen over the login screen stand-in, its first remark answer handled.
    UsersTableView* showSwitcher()
    {
        // The switcher is presented over the login screen, so that screen is shown first if no
        // navigation exists yet.
        if (!m_navigation)
            showLoginScreen();
        switcher = std::make_shared<UsersTableController>();
        m_login->presentViewController(switcher, false);
        // The pump lets the panel lay out and send its getRemark request. settleRequests then
        // waits for the answer, so callers see the remarks already applied.
        pump(0.1);
        settleRequests();
        return switcher->usersTableview();
    }
    UsersTableView* panel() const { return switcher->usersTableview(); }
    // cellAt gives null past the last account row. remarks() and defaultRows() loop until that
    // null, so the trailing tip row is never counted.
    UserMsgCell* row(size_t r) const { return panel()->cellAt(r); }
    // Covers every table row, including the tip row, e.g. {82, 82, 87, 25} for three accounts.
    std::vector<float> rowHeights() const
    {
        std::vector<float> heights;
        ovui::TableView* table = panel()->usersTable();
        for (size_t r = 0; r < table->numberOfRows(); ++r)
            heights.push_back(table->cellForRow(r)->frame().height());
        return heights;
    }
    std::vector<std::string> remarks() const
    {
        std::vector<std::string> texts;
        // Each entry joins game name, time and remark with "|". A row that no record reached reads
        // "||无".
        for (size_t r = 0; panel()->cellAt(r); ++r)
            texts.push_back(row(r)->gameName()->text() + "|" + row(r)->time()->text() + "|" +
                            row(r)->otherMsg()->text());
        return texts;
    }
    std::vector<size_t> defaultRows() const
    {
        std::vector<size_t> marked;
        for (size_t r = 0; panel()->cellAt(r); ++r)
            if (row(r)->showsDefault())
                marked.push_back(r);
        return marked;
    }
    // Swipes the row to the left and taps its delete button.
    void deleteRow(size_t r)
    {
        ovui::TableView* table = panel()->usersTable();
        const ovui::Rect cell = table->cellForRow(r)->frame();
        // Takes a point 20 below the row's top and subtracts the scroll offset, so the drag lands
        // inside the row even after the table has scrolled.
        const float y = cell.y() + 20 - table->contentOffset().y;
        // Drags from 30 to 200 points short of the right edge, a 170-point swipe to the left that
        // opens the row's delete button.
        ASSERT_TRUE(ovui::probe::drag(*table, {cell.width() - 30, y}, {cell.width() - 200, y}));
        settle();
        // Confirms that the swipe opened the intended row before its delete button is tapped.
        ASSERT_EQ(table->editingRow(), static_cast<int>(r));
        ASSERT_NE(table->deleteButton(), nullptr);
        EXPECT_EQ(table->deleteButton()->currentTitle(), "删除");
        tap(*table->deleteButton());
        // Lets the deletion and the table's reload finish before callers read rows or the store.
        pump(0.1);
    }

    // Replaced by each showSwitcher call. Holding it here keeps the presented controller alive for
    // the probes.
    std::shared_ptr<UsersTableController> switcher;
};

TEST_F(OVSavedAccountsTest, RowsShowTheStoredAccountsWithTheirRemarks)
{
    saveThree();
    Json::Value data(Json::arrayValue);
    data.append(remarkRecord("10001", "潜艇大战", "2015-01-01 12:00:00", "<b>大号</b>"));
    data.append(remarkRecord("10002", "深海", "2015-01-02 08:00:00", Json::Value()));
    data.append(remarkRecord("10003", "", "", ""));
    standIn.server.script("api/user/getRemark", Answer::json(remarkAnswer(data)), 1);
    showSwitcher();

    const auto sent = standIn.server.requestsTo("api/user/getRemark");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    // Joins appId and mid with a comma for each account and separates accounts with semicolons, in
    // save order.
    EXPECT_EQ(sent[0].field("idInfos"), "100081,10001;100081,10002;100081,10003");
    EXPECT_EQ(sent[0].signatureProblem, "");

    // There are three account rows and the tip row. The last account row is 87 high against 82 for
    // the others, which also holds after a deletion.
    EXPECT_EQ(rowHeights(), (std::vector<float>{82, 82, 87, 25}));
    EXPECT_NE(findText(panel(), "账户选择"), nullptr);
    EXPECT_NE(findText(panel()->usersTable()->cellForRow(3), "温馨提示：左滑删除账号"), nullptr);
    UserMsgCell* first = row(0);
    EXPECT_EQ(first->userName()->text(), "alice");
    EXPECT_EQ(first->userName()->textColor(), OVUtil::colorWithHex("ff7f21"));
    EXPECT_NE(findText(first, "通行证:"), nullptr);
    EXPECT_NE(findText(first, "近期登录:"), nullptr);
    EXPECT_NE(findText(first, "备注:"), nullptr);
    EXPECT_EQ(first->ovrMid()->text(), "(奥号:10001)");
    // The mid label starts 3 points to the right of the name label's right edge.
    EXPECT_EQ(first->ovrMid()->frame().x(), first->userName()->frame().maxX() + 3);
    EXPECT_EQ(first->mid(), "10001");
    // The markup in the first remark is shown as literal text, not rendered.
    EXPECT_EQ(remarks(), (std::vector<std::string>{"潜艇大战|2015-01-01 12:00:00|<b>大号</b>",
                                                   "深海|2015-01-02 08:00:00|无", "||无"}))
        << "remarks show plain; none or empty is 无";
    EXPECT_EQ(defaultRows(), std::vector<size_t>{2}) << "the store's last account is the default";
}

TEST_F(OVSavedAccountsTest, NoAccountOrUnpairedListsShowNoAccountRows)
{
    // No account is saved here, yet the panel still asks for remarks.
    showSwitcher();
    EXPECT_EQ(rowHeights(), std::vector<float>{25}) << "only the tip row";
    const auto sent = standIn.server.requestsTo("api/user/getRemark");
    ASSERT_EQ(sent.size(), 1u) << "sent even with no account";
    EXPECT_EQ(sent[0].field("idInfos"), "");
    // Closed before reopening, because showSwitcher presents a new controller over the login
    // screen.
    m_login->dismissViewControllerAnimated(false);
    pump(0.1);

    saveAccount("10001", "alice", "emi-a");
    // The mid list now holds two entries and the named list one. With lists of different length,
    // the panel drops every row.
    OVUtil::saveMidPassword("10002", "emi-b");  // no name: the lists differ in length
    showSwitcher();
    EXPECT_EQ(panel()->usersTable()->numberOfRows(), 0u) << "not even the tip row";
}

TEST_F(OVSavedAccountsTest, BadRemarkAnswersKeepOrSkip)
{
    saveThree();
    Json::Value good(Json::arrayValue);
    for (const char* mid : {"10001", "10002", "10003"})
        good.append(remarkRecord(mid, "潜艇大战", "t", std::string("r") + mid));
    standIn.server.script("api/user/getRemark", Answer::json(remarkAnswer(good)), 1);
    showSwitcher();
    // This is the baseline that every refused, dropped or malformed answer below must leave
    // unchanged.
    const std::vector<std::string> kept = remarks();
    ASSERT_EQ(kept[0], "潜艇大战|t|r10001");

    struct Case {
        const char* name;
        Answer answer;
        std::vector<std::string> expected;
    };
    Json::Value mixed(Json::arrayValue);
    // Non-object elements are skipped. The two records fill rows 0 and 1, and row 2 loses its
    // earlier remark because a usable list replaces all of them.
    mixed.append(7);
    mixed.append(remarkRecord("10001", "一", "t1", "甲"));
    mixed.append("text");
    mixed.append(remarkRecord("10002", "二", "t2", "乙"));
    // All five records carry mid "1", yet the first three fill the three rows. Records therefore
    // go to rows by position, and the extras are dropped.
    Json::Value tooMany(Json::arrayValue);
    for (int i = 0; i < 5; ++i)
        tooMany.append(remarkRecord("1", "多", "t", "x"));
    Json::Value refused;
    refused["msg_code"] = 3000;
    refused["msg_desc"] = "失败";
    Answer dropped;
    dropped.drop = true;
    const std::vector<Case> cases = {
        {"data not a list", Answer::json(remarkAnswer("oops")), kept},
        {"data an object", Answer::json(remarkAnswer(Json::Value(Json::objectValue))), kept},
        {"no data", Answer::json(remarkAnswer(Json::Value())), kept},
        {"refused", Answer::json(refused), kept},
        {"no answer", dropped, kept},
        {"elements not objects skipped", Answer::json(remarkAnswer(mixed)), {"一|t1|甲", "二|t2|乙", "||无"}},
        {"beyond the accounts ignored", Answer::json(remarkAnswer(tooMany)), {"多|t|x", "多|t|x", "多|t|x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standIn.server.script("api/user/getRemark", c.answer);  // the re-send over http too
        // Re-sends getRemark from the panel itself, without reopening the screen.
        panel()->requestData();
        settleRequests();
        // Cleared after each case, so its answer cannot serve the next case's request.
        standIn.server.clearScripts();
        EXPECT_EQ(remarks(), c.expected);
        // The stored records never outnumber the three accounts, even when the answer holds five.
        EXPECT_EQ(panel()->ovrGameMsgArray().size() <= 3, true);
    }
}

TEST_F(OVSavedAccountsTest, MarkingADefaultLeavesExactlyOneRowMarked)
{
    saveThree();
    showSwitcher();
    ASSERT_EQ(defaultRows(), std::vector<size_t>{2});
    // Tapping another row's button moves the mark rather than adding one, so exactly one row stays
    // marked.
    tap(*row(0)->isDefaultButton());
    EXPECT_EQ(defaultRows(), std::vector<size_t>{0});
    tap(*row(1)->isDefaultButton());
    EXPECT_EQ(defaultRows(), std::vector<size_t>{1});
    // The stored default user follows the last tap.
    EXPECT_EQ(OVUtil::defaultUser().at("user"), "bob");
}

TEST_F(OVSavedAccountsTest, TappingAnAccountClosesBothScreensAndLogsItIn)
{
    saveThree();
    showSwitcher();
    std::vector<std::string> notes;
    OVNotificationCenter::defaultCenter()->addObserver(this, OVLoginViewDisappear, [&](const OVNotification&) {
        notes.push_back("disappear");
        closeBlock()();  // what the login box does with the note
    });
    OVNotificationCenter::defaultCenter()->addObserver(this, OVLoginOneUser, [&](const OVNotification& note) {
        notes.push_back("login " + (note.textObject() ? *note.textObject() : std::string("?")));
    });
    // Automatic login is off before the tap, and the tap below turns it on.
    ASSERT_FALSE(OVUtil::isAutoLogin());
    // Taps 20 points in from the right edge and 45 down inside row 1's container to choose bob's
    // account.
    ASSERT_TRUE(ovui::probe::tapAt(*row(1)->container(), {row(1)->container()->frame().width() - 20, 45}));
    settle();
    // The disappear note comes first, then the login note carrying the chosen mid.
    EXPECT_EQ(notes, (std::vector<std::string>{"disappear", "login 10002"}));
    EXPECT_TRUE(OVUtil::isAutoLogin());
    pump(0.5);
    EXPECT_EQ(m_login->presentedViewController(), nullptr) << "the switching screen closed";
    EXPECT_FALSE(loginScreenShown());
    // The platform object logs the account in with its stored proof.
    ASSERT_TRUE(waitForRequests("api/user/login", 1));
    const auto login = standIn.server.requestsTo("api/user/login").at(0);
    // The unscrambled info field is the mid and the stored proof joined by "&&".
    EXPECT_EQ(login.unscrambled.at("info"), "10002&&emi-b");
    EXPECT_EQ(login.signatureProblem, "");
    settleRequests();
}

TEST_F(OVSavedAccountsTest, ARemarkIsSentAfterItsCaptchaAndShownAfterTheReload)
{
    saveThree();
    showSwitcher();
    UserMsgCell* cell = row(1);
    tap(*cell->editButton());
    ASSERT_TRUE(cell->isEditing());
    // While editing, the remark label is taken out of the row.
    EXPECT_EQ(cell->otherMsg()->superview(), nullptr);
    // With the field still empty, the send only raises a toast and leaves the row editing.
    cell->trySendMsg();
    EXPECT_EQ(toasts(cell), std::vector<std::string>{"请输入备注信息"});
    EXPECT_TRUE(cell->isEditing()) << "editing goes on";

    Json::Value demand;
    demand["msg_code"] = 3010;
    demand["msg_desc"] = "请输入验证码";
    demand["vcode_url"] = standIn.server.httpBase() + "api/common/vcode?sid=2";
    standIn.server.script("api/user/remark", Answer::json(demand), 2);
    type(*cell->msgEditTextField(), "小号");
    tap(*cell->confirmButton());
    EXPECT_FALSE(cell->isEditing());
    // The label keeps its old text until the reload after a successful save.
    EXPECT_EQ(cell->otherMsg()->text(), "无") << "the old text until the reload";
    const auto captchaShown = [&] { return dynamic_cast<VerifiCodeController*>(switcher->presentedViewController()); };
    ASSERT_TRUE(waitFor([&] { return captchaShown() != nullptr; }));
    auto first = standIn.server.requestsTo("api/user/remark").at(0);
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.field("mid"), "10002");
    EXPECT_EQ(first.field("remark"), "小号");
    // The first send carries no vcode. Only the resends after the captcha add it.
    EXPECT_FALSE(first.has("vcode"));
    EXPECT_EQ(first.signatureProblem, "");

    // A wrong answer brings a fresh captcha; the right one saves the remark.
    captchaShown()->vcodeConfirm("bad1");
    // dissapear closes the captcha screen once its answer has gone.
    captchaShown()->dissapear();
    pump(0.5);
    ASSERT_TRUE(waitFor([&] { return captchaShown() != nullptr; }));
    Json::Value saved(Json::arrayValue);
    saved.append(remarkRecord("10001", "潜艇大战", "t", ""));
    saved.append(remarkRecord("10002", "潜艇大战", "t", "小号"));
    saved.append(remarkRecord("10003", "潜艇大战", "t", ""));
    standIn.server.script("api/user/getRemark", Answer::json(remarkAnswer(saved)), 1);
    // Counts the earlier loads so that the wait below catches only the reload that the saved
    // remark triggers.
    const size_t remarkLoads = standIn.server.requestsTo("api/user/getRemark").size();
    captchaShown()->vcodeConfirm("abcd");
    captchaShown()->dissapear();
    pump(0.5);
    ASSERT_TRUE(waitForRequests("api/user/getRemark", remarkLoads + 1));
    settleRequests();
    const auto sent = standIn.server.requestsTo("api/user/remark");
    // There are three sends: one without a captcha, one with bad1, and one with abcd.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].field("vcode"), "abcd");
    EXPECT_EQ(sent[2].field("remark"), "小号");
    EXPECT_EQ(sent[2].signatureProblem, "");
    EXPECT_EQ(row(1)->otherMsg()->text(), "小号");
    EXPECT_EQ(captchaShown(), nullptr);
}

TEST_F(OVSavedAccountsTest, DeletingRowsKeepsTheOthersRecordsAndMovesTheDefault)
{
    saveThree();
    Json::Value data(Json::arrayValue);
    for (const char* mid : {"10001", "10002", "10003"})
        data.append(remarkRecord(mid, mid, "t", std::string("r") + mid));
    standIn.server.script("api/user/getRemark", Answer::json(remarkAnswer(data)), 1);
    showSwitcher();
    // Moves the default to alice first, so the next deletion touches another row than the chosen
    // one.
    tap(*row(0)->isDefaultButton());
    deleteRow(1);
    EXPECT_EQ(remarks(), (std::vector<std::string>{"10001|t|r10001", "10003|t|r10003"}));
    // After deleting row 1, carol's row moves up and keeps its own record.
    EXPECT_EQ(row(1)->mid(), "10003");
    // The surviving last account row keeps the taller height of 87.
    EXPECT_EQ(rowHeights(), (std::vector<float>{82, 87, 25}));
    ASSERT_EQ(OVUtil::allMidUsers().size(), 2u);
    EXPECT_EQ(OVUtil::allUserInformations().size(), 2u);
    EXPECT_EQ(OVUtil::defaultUser().at("user"), "alice") << "another row's deletion keeps the choice";

    deleteRow(0);  // the chosen default
    EXPECT_EQ(OVUtil::defaultUser().at("user"), "carol") << "the store's last account";
    EXPECT_EQ(defaultRows(), std::vector<size_t>{0});
    deleteRow(0);
    // Only the tip row remains, and both stored lists are empty.
    EXPECT_EQ(rowHeights(), std::vector<float>{25});
    EXPECT_TRUE(OVUtil::allUserInformations().empty());
    EXPECT_TRUE(OVUtil::allMidUsers().empty());
}

// Uses the same fixture under its own suite for the layout and keyboard cases.
class OVAccountSwitchTest : public OVSavedAccountsTest {};

TEST_F(OVAccountSwitchTest, ThePanelIsCentredAndFollowsTheScreen)
{
    saveThree();
    showSwitcher();
    // The screen is 960 by 640, so the side is 640 - 30 = 610 and x = (960 - 610) / 2 = 175.
    EXPECT_EQ(panel()->frame(), ovui::Rect((960 - 610) / 2.f, 15, 610, 610)) << "side: the shorter side less 30";
    useScreen(640, 960);
    // The rotation callback lays the panel out again for the screen now in use.
    switcher->willAnimateRotationToInterfaceOrientation(1, 0.3);
    // In portrait the axes swap: x is 15 and y is 175.
    EXPECT_EQ(panel()->frame(), ovui::Rect(15, (960 - 610) / 2.f, 610, 610));
    useScreen(960, 640);
    switcher->willAnimateRotationToInterfaceOrientation(3, 0.3);
    EXPECT_EQ(panel()->frame(), ovui::Rect((960 - 610) / 2.f, 15, 610, 610));

    // The close button changes neither the store nor the automatic login.
    tap(*panel()->closeButton());
    pump(0.5);
    EXPECT_EQ(m_login->presentedViewController(), nullptr);
    EXPECT_TRUE(loginScreenShown());
    // All three accounts stay stored after the close.
    EXPECT_EQ(OVUtil::allUserInformations().size(), 3u);
    EXPECT_FALSE(OVUtil::isAutoLogin());
}

TEST_F(OVAccountSwitchTest, ARemarkFieldBelowTheAssumedKeyboardLiftsThePanel)
{
    // Five accounts make the lower rows reach down past the assumed keyboard.
    for (int i = 1; i <= 5; ++i)
        saveAccount("1000" + std::to_string(i), "user" + std::to_string(i), "emi");
    showSwitcher();
    std::vector<std::string> bottoms;
    // Each editing start posts the field's bottom as text with six decimals.
    OVNotificationCenter::defaultCenter()->addObserver(this, OVTextFieldShouldBeginEdit, [&](const OVNotification& n) {
        bottoms.push_back(n.textObject() ? *n.textObject() : "?");
    });
    // Row 0's field ends at 15 + 40 + 5 + 50 + 4.5 + 17.5 = 132, above 640 - 202.
    row(0)->editMsg();
    pump(0.5);
    EXPECT_EQ(bottoms, std::vector<std::string>{"132.000000"});
    // The bottom of 132 is above the limit, so the panel stays at 15.
    EXPECT_EQ(panel()->frame().y(), 15);
    row(0)->msgEditTextField()->resignFirstResponder();
    pump(0.5);

    // Row 4's ends at 132 + 4 x 82 = 460: lifted by 22, back when the keyboard goes.
    row(4)->editMsg();
    pump(0.5);
    EXPECT_EQ(bottoms.back(), "460.000000");
    // The limit is 640 - 202 = 438, and the bottom of 460 passes it by 22, which is the lift.
    EXPECT_EQ(panel()->frame().y(), 15 - 22);
    row(4)->msgEditTextField()->resignFirstResponder();
    pump(0.5);
    EXPECT_EQ(panel()->frame().y(), 15);
    EXPECT_TRUE(row(4)->otherMsg()->superview() != nullptr) << "the strip is back";

    // Portrait: the allowance is 256 (keyboard top 704); row 4 ends at 175 + 117 + 328 = 620.
    useScreen(640, 960);
    switcher->willAnimateRotationToInterfaceOrientation(1, 0.3);
    row(4)->editMsg();
    pump(0.5);
    // The bottom of 620 is above the keyboard top of 704, so there is no lift.
    EXPECT_EQ(panel()->frame().y(), 175) << "above the keyboard in portrait";
    row(4)->msgEditTextField()->resignFirstResponder();
    pump(0.5);
}

TEST_F(OVAccountSwitchTest, OnThePadThePanelNeverMoves)
{
    // On the pad idiom, even row 4's field leaves the panel at y 15.
    ovui::Device::setUserInterfaceIdiom(ovui::Idiom::Pad);
    for (int i = 1; i <= 5; ++i)
        saveAccount("1000" + std::to_string(i), "user" + std::to_string(i), "emi");
    showSwitcher();
    row(4)->editMsg();
    pump(0.5);
    EXPECT_EQ(panel()->frame().y(), 15);
    row(4)->msgEditTextField()->resignFirstResponder();
}

}  // namespace

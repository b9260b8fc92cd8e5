// The package's screens as a person sees them, at content scale 1 (a 960 x 640 point screen)
// and 2 (480 x 320 points): the login box, the saved accounts, the registration screen, the
// messages list, the member centre and the charge screen (also scrolled to its end). Texts fit
// their frames, pictures stay inside their buttons, views laid side by side do not overlap, and
// the bundle's pictures show where the screen puts them (each compared with the bundle writer's
// own drawing); each screen is written as PNG under the test build's screens/scaleN/ for a
// person to look at.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BundlePictureChecks.h"
#include "LoginBoxView.h"
#include "MemberCentreFixture.h"
#include "NoticeScrollView.h"
#include "OVAccountScreensFixture.h"
#include "OVBaseViewController.h"
#include "OVChargeViewController.h"
#include "OVInitInfo.h"
#include "OVLoginViewController.h"
#include "OVRegisterVC.h"
#include "OVUIImageView.h"
#include "OVUIProbe.h"
#include "OVUIProgressOverlay.h"
#include "ScreenLayoutChecks.h"
#include "SystemMessagesController.h"
#include "SystemMsgCell.h"
#include "UserMsgCell.h"
#include "UsersTableController.h"
#include "UsersTableView.h"

namespace {

using fakeoperator::Answer;
using vqtest::describe;
using vqtest::expectApart;
using vqtest::showsBundlePicture;
using vqtest::writeScreen;

Json::Value offered(int type, const char* key)
{
    Json::Value v;
    v["type"] = type;
    v["support"] = 1;
    v["pic"] = "";
    v[key] = "";
    return v;
}

class OVScreenLayoutTest : public vqtest::OVAccountScreensFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        OVAccountScreensFixture::SetUp();
        vqtest::useContentScale(GetParam());
        // Every third-party way offered: each of their buttons is on screen.
        Json::Value init;
        init["third_logins"].append(offered(3, "pic_press"));
        init["third_logins"].append(offered(4, "pic_press"));
        init["third_regists"].append(offered(2, "pic_press"));
        init["third_regists"].append(offered(3, "pic_press"));
        init["msg_loop_action"]["fqcy_url"] = standIn.server.httpBase();
        OVUtil::setInitInfo(OVInitInfo::InitInfoWithDictionary(init));
    }
    void TearDown() override
    {
        vqtest::useContentScale(1);
        OVAccountScreensFixture::TearDown();
    }
    ovui::View* screen() const { return m_window->rootView(); }

    // The login screen as the platform object presents it.
    OVLoginViewController* showLogin()
    {
        m_window = packageWindow();
        m_root = std::make_shared<ovui::ViewController>();
        m_window->setRootViewController(m_root);
        login = std::make_shared<OVLoginViewController>();
        m_navigation = std::make_shared<ovui::NavigationController>(login);
        m_root->presentViewController(m_navigation, false);
        pump(0.1);
        settleRequests();
        return login.get();
    }

    std::shared_ptr<OVLoginViewController> login;
};

TEST_P(OVScreenLayoutTest, LoginBox)
{
    saveAccount("10001", "alice", "emi-a");
    OVLoginViewController* screenController = showLogin();
    LoginBoxView* box = screenController->loginBoxView();
    ASSERT_NE(box, nullptr);
    NoticeScrollView* notice = screenController->noticeScrollView();
    ASSERT_NE(notice, nullptr);

    vqtest::expectContentFits(*box);
    ovui::View* header = box->subviews().at(0).get();
    auto* logo = dynamic_cast<ovui::ImageView*>(header->subviews().at(0).get());
    ASSERT_NE(logo, nullptr);
    expectApart(*logo, *box->titleLabel(), "logo and title");
    expectApart(*box->titleLabel(), *box->closeButton(), "title and close button");
    expectApart(*box->inputPanel(), *box->loginButton(), "fields and login button");
    expectApart(*box->loginButton(), *box->bottomBar(), "login button and bottom bar");
    ASSERT_NE(box->qqButton(), nullptr);
    ASSERT_NE(box->weiboButton(), nullptr);
    expectApart(*box->qqButton(), *box->weiboButton(), "QQ and Weibo");
    expectApart(*box->weiboButton(), *box->registerButton(), "Weibo and quick registration");
    // The quick-registration title stays clear of its arrow.
    ovui::Button* enter = box->registerButton();
    ovui::View* arrow = enter->subviews().at(0).get();
    const ovui::Size title = vqtest::naturalText(enter->currentTitle(), enter->fontSize());
    const float titleRight = (enter->frame().width() - 15 + title.width) / 2;
    EXPECT_LE(titleRight, arrow->frame().x() + vqtest::kLayoutSlack) << "the title runs under the arrow";

    // Pixels, without notices: the title's text is drawn, each field shows its edit box (the
    // account's over the password's), and each picture shows whole inside its own view (so none
    // reaches into the title).
    notice->setHidden(true);
    pump(0.1);
    const ovui::probe::Pixels pixels = ovui::probe::render(*screen());
    EXPECT_GT(vqtest::pixelsOf(pixels, box->titleLabel()->frameInRoot(), 0x6d808d, 40), 0) << "the title's text";
    EXPECT_TRUE(
        showsBundlePicture(pixels, box->usernameTextField()->frameInRoot(), "ovt_Account-box_on", {0, 0, 4, 4}));
    EXPECT_TRUE(
        showsBundlePicture(pixels, box->passwordTextField()->frameInRoot(), "ovt_password-box_under", {0, 0, 4, 4}));
    EXPECT_TRUE(showsBundlePicture(pixels, logo->frameInRoot(), "ovt_logo_big"));
    EXPECT_TRUE(showsBundlePicture(pixels, box->closeButton()->frameInRoot(), "ovt_Shut_down"));
    EXPECT_TRUE(showsBundlePicture(pixels, box->dropdownButton()->frameInRoot(), "ovt_xiala"));
    EXPECT_TRUE(showsBundlePicture(pixels, box->qqButton()->frameInRoot(), "ovt_login_qq"));
    EXPECT_TRUE(showsBundlePicture(pixels, box->weiboButton()->frameInRoot(), "ovt_login_webo"));
    EXPECT_TRUE(showsBundlePicture(pixels, arrow->frameInRoot(), "ovt_enter_register"));
    // The stretched faces keep their top left caps as drawn.
    EXPECT_TRUE(
        showsBundlePicture(pixels, box->loginButton()->frameInRoot(), "ovt_orange_button_normal", {0, 0, 6, 6}));
    EXPECT_TRUE(showsBundlePicture(pixels, box->psdRightButton()->frameInRoot(), "ovt_forgetPsd_bg", {0, 0, 8, 8}));

    // Above the box, the notice strip: clear of it where the screen has room; on a 320-point
    // landscape screen it may not go above the screen's top and covers the box's top.
    notice->setHidden(false);  // as when the operator has notices
    pump(0.1);
    writeScreen(*screen(), "login");
    if (GetParam() == 1)
        expectApart(*notice, *box, "notice strip and login box");
    else
        EXPECT_EQ(notice->frame().y(), 0);
}

TEST_P(OVScreenLayoutTest, SavedAccounts)
{
    saveAccount("10001", "alice", "emi-a");
    saveAccount("10002", "bob", "emi-b");
    OVUtil::setDefaultMid("10001", true);  // alice's row shows the mark, bob's the empty box
    showLogin();
    auto switcher = std::make_shared<UsersTableController>();
    login->presentViewController(switcher, false);
    pump(0.1);
    settleRequests();
    pump(0.1);
    UsersTableView* panel = switcher->usersTableview();
    ASSERT_NE(panel, nullptr);
    writeScreen(*screen(), "saved-accounts");

    vqtest::expectContentFits(*panel);
    for (size_t row = 0; row < 2; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        UserMsgCell* cell = panel->cellAt(row);
        ASSERT_NE(cell, nullptr);
        expectApart(*cell->userName(), *cell->ovrMid(), "name and number");
        expectApart(*cell->otherMsg(), *cell->editButton(), "remark and edit button");
        expectApart(*cell->editButton(), *cell->isDefaultButton(), "edit button and default mark");
        // The game's frame runs under the time's; its text stops before it.
        const float gameText = vqtest::naturalText(cell->gameName()->text(), cell->gameName()->fontSize()).width;
        EXPECT_LE(cell->gameName()->frame().x() + gameText, cell->time()->frame().x()) << "game name under the time";
    }
    // Pixels: the first name is drawn inside its label; the card, the default mark (checked on
    // the default account's row only) and the edit button show their pictures.
    const ovui::probe::Pixels pixels = ovui::probe::render(*screen());
    const ovui::Rect name = panel->cellAt(0)->userName()->frameInRoot();
    EXPECT_GT(vqtest::pixelsOf(pixels, name, 0xff7f21, 40), 0) << "the name's text";
    EXPECT_TRUE(showsBundlePicture(pixels, panel->closeButton()->frameInRoot(), "ovt_Shut_down"));
    for (size_t row = 0; row < 2; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        UserMsgCell* cell = panel->cellAt(row);
        EXPECT_TRUE(
            showsBundlePicture(pixels, cell->container()->frameInRoot(), "userchoose_list_normal", {0, 0, 6, 6}));
        EXPECT_TRUE(showsBundlePicture(pixels, cell->editButton()->frameInRoot(), "userchoose_editButton"));
        EXPECT_TRUE(showsBundlePicture(pixels, cell->isDefaultButton()->frameInRoot(),
                                       row == 0 ? "userchoose_default_selected" : "userchoose_default_normal"));
    }
}

TEST_P(OVScreenLayoutTest, Registration)
{
    showLogin();
    auto registration = std::make_shared<OVRegisterVC>();
    m_navigation->pushViewController(registration, false);
    pump(0.1);
    writeScreen(*screen(), "registration");

    ovui::View* panel = registration->mainView();
    vqtest::expectContentFits(*panel);
    expectApart(*registration->titleLabel(), *registration->usernameTextField(), "title and account field");
    expectApart(*registration->passwordTextField(), *registration->registerButton(), "password and register");
    expectApart(*registration->registerButton(), *registration->bottomView(), "register and way bar");
    std::vector<ovui::View*> row;
    for (const ovui::ViewPtr& child : registration->bottomView()->subviews())
        if (child->frame().y() > 6 && child->frame().width() > 0)
            row.push_back(child.get());
    ASSERT_GE(row.size(), 4u) << "the label, two ways and the account button";
    for (size_t i = 0; i + 1 < row.size(); ++i)
        expectApart(*row[i], *row[i + 1], "the way row's views " + std::to_string(i) + " and " + std::to_string(i + 1));

    // Pixels: each way button shows its way whole inside its frame (none spills below the
    // panel); the fields show their edit boxes, the phone way's icon, the password's and the
    // hidden password's eye.
    const ovui::probe::Pixels pixels = ovui::probe::render(*screen());
    EXPECT_TRUE(showsBundlePicture(pixels, row[1]->frameInRoot(), "ovt_login_userName1"));
    EXPECT_TRUE(showsBundlePicture(pixels, row[2]->frameInRoot(), "ovt_login_email1"));
    EXPECT_TRUE(showsBundlePicture(pixels, row[3]->subviews().at(0)->frameInRoot(), "ovt_enter_register"));
    EXPECT_TRUE(showsBundlePicture(pixels, registration->usernameTextField()->frameInRoot(), "ovt_Account-box_on",
                                   {0, 0, 4, 4}));
    EXPECT_TRUE(showsBundlePicture(pixels, registration->passwordTextField()->frameInRoot(), "ovt_password-box_under",
                                   {0, 0, 4, 4}));
    EXPECT_TRUE(showsBundlePicture(pixels, registration->usernameTextField()->frameInRoot(), "ovt_login_phone"));
    EXPECT_TRUE(showsBundlePicture(pixels, registration->passwordTextField()->frameInRoot(), "ovt_register_pwd"));
    EXPECT_TRUE(showsBundlePicture(pixels, registration->isShowPsdButton()->frameInRoot(), "ovt_show_psd_off"));
    EXPECT_TRUE(showsBundlePicture(pixels, registration->registerButton()->frameInRoot(), "ovt_orange_button_normal",
                                   {0, 0, 6, 6}));
}

TEST_P(OVScreenLayoutTest, MessagesList)
{
    OVPlatform::defaultOVPlatform()->setUserInformation(UserInfomation{"10001", "tok-1", ""});
    Json::Value answer;
    answer["msg_code"] = 2000;
    answer["msg_desc"] = "成功";
    Json::Value m;
    m["id"] = 11;
    m["title"] = "消息11";
    m["content"] = "<p>正文</p>";
    m["publish_time"] = "2015-01-02 12:00";
    m["read"] = "0";
    answer["msgs"].append(m);
    m["id"] = 12;
    m["title"] = "消息12";
    m["read"] = "1";
    answer["msgs"].append(m);
    standIn.server.script("api/list_msg", Answer::json(answer));
    m_window = packageWindow();
    m_root = std::make_shared<ovui::ViewController>();
    m_window->setRootViewController(m_root);
    auto list = std::make_shared<SystemMessagesController>();
    list->setIsInsertByShotCut(true);
    m_root->presentViewController(OVBaseViewController::navigationViewControllerWithRoot(list), false);
    pump(0.5);
    ASSERT_TRUE(pumpUntil([&] { return !list->isLoadingData(); }));
    pump(0.1);
    writeScreen(*screen(), "messages");

    vqtest::expectContentFits(*list->navView());
    ovui::View* bar = list->navView();
    EXPECT_EQ(bar->frame().width(), ovui::Host::screenWidth());
    expectApart(*list->backButton(), *list->titleLabel(), "back button and title");
    ASSERT_NE(list->headerLabel(), nullptr);
    vqtest::expectContentFits(*list->headerLabel());

    // Pixels: the bar's right end shows its picture's right cap as drawn (the picture stretches
    // its second column over the bar), nothing of the white screen below shows through; the back
    // button and the unread card show theirs.
    const ovui::probe::Pixels pixels = ovui::probe::render(*screen());
    const ovui::Rect barFrame = bar->frameInRoot();
    const ovui::Rect rightEnd{barFrame.maxX() - 60, barFrame.y(), 60, barFrame.height()};
    EXPECT_EQ(vqtest::pixelsOf(pixels, rightEnd, 0xffffff, 24), 0) << "the screen shows through the bar";
    EXPECT_TRUE(showsBundlePicture(pixels, rightEnd, "ovt_WebNav", {4, 0, 60, 44}));
    EXPECT_TRUE(showsBundlePicture(pixels, list->backButton()->frameInRoot(), "msgBack_press"));
    // Left of the titles: the unread card's mark along its edge and its dot, the read card's ring.
    std::vector<SystemMsgCell*> cells;
    const std::function<void(ovui::View&)> collect = [&](ovui::View& view) {
        if (auto* cell = dynamic_cast<SystemMsgCell*>(&view))
            cells.push_back(cell);
        for (const ovui::ViewPtr& child : view.subviews())
            collect(*child);
    };
    collect(*screen());
    ASSERT_EQ(cells.size(), 2u);
    std::sort(cells.begin(), cells.end(),
              [](SystemMsgCell* a, SystemMsgCell* b) { return a->frameInRoot().y() < b->frameInRoot().y(); });
    const ovui::Rect leftOfTitle{0, 0, 24, 50};
    EXPECT_TRUE(showsBundlePicture(pixels, cells[0]->containerView()->frameInRoot(), "ovr_msgCell_bg", leftOfTitle));
    const ovui::Rect read = cells[1]->containerView()->frameInRoot();
    EXPECT_TRUE(showsBundlePicture(pixels, read, "ovr_readedMsgCell_bg", leftOfTitle));
}

// The wallet's screens of a logged-in player, opened through the platform object.
class OVWalletScreensLayoutTest : public vqtest::MemberCentreFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        MemberCentreFixture::SetUp();
        vqtest::useContentScale(GetParam());
    }
    void TearDown() override
    {
        vqtest::useContentScale(1);
        MemberCentreFixture::TearDown();
    }
    static ovui::View* screen() { return platform()->existingPlatformWindow()->rootView(); }
    static Json::Value wallet(bool password)
    {
        Json::Value v(Json::objectValue);
        v["error_msg"] = "";
        v["result"] = 1;
        v["walletMoney"] = 1500;
        v["HAVE_UNPAY_ORDER"] = false;
        v["NEED_PAY_PASSWORD"] = password;
        return v;
    }
};

TEST_P(OVWalletScreensLayoutTest, MemberCentre)
{
    Json::Value account(Json::objectValue);
    account["error_msg"] = "";
    account["result"] = 1;
    account["avatar_url"] = "";  // no avatar: the frame's silhouette shows
    answer(kAccountRoute, account);
    answer(kWalletRoute, wallet(false));
    OVMemberCenterViewController* centre = openCentre();
    writeScreen(*screen(), "member-centre");

    EXPECT_EQ(centre->accountmoney()->text(), "余额  1500奥豆(15.00 元)");
    // The header's name and balance lines are 14 points high for their 13-point text, as the
    // design makes them: their lines run below their frames, clear of the views beside them.
    vqtest::expectContentFits(*centre->view(), {centre->accountname(), centre->accountmoney()});
    expectApart(*centre->headlogorect(), *centre->accountmoney(), "avatar and balance");
    expectApart(*centre->accountmoney(), *centre->chargeBtn(), "balance and top-up button");
    // Beside the header the list, and under it the switch button as wide, end 7 points inside the
    // screen's right edge.
    ASSERT_EQ(centre->layout(), "landscape") << "both screens are wider than high";
    const ovui::Rect list = centre->tableview()->frameInRoot();
    const ovui::Rect change = centre->changeAccountbtn()->frameInRoot();
    EXPECT_EQ(list.x(), centre->memberInfoview()->frameInRoot().maxX() + 7);
    EXPECT_EQ(list.maxX(), ovui::Host::screenWidth() - 7);
    EXPECT_EQ(change.x(), list.x());
    EXPECT_EQ(change.width(), list.width());
    expectApart(*centre->tableview(), *centre->changeAccountbtn(), "list and switch button");
    // Each menu row is made for the list's width: its sign "›" and its line end inside the list.
    for (int section = 0; section < 3; ++section)
        for (size_t row = 0; row < centre->menuOfSection(section)->numberOfRows(); ++row)
            for (const ovui::ViewPtr& part : centre->menuOfSection(section)->cellForRow(row)->subviews()) {
                SCOPED_TRACE(std::string(part->className()) + " " + part->displayedText());
                EXPECT_LE(part->frameInRoot().maxX(), list.maxX() - 2);
                if (part->displayedText() == "›") {
                    EXPECT_GE(part->frameInRoot().maxX(), list.maxX() - 10);
                }
            }

    // Pixels: the landscape header's foot (below its texts and buttons) as drawn, the avatar's
    // frame, beside the header the menu's four icons and the switch button's face, and under it
    // all the page's pattern, leaving no pixel of the screen clear.
    const ovui::probe::Pixels pixels = ovui::probe::render(*screen());
    const ovui::Rect header = centre->memberInfoview()->frameInRoot();
    EXPECT_TRUE(showsBundlePicture(pixels, header, "ovt_bg_heng", {0, header.height() - 20, header.width(), 20}));
    EXPECT_TRUE(showsBundlePicture(pixels, centre->headlogorect()->frameInRoot(), "ovt_Head-portrait_bg"));
    const ovui::Rect beside{header.maxX(), header.y(), ovui::Host::screenWidth() - header.maxX(), header.height()};
    for (const auto& item : centre->settings()) {
        SCOPED_TRACE(item.title);
        ovui::View* title = findText(screen(), item.title);
        ASSERT_NE(title, nullptr);
        const float middle = title->frameInRoot().y() + title->frameInRoot().height() / 2;
        EXPECT_TRUE(showsBundlePicture(pixels, {beside.x(), middle - 22, beside.width(), 44}, item.icon));
    }
    EXPECT_TRUE(showsBundlePicture(pixels, beside, "ovt_red_buttonnormal", {0, 0, 3, 5}));
    int undrawn = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            undrawn += (pixels.at(x, y) & 0xff) == 0;
    EXPECT_EQ(undrawn, 0) << "pixels of the screen left clear";
}

TEST_P(OVWalletScreensLayoutTest, Charge)
{
    answer("open/pay-async/?act=payaccountinfo", wallet(true), 1);
    auto charge = std::make_shared<OVChargeViewController>(6.f, std::string("钻石"), "1|2|3");
    platform()->navigationViewController(charge, false);
    pump(0.4);
    settleRequests();
    // The waiting toast fades once the balance is in.
    ASSERT_TRUE(pumpUntil([&] { return ovui::ProgressOverlay::allOn(charge->inputView()).empty(); }));
    writeScreen(*screen(), "charge");

    vqtest::expectContentFits(*charge->view());
    ASSERT_FALSE(charge->fieldPassword()->isHidden()) << "the wallet asks for the pay password";
    expectApart(*charge->inputView(), *charge->fieldPassword(), "panel and password");
    expectApart(*charge->fieldPassword(), *charge->btnPayment(), "password and pay button");
    // The content spans the screen's width; the bar holds the close item at its right end and no
    // back item (the screen is the first of its navigation).
    const float width = ovui::Host::screenWidth();
    EXPECT_EQ(charge->inputView()->frameInRoot().maxX(), width - 7);
    EXPECT_EQ(charge->fieldPassword()->frameInRoot().maxX(), width - 9);
    EXPECT_EQ(charge->btnPayment()->frameInRoot().maxX(), width - 7);
    const ovui::Rect close = charge->closeItem()->frameInRoot();
    EXPECT_EQ(close.maxX(), width - 8);
    EXPECT_TRUE(charge->leftBarButton() == nullptr || charge->leftBarButton()->superview() == nullptr);

    // Pixels: the close item, the panel's card, its four row icons and the ticked check box.
    const ovui::probe::Pixels pixels = ovui::probe::render(*screen());
    EXPECT_TRUE(showsBundlePicture(pixels, close, "ovt_Shut_down"));
    const ovui::Rect panel = charge->inputView()->frameInRoot();
    EXPECT_TRUE(showsBundlePicture(pixels, panel, "ovt_list_content_bg", {0, 0, 6, 6}));
    const std::pair<ovui::Label*, const char*> rows[] = {{charge->labAccount(), "ovt_top-up"},
                                                         {charge->labBalance(), "ovt_order"},
                                                         {charge->labProductName(), "ovt_commodity"},
                                                         {charge->labSum(), "ovt_Top-up-amount"}};
    for (const auto& [value, icon] : rows)
        EXPECT_TRUE(showsBundlePicture(pixels, {panel.x(), value->frameInRoot().y(), 45, 45}, icon));
    EXPECT_TRUE(showsBundlePicture(pixels, charge->useBalanceBox()->frameInRoot(), "ovt_cb_glossy_on"));

    // The lower part lies below a 320-point screen: the scroll view, down to the screen's bottom,
    // brings it up. Scrolled to its end, the password's box and icon and the pay button's face show.
    OVScrollView* scroll = charge->scrollView();
    EXPECT_EQ(scroll->frameInRoot().maxY(), ovui::Host::screenHeight());
    EXPECT_EQ(scroll->contentSize().height, charge->promptView()->frame().maxY());
    scroll->setContentOffset({0, std::max(0.f, scroll->contentSize().height - scroll->frame().height())});
    pump(0.1);
    writeScreen(*screen(), "charge-scrolled");
    const ovui::probe::Pixels scrolled = ovui::probe::render(*screen());
    const ovui::Rect password = charge->fieldPassword()->frameInRoot();
    const ovui::Rect pay = charge->btnPayment()->frameInRoot();
    EXPECT_LE(password.maxY(), ovui::Host::screenHeight()) << describe(password);
    EXPECT_LE(pay.maxY(), ovui::Host::screenHeight()) << describe(pay);
    EXPECT_TRUE(showsBundlePicture(scrolled, password, "ovt_Edit-box_bg", {0, 0, 5, 5}));
    EXPECT_TRUE(showsBundlePicture(scrolled, password, "ovt_pwd_a"));
    EXPECT_TRUE(showsBundlePicture(scrolled, pay, "ovt_red_buttonnormal", {0, 0, 3, 5}));
}

const auto kScaleName = [](const testing::TestParamInfo<int>& info) { return "Scale" + std::to_string(info.param); };
INSTANTIATE_TEST_SUITE_P(ContentScale, OVScreenLayoutTest, testing::Values(1, 2), kScaleName);
INSTANTIATE_TEST_SUITE_P(ContentScale, OVWalletScreensLayoutTest, testing::Values(1, 2), kScaleName);

}  // namespace

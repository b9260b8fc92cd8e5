// The package's screens as a person sees them, at content scale 1 (a 960 x 640 point screen)
// and 2 (480 x 320 points): the login box, the saved accounts, the registration screen and the
// messages list. Texts fit their frames, pictures stay inside their buttons, views laid side by
// side do not overlap, and one pixel rule per screen; each screen is written as PNG under the
// test build's screens/scaleN/ for a person to look at.
#include <string>
#include <vector>

#include "LoginBoxView.h"
#include "NoticeScrollView.h"
#include "OVAccountScreensFixture.h"
#include "OVBaseViewController.h"
#include "OVInitInfo.h"
#include "OVLoginViewController.h"
#include "OVRegisterVC.h"
#include "OVUIImageView.h"
#include "OVUIProbe.h"
#include "OrvantaBundleWriter.h"
#include "ScreenLayoutChecks.h"
#include "SystemMessagesController.h"
#include "UserMsgCell.h"
#include "UsersTableController.h"
#include "UsersTableView.h"

namespace {

using fakeoperator::Answer;
using vqtest::expectApart;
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

// The bundle picture's fill colour as 0xRRGGBB.
uint32_t pictureColour(const char* name)
{
    return vqfixture::orvantaPictureColour(name) >> 8;
}

class OVScreenLayoutTest : public vqtest::OVAccountScreensFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        OVAccountScreensFixture::SetUp();
        ovui::HostConfig config = ovui::Host::config();
        config.scale = GetParam();
        ovui::Host::install(config);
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
        ovui::HostConfig config = ovui::Host::config();
        config.scale = 1;
        ovui::Host::install(config);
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
    notice->setHidden(false);  // as when the operator has notices
    pump(0.1);
    writeScreen(*screen(), "login");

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
    // Above the box, the notice strip: clear of it where the screen has room; on a 320-point
    // landscape screen it may not go above the screen's top and covers the box's top.
    if (GetParam() == 1)
        expectApart(*notice, *box, "notice strip and login box");
    else
        EXPECT_EQ(notice->frame().y(), 0);

    // Pixels: the title's text is drawn, and no other picture lies in the title's frame.
    const ovui::probe::Pixels pixels = ovui::probe::render(*screen());
    const ovui::Rect titleFrame = box->titleLabel()->frameInRoot();
    EXPECT_EQ(vqtest::pixelsOf(pixels, titleFrame, pictureColour("ovt_Shut_down")), 0);
    EXPECT_EQ(vqtest::pixelsOf(pixels, titleFrame, pictureColour("ovt_logo_big")), 0);
    if (GetParam() == 1) {
        EXPECT_GT(vqtest::pixelsOf(pixels, titleFrame, 0x6d808d, 40), 0) << "the title's text";
    }
}

TEST_P(OVScreenLayoutTest, SavedAccounts)
{
    saveAccount("10001", "alice", "emi-a");
    saveAccount("10002", "bob", "emi-b");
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
    // Pixels: the first name is drawn inside its label.
    const ovui::probe::Pixels pixels = ovui::probe::render(*screen());
    const ovui::Rect name = panel->cellAt(0)->userName()->frameInRoot();
    EXPECT_GT(vqtest::pixelsOf(pixels, name, 0xff7f21, 40), 0) << "the name's text";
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

    // Pixels: no way picture below the panel.
    const ovui::probe::Pixels pixels = ovui::probe::render(*screen());
    const ovui::Rect bounds = panel->frameInRoot();
    const ovui::Rect below{bounds.x(), bounds.maxY(), bounds.width(), 20};
    for (const char* picture : {"ovt_login_userName1", "ovt_login_email1", "ovt_login_phone"})
        EXPECT_EQ(vqtest::pixelsOf(pixels, below, pictureColour(picture)), 0) << picture << " spills below the panel";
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

    // Pixels: the bar is covered where neither the back button nor the title draws (its picture
    // over black), nothing of the white screen below shows through.
    const ovui::probe::Pixels pixels = ovui::probe::render(*screen());
    const ovui::Rect barFrame = bar->frameInRoot();
    const ovui::Rect rightEnd{barFrame.maxX() - 60, barFrame.y(), 50, barFrame.height()};
    EXPECT_EQ(vqtest::pixelsOf(pixels, rightEnd, 0xffffff, 24), 0) << "the screen shows through the bar";
    EXPECT_GT(vqtest::pixelsOf(pixels, rightEnd, pictureColour("ovt_WebNav"), 24), 0) << "the bar's picture";
}

INSTANTIATE_TEST_SUITE_P(ContentScale, OVScreenLayoutTest, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "Scale" + std::to_string(info.param); });

}  // namespace

// The account-security flow as a player meets it: a logged-in player, the native member centre
// at the root of a navigation controller on the package window, the operator stand-in answering
// its requests (the account answer scripted per test), and helpers to reach a page of the flow.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "AccountSafeTableViewController.h"
#include "AccountSafeViewController.h"
#include "OVMemberCenterViewController.h"
#include "OVPlatform.h"
#include "OVUIClock.h"
#include "OVUIFixture.h"
#include "OVUIHost.h"
#include "OperatorStandIn.h"
#include "OrvantaBundleWriter.h"

namespace vqtest {

class AccountSafeFixture : public OVUIFixture {
public:
    static constexpr const char* kAccountRoute = "open/member/?act=accountinfo";
    static constexpr const char* kWalletRoute = "open/pay-async/?act=get_wallet_money";

protected:
    void SetUp() override
    {
        OVUIFixture::SetUp();
        ASSERT_TRUE(vqfixture::writeOrvantaBundle(operatorServer.bundle.path()));
        OVUtil::resetForTesting();
        OVUtil::setUserInformation(UserInfomation{"10001", "tok-1", ""});
        OVPlatform::defaultOVPlatform()->setUserInformation(UserInfomation{"10001", "tok-1", ""});
    }
    void TearDown() override
    {
        operatorServer.settle();
        navigation.reset();
        centre.reset();
        OVUIFixture::TearDown();
    }

    // The account answer: a phone bound or not, a question (empty: none), a pay password or not.
    static Json::Value account(bool phone, const std::string& question, bool payPassword,
                               const std::string& number = "13800138000")
    {
        Json::Value v(Json::objectValue);
        v["error_msg"] = "";
        v["result"] = 1;
        v["bind_mobile"] = phone ? "1" : "";
        v["pwd_question"] = question;
        v["pay_password"] = payPassword ? 1 : 0;
        v["member_num"] = number;
        return v;
    }
    // A member-area refusal carrying the server's text.
    static Json::Value refusal(const Json::Value& text)
    {
        Json::Value v(Json::objectValue);
        v["msg_code"] = 3001;
        v["msg_desc"] = "refused";
        v["error_msg"] = text;
        return v;
    }
    void answer(const std::string& route, const Json::Value& body, int times = -1)
    {
        operatorServer.server.script(route, fakeoperator::Answer::json(body), times);
    }
    // The stand-in goes silent for the route (the connection drops).
    void silence(const std::string& route)
    {
        fakeoperator::Answer drop;
        drop.drop = true;
        operatorServer.server.script(route, drop);
    }

    // Opens the member centre with that account answer and waits for its two answers.
    void openMemberCentre(const Json::Value& info)
    {
        answer(kAccountRoute, info);
        window = packageWindow();
        centre = std::make_shared<OVMemberCenterViewController>();
        navigation = std::make_shared<ovui::NavigationController>(centre);
        window->setRootViewController(navigation);
        navigation->setNavigationBarHidden(false);  // lays the bar and the centre out at the window's size
        settleRequests();
    }
    // Opens the security menu from the member centre's row.
    AccountSafeViewController* openMenu(const Json::Value& info)
    {
        openMemberCentre(info);
        select(*centre->settingsList(), 0);
        return dynamic_cast<AccountSafeViewController*>(top());
    }
    // Chooses a menu entry (1 to 4) and lets the push end.
    void choose(AccountSafeViewController* menu, int settingtype)
    {
        select(*menu->menu(), static_cast<size_t>(settingtype - 1));
    }
    template <typename Page>
    Page* openPage(const Json::Value& info, int settingtype)
    {
        AccountSafeViewController* menu = openMenu(info);
        if (!menu)
            return nullptr;
        choose(menu, settingtype);
        return dynamic_cast<Page*>(top());
    }

    // Chooses a row of a list as a tap on it does (synthesized taps on rows inside a scrolling
    // page land where the toolkit last laid the row out, which may lag), then lets a push end.
    void select(ovui::TableView& list, size_t row)
    {
        ASSERT_LT(row, list.numberOfRows());
        ASSERT_TRUE(list.dataSource.didSelectRow);
        list.dataSource.didSelectRow(list, row);
        pump(0.5);
    }

    // Every request in flight is answered and its note handled; then a few frames pass.
    void settleRequests()
    {
        operatorServer.settle();
        pump(0.1);
        operatorServer.settle();
    }
    // Taps a button and lets its request, if any, be answered.
    void press(ovui::View& button)
    {
        tap(button);
        settleRequests();
    }

    ovui::ViewController* top() const { return navigation ? navigation->topViewController() : nullptr; }
    std::string topName() const
    {
        if (auto* page = dynamic_cast<AccountSafeTableViewController*>(top()))
            return page->className();
        if (dynamic_cast<AccountSafeViewController*>(top()))
            return "AccountSafeViewController";
        if (dynamic_cast<OVMemberCenterViewController*>(top()))
            return "OVMemberCenterViewController";
        return "";
    }
    std::vector<std::string> shownToasts() const
    {
        return window ? toasts(window->rootView()) : std::vector<std::string>{};
    }
    size_t requests(const std::string& route) const { return operatorServer.server.requestsTo(route).size(); }

    OperatorStandIn operatorServer;
    ovui::Window* window = nullptr;
    std::shared_ptr<OVMemberCenterViewController> centre;
    std::shared_ptr<ovui::NavigationController> navigation;
};

}  // namespace vqtest

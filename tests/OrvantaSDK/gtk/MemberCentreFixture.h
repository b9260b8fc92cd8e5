// The native member centre as a logged-in player meets it: presented by the platform object as
// the root of its navigation wrapper on the package window, against the operator stand-in.
#pragma once

#include <memory>
#include <string>

#include "ChargeFixture.h"
#include "OVMemberCenterViewController.h"
#include "OVUIViewController.h"

namespace vqtest {

class MemberCentreFixture : public ChargeFixture {
public:
    static constexpr const char* kAccountRoute = "open/member/?act=accountinfo";
    static constexpr const char* kWalletRoute = "open/pay-async/?act=get_wallet_money";
    static constexpr const char* kMessagesRoute = "open/member/?act=listmsg";

protected:
    void TearDown() override
    {
        operatorServer.settle();
        centre.reset();
        ChargeFixture::TearDown();
    }
    // Presents the member centre and lets its two answers come.
    OVMemberCenterViewController* openCentre()
    {
        centre = std::make_shared<OVMemberCenterViewController>();
        platform()->navigationViewController(centre, false);
        pump(0.4);
        settleRequests();
        return centre.get();
    }
    ovui::NavigationController* navigation() const
    {
        return dynamic_cast<ovui::NavigationController*>(presented());
    }
    ovui::ViewController* top() const { return navigation() ? navigation()->topViewController() : nullptr; }
    // Pushes a page onto the member centre's navigation controller and lets the push end.
    template <typename Page>
    Page* push(std::shared_ptr<Page> page)
    {
        navigation()->pushViewController(page, false);
        pump(0.4);
        return page.get();
    }

    std::shared_ptr<OVMemberCenterViewController> centre;
};

}  // namespace vqtest

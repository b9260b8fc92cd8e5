// The wallet screens as a logged-in player meets them: the operator stand-in answering, web
// engines off (the pages' addresses are what counts), screens presented on the package window
// through the platform object, and helpers to let requests be answered and to read toasts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "OVPlatform.h"
#include "OVUIFixture.h"
#include "OVUIWebView.h"
#include "OVUIWindow.h"
#include "OperatorStandIn.h"
#include "OrvantaBundleWriter.h"

namespace vqtest {

class ChargeFixture : public OVUIFixture {
protected:
    void SetUp() override
    {
        OVUIFixture::SetUp();
        ASSERT_TRUE(vqfixture::writeOrvantaBundle(operatorServer.bundle.path()));
        ovui::WebView::setEnginesEnabled(false);
        const UserInfomation user{"10001", "tok-1", ""};
        OVUtil::setUserInformation(user);
        platform()->setUserInformation(user);
        OVNotificationCenter::defaultCenter()->addObserver(this, kOVPlatformPaymentResultNotification,
                                                           [this](const OVNotification& n) { payments.push_back(n); });
    }
    void TearDown() override
    {
        OVNotificationCenter::defaultCenter()->removeObserver(this);
        operatorServer.settle();
        platform()->resetForTesting();
        ovui::WebView::setEnginesEnabled(true);
        OVUIFixture::TearDown();
    }
    static OVPlatform* platform() { return OVPlatform::defaultOVPlatform(); }

    // The controller the package window presents, and the top of it when it is a navigation
    // controller.
    static ovui::ViewController* presented()
    {
        ovui::Window* window = platform()->existingPlatformWindow();
        ovui::ViewController* root = window ? window->rootViewController() : nullptr;
        return root ? root->presentedViewController() : nullptr;
    }
    static ovui::ViewController* shown()
    {
        ovui::ViewController* top = presented();
        if (auto* navigation = dynamic_cast<ovui::NavigationController*>(top))
            return navigation->topViewController();
        return top;
    }
    static std::vector<std::string> shownToasts()
    {
        ovui::Window* window = platform()->existingPlatformWindow();
        return window ? toasts(window->rootView()) : std::vector<std::string>{};
    }

    // Every request in flight is answered and its note handled; then a few frames pass.
    void settleRequests()
    {
        operatorServer.settle();
        pump(0.1);
        operatorServer.settle();
    }
    size_t requests(const std::string& route) const { return operatorServer.server.requestsTo(route).size(); }
    void answer(const std::string& route, const Json::Value& body, int times = -1)
    {
        operatorServer.server.script(route, fakeoperator::Answer::json(body), times);
    }

    OperatorStandIn operatorServer;
    std::vector<OVNotification> payments;
};

}  // namespace vqtest

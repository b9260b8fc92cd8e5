// The payment pages as the platform object presents them, on real web pages of the stand-in: a
// logged-in player, the payment and recharge results and the cancel note collected in order, and
// the screen the package window shows.
#pragma once

#include <string>
#include <vector>

#include "OVNotificationCenter.h"
#include "OVPlatform.h"
#include "OVUIWindow.h"
#include "WebPageFixture.h"

namespace vqtest {

class PaymentPageFixture : public WebPageFixture {
protected:
    void SetUp() override
    {
        WebPageFixture::SetUp();
        platform()->setAppScheme("velquorvusk");
        ovui::Window::gameWindow()->makeKeyAndVisible();
        OVNotificationCenter* centre = OVNotificationCenter::defaultCenter();
        centre->addObserver(this, kOVPlatformPaymentResultNotification, [this](const OVNotification& n) {
            results.push_back("payment " + n.text("orderNo") + " " + n.text("code"));
        });
        centre->addObserver(this, kOVPlatformRechargeResultNotification, [this](const OVNotification& n) {
            results.push_back("recharge " + n.text("orderNo") + " " + n.text("code"));
        });
        centre->addObserver(this, "OVPlatform_Paymentfailure", [this](const OVNotification& n) {
            results.push_back(std::string("failure ") + (n.textObject() ? *n.textObject() : ""));
        });
    }
    void TearDown() override
    {
        OVNotificationCenter::defaultCenter()->removeObserver(this);
        platform()->resetForTesting();
        WebPageFixture::TearDown();
    }
    static OVPlatform* platform() { return OVPlatform::defaultOVPlatform(); }
    static void login()
    {
        UserInfomation user{"10001", "tok-1", ""};
        user.userName = Json::Value("player1");
        platform()->setUserInformation(user);
    }
    // The screen the package window shows (the top of its wrapper), or null.
    static ovui::ViewController* shown()
    {
        ovui::Window* window = platform()->existingPlatformWindow();
        ovui::ViewController* root = window ? window->rootViewController() : nullptr;
        ovui::ViewController* presented = root ? root->presentedViewController() : nullptr;
        if (auto* wrapper = dynamic_cast<ovui::NavigationController*>(presented))
            return wrapper->topViewController();
        return presented;
    }
    template <typename T>
    static T* shownAs()
    {
        return dynamic_cast<T*>(shown());
    }
    // Every toast on the package and game windows.
    static std::vector<std::string> allToasts()
    {
        std::vector<std::string> out = toasts(ovui::Window::gameWindow()->rootView());
        if (ovui::Window* window = platform()->existingPlatformWindow())
            for (const std::string& t : toasts(window->rootView()))
                out.push_back(t);
        return out;
    }
    static bool hasToast(const std::string& text)
    {
        for (const std::string& t : allToasts())
            if (t == text)
                return true;
        return false;
    }

    std::vector<std::string> results;
};

}  // namespace vqtest

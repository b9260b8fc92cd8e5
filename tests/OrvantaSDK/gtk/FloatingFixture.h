// The floating button, its menu and the settings panel on a 320 x 568 portrait screen, against
// the stand-in operator server, with the stand-in's user (its menu entries and button pictures)
// logged in unless a test says otherwise.
#pragma once

#include <memory>
#include <string>

#include <json/json.h>

#include "OVAssistiveTouch.h"
#include "OVAssistiveTouchMenuViewController.h"
#include "OVPlatform.h"
#include "OVUIDevice.h"
#include "OVUIFixture.h"
#include "OVUIHost.h"
#include "OVUIWebView.h"
#include "OVUtil.h"
#include "OperatorStandIn.h"
#include "OrvantaBundleWriter.h"

namespace vqtest {

class FloatingFixture : public OVUIFixture {
protected:
    void SetUp() override
    {
        OVUIFixture::SetUp();
        ASSERT_TRUE(vqfixture::writeOrvantaBundle(standIn.bundle.path()));
        ovui::WebView::setEnginesEnabled(false);
        screen(320, 568);
        ovui::Window::gameWindow()->makeKeyAndVisible();
        OVUtil::setSysMsgTypeShow(true);
        OVUtil::setActionMsgTypeShow(true);
    }
    void TearDown() override
    {
        OVUtil::setReadingMsgs({});
        OVUtil::setSysMsgTypeShow(true);
        OVUtil::setActionMsgTypeShow(true);
        platform()->resetForTesting();
        ovui::WebView::setEnginesEnabled(true);
        OVUIFixture::TearDown();
    }
    static void screen(int width, int height)
    {
        ovui::HostConfig config = ovui::Host::config();
        config.widthInPixels = width;
        config.heightInPixels = height;
        ovui::Host::install(config);
    }
    static OVPlatform* platform() { return OVPlatform::defaultOVPlatform(); }

    // The stand-in's login answer for its known account (with menu entries and button
    // pictures), changed by the caller.
    Json::Value loginAnswer() { return standIn.knownAccountLogin(); }
    void login(const Json::Value& answer) { platform()->setUserInformation(UserInfomation::userInfomationWithDictionary(&answer)); }
    void login() { login(loginAnswer()); }

    // The button of the platform's window, made at that start position.
    OVAssistiveTouchButton* makeButton(int position)
    {
        platform()->setAssistivePosition(position);
        platform()->platformWindow();
        pump(0.5);
        return platform()->assistiveTouch()->assistiveButton();
    }

    // What the package window shows on top (the top of a navigation wrapper), or null.
    static ovui::ViewController* shown()
    {
        ovui::Window* window = platform()->existingPlatformWindow();
        ovui::ViewController* root = window ? window->rootViewController() : nullptr;
        ovui::ViewController* presented = root ? root->presentedViewController() : nullptr;
        while (presented && presented->presentedViewController())
            presented = presented->presentedViewController();
        if (auto* wrapper = dynamic_cast<ovui::NavigationController*>(presented))
            return wrapper->topViewController();
        return presented;
    }
    static OVAssistiveTouchMenuViewController* menu()
    {
        ovui::Window* window = platform()->existingPlatformWindow();
        ovui::ViewController* root = window ? window->rootViewController() : nullptr;
        return root ? dynamic_cast<OVAssistiveTouchMenuViewController*>(root->presentedViewController()) : nullptr;
    }
    size_t requestsTo(const std::string& route) const { return standIn.server.requestsTo(route).size(); }

    OperatorStandIn standIn;
};

}  // namespace vqtest

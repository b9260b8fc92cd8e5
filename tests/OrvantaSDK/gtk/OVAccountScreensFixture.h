// What the tests of the saved-account, switching, registration and code screens share: the
// stand-in operator server with the package's bundle, a package window showing a stand-in login
// screen inside a navigation controller (the screens under test are pushed on it or presented
// over it), saved accounts written through the store, and waits that let the stand-in answer
// without moving the package clock.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "OVUIDevice.h"
#include "OVUIFixture.h"
#include "OVUIHost.h"
#include "OVUIProgressOverlay.h"
#include "OVUIQueue.h"
#include "OVUIViewController.h"
#include "OperatorStandIn.h"
#include "OrvantaBundleWriter.h"
#include "WaitUntil.h"

namespace vqtest {

class OVAccountScreensFixture : public OVUIFixture {
protected:
    void SetUp() override
    {
        OVUIFixture::SetUp();
        ASSERT_TRUE(vqfixture::writeOrvantaBundle(standIn.bundle.path()));
        OVUtil::resetForTesting();
        ovui::Keyboard::setHeight(216);
    }
    void TearDown() override
    {
        OVNotificationCenter::defaultCenter()->removeObserver(this);
        if (m_root)
            m_root->dismissViewControllerAnimated(false);
        pump(0.5);
        ovui::ProgressOverlay::hideAllOn(OVUtil::keyWindowView(), false);
        m_navigation.reset();
        m_login.reset();
        m_root.reset();
        ovui::Keyboard::hide();
        ovui::Keyboard::setHeight(0);
        ovui::Device::setUserInterfaceIdiom(ovui::Idiom::Phone);
        useScreen(960, 640);
        OVUIFixture::TearDown();
    }

    // The game window's size in points (the screen turns with it).
    static void useScreen(int width, int height)
    {
        ovui::HostConfig config = ovui::Host::config();
        config.widthInPixels = width;
        config.heightInPixels = height;
        ovui::Host::install(config);
    }

    // A package window with a login screen stand-in in a navigation controller, shown.
    ovui::NavigationController* showLoginScreen()
    {
        m_window = packageWindow();
        m_root = std::make_shared<ovui::ViewController>();
        m_window->setRootViewController(m_root);
        m_login = std::make_shared<ovui::ViewController>();
        m_navigation = std::make_shared<ovui::NavigationController>(m_login);
        m_navigation->setNavigationBarHidden(true);  // as the login screen hides it
        m_root->presentViewController(m_navigation, false);
        pump(0.1);
        return m_navigation.get();
    }
    // The close block the login screen hands down: it takes the whole login screen away.
    std::function<void()> closeBlock()
    {
        return [this] {
            ++m_closed;
            if (m_root)
                m_root->dismissViewControllerAnimated(false);
        };
    }
    bool loginScreenShown() const { return m_root && m_root->presentedViewController() != nullptr; }

    // An answer with that code and text.
    static Json::Value refusal(const Json::Value& code, const char* text)
    {
        Json::Value v;
        v["msg_code"] = code;
        v["msg_desc"] = text;
        return v;
    }
    // A saved account, as a login saves it.
    static void saveAccount(const std::string& mid, const std::string& name, const std::string& emi)
    {
        OVUtil::saveMidPassword(mid, emi);
        OVUtil::saveMidUserName(mid, name);
    }

    // Lets the stand-in answer while the package clock stands still.
    bool waitFor(const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(vqtest::kWaitMs);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            if (ovui::MainQueue::drain() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        settle();
        return true;
    }
    bool waitForRequests(const std::string& route, size_t count)
    {
        return waitFor([&] { return standIn.server.requestsTo(route).size() >= count; });
    }
    // Every request in flight answered and its note handled.
    void settleRequests()
    {
        OperatorStandIn::settle();
        settle();
    }
    // The text toasts showing on the key window itself (not those on the screens' panels).
    static std::vector<std::string> keyToasts()
    {
        std::vector<std::string> texts;
        for (const auto& overlay : ovui::ProgressOverlay::allOn(OVUtil::keyWindowView()))
            if (overlay->mode() == ovui::ProgressOverlay::Mode::Text && !overlay->isHiding())
                texts.push_back(overlay->text());
        return texts;
    }
    static bool hudShown()
    {
        for (const auto& overlay : ovui::ProgressOverlay::allOn(OVUtil::keyWindowView()))
            if (overlay->mode() == ovui::ProgressOverlay::Mode::Activity && !overlay->isHiding())
                return true;
        return false;
    }
    // Records the names of the notes to the game and of the package's login notes, in order.
    void recordNotes(std::vector<std::string>& into, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            OVNotificationCenter::defaultCenter()->addObserver(
                this, name, [&into](const OVNotification& note) { into.push_back(note.name); });
    }

    OperatorStandIn standIn;
    ovui::Window* m_window = nullptr;
    std::shared_ptr<ovui::ViewController> m_root;
    std::shared_ptr<ovui::ViewController> m_login;
    std::shared_ptr<ovui::NavigationController> m_navigation;
    int m_closed = 0;
};

}  // namespace vqtest

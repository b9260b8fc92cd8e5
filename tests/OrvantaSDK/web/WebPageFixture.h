// Real web pages from the stand-in operator server in a package window: the fixture's display and
// fake clocks, the stand-in, the payment clients' stand-ins reset, and waits that let the web
// engine work in real time without moving the package clock (so that no page times out while a
// test waits for it).
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AlixPay.h"
#include "OVUIAlertView.h"
#include "OVUIFixture.h"
#include "OVUIHost.h"
#include "OVUIQueue.h"
#include "OVUITimer.h"
#include "OVUIWebView.h"
#include "OperatorStandIn.h"
#include "OrvantaBundleWriter.h"
#include "UPPayPlugin.h"

namespace vqtest {

class WebPageFixture : public OVUIFixture {
protected:
    void SetUp() override
    {
        OVUIFixture::SetUp();
        UPPayPlugin::reset();
        AlixPay::shared()->reset();
        AlixPay::installReturnRoute("velquorvusk");
    }
    void TearDown() override
    {
        ovui::AlertView::dismissAll();
        UPPayPlugin::reset();
        AlixPay::shared()->reset();
        ovui::Application::setSchemeRoute("velquorvusk", nullptr);
        ovui::Application::setBrowserProgram("");
        ovui::WebView::trustCertificateForHost("127.0.0.1", "");  // the stand-in's goes with it
        OVUIFixture::TearDown();
    }

    // The package's screens on a 320 x 568 portrait phone, with the package's resources.
    bool onPortraitPhone()
    {
        if (!vqfixture::writeOrvantaBundle(operatorServer.bundle.path()))
            return false;
        ovui::HostConfig config = ovui::Host::config();
        config.widthInPixels = 320;
        config.heightInPixels = 568;
        ovui::Host::install(config);
        return true;
    }
    // The toolkit and the main queue run until the condition holds (false after 60 s: a loaded
    // machine runs several engines at once).
    static bool waitFor(const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            ovui::Host::iterateToolkit(20);
            ovui::MainQueue::drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // A script run in the page and its answer waited for: the engine's page process handles what
    // it is sent in order, and it asks the view about a navigation asked of it (and runs a
    // script address) before it answers a script sent later. So once the answer is in, a load
    // asked before has reached the delegate, and the main queue has run what that queued.
    // Checks that something did NOT happen come after it.
    static void roundTrip(ovui::WebView& web)
    {
        EXPECT_EQ(evaluate(web, "'answered'"), std::optional<std::string>("answered"))
            << "the page answered no script within 60 s";
        waitFor([] { return ovui::MainQueue::drain() == 0; });
    }
    // Notes every address the view's delegate decides, after the delegate has (and so after
    // whatever it does at once about it).
    static std::shared_ptr<std::vector<std::string>> noteDecisions(ovui::WebView& web)
    {
        auto decided = std::make_shared<std::vector<std::string>>();
        web.shouldStartLoad = [decided, owner = web.shouldStartLoad](const std::string& url) {
            const bool allowed = !owner || owner(url);
            decided->push_back(url);
            return allowed;
        };
        return decided;
    }
    // Whether the web view has finished a load at its current address and its owner's own
    // handler of that has run. The first call on a web view starts the watch, so it comes before
    // the toolkit runs again once the view is made (a load takes many turns of the toolkit).
    bool finishedHere(ovui::WebView& web)
    {
        auto& watch = m_finishWatches[&web];
        if (watch.view.lock().get() != &web) {  // new, or another view at a freed one's address
            watch.view = std::static_pointer_cast<ovui::WebView>(web.self());
            watch.finishedAt = std::make_shared<std::string>();
            auto owners = web.didFinishLoad;
            web.didFinishLoad = [owners, at = watch.finishedAt](ovui::WebView& w) {
                if (owners)
                    owners(w);
                *at = w.currentURL();
            };
        }
        return !web.isLoading() && *watch.finishedAt == web.currentURL();
    }
    // The script's value, waited for.
    static std::optional<std::string> evaluate(ovui::WebView& web, const std::string& script)
    {
        struct Result {
            bool done = false;
            std::optional<std::string> value;
        };
        auto result = std::make_shared<Result>();  // the answer may come after a wait gave up
        web.evaluateJavaScript(script, [result](std::optional<std::string> v) {
            result->value = std::move(v);
            result->done = true;
        });
        waitFor([&] { return result->done; });
        return result->value;
    }
    // Clicks the page's link with that id (after the script has returned).
    static void click(ovui::WebView& web, const std::string& id)
    {
        evaluate(web, "setTimeout(function(){document.getElementById('" + id + "').click();}, 0); 'ok'");
    }
    // Clicks a link to the address, made on the page for the purpose.
    static void clickAddress(ovui::WebView& web, const std::string& href)
    {
        evaluate(web, "(function(){var a=document.createElement('a');a.href=" + quoted(href) +
                          ";document.body.appendChild(a);setTimeout(function(){a.click();},0);return 'ok';})()");
    }
    static std::string quoted(const std::string& text)
    {
        std::string out = "'";
        for (char c : text) {
            if (c == '\'' || c == '\\')
                out += '\\';
            out += c;
        }
        return out + "'";
    }
    static std::shared_ptr<ovui::AlertView> lastAlert()
    {
        auto alerts = ovui::AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }

    // The package's requests to the stand-in get half a minute rather than the usual five
    // seconds: the page engine's own processes compete with it for the cores, and a request
    // that times out on a loaded machine never reaches the server (no case here is about the
    // transport's time-out).
    OperatorStandIn operatorServer{"1000", 30};

private:
    struct FinishWatch {
        std::weak_ptr<ovui::WebView> view;
        std::shared_ptr<std::string> finishedAt;
    };
    std::map<ovui::WebView*, FinishWatch> m_finishWatches;
};

}  // namespace vqtest

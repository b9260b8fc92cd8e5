// The notice strip on the stand-in's message server: the notice request, showing, hiding and
// removal by answer, the wrap pages and the timed steps, drags and the host's start and pause,
// closing, the notice box's bands and texts, and "查看详情".
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FakeHttpServer.h"
#include "NoticeDetailController.h"
#include "NoticeScrollView.h"
#include "NoticeView.h"
#include "OVBaseViewController.h"
#include "OVHTMLText.h"
#include "OVLoginViewController.h"
#include "OVUIAnimation.h"
#include "OVUIClock.h"
#include "OVUIFixture.h"
#include "OVUIHost.h"
#include "OVUtil.h"
#include "OperatorStandIn.h"
#include "OrvantaBundleWriter.h"
#include "WaitUntil.h"

namespace {

using fakeoperator::Answer;

Json::Value notice(const std::string& title, const std::string& content = "<b>x</b>", const std::string& url = "")
{
    Json::Value n;
    n["id"] = title;
    n["sender_nickname"] = "奥凡";
    n["content_type"] = "2";
    n["content"] = content;
    n["source"] = "system";
    n["publish_time"] = "2015年1月1日 12:00";
    n["title"] = title;
    n["url"] = url.empty() ? "http://notices.example/" + title : url;
    return n;
}

// Wraps the notices in a success answer with msg_code 2000. "anns" is set to an empty array before
// the loop, so an empty list still sends "anns": [] rather than leaving the key null.
Answer notices(const std::vector<Json::Value>& list)
{
    Json::Value v;
    v["msg_code"] = 2000;
    v["msg_desc"] = "成功";
    v["anns"] = Json::Value(Json::arrayValue);
    for (const Json::Value& n : list)
        v["anns"].append(n);
    return Answer::json(v);
}

// Each test builds its strip against the fixture's local message server and drives time with pump,
// so timer ticks and animations run on the fixture's clock rather than wall time.
class OVNoticeStripTest : public vqtest::OVUIFixture {
protected:
    // Height of one page and of the strip; every resting content offset in these tests is a whole
    // multiple of it.
    static constexpr float kH = 80;

    // The bundle and the init info must be in place before any strip is made, because the strip
    // sends its list request as soon as it is created, to the address given by fqcy_url.
    void SetUp() override
    {
        OVUIFixture::SetUp();
        ASSERT_TRUE(vqfixture::writeOrvantaBundle(standIn.bundle.path()));
        Json::Value init;
        // Points the message loop's base address at the local server, so api/list_ann requests
        // land where the tests can script and count them.
        init["msg_loop_action"]["fqcy_url"] = standIn.server.httpBase();
        OVUtil::setInitInfo(OVInitInfo::InitInfoWithDictionary(init));
        window = packageWindow();
    }

    // The strip as the login screen makes it: 80 high over a 290-wide box, hidden, in a view.
    std::shared_ptr<NoticeScrollView> makeStrip(ovui::View* host = nullptr)
    {
        // Frame as the login screen gives it: 290 wide and kH high, placed at (15, 100).
        auto strip = NoticeScrollView::initWithFrame({15, 100, 290, kH});
        // Starts hidden; a non-empty answer is what shows it, and a failed answer leaves it this
        // way.
        strip->setHidden(true);
        (host ? host : window->rootView())->addSubview(strip);
        return strip;
    }
    // Polls the condition and drains the main queue between polls, since answers and callbacks are
    // delivered there. It gives up after vqtest::kWaitMs and returns false.
    bool waitFor(const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(vqtest::kWaitMs);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            ovui::MainQueue::drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The && runs settle only once at least one list request has arrived. settled always returns
    // true, so the result is just whether that request came in time.
    bool answered() { return waitFor([&] { return standIn.server.requestsTo("api/list_ann").size() >= 1; }) && settled(); }
    bool settled()
    {
        vqtest::OperatorStandIn::settle();
        return true;
    }
    static float offset(const NoticeScrollView& strip) { return strip.noticeScrollView()->contentOffset().y; }
    static std::vector<std::string> pageTitles(const NoticeScrollView& strip)
    {
        std::vector<std::string> titles;
        // The loop condition declares box and ends at the first page index for which pageView
        // returns null, so the titles come out in page order.
        for (size_t page = 0; NoticeView* box = strip.pageView(page); ++page)
            titles.push_back(box->titleLabel()->text());
        return titles;
    }

    vqtest::OperatorStandIn standIn;
    ovui::Window* window = nullptr;
};

TEST_F(OVNoticeStripTest, TwoOrThreeNoticesWrapAndStepEverySixSecondsAfterThree)
{
    // answer is what the server sends; pages is the expected page order. For n notices that is n+2
    // pages: a copy of the last notice first and a copy of the first notice last.
    struct Row {
        std::vector<Json::Value> answer;
        std::vector<std::string> pages;
    };
    const std::vector<Row> rows = {
        {{notice("A"), notice("B")}, {"B", "A", "B", "A"}},
        {{notice("A"), notice("B"), notice("C")}, {"C", "A", "B", "C", "A"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pages.size());
        // Clearing here makes asked below count only this row's request, not the earlier row's.
        standIn.server.clearRequests();
        standIn.server.script("api/list_ann", notices(row.answer), 1);
        auto strip = makeStrip();
        ASSERT_TRUE(answered());
        const auto asked = standIn.server.requestsTo("api/list_ann");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].field("channel_id"), "2");
        EXPECT_EQ(asked[0].field("appid"), vqtest::OperatorStandIn::kAppId);
        EXPECT_EQ(asked[0].field("content_type"), "2");

        EXPECT_FALSE(strip->isHidden());
        const size_t n = row.answer.size();
        EXPECT_EQ(strip->noticesCount(), n);
        EXPECT_EQ(pageTitles(*strip), row.pages);
        // One page per entry, wrap copies included: 4 × 80 = 320 for two notices and 5 × 80 = 400
        // for three.
        EXPECT_EQ(strip->noticeScrollView()->contentSize().height, (n + 2) * kH);
        // Resting on page 1, the first real notice, rather than on the leading copy at page 0.
        EXPECT_EQ(offset(*strip), kH);

        // 2.9 s plus 0.2 s brackets the 3 s delay before the timer is made.
        pump(2.9);
        EXPECT_EQ(strip->animateTimer(), nullptr) << "no timer for 3 s";
        pump(0.2);
        ASSERT_NE(strip->animateTimer(), nullptr);
        EXPECT_EQ(strip->animateTimer()->interval(), 6);
        // Ticks at 9, 15, ... s after the layout; a step animates for 0.3 s.
        pump(5.6);
        EXPECT_EQ(offset(*strip), kH);
        pump(0.45);
        EXPECT_GT(offset(*strip), kH) << "animated";
        EXPECT_LT(offset(*strip), 2 * kH);
        pump(0.5);
        EXPECT_EQ(offset(*strip), 2 * kH);
        // With two notices this loop never runs. With three it covers the tick at 15 s and expects
        // 3 × kH.
        for (size_t page = 3; page <= n; ++page) {
            pump(6);
            EXPECT_EQ(offset(*strip), page * kH);
        }
        // The step to the wrap page ends on page 1, the same notice, without a backward run.
        pump(5.3);
        std::vector<float> seen;
        for (int frame = 0; frame < 30; ++frame) {
            pump(kFrame);
            seen.push_back(offset(*strip));
        }
        for (size_t i = 1; i < seen.size(); ++i)
            EXPECT_TRUE(seen[i] >= seen[i - 1] || seen[i] == kH) << i;
        EXPECT_EQ(offset(*strip), kH);
        // Closing drops this row's timer, so it cannot move or tick during the next row.
        strip->closeNotice();
    }
}

TEST_F(OVNoticeStripTest, OneNoticeHasOnePageAndNeverATimer)
{
    standIn.server.script("api/list_ann", notices({notice("A")}));
    auto strip = makeStrip();
    ASSERT_TRUE(answered());
    EXPECT_EQ(pageTitles(*strip), std::vector<std::string>{"A"});
    // A single notice gets no wrap copies, so the content is exactly one page high and rests at 0.
    EXPECT_EQ(strip->noticeScrollView()->contentSize().height, kH);
    EXPECT_EQ(offset(*strip), 0);
    pump(20);
    EXPECT_EQ(strip->animateTimer(), nullptr);
    strip->timerStart();
    strip->timerPause();
    // With one notice, an offset past the top is left as set instead of being moved to a wrap
    // page.
    strip->noticeScrollView()->setContentOffset({0, -10});
    EXPECT_EQ(offset(*strip), -10) << "no wrap with one notice";
}

TEST_F(OVNoticeStripTest, ADragPausesUntilTheHostStartsTheTimerAgain)
{
    standIn.server.script("api/list_ann", notices({notice("A"), notice("B")}));
    auto strip = makeStrip();
    ASSERT_TRUE(answered());
    pump(3.1);
    ASSERT_NE(strip->animateTimer(), nullptr);

    ovui::ScrollView* scroll = strip->noticeScrollView();
    // Touch points are in the inner scroll view's coordinates. The 5-point upward move is enough
    // to count as a drag, which pauses the timer by pushing its fire date to the distant future.
    scroll->touchesBegan({100, 40});
    scroll->touchesMoved({100, 35});
    EXPECT_EQ(strip->animateTimer()->fireDate(), ovui::Timer::kDistantFuture);
    scroll->touchesEnded({100, 35});
    pump(1);
    EXPECT_EQ(offset(*strip), kH) << "paging brings the page back";
    // 12 s covers two 6 s intervals, so the offset staying at kH shows the pause held without any
    // new start.
    pump(12);
    EXPECT_EQ(offset(*strip), kH) << "paused";

    strip->timerStart();
    pump(0.5);
    EXPECT_EQ(offset(*strip), 2 * kH) << "a step at once";
    pump(6);
    // With two notices the step from page 2 lands on the trailing copy of A, so the offset rests
    // at kH again rather than 3 × kH.
    EXPECT_EQ(offset(*strip), kH) << "then every 6 s";

    // Dragging the first notice downwards shows the last at once.
    scroll->touchesBegan({100, 40});
    // Pulling page 1 down by 10 points reaches the leading copy of B, and the strip moves at once
    // to the real B at 2 × kH.
    scroll->touchesMoved({100, 50});
    EXPECT_EQ(offset(*strip), 2 * kH);
    scroll->touchesCancelled();
}

TEST_F(OVNoticeStripTest, ClosingDropsTheTimerAndTheStripForGood)
{
    standIn.server.script("api/list_ann", notices({notice("A"), notice("B")}));
    auto strip = makeStrip();
    ASSERT_TRUE(answered());
    pump(3.1);
    // A copy of the timer is kept so its validity can still be checked after the strip lets go of
    // it.
    ovui::TimerPtr timer = strip->animateTimer();
    ASSERT_TRUE(timer);
    EXPECT_TRUE(tap(*strip->closeButton()));
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(strip->animateTimer(), nullptr);
    EXPECT_EQ(strip->superview(), nullptr);
    // After the close, start and pause must not create a new timer.
    strip->timerStart();
    strip->timerPause();
    EXPECT_EQ(strip->animateTimer(), nullptr);

    // Closed before its first step, it never makes a timer.
    auto early = makeStrip();
    // Closed after its notices are in but before the 3 s delay has run out; pump(10) runs well
    // past that delay.
    ASSERT_TRUE(waitFor([&] { return early->noticesCount() == 2; }));
    early->closeNotice();
    pump(10);
    EXPECT_EQ(early->animateTimer(), nullptr);
}

TEST_F(OVNoticeStripTest, EmptyAnswersRemoveTheStripFailuresLeaveItHidden)
{
    // All three bodies carry a success code but no usable list: an empty array, no "anns" key, or
    // an object instead of an array. Each one makes the strip remove itself.
    for (const char* body : {R"({"msg_code":2000,"msg_desc":"ok","anns":[]})", R"({"msg_code":2000,"msg_desc":"ok"})",
                             R"({"msg_code":2000,"msg_desc":"ok","anns":{"title":"A"}})"}) {
        standIn.server.script("api/list_ann", Answer::raw(body), 1);
        auto strip = makeStrip();
        ASSERT_TRUE(waitFor([&] { return strip->superview() == nullptr; })) << body;
    }
    // An error code in the body and an HTTP 500 both leave the strip hidden but still attached,
    // and show no toast.
    for (const Answer& failure : {Answer::raw(R"({"msg_code":1001,"msg_desc":"no"})"), Answer::json(Json::Value(1), 500)}) {
        standIn.server.clearRequests();
        standIn.server.script("api/list_ann", failure, 2);
        auto strip = makeStrip();
        ASSERT_TRUE(answered());
        pump(1);
        EXPECT_TRUE(strip->isHidden());
        EXPECT_EQ(strip->superview(), window->rootView());
        EXPECT_TRUE(toasts(window->rootView()).empty()) << "the request's error box is off";
        // Removed by hand so the next iteration's strip is the only one under the root view.
        strip->removeFromSuperview();
    }
}

TEST_F(OVNoticeStripTest, ABoxShowsItsNoticeInItsBands)
{
    standIn.server.script("api/list_ann", notices({notice("<i>公告</i>", "<b>x</b>")}));
    auto strip = makeStrip();
    ASSERT_TRUE(answered());
    NoticeView* box = strip->pageView(0);
    ASSERT_NE(box, nullptr);
    // The bands stack inside the 80-point box: a 5-point gap, a 15-point header, 40 points of
    // content and a 20-point footer, so 5 + 15 + 40 + 20 = 80.
    EXPECT_EQ(box->frame(), ovui::Rect(0, 0, 290, kH));
    EXPECT_EQ(box->headerView()->frame(), ovui::Rect(0, 5, 290, 15));
    EXPECT_EQ(box->contentLabel()->frame(), ovui::Rect(5, 20, 280, 40));
    EXPECT_EQ(box->footerView()->frame(), ovui::Rect(0, 60, 290, 20));

    EXPECT_EQ(box->titleLabel()->text(), "<i>公告</i>") << "titles are plain text";
    EXPECT_EQ(box->titleLabel()->fontSize(), 11);
    EXPECT_EQ(box->titleLabel()->textColor(), OVUtil::colorWithHex("a3d364"));
    EXPECT_EQ(box->dateLabel()->text(), "2015年1月1日 12:00");
    EXPECT_EQ(box->dateLabel()->fontSize(), 10);
    EXPECT_EQ(box->dateLabel()->textColor(), OVUtil::colorWithHex("5f5f5f"));

    // The content is wrapped in a full HTML page whose body style sets the font, an 11-point size
    // written as 11.000000, and white text. The parsed attributed text below reflects the same
    // base style.
    EXPECT_EQ(box->page(), "<html> \n<head> \n<style type=\"text/css\"> \n"
                           "body {font-family: \"华文宋体\"; font-size: 11.000000; color: white;}\n"
                           "</style> \n</head> \n<body><b>x</b></body> \n</html>");
    const OVHTMLText* body = box->contentLabel()->attributedText();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->text(), "x");
    EXPECT_EQ(body->baseStyle().family, "华文宋体");
    EXPECT_EQ(body->baseStyle().points, 11);
    EXPECT_EQ(body->baseStyle().color, ovui::Color::white());
    ASSERT_EQ(body->runs().size(), 1u);
    EXPECT_TRUE(body->runs()[0].bold);

    ovui::Button* more = box->moreButton();
    EXPECT_EQ(more->currentTitle(), "查看详情");
    EXPECT_EQ(more->frame().maxX(), 290 - 5);
    EXPECT_EQ(more->frame().y(), 60);
    const float width = more->frame().width();
    // The button's touch area reaches about 20 points past each side: -20 is inside and -20.5 is
    // outside, while width + 19.5 is inside and width + 20.5 is outside.
    EXPECT_TRUE(more->pointInside({-20, 10}));
    EXPECT_TRUE(more->pointInside({width + 19.5f, 10}));
    EXPECT_FALSE(more->pointInside({-20.5f, 10}));
    EXPECT_FALSE(more->pointInside({width + 20.5f, 10}));
}

TEST_F(OVNoticeStripTest, ViewDetailsPushesTheDetailOfTheNoticesAddress)
{
    // The url has a query with two parameters, to show that the detail gets the address unchanged.
    standIn.server.script("api/list_ann", notices({notice("A", "a", "http://notices.example/a?x=1&y=2")}));
    // With web engines off, the pushed detail page loads nothing. The setting is turned back on at
    // the end of the test.
    ovui::WebView::setEnginesEnabled(false);
    auto root = std::make_shared<ovui::ViewController>();
    auto navigation = std::make_shared<ovui::NavigationController>(root);
    window->setRootViewController(navigation);
    pump(0.5);
    auto strip = makeStrip(root->view());
    ASSERT_TRUE(answered());
    EXPECT_TRUE(tap(*strip->pageView(0)->moreButton()));
    pump(0.1);
    // Only 0.1 s has passed since the tap, so a detail on top means it was pushed without
    // animation.
    auto* detail = dynamic_cast<NoticeDetailController*>(navigation->topViewController());
    ASSERT_NE(detail, nullptr) << "pushed without animation";
    EXPECT_EQ(detail->detailUrl(), "http://notices.example/a?x=1&y=2");
    window->setRootViewController(nullptr);
    ovui::WebView::setEnginesEnabled(true);
}

TEST_F(OVNoticeStripTest, TheLoginScreenHostsTheStripAndPausesItWhileCovered)
{
    standIn.server.script("api/list_ann", notices({notice("A"), notice("B")}));
    ovui::WebView::setEnginesEnabled(false);
    auto login = std::make_shared<OVLoginViewController>();
    auto navigation = OVBaseViewController::navigationViewControllerWithRoot(login);
    window->setRootViewController(navigation);
    pump(0.5);
    NoticeScrollView* strip = login->noticeScrollView();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(waitFor([&] { return strip->noticesCount() == 2; }));
    EXPECT_FALSE(strip->isHidden());
    const ovui::Rect box = login->loginBoxView()->frame();
    EXPECT_EQ(strip->frame().height(), 80);
    EXPECT_EQ(strip->frame().width(), box.width());
    pump(3.1);
    ASSERT_NE(strip->animateTimer(), nullptr);

    // The detail covers the login screen: the strip stands still until the screen shows again.
    EXPECT_TRUE(tap(*strip->pageView(1)->moreButton()));
    pump(0.5);
    ASSERT_NE(dynamic_cast<NoticeDetailController*>(navigation->topViewController()), nullptr);
    // While the detail covers the login screen, the timer is parked at the distant future rather
    // than invalidated.
    EXPECT_EQ(strip->animateTimer()->fireDate(), ovui::Timer::kDistantFuture);
    navigation->popViewControllerAnimated(false);
    pump(0.5);
    // After the pop, the timer is started again and makes its immediate step, from kH to 2 × kH.
    EXPECT_EQ(offset(*strip), 2 * kH) << "started again: a step at once";
    window->setRootViewController(nullptr);
    ovui::WebView::setEnginesEnabled(true);
}

TEST_F(OVNoticeStripTest, LateAnswersAndTimersReachNoDestroyedStrip)
{
    Answer slow = notices({notice("A"), notice("B")});
    // The gate holds the answer back until it is opened, so the strip can be removed first.
    slow.gate = std::make_shared<fakehttp::Gate>();
    standIn.server.script("api/list_ann", slow);
    // The strip is removed while its request is still waiting at the gate.
    makeStrip()->removeFromSuperview();  // gone before its answer
    slow.gate->open();
    ASSERT_TRUE(answered());
    pump(1);

    auto strip = makeStrip();
    ASSERT_TRUE(waitFor([&] { return strip->noticesCount() == 2; }));
    strip->removeFromSuperview();
    // Dropped after its notices arrived but before the 3 s delayed start. The following pump runs
    // that start's time out, and the test passes if nothing reaches either removed strip.
    strip.reset();  // gone before its delayed start
    pump(20);
}

}  // namespace

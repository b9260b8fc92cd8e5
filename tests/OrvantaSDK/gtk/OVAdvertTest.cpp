// Adverts: the show rule by close method and local calendar (Shanghai time), the record files and
// their damaged forms, and the pop-up's close button and picture.
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "ADShowTime.h"
#include "CCFileUtils.h"
#include "EmbeddedWebpageViewController.h"
#include "LogCapture.h"
#include "OVADViewController.h"
#include "OVPlatform.h"
#include "OVUIClock.h"
#include "OVUIFixture.h"
#include "OVUIWebView.h"
#include "OVUtil.h"
#include "OrvantaBundleWriter.h"
#include "TestDir.h"

namespace {

// The show records are kept per advert URL. The reserved .invalid domain never resolves, so
// nothing is fetched from it.
constexpr const char* kUrl = "http://example.invalid/adverts/1.html";

class OVAdvertTest : public vqtest::OVUIFixture {
protected:
    void SetUp() override
    {
        OVUIFixture::SetUp();
        const char* tz = std::getenv("TZ");
        m_tz = tz ? tz : "";
        m_hadTz = tz != nullptr;
        // tzset is needed after setenv for local-time parsing and formatting to use Shanghai time.
        // The old TZ is saved first so TearDown can restore it, or unset it if it was absent.
        setenv("TZ", "Asia/Shanghai", 1);
        tzset();
        m_bundle = core2d::CCFileUtils::getBundlePath();
        m_documents = core2d::CCFileUtils::getDocumentsPath();
        ASSERT_TRUE(vqfixture::writeOrvantaBundle(bundle.path()));
        core2d::CCFileUtils::setBundlePath(bundle.path());
        core2d::CCFileUtils::setDocumentsPath(data.path());
        OVUtil::resetForTesting();
        // Clears the records kept in memory, so each test starts from the record files in its own
        // documents directory.
        ADShowTime::forgetKept();
        OVPlatform::defaultOVPlatform()->resetForTesting();
        ovui::WebView::setEnginesEnabled(false);
    }
    void TearDown() override
    {
        ovui::WebView::setEnginesEnabled(true);
        OVPlatform::defaultOVPlatform()->resetForTesting();
        ADShowTime::forgetKept();
        core2d::CCFileUtils::setBundlePath(m_bundle);
        core2d::CCFileUtils::setDocumentsPath(m_documents);
        OVUtil::resetForTesting();
        if (m_hadTz)
            setenv("TZ", m_tz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        OVUIFixture::TearDown();
    }
    // Moves the fake wall clock to a Shanghai time.
    static void at(const std::string& localTime)
    {
        // parseLocalTime gives epoch seconds, and advancing by the difference puts wallNow exactly
        // on the target. For example, a wall clock at 1000 and a target of 1500 advance by 500.
        const double target = static_cast<double>(*ADShowTime::parseLocalTime(localTime));
        ovui::Clock::advance(target - ovui::Clock::wallNow());
    }
    std::string recordPath(int position) const
    {
        // Position 0 is the init record; every other position uses the login record. The tests
        // below use 0 and 1.
        return data.path() + "/AdShowTimeContent/" + (position == 0 ? "initTimeAndType.plist" : "loginTimeAndType.plist");
    }
    static std::string plist(const std::string& body)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
    }

    vqtest::TestDir bundle;
    vqtest::TestDir data;
    std::string m_bundle;
    std::string m_documents;
    std::string m_tz;
    bool m_hadTz = false;
};

TEST_F(OVAdvertTest, AClosedAdvertComesBackOnTheNextCalendarDay)
{
    // The two times are only two minutes apart but fall on different calendar days. A close by the
    // button bars the advert only until the local date changes.
    at("2015-03-01 23:59:00");
    EXPECT_TRUE(OVUtil::isShowAd(kUrl, 0)) << "the first advert ever shows";
    OVUtil::updateLastTime(ADShowTime::formatLocalTime(ovui::Clock::wallNow()), ADShowTime::kClosedByButton, kUrl, 0);
    EXPECT_FALSE(OVUtil::isShowAd(kUrl, 0)) << "the same day";
    EXPECT_TRUE(OVUtil::isShowAd("http://example.invalid/adverts/2.html", 0)) << "a new advert always shows";
    EXPECT_TRUE(OVUtil::isShowAd(kUrl, 1)) << "the other moment has its own record";
    // Dropping the kept record makes the next check read the file, which shows the close was
    // written to disk.
    ADShowTime::forgetKept();  // a new start of the game reads the file
    at("2015-03-02 00:01:00");
    EXPECT_TRUE(OVUtil::isShowAd(kUrl, 0));
}

TEST_F(OVAdvertTest, AnOpenedAdvertPausesForTwoDays)
{
    at("2015-03-01 10:00:00");
    OVUtil::updateLastTime(ADShowTime::formatLocalTime(ovui::Clock::wallNow()), ADShowTime::kClosedByDetail, kUrl, 1);
    ADShowTime::forgetKept();
    // A close through the detail page bars the advert for strictly more than 48 hours: 47 h and 48
    // h still bar it, and 48 h plus one second lets it show.
    ovui::Clock::advance(47 * 3600);
    EXPECT_FALSE(OVUtil::isShowAd(kUrl, 1));
    ovui::Clock::advance(3600);
    EXPECT_FALSE(OVUtil::isShowAd(kUrl, 1)) << "exactly 48 hours is not more";
    ovui::Clock::advance(1);
    EXPECT_TRUE(OVUtil::isShowAd(kUrl, 1));

    // An absent time leaves the record untouched, even though the URL and method differ.
    OVUtil::updateLastTime(std::nullopt, ADShowTime::kClosedByButton, "other", 1);
    EXPECT_TRUE(OVUtil::isShowAd(kUrl, 1)) << "no time, no change";
    OVUtil::updateLastTime(ADShowTime::formatLocalTime(ovui::Clock::wallNow()), 7, kUrl, 1);
    EXPECT_FALSE(OVUtil::isShowAd(kUrl, 1)) << "an unknown method bars the advert";
}

TEST_F(OVAdvertTest, TheRecordFileHoldsThreeTexts)
{
    at("2015-03-01 10:00:00");
    // The URL's & and angle brackets are stored as XML entities, and reading the file back decodes
    // them to the same text.
    OVUtil::updateLastTime(ADShowTime::formatLocalTime(ovui::Clock::wallNow()), 1, "http://a/?x=1&y=<2>", 0);
    std::ifstream in(recordPath(0));
    std::stringstream text;
    text << in.rdbuf();
    const std::string file = text.str();
    EXPECT_NE(file.find("<key>lastTime</key>\n\t<string>2015-03-01 10:00:00</string>"), std::string::npos) << file;
    EXPECT_NE(file.find("<key>method</key>\n\t<string>1</string>"), std::string::npos) << file;
    EXPECT_NE(file.find("<key>detailUrl</key>\n\t<string>http://a/?x=1&amp;y=&lt;2&gt;</string>"), std::string::npos)
        << file;
    ADShowTime::forgetKept();
    // Reloads record 0 from the file into memory.
    OVUtil::getFromLocal(0);
    EXPECT_EQ(ADShowTime::kept(0).adUrl, "http://a/?x=1&y=<2>");
    EXPECT_EQ(ADShowTime::kept(0).method, 1);
}

TEST_F(OVAdvertTest, ADamagedRecordLetsTheAdvertShow)
{
    at("2015-03-01 10:00:00");
    // Without the method this body is incomplete. The sound version adds method 1, an hour before
    // now, for the same URL, and it bars the advert, as the check before the loop shows.
    const std::string barred = "<key>lastTime</key><string>2015-03-01 09:00:00</string><key>detailUrl</key><string>" +
                               std::string(kUrl) + "</string>";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not a property list", "\x01\x02garbage"},
        {"not a dictionary", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string></array></plist>"},
        {"over 64 KiB", plist(barred + "<key>method</key><string>1</string><key>pad</key><string>" +
                              std::string(70000, 'p') + "</string>")},
        {"a method that is no integer", plist(barred + "<key>method</key><string>one</string>")},
        {"a method that is a list", plist(barred + "<key>method</key><array/>")},
        {"an unreadable time", plist("<key>lastTime</key><string>yesterday</string><key>method</key><string>1</string>"
                                     "<key>detailUrl</key><string>" + std::string(kUrl) + "</string>")},
    };
    // A sound record of the same kind bars the advert, so each damaged one is what lets it show.
    data.write("AdShowTimeContent/initTimeAndType.plist", plist(barred + "<key>method</key><string>1</string>"));
    ADShowTime::forgetKept();
    ASSERT_FALSE(OVUtil::isShowAd(kUrl, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each damaged form replaces the file. The check must both show the advert and log that
        // adverts show again.
        data.write("AdShowTimeContent/initTimeAndType.plist", c.bytes);
        vqtest::LogCapture log;
        EXPECT_TRUE(OVUtil::isShowAd(kUrl, 0));
        EXPECT_TRUE(log.contains("adverts show again"));
    }
}

TEST_F(OVAdvertTest, AFailedWriteKeepsTheRecordInMemory)
{
    // A plain file in place of the record folder makes the write fail. The kept record still bars
    // the advert for the rest of the day.
    data.write("AdShowTimeContent", "a file where the folder should be");
    at("2015-03-01 10:00:00");
    vqtest::LogCapture log;
    OVUtil::updateLastTime(ADShowTime::formatLocalTime(ovui::Clock::wallNow()), 1, kUrl, 0);
    EXPECT_TRUE(log.contains("kept in memory only"));
    EXPECT_FALSE(OVUtil::isShowAd(kUrl, 0));
}

class OVAdvertPopupTest : public OVAdvertTest {
protected:
    std::shared_ptr<OVADViewController> showPopup()
    {
        auto advert = std::make_shared<adv>();
        advert->title = "<b>新版本活动</b>";
        advert->url = kUrl;
        // A loopback address on port 9 gives the picture load nowhere to fetch from.
        advert->pic = "http://127.0.0.1:9/none.png";
        advert->trigger_point = 1;
        // The close records below land in kept(0), matching the 0 passed here.
        auto popup = std::make_shared<OVADViewController>(0);
        popup->setData(advert);
        popup->setDissapearBlock([this] { ++disappeared; });
        OVPlatform::defaultOVPlatform()->navigationViewController(popup, false);
        settle();
        return popup;
    }
    int disappeared = 0;
};

TEST_F(OVAdvertPopupTest, ThePanelAndTheCloseButton)
{
    // The game window is made key first, so the test can check that it is key again after the
    // close.
    ovui::Window::gameWindow()->makeKeyAndVisible();
    at("2015-03-01 10:00:00");
    auto popup = showPopup();
    // The panel is 120 points narrower than the 640-point height: wc is 520. The container sits at
    // x (960 - 520) / 2 = 220 and y 60. The picture is 516 by 344, and the container is 344 + 32 =
    // 376 high. The close button starts at x 483.
    const float wc = 640 - 120;
    EXPECT_EQ(popup->adContainerView()->frame(), ovui::Rect((960 - wc) / 2, 60, wc, (wc - 4) * 2 / 3 + 32));
    EXPECT_EQ(popup->adImageView()->frame(), ovui::Rect(2, 30, wc - 4, (wc - 4) * 2 / 3));
    EXPECT_EQ(popup->titleLabel()->text(), "<b>新版本活动</b>") << "plain text, no markup";
    EXPECT_EQ(ovui::probe::shownText(*popup->titleLabel()), "<b>新版本活动</b>");
    EXPECT_EQ(popup->closeButton()->frame(), ovui::Rect(wc - 37, 0, 35, 30));
    tap(*popup->closeButton());
    pump(0.1);
    // The close button records kClosedByButton for this URL, hides the platform window and hands
    // key status back to the game window.
    EXPECT_EQ(ADShowTime::kept(0).method, ADShowTime::kClosedByButton);
    EXPECT_EQ(ADShowTime::kept(0).adUrl, kUrl);
    EXPECT_TRUE(OVPlatform::defaultOVPlatform()->existingPlatformWindow()->isHidden());
    EXPECT_TRUE(ovui::Window::gameWindow()->isKeyWindow());
}

TEST_F(OVAdvertPopupTest, ATapOnThePictureRecordsItAndOpensTheDetailPage)
{
    at("2015-03-01 10:00:00");
    auto popup = showPopup();
    // A tap on the picture records kClosedByDetail and pushes the advert's detail page with its
    // URL and title.
    tap(*popup->adImageView());
    pump(0.1);
    EXPECT_EQ(ADShowTime::kept(0).method, ADShowTime::kClosedByDetail);
    ASSERT_NE(popup->navigationController(), nullptr);
    auto* page = dynamic_cast<EmbeddedWebpageViewController*>(popup->navigationController()->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isAdView);
    EXPECT_FALSE(page->isForgetPsdPage);
    EXPECT_EQ(page->requestURL(), kUrl);
    EXPECT_EQ(page->pageTitle(), "<b>新版本活动</b>");
    // Closing the detail page runs the pop-up's disappear block exactly once.
    page->closePage();
    EXPECT_EQ(disappeared, 1) << "the page runs the pop-up's close block";
}

}  // namespace

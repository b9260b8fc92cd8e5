// The refreshing list: the pull-down header's busy indicator by distance, the refresh started
// by letting go past the distance, paging past the end, nothing while the owner requests, the
// end of a request, the last-update text, and a delegate that goes first.
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "OVNotificationCenter.h"
#include "OVStoreFile.h"
#include "OVUIFixture.h"
#include "OVUtil.h"
#include "OrvantaBundleWriter.h"
#include "TestDir.h"
#include "UIExtendedTableView.h"

namespace {

// An owner that records what the list tells it and answers as told.
struct RecordingOwner : UIExtendedTableViewDelegate {
    void extendedTableDidTriggerRefresh(UIExtendedTableView&) override { calls.push_back("refresh"); }
    void extendedTableDidTriggerLoadNextPage(UIExtendedTableView&) override { calls.push_back("next"); }
    bool extendedTableDataSourceIsRequesting(UIExtendedTableView&) override { return requesting; }
    std::optional<double> extendedTableDataSourceLastUpdate(UIExtendedTableView&) override { return lastUpdate; }

    std::vector<std::string> calls;
    bool requesting = false;
    std::optional<double> lastUpdate;
};

class OVExtendedTableTest : public vqtest::OVUIFixture {
protected:
    // Saves the current bundle and documents paths so TearDown can put them back, then points both
    // at fresh test directories and reloads the stores and utilities from there. The owner is made
    // before the table so it is the extended delegate before the first reload.
    void SetUp() override
    {
        OVUIFixture::SetUp();
        m_bundle = core2d::CCFileUtils::getBundlePath();
        m_documents = core2d::CCFileUtils::getDocumentsPath();
        // The bundle and the two pager pictures are written before setBundlePath, so the stores
        // reloaded below find them in place.
        ASSERT_TRUE(vqfixture::writeOrvantaBundle(bundle.path()));
        bundle.write("ovt_page_normal.png", vqfixture::orvantaPicturePng("ovt_page_normal", 1));
        bundle.write("ovt_page_selected.png", vqfixture::orvantaPicturePng("ovt_page_selected", 1));
        core2d::CCFileUtils::setBundlePath(bundle.path());
        core2d::CCFileUtils::setDocumentsPath(data.path());
        // Reloading after both paths change makes the stores read from the test directories;
        // TearDown does the same after restoring the paths.
        OVStoreFile::reloadAll();
        OVUtil::resetForTesting();
        // The test holds the only shared_ptr to the owner. AListWhoseOwnerWentFirstCallsNothing
        // drops it and expects no refresh afterwards.
        owner = std::make_shared<RecordingOwner>();
        table = UIExtendedTableView::create({0, 0, 320, 400});
        table->setExtendedDelegate(owner);
        // Ten rows of 44: 440 points of content in a 400-point list.
        table->dataSource.numberOfRows = [](ovui::TableView&) { return size_t{10}; };
        table->reloadData();
        // Pulls reach the header and paging logic through these two forwards: the next page is
        // asked for during a held pull, and a refresh is decided on release.
        table->scrollDelegate.didScroll = [this](ovui::ScrollView& list) { table->exScrollViewDidScroll(list); };
        table->scrollDelegate.didEndDragging = [this](ovui::ScrollView& list, bool) {
            table->exScrollViewDidEndDragging(list);
        };
        packageWindow()->rootView()->addSubview(table);
    }
    void TearDown() override
    {
        // The table leaves the window before its last reference goes. The paths and stores are
        // then restored so the next test starts from the bundle and documents it had before.
        table->removeFromSuperview();
        table.reset();
        core2d::CCFileUtils::setBundlePath(m_bundle);
        core2d::CCFileUtils::setDocumentsPath(m_documents);
        OVStoreFile::reloadAll();
        OVUtil::resetForTesting();
        OVUIFixture::TearDown();
    }

    // A finger on the list moved by dy points (down is positive), still held.
    void pullBy(float dy)
    {
        // The press is at y 100 and the move at 100 + dy, so the list scrolls by dy and its offset
        // becomes -dy: a pull of 70 gives an offset of -70.
        table->touchesBegan({160, 100});
        table->touchesMoved({160, 100 + dy});
    }
    // Ends the touch where pullBy left it, so the release adds no movement of its own.
    void release(float dy) { table->touchesEnded({160, 100 + dy}); }
    bool busy() const { return table->refreshView()->activityIndicator()->isAnimating(); }

    vqtest::TestDir bundle;
    vqtest::TestDir data;
    std::string m_bundle;
    std::string m_documents;
    std::shared_ptr<RecordingOwner> owner;
    std::shared_ptr<UIExtendedTableView> table;
};

TEST_F(OVExtendedTableTest, TheHeaderShowsItsBusyIndicatorPastSixtyFivePoints)
{
    EXPECT_TRUE(table->supportRefresh());
    EXPECT_TRUE(table->supportPager());
    EXPECT_EQ(table->requestType(), 0);
    EXPECT_TRUE(table->networkConnected());
    // The y of -400 is the list's whole height above its top.
    EXPECT_EQ(table->pagerView()->frame(), ovui::Rect(0, -400, 320, 40)) << "the pager waits above the content";
    EXPECT_EQ(table->refreshView()->bodyColor(), ovui::Color::rgb(255, 119, 37));
    EXPECT_GT(table->refreshView()->indexInSuperview(), table->pagerView()->indexInSuperview())
        << "the header lies above the pager";

    // 50 stays short of the 65-point distance and 70 passes it. Each case ends by finishing the
    // request and pumping half a second, so the offset is back at 0 before the next pull, even
    // after the pull that started nothing.
    const struct {
        float pull;
        bool busy;
    } cases[] = {{50, false}, {70, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pull);
        pullBy(c.pull);
        EXPECT_EQ(table->contentOffset().y, -c.pull);
        EXPECT_EQ(busy(), c.busy);
        release(c.pull);
        table->dataSourceDidFinishedRequesting(*table);
        pump(0.5);
        EXPECT_EQ(table->contentOffset().y, 0);
    }
    // At exactly 65 points the header keeps what it shows, either way.
    for (bool before : {false, true}) {
        // State 2 is set for the busy pass and 0 for the other. touchesCancelled ends the touch
        // with no release, so neither pass refreshes, and the offset is put back by hand.
        table->setHeaderState(before ? 2 : 0);
        pullBy(65);
        EXPECT_EQ(busy(), before);
        table->touchesCancelled();
        table->setContentOffset({0, 0});
    }
    EXPECT_TRUE(owner->calls.size() == 1 && owner->calls[0] == "refresh") << "only the 70-point release refreshed";
}

TEST_F(OVExtendedTableTest, LettingGoPastTheDistanceRefreshesUntilTheOwnerFinishes)
{
    // 80 passes the 65-point distance. The release calls the owner, sets request type 1 and leaves
    // the header loading.
    pullBy(80);
    release(80);
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"refresh"}));
    EXPECT_EQ(table->requestType(), 1);
    EXPECT_TRUE(table->refreshView()->isLoading());
    pump(0.5);
    EXPECT_EQ(table->contentOffset().y, -PullRefreshView::kLoadingHeight) << "the header stays in sight";

    // An inset of 40 at top and bottom is set before finishing, so the test can watch finishing
    // bring both to 0: part way at 0.15 s, done by 0.35 s.
    table->setContentInset({40, 0, 40, 0});
    table->dataSourceDidFinishedRequesting(*table);
    EXPECT_EQ(table->requestType(), 0);
    EXPECT_FALSE(busy());
    EXPECT_TRUE(table->pagerView()->isHidden());
    EXPECT_EQ(table->pagerView()->frame().y(), -400) << "the pager goes back above the content";
    pump(0.15);
    EXPECT_GT(table->contentInset().bottom, 0) << "the inset animates";
    EXPECT_LT(table->contentInset().bottom, 40);
    pump(0.2);
    EXPECT_EQ(table->contentInset().bottom, 0);
    EXPECT_EQ(table->contentInset().top, 0);
}

TEST_F(OVExtendedTableTest, PullingPastTheEndAsksForTheNextPageWhenPagingIsOn)
{
    // The content ends at 440 - 400 = 40: a pull of 60 points up reaches an offset of 60 > 50.
    pullBy(-60);
    // The page is asked for while the finger is still held, before any release.
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"next"}));
    EXPECT_EQ(table->requestType(), 2);
    EXPECT_FALSE(table->pagerView()->isHidden());
    // 440 is the content height: ten rows of 44.
    EXPECT_EQ(table->pagerView()->frame().y(), 440) << "the pager moves below the last row";
    EXPECT_EQ(table->contentInset().bottom, 40) << "the shared inset makes room for it";
    EXPECT_EQ(UIExtendedTableView::sharedInset().bottom, 40);
    // The pager's current page is sampled at the start and after each 0.2 s pump. It counts 0, 1,
    // 2 and then wraps to 0.
    std::vector<int> dots{table->pagerView()->currentPage()};
    for (int i = 0; i < 3; ++i) {
        pump(0.2);
        dots.push_back(table->pagerView()->currentPage());
    }
    EXPECT_EQ(dots, (std::vector<int>{0, 1, 2, 0})) << "the busy dots step every 0.2 s";
    release(-60);
    // Finishing returns the request type to 0 and hides the pager. The pump lets the inset settle
    // before paging is switched off.
    table->dataSourceDidFinishedRequesting(*table);
    EXPECT_EQ(table->requestType(), 0);
    EXPECT_TRUE(table->pagerView()->isHidden());
    pump(0.5);

    owner->calls.clear();
    // With paging off, the same 60-point pull and release must reach neither the owner nor the
    // pager.
    table->setSupportPager(false);
    pullBy(-60);
    release(-60);
    pump(0.5);
    EXPECT_TRUE(owner->calls.empty()) << "paging off never asks for a page";
    EXPECT_TRUE(table->pagerView()->isHidden());
}

TEST_F(OVExtendedTableTest, NothingTriggersWhileTheOwnerRequests)
{
    // The owner claims a request is running, so neither a refresh nor a next page may start.
    owner->requesting = true;
    table->setContentInset({40, 0, 0, 0});
    // This pull is past the 65-point distance and would make the header busy otherwise.
    pullBy(80);
    EXPECT_FALSE(busy());
    EXPECT_EQ(table->contentInset().top, 0) << "only a top inset is reset";
    table->touchesCancelled();
    table->setContentOffset({0, 0});
    // After the cancelled touch and the reset offset, an upward pull past 50 also starts nothing:
    // no call, and request type stays 0.
    pullBy(-60);
    EXPECT_TRUE(owner->calls.empty());
    EXPECT_EQ(table->requestType(), 0);
}

TEST_F(OVExtendedTableTest, TheLastUpdateTextFollowsTheOwnersDate)
{
    // TZ is saved and UTC forced, so the formatted hour does not depend on the machine. The getenv
    // pointer, not the saved string, decides at the end whether to restore or unset, because an
    // empty string cannot tell unset from empty.
    const char* tz = std::getenv("TZ");
    const std::string saved = tz ? tz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    // Setting state 1 asks the owner for its last update. With no date the text stays empty.
    table->setHeaderState(1);
    EXPECT_EQ(table->lastUpdateText(), "") << "no date, no text";
    owner->lastUpdate = 1420000000;  // 2014-12-31 04:26:40 UTC
    table->setHeaderState(1);
    // The date reads month/day/year, then hour and minute, then a half-day marker. The same text
    // is kept in the defaults under the key checked below.
    EXPECT_EQ(table->lastUpdateText(), "最后更新: 12/31/2014 04:26:上午");
    EXPECT_EQ(OVStoreFile::defaults().value("extendedTable_LastRefresh").asString(), table->lastUpdateText());
    // Twelve hours later gives the same 04:26 with the other marker, so the hour is on a 12-hour
    // clock.
    owner->lastUpdate = 1420000000 + 12 * 3600;
    pullBy(50);  // a pull short of the distance updates it too
    EXPECT_EQ(table->lastUpdateText(), "最后更新: 12/31/2014 04:26:下午");
    if (tz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(OVExtendedTableTest, AListWhoseOwnerWentFirstCallsNothing)
{
    // Dropping the test's only reference leaves the list with no owner to call.
    owner.reset();
    pullBy(80);
    release(80);
    EXPECT_EQ(table->requestType(), 0) << "no owner, no refresh";
    table->touchesCancelled();
    table->setContentOffset({0, 0});
    pullBy(-60);
    EXPECT_EQ(table->requestType(), 2) << "the page is still marked, with no one to ask";
    // Finishing and pumping leaves the list idle before TearDown.
    table->dataSourceDidFinishedRequesting(*table);
    pump(0.5);
}

TEST_F(OVExtendedTableTest, WithoutNetworkBothViewsHideUntilTheMonitorSpeaks)
{
    // With no network, a pull hides both the header and the pager, and the release calls nothing.
    table->setNetworkConnected(false);
    pullBy(80);
    EXPECT_TRUE(table->refreshView()->isHidden());
    EXPECT_TRUE(table->pagerView()->isHidden());
    release(80);
    EXPECT_TRUE(owner->calls.empty());
    // A reachability note marks the list connected again and shows both views. The pump lets their
    // animations end before TearDown.
    OVNotificationCenter::defaultCenter()->postNotification({kReachabilityChangedNotification});
    EXPECT_TRUE(table->networkConnected());
    EXPECT_FALSE(table->refreshView()->isHidden());
    EXPECT_FALSE(table->pagerView()->isHidden());
    pump(0.5);
}

}  // namespace

/*
 * Tests scene elements. It checks the sort key taken from the y position, and the frame rect
 * centred on the position and sized to half the window, doubled in pixels on a retina view. It
 * covers how a move remakes both when they are read, the start and stop state, and a main scene
 * that holds, starts, orders and removes elements. It also tests copying into a given element and
 * a map's conversions between map and screen points. Each Probe records its draws into the
 * fixture's shared list and counts ticks of a selector, and the fixture releases every probe at
 * TearDown.
 */
#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCDisplayMetrics.h"
#include "CCScheduler.h"
#include "DirectorFixture.h"
#include "SCMainScene.h"
#include "SCMap.h"
#include "SCSceneElement.h"

using namespace core2d;
using VIZeridu::SCMainScene;
using VIZeridu::SCMap;
using VIZeridu::SCSceneElement;

namespace {

// Records its draws under its name and counts the ticks of one scheduled selector.
class Probe : public SCSceneElement {
public:
    // With a null list, draws are not recorded.
    Probe(std::string name, std::vector<std::string>* drawn) : m_name(std::move(name)), m_drawn(drawn) {}
    void draw() override
    {
        if (m_drawn)
            m_drawn->push_back(m_name);
    }
    void ticked(float) { ++ticks; }
    // As a subclass that knows its drawn extent does.
    void measure(const CCRect& rect) { setFrameRects(rect, rect); }
    int ticks = 0;

private:
    std::string m_name;
    std::vector<std::string>* m_drawn;
};

class SceneElementTest : public vqtest::DirectorFixture {
protected:
    Probe* probe(const char* name = "")
    {
        probes.push_back(new Probe(name, &drawn));
        return probes.back();
    }
    void TearDown() override
    {
        for (Probe* p : probes)
            p->release();
        vqtest::DirectorFixture::TearDown();
    }
    std::vector<Probe*> probes;
    std::vector<std::string> drawn;
};

class RetinaSceneElementTest : public SceneElementTest {
protected:
    // A 960 by 640 view at screen scale 2, so the window is 480 by 320 points.
    int viewWidth() const override { return 960; }
    int viewHeight() const override { return 640; }
    float screenScale() const override { return 2; }
};

}  // namespace

TEST_F(SceneElementTest, PositionGivesTruncatedSortKeyAndHalfWindowRect)
{
    Probe* e = probe();
    e->setPosition(CCPoint(10.7f, -3.9f));
    // The key truncates toward zero: -3.9 gives -3, not -4.
    EXPECT_EQ(e->getSortKey(), -3);
    const CCRect& r = e->getFrameRect();
    // On the 480 by 320 window the rect is 240 by 160 centred on the position, so its origin is x
    // - 120, y - 80.
    EXPECT_FLOAT_EQ(r.origin.x, 10.7f - 120);
    EXPECT_FLOAT_EQ(r.origin.y, -3.9f - 80);
    EXPECT_EQ(r.size.width, 240);
    EXPECT_EQ(r.size.height, 160);
    // At scale 1 the pixel rect equals the point rect.
    EXPECT_TRUE(CCRect::CCRectEqualToRect(e->getFrameRectInPixels(), r));

    e->setPosition(3, 9);
    EXPECT_EQ(e->getSortKey(), 9);
    EXPECT_EQ(e->getPosition().x, 3);
    // A position no int can hold still gives a defined key.
    e->setPosition(CCPoint(0, 1e30f));
    // 1e30 is beyond int range and gives INT_MAX.
    EXPECT_EQ(e->getSortKey(), 2147483647);
}

// A move leaves the rect and the key to be made when read: the rect for the window of that
// moment, the key unless one was set after the move; a rect the subclass measured stays.
TEST_F(SceneElementTest, RectAndKeyOfAMoveAreTheOnesReadAfterIt)
{
    Probe* e = probe();
    e->setPosition(CCPoint(100, 50));
    const CCSize window = CCDisplayMetrics::getWinSize();
    // The window changes after the move, and the rect read now uses 800 by 600: origin 100 - 200,
    // size 400 by 300.
    CCDisplayMetrics::setWinSize(CCSize(800, 600));
    const CCRect wide = e->getFrameRect();
    const CCRect widePixels = e->getFrameRectInPixels();
    CCDisplayMetrics::setWinSize(window);
    EXPECT_EQ(wide.origin.x, 100 - 200);
    EXPECT_EQ(wide.size.width, 400);
    EXPECT_EQ(wide.size.height, 300);
    EXPECT_TRUE(CCRect::CCRectEqualToRect(widePixels, wide));
    EXPECT_EQ(e->getFrameRect().size.width, window.width / 2) << "made again for the window now";

    e->measure(CCRect(1, 2, 3, 4));
    // A measured rect replaces the half-window rect until the next move.
    EXPECT_TRUE(CCRect::CCRectEqualToRect(e->getFrameRect(), CCRect(1, 2, 3, 4)));
    EXPECT_TRUE(CCRect::CCRectEqualToRect(e->getFrameRectInPixels(), CCRect(1, 2, 3, 4)));
    e->setPosition(CCPoint(20, 30));
    // After the move to x 20, the origin is 20 minus a quarter of the window width.
    EXPECT_EQ(e->getFrameRect().origin.x, 20 - window.width / 4) << "a move gives the half-window rect again";

    e->setSortKey(-5);
    EXPECT_EQ(e->getSortKey(), -5);
    // A key that was set holds only until the next move; after two moves the key comes from the
    // last one, 7.5 truncated to 7.
    e->setPosition(CCPoint(0, 12.9f));
    e->setPosition(CCPoint(0, 7.5f));
    EXPECT_EQ(e->getSortKey(), 7);
    e->setSortKey(40);
    EXPECT_EQ(e->getSortKey(), 40);
}

TEST_F(RetinaSceneElementTest, PixelRectIsExactlyTwiceThePointRect)
{
    // Retina is enabled on the director so that the pixel rect doubles.
    ASSERT_TRUE(director()->enableRetinaDisplay(true));
    Probe* e = probe();
    e->setPosition(CCPoint(10.7f, -3.9f));
    const CCRect& r = e->getFrameRect();
    const CCRect& p = e->getFrameRectInPixels();
    EXPECT_EQ(r.size.width, 240);  // half of a 480-point window
    // Each pixel field is exactly twice its point field.
    EXPECT_EQ(p.origin.x, r.origin.x * 2);
    EXPECT_EQ(p.origin.y, r.origin.y * 2);
    EXPECT_EQ(p.size.width, r.size.width * 2);
    EXPECT_EQ(p.size.height, r.size.height * 2);
}

TEST_F(SceneElementTest, MapCentreIsTheWindowCentre)
{
    SCMap* map = new SCMap();
    map->setMapCenter(CCPoint(1000, 700));
    // The map centre goes to the window centre, (240,160) on a 480 by 320 window, and the inverse
    // brings it back.
    const CCPoint screen = map->mapPointToScreenPoint(CCPoint(1000, 700));
    EXPECT_EQ(screen.x, 240);
    EXPECT_EQ(screen.y, 160);
    const CCPoint back = map->screenPointToMapPoint(screen);
    EXPECT_EQ(back.x, 1000);
    EXPECT_EQ(back.y, 700);
    // The screen covers map x 760 to 1240 and y 540 to 860, so a rect at (1230,850) overlaps it
    // and one at x 1250 does not.
    EXPECT_TRUE(map->isMapRectIntersectScreen(CCRect(1230, 850, 20, 20)));
    EXPECT_FALSE(map->isMapRectIntersectScreen(CCRect(1250, 700, 20, 20)));

    map->setCellSize(CCSize(32, 16));
    map->setCols(10);
    map->setRows(3);
    // Map size is cells times cell size: 10 x 32 = 320 and 3 x 16 = 48.
    EXPECT_EQ(map->getMapSize().width, 320);
    EXPECT_EQ(map->getMapSize().height, 48);
    map->release();
}

TEST_F(SceneElementTest, StartAndStopOnlyChangeState)
{
    Probe* e = probe();
    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    scheduler->scheduleSelector(schedule_selector(Probe::ticked), e, 0, false);

    // Outside a scene and never started: both ways out change nothing.
    const unsigned count = e->retainCount();
    e->removeFromMainScene();
    e->cleanup();
    EXPECT_EQ(e->retainCount(), count);
    // The schedule still ticks, because neither exit stopped anything.
    scheduler->tick(0.1f);
    EXPECT_EQ(e->ticks, 1);

    e->startup();
    // Starting twice still leaves one started state.
    e->startup();
    EXPECT_TRUE(e->getIsStarted());
    // cleanup stops the element and ends the selector scheduled earlier.
    e->cleanup();
    EXPECT_FALSE(e->getIsStarted());
    scheduler->tick(0.1f);
    EXPECT_EQ(e->ticks, 1);  // the stop ended its schedule
}

TEST_F(SceneElementTest, SceneHoldsStartsAndDrawsItsElementsInYOrder)
{
    SCMainScene* scene = SCMainScene::layer();
    SCMainScene* other = SCMainScene::layer();
    Probe* low = probe("low");
    Probe* high = probe("high");
    Probe* tied = probe("tied");
    low->setPosition(0, 50);
    high->setPosition(0, 10);
    tied->setPosition(0, 50);
    // The second argument becomes the tag; high gets none.
    scene->addElement(low, 7);
    scene->addElement(high);
    scene->addElement(tied, 7);
    EXPECT_TRUE(low->getIsStarted());
    EXPECT_EQ(low->getMainScene(), scene);
    EXPECT_EQ(low->getTag(), 7);

    scene->draw();
    // Elements are drawn by ascending y: high at 10 first, then low and tied at 50 in the order
    // they were added.
    EXPECT_EQ(drawn, (std::vector<std::string>{"high", "low", "tied"}));

    other->removeElement(low);  // not its element
    EXPECT_EQ(scene->elementCount(), 3u);
    scene->removeElementWithTag(7);  // the first in array order only
    EXPECT_FALSE(low->getIsStarted());
    EXPECT_EQ(low->getMainScene(), nullptr);
    // tied is now the only element with tag 7.
    EXPECT_EQ(scene->getElementByTag(7), tied);

    // Removal from the element's side also stops it.
    high->removeFromMainScene();
    EXPECT_EQ(scene->elementCount(), 1u);
    EXPECT_FALSE(high->getIsStarted());
}

TEST_F(SceneElementTest, CopyFillsTheElementItIsGiven)
{
    SCMainScene* scene = SCMainScene::layer();
    Probe* e = probe();
    e->setPosition(5, 6);
    e->setFlag(4);
    e->setTag(9);
    e->setMainScene(scene);
    Probe* copy = probe();
    // A zone holding an object makes copyWithZone fill that object and return it.
    CCZone zone(copy);
    EXPECT_EQ(e->copyWithZone(&zone), copy);
    EXPECT_EQ(copy->getFlag(), 4);
    EXPECT_EQ(copy->getTag(), 9);
    // The key 6 comes from the copied position's y.
    EXPECT_EQ(copy->getSortKey(), 6);
    EXPECT_EQ(copy->getMainScene(), scene);
    EXPECT_TRUE(CCRect::CCRectEqualToRect(copy->getFrameRect(), e->getFrameRect()));
    CCZone empty;
    EXPECT_EQ(e->copyWithZone(&empty), nullptr);  // an element cannot make one of its own kind
    // Both are detached so neither points to the scene after the test.
    e->setMainScene(nullptr);
    copy->setMainScene(nullptr);
}

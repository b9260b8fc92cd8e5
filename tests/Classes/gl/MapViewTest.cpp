// The map manager's view of the map: centring with a parallax background, the zoom bounce, the
// percentage and stepped zooms, the shake, point conversions, the background tint, drawing once
// a frame, and a manager that goes while the scene still runs its zooms.
#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "CCScheduler.h"
#include "GameScene.h"
#include "MapFixture.h"
#include "SCImage.h"

using core2d::CCPoint;

namespace {

// A square of half-transparent white (premultiplied) at map points (100, 100)-(200, 200),
// counted from the map's bottom-left corner: drawn twice, it shows lighter.
class VeilElement : public VIZeridu::SCSceneElement {
public:
    // Autoreleased on creation, so the caller takes on no ownership of its own.
    static VeilElement* create()
    {
        auto* element = new VeilElement();
        element->autorelease();
        return element;
    }
    // The four vertices make a triangle strip over the square. With source factor one, colour 128
    // at alpha 128 is half white already multiplied by its alpha. Each pass gives 128 +
    // destination × 127/255, so ground 20 becomes 138 after one draw and 197 after two.
    void draw() override
    {
        const GLfloat square[] = {100, 100, 200, 100, 100, 200, 200, 200};
        // With no array buffer bound, glVertexPointer reads the client array rather than taking
        // the pointer as an offset into a buffer.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDisable(GL_TEXTURE_2D);
        // Colour and texture-coordinate arrays are switched off so the single glColor4ub applies
        // and no texture is sampled; the closing lines switch them back on for the engine's next
        // draws.
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glColor4ub(128, 128, 128, 128);
        glVertexPointer(2, GL_FLOAT, 0, square);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glColor4ub(255, 255, 255, 255);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnable(GL_TEXTURE_2D);
    }
};

class MapView : public vqtest::MapFixture {
protected:
    // A 960 × 640 map with a 600 × 200 background; launch returns 1 once both are loaded.
    void SetUp() override
    {
        MapFixture::SetUp();
        writeMap(kMap);
        writeBackground(kBackground, 600, 200);
        ASSERT_EQ(launch(), 1);
    }
    // Drives the scheduler with an exact step and draws nothing, unlike frames().
    static void tick(float dt) { core2d::CCScheduler::sharedScheduler()->tick(dt); }
    GameScene* game() { return maps()->getGameScene(); }
    // The scale after each of n scheduler ticks of 0.01 s.
    std::vector<float> scalesOver(int n)
    {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            tick(0.01f);
            out.push_back(scene->getScale());
        }
        return out;
    }
    // Scales are sampled only every 0.01 s, so a passing value counts if any sample lands within
    // 0.005 of it.
    static bool passes(const std::vector<float>& scales, double scale)
    {
        return std::any_of(scales.begin(), scales.end(), [scale](float s) { return std::fabs(s - scale) < 0.005; });
    }
};

TEST_F(MapView, TheBackgroundFollowsTheCentreByItsShareOfTheMap)
{
    // The picture is 120 points wider than the window: it slides 0 to 120 points left.
    core2d::CCNode* picture = game()->getChildByTag(CMapMgr::MAP_BACKGROUND_TAG);
    ASSERT_NE(picture, nullptr);
    const struct {
        float scale;
        int x;
        float slide;
        CCPoint position;  // the map's
    } rows[] = {
        {1, 0, 0, CCPoint(0, -160)},       {1, 480, 60, CCPoint(-240, -160)}, {1, 960, 120, CCPoint(-480, -160)},
        {1, 1500, 120, CCPoint(-480, -160)}, {1, -200, 0, CCPoint(0, -160)},  {0.5f, 480, 60, CCPoint(0, 0)},
    };
    // The slide is 120 × x / 960, clamped to 0..120: x 480 gives 60, and 1500 and -200 clamp to
    // 120 and 0. At scale 1 the map centres on (480, 320) at (-240, -160). At 0.5 it is 480 × 320,
    // fills the window, and sits at (0, 0).
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        scene->setScale(row.scale);
        maps()->initMapCenterPosition(row.x, 320);
        EXPECT_FLOAT_EQ(picture->getPosition().x, -row.slide);
        EXPECT_EQ(picture->getPosition().y, 0);
        EXPECT_EQ(scene->getPosition().x, row.position.x);
        EXPECT_EQ(scene->getPosition().y, row.position.y);
    }
    // A picture no wider than the window stays put.
    writeBackground(71, 480, 100);
    picture->setPosition(CCPoint(0, 0));
    ASSERT_EQ(launch(kMap, 71), 1);
    maps()->initMapCenterPosition(900, 320);
    EXPECT_EQ(maps()->getBackImg()->getPosition().x, 0);
}

TEST_F(MapView, TheZoomBounceReturnsToTheFittingScaleUnlessLocked)
{
    // The factor applies to the current 0.7, so the bounce passes 0.84 before settling at 1.
    maps()->mapScale(1.2f, 0, 0);
    std::vector<float> scales = scalesOver(15);
    EXPECT_TRUE(passes(scales, 0.7 * 1.2));
    EXPECT_FLOAT_EQ(scales.back(), 1) << "back to the fitting scale";

    // At least the factor that fits the map's height in the window (320 / 640).
    scene->setScale(0.7f);
    // A factor of 0.2 is raised to 0.5, so the bounce bottoms out near 0.35 and never lower.
    maps()->mapScale(0.2f, 0, 0);
    scales = scalesOver(15);
    EXPECT_TRUE(passes(scales, 0.7 * 0.5));
    EXPECT_GT(*std::min_element(scales.begin(), scales.end()), 0.7 * 0.5 - 0.005);

    // Either the lock or the second argument set to 1 leaves the scale untouched through ten
    // frames.
    for (int lock : {1, 0}) {
        SCOPED_TRACE(lock);
        scene->setScale(0.7f);
        maps()->setZoomLock(lock);
        maps()->mapScale(1.2f, lock ? 0 : 1, 0);  // locked, or another mode
        frames(10);
        EXPECT_FLOAT_EQ(scene->getScale(), 0.7f);
    }
}

TEST_F(MapView, APercentageZoomStaysBetweenTheLimitsAndCentresAgain)
{
    maps()->initMapCenterPosition(480, 320);
    const struct {
        float percent;
        float scale;
    } rows[] = {{50, 0.85f}, {150, 1}, {-50, 0.7f}, {100, 1}};
    // The scale is 0.7 + percent/100 × 0.3, held to 0.7..1: 50 gives 0.85, while 150 and -50
    // clamp.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.percent);
        maps()->setMainScale(row.percent, 0.1f);
        frames(8);
        EXPECT_NEAR(scene->getScale(), row.scale, 1e-5);
    }
    EXPECT_EQ(scene->getPosition().x, -240) << "centred on the remembered point at scale 1";
    EXPECT_EQ(scene->getPosition().y, -160);
}

TEST_F(MapView, SteppedZoomsClimbToTheirCapAndComeBackToTheMinimum)
{
    maps()->initMapCenterPosition(480, 320);
    const float min = scene->getMinScale();
    // A step a tick; the first tick after a start only starts the timer's count.
    const auto steps = [this](float dt, int n) {
        tick(dt);
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            tick(dt);
            out.push_back(scene->getScale() - 0.7f);
        }
        return out;
    };
    // An ASSERT inside a lambda returns only from the lambda, so a size mismatch skips this
    // comparison but the test goes on.
    const auto near = [](const std::vector<float>& got, const std::vector<float>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-5) << "step " << i + 1;
    };

    maps()->setGameScreenScale(1);
    // Mode 1 climbs 0.05 a step to a cap of 0.15. Mode 2 starts down by 0.1 and reaches the
    // minimum within five steps.
    near(steps(0.01f, 5), {0.05f, 0.1f, 0.15f, 0.15f, 0.15f});
    maps()->setGameScreenScale(2);
    const std::vector<float> out = steps(0.01f, 5);
    EXPECT_NEAR(out[0], 0.1f, 1e-5);
    EXPECT_FLOAT_EQ(out.back(), 0) << "back at the minimum";

    maps()->setGameScreenScale2(1);
    near(steps(0.02f, 10), {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.8f, 0.8f});
    EXPECT_FLOAT_EQ(scene->getScale(), min + 0.8f);
    // Centring x 480 at scale s puts the map at 240 - s × 480; at 1.5 that is -480.
    EXPECT_EQ(scene->getPosition().x, 240 - static_cast<int>(scene->getScale() * 480)) << "centred at every step";
    maps()->setGameScreenScale2(2);
    near(steps(0.02f, 3), {0.15f, 0, 0});

    // Mode 3 with the second zoom off moves nothing.
    maps()->setGameScreenScale(3);
    maps()->setGameScreenScale2(0);
    near(steps(0.02f, 2), {0, 0});
}

TEST_F(MapView, TheShakeStartsFromAHeldPositionAndEndsThere)
{
    scene->setPosition(CCPoint(50, -1000));
    // The hold clamps x 50 to 0 and y -1000 to 320 - 0.7 × 640 = -128 before the shake starts.
    maps()->mapDT();
    EXPECT_EQ(scene->getPosition().x, 0) << "held on the window first";
    EXPECT_EQ(scene->getPosition().y, 320 - 0.7f * 640);
    const float rest = scene->getPosition().y;
    std::vector<float> offsets;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        offsets.push_back(scene->getPosition().y - rest);
        EXPECT_EQ(scene->getPosition().x, 0);
    }
    EXPECT_EQ(offsets[0], 0) << "an action moves from its second frame";
    EXPECT_GT(offsets[1], 0) << "up first";
    EXPECT_LT(offsets[1], 5);
    EXPECT_NEAR(*std::max_element(offsets.begin(), offsets.end()), 5, 1);
    EXPECT_NEAR(*std::min_element(offsets.begin(), offsets.end()), -5, 1);
    EXPECT_LE(*std::max_element(offsets.begin(), offsets.end()), 5);
    EXPECT_GE(*std::min_element(offsets.begin(), offsets.end()), -5);
    EXPECT_EQ(offsets.back(), 0);
}

TEST_F(MapView, PointsTurnIntoMapObjectPointsAndOffMapPointsAreTold)
{
    scene->setPosition(CCPoint(-100, -50));
    CCPoint p(200, 100);
    // With the map at (-100, -50) and scale 0.7, the window point (200, 100) becomes (300 / 0.7,
    // 640 - 150 / 0.7): the position is removed, the scale divided out, and y flipped.
    maps()->upPosToMapObjPos(p);
    EXPECT_NEAR(p.x, 300 / 0.7, 1e-3);
    EXPECT_NEAR(p.y, 640 - 150 / 0.7, 1e-3);
    CCPoint q(10, 600);
    // This conversion only flips y: 640 - 600 = 40.
    maps()->getPosToMapObjPos(q);
    EXPECT_EQ(q.x, 10);
    EXPECT_EQ(q.y, 40);

    const struct {
        float x, y;
        bool off;
    } rows[] = {{0, 0, false}, {960, 640, false}, {-1, 5, true}, {5, -0.5f, true}, {961, 5, true}, {5, 641, true}};
    for (const auto& row : rows)
        EXPECT_EQ(maps()->isMapSizePos(row.x, row.y), row.off) << row.x << "," << row.y;
}

TEST_F(MapView, TheTintDarkensTheBackgroundAndClearsAgain)
{
    // The map covers only 128 × 128 of the window, so the window point (300, 200) shows the
    // background.
    writeMap(8, 4, 4);  // 128 x 128 points: the background shows beside it
    writeBackground(72, 480, 320);
    ASSERT_EQ(launch(8, 72), 1);
    frames(1);
    EXPECT_TRUE(looksLike(readPixel(300, 200), kGreenBackground));
    // The first pair of values tints the background black; the reversed pair returns its own
    // green.
    maps()->setBackImgColos(0, 255);
    frames(1);
    EXPECT_TRUE(looksLike(readPixel(300, 200), (vqtest::Rgba{0, 0, 0, 255}))) << readPixel(300, 200);
    maps()->setBackImgColos(255, 0);
    frames(1);
    EXPECT_TRUE(looksLike(readPixel(300, 200), kGreenBackground));
}

TEST_F(MapView, ElementsAreDrawnOnceAFrameUnlessARedrawDelayHasPassed)
{
    scene->setPosition(CCPoint(0, 0));
    scene->addElement(VeilElement::create());
    frames(1);
    // At position (0, 0) and scale 0.7, the map point (150, 150) lands on the window point (105,
    // 105).
    const auto veil = [this] { return readPixel(105, 105).r; };  // map (150, 150) at scale 0.7
    // Ground 20 under half white: 138 once, 197 twice.
    EXPECT_NEAR(veil(), 138, 8) << "blended once";

    scene->setdelaytTime(5);  // 50 ms
    frames(1);
    EXPECT_NEAR(veil(), 138, 8) << "not yet due";
    int twice = 0;
    // Records the first frame (counting from 1) whose pixel shows the double blend above 180; 0
    // means none came within ten frames.
    for (int i = 0; i < 10 && !twice; ++i) {
        frames(1);
        twice = veil() > 180 ? i + 1 : 0;
    }
    EXPECT_GT(twice, 0) << "due after 50 ms";
    frames(1);
    EXPECT_NEAR(veil(), 138, 8) << "and then not again at once";
}

TEST_F(MapView, WithoutALoadedMapTheZoomsAndTheParallaxDoNothing)
{
    // A fresh manager whose first launch finds no map file: a map scene without a map.
    CMapMgr::purgeSingleton();
    ASSERT_TRUE(maps()->init());
    frames(1);
    EXPECT_EQ(maps()->lualaunchMap(1, 99, "none", 5, kBackground), 0);
    QZMainScene* empty = maps()->getQZMainScene();
    // The fixture's scene pointer is moved to the new scene so teardown and later checks use the
    // live one.
    scene = empty;  // the old one left with its game scene
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getMapSize().height, 0);
    maps()->mapScale(1.2f, 0, 0);
    maps()->initMapCenterPosition(100, 100);
    frames(5);
    EXPECT_FLOAT_EQ(empty->getScale(), 0.7f);
}

TEST_F(MapView, AManagerGoingAwayLeavesNoCallbackOrZoomAimedAtIt)
{
    maps()->setMainTouchAction(true);
    maps()->setMainScale(100, 1);
    maps()->setGameScreenScale(1);
    // Starts a pinch, a percentage zoom and a stepped zoom, all still pending when the manager is
    // purged.
    touch(&core2d::CCEGLView::handleTouchesBegin, {{200, 100, 1}, {260, 100, 2}});
    touch(&core2d::CCEGLView::handleTouchesMove, {{190, 100, 1}, {270, 100, 2}});
    touch(&core2d::CCEGLView::handleTouchesMove, {{180, 100, 1}, {280, 100, 2}});
    touch(&core2d::CCEGLView::handleTouchesEnd, {{180, 100, 1}, {280, 100, 2}});
    CMapMgr::purgeSingleton();
    // A touch that reached the battle would stamp its touch-down time.
    BattleMge::getSingleton()->chargeStartTime = -1;
    // Seventy frames give any leftover scheduled zoom or touch callback time to act on the old
    // manager.
    frames(70);
    begin(100, 50);
    move(150, 60);
    end(150, 60);
    EXPECT_EQ(BattleMge::getSingleton()->chargeStartTime, -1) << "the taps reach no battle";
    EXPECT_FLOAT_EQ(scene->getScale(), 0.7f) << "the zooms were stopped";
}

}  // namespace

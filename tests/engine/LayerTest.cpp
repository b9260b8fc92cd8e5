// Layers and the input dispatchers: registration only while on stage, the form of touch
// registration chosen by the script touch handler, touches routed to the script, the
// accelerometer and keypad, the multiplex, and the colours of colour and gradient layers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssertText.h"
#include "CCAccelerometer.h"
#include "CCAutoreleasePool.h"
#include "CCKeypadDispatcher.h"
#include "CCLayer.h"
#include "CCLayerColor.h"
#include "CCLayerGradient.h"
#include "CCLayerMultiplex.h"
#include "CCPointExtension.h"
#include "CCScene.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "RecordingScriptEngine.h"

using namespace core2d;

namespace {

CCTouchDispatcher* dispatcher()
{
    return CCTouchDispatcher::sharedDispatcher();
}

// Which way the layer is registered: "targeted <priority> <swallows>", "standard <priority>"
// or "none".
std::string registration(CCLayer* layer)
{
    CCTouchDispatcher* d = dispatcher();
    // The targeted list is searched before the standard one, so a layer in both would be reported
    // as targeted. Entries of that list are cast to the targeted handler type to read the swallow
    // flag.
    if (CCTouchHandler* h = d->findHandler(d->getTargetedHandlers(), layer))
        return "targeted " + std::to_string(h->getPriority()) +
               (static_cast<CCTargetedTouchHandler*>(h)->isSwallowsTouches() ? " swallows" : "");
    if (CCTouchHandler* h = d->findHandler(d->getStandardHandlers(), layer))
        return "standard " + std::to_string(h->getPriority());
    return "none";
}

// Every test starts and ends with an emptied dispatcher. Each test gets its own retained scene and
// a recording script engine that lives only for that test.
class LayerTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override
    {
        // The scene is exited first, so its layers leave the stage while the scene still holds
        // them; then its last reference goes, the dispatcher is emptied again and the pool is
        // drained, freeing the test's autoreleased nodes and script entries before the next test.
        if (scene->getIsRunning())
            scene->onExit();
        scene->release();
        reset();
        CCPoolManager::getInstance()->getCurReleasePool()->clear();
    }
    // Static so that SetUp and TearDown run the same steps.
    static void reset()
    {
        dispatcher()->removeAllDelegates();
        dispatcher()->beginDelegateEventDispatch();
        dispatcher()->beginDelegateEventDispatch();
        // Dispatch is switched on explicitly, so touches sent by began() reach the handlers
        // whatever the previous test left set.
        dispatcher()->setDispatchEvents(true);
    }
    // Wraps one touch in a local set and sends only the began phase with a null event; tests that
    // need moved or ended build their own set.
    void began(CCTouch* touch)
    {
        CCSet set;
        set.addObject(touch);
        dispatcher()->touchesBegan(&set, nullptr);
    }

    // node() hands back an object the pool owns. The extra retain keeps the scene alive through
    // the pool drains inside tests, and TearDown's release balances it.
    CCScene* scene = [] {
        CCScene* s = CCScene::node();
        s->retain();
        return s;
    }();
    // Records the handler calls and the freed handler ids that the tests read. Its result field
    // sets what the script answers to a touch.
    vqtest::ScopedScriptEngine script;
};

TEST_F(LayerTest, TouchRegistrationFollowsTheStageAndTheScriptHandler)
{
    CCLayer* early = CCLayer::node();
    early->setIsTouchEnabled(true);
    scene->addChild(early);
    EXPECT_EQ(registration(early), "none");  // the scene is not running yet
    scene->onEnter();
    // Once the scene is entered, a touch-enabled layer with no script handler is registered as
    // standard at priority 0.
    EXPECT_EQ(registration(early), "standard 0");

    CCLayer* late = CCLayer::node();
    // Handler id 7, single touch, priority -10, swallowing, as the expected "targeted -10
    // swallows" below shows.
    late->registerScriptTouchHandler(7, false, -10, true);
    EXPECT_EQ(registration(late), "none");  // registering a handler does not register the layer
    scene->addChild(late);
    // The layer is already on a running stage, so enabling touch registers it at once.
    late->setIsTouchEnabled(true);
    EXPECT_EQ(registration(late), "targeted -10 swallows");
    late->setIsTouchEnabled(false);
    EXPECT_EQ(registration(late), "none");

    late->registerScriptTouchHandler(8, true, -10, true);  // multi-touch: priority not used
    late->setIsTouchEnabled(true);
    EXPECT_EQ(registration(late), "standard 0");
    CCPoolManager::getInstance()->getCurReleasePool()->clear();  // entries are autoreleased
    EXPECT_EQ(script->removedHandlers, (std::vector<int>{7}));  // replacing freed the old id

    // Off stage and back: the script handler is gone, the layer is a plain standard one.
    late->registerScriptTouchHandler(9, false, -20, false);
    // The extra reference keeps the layer alive after removeFromParentAndCleanup drops the scene's
    // hold; the release after re-adding balances it.
    late->retain();
    late->removeFromParentAndCleanup(true);
    EXPECT_EQ(registration(late), "none");
    // Cleanup drops the script touch entry, so nothing is left to choose targeted registration
    // later.
    EXPECT_EQ(late->getScriptTouchHandlerEntry(), nullptr);
    CCPoolManager::getInstance()->getCurReleasePool()->clear();
    // Entries are freed only at the drain, so the ids arrive in the order the entries were
    // dropped: 7 when replaced, 8 when replaced, 9 at cleanup.
    EXPECT_EQ(script->removedHandlers, (std::vector<int>{7, 8, 9}));
    scene->addChild(late);
    late->release();
    // The touch-enabled flag survived the removal. With no script handler, entering again gives a
    // plain standard registration.
    EXPECT_EQ(registration(late), "standard 0");
}

TEST_F(LayerTest, SingleTouchScriptHandlerGetsTouchesAfterAMenu)
{
    // A targeted delegate that logs and declines every touch by returning false, so the touch
    // passes on to handlers that come after it.
    struct Menu : CCObject, CCTouchDelegate {
        std::vector<std::string>* log;
        bool ccTouchBegan(CCTouch*, CCEvent*) override
        {
            log->push_back("menu");
            return false;
        }
    };
    std::vector<std::string> log;
    Menu* menu = new Menu();
    menu->log = &log;
    // Priority -128 is lower than the layer's -10, so the menu is asked first.
    dispatcher()->addTargetedDelegate(menu, -128, true);
    menu->release();

    CCLayer* layer = CCLayer::node();
    layer->registerScriptTouchHandler(5, false, -10, true);
    layer->setIsTouchEnabled(true);
    scene->addChild(layer);
    scene->onEnter();

    CCTouch* touch = new CCTouch(0, 3, 4);
    script->result = 1;  // the script claims the touch
    began(touch);
    // Appends "layer" only if the script was called. The log therefore shows the menu ran before
    // the layer's script handler.
    log.push_back(script->calls.empty() ? "nothing" : "layer");
    EXPECT_EQ(log, (std::vector<std::string>{"menu", "layer"}));

    // This one set serves the moved and ended phases and the second round below.
    CCSet set;
    set.addObject(touch);
    dispatcher()->touchesMoved(&set, nullptr);
    dispatcher()->touchesEnded(&set, nullptr);
    ASSERT_EQ(script->calls.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(script->calls[i].what, "touch");
        EXPECT_EQ(script->calls[i].handler, 5);
        EXPECT_EQ(script->calls[i].value, i);  // began, moved, ended
    }

    // A script that answers 0 does not claim: no move follows.
    script->calls.clear();
    script->result = 0;
    began(touch);
    dispatcher()->touchesMoved(&set, nullptr);
    // Only the began call: no handler claimed the touch, so the move reaches nobody.
    EXPECT_EQ(script->calls.size(), 1u);
    touch->release();
}

TEST_F(LayerTest, MultiTouchScriptHandlerOnAPlainLayerNeverFires)
{
    CCLayer* layer = CCLayer::node();
    // A multi-touch handler (second argument true) at priority 0. As in the first test, this gives
    // a standard registration. The began touch below must not reach the script.
    layer->registerScriptTouchHandler(5, true, 0, false);
    layer->setIsTouchEnabled(true);
    scene->addChild(layer);
    scene->onEnter();
    CCTouch* touch = new CCTouch(0, 3, 4);
    began(touch);
    touch->release();
    EXPECT_TRUE(script->calls.empty());  // it opened the gate, but it never joins the frame's list
}

TEST_F(LayerTest, AccelerometerAndKeypadOnlyWhileOnStage)
{
    CCAccelerometer* acc = CCAccelerometer::sharedAccelerometer();
    CCKeypadDispatcher* keys = CCKeypadDispatcher::sharedDispatcher();
    // Baseline for the keypad count, because the shared keypad dispatcher may already hold other
    // handlers.
    const unsigned int keyHandlers = keys->handlerCount();
    CCLayer* a = CCLayer::node();
    CCLayer* b = CCLayer::node();
    a->setIsAccelerometerEnabled(true);
    a->setIsKeypadEnabled(true);
    b->setIsAccelerometerEnabled(true);
    scene->addChild(a);
    scene->addChild(b);
    // Layers added to a scene that is not running register nothing.
    EXPECT_EQ(keys->handlerCount(), keyHandlers);

    scene->onEnter();
    EXPECT_EQ(acc->getDelegate(), static_cast<CCAccelerometerDelegate*>(b));  // entered last
    // Only a enabled the keypad, so entering adds exactly one handler.
    EXPECT_EQ(keys->handlerCount(), keyHandlers + 1);
    // The accelerometer keeps a single delegate, and the layer that registered last wins: calling
    // this on a again takes it back from b.
    a->onEnterTransitionDidFinish();
    EXPECT_EQ(acc->getDelegate(), static_cast<CCAccelerometerDelegate*>(a));

    b->setIsAccelerometerEnabled(false);  // any layer that lets go leaves none
    EXPECT_EQ(acc->getDelegate(), nullptr);
    a->setIsKeypadEnabled(false);
    EXPECT_EQ(keys->handlerCount(), keyHandlers);
    // Re-enabled while on stage, so exiting the scene must remove it again, and the accelerometer
    // is left empty as well.
    a->setIsKeypadEnabled(true);
    scene->onExit();
    EXPECT_EQ(acc->getDelegate(), nullptr);
    EXPECT_EQ(keys->handlerCount(), keyHandlers);
}

TEST_F(LayerTest, MultiplexShowsOneLayerAtATime)
{
    CCLayer* first = CCLayer::node();
    CCLayer* second = CCLayer::node();
    // The multiplex keeps every layer in a list, but only the enabled one is its child.
    CCLayerMultiplex* multiplex = CCLayerMultiplex::layerWithLayer(first);
    multiplex->addLayer(second);
    EXPECT_EQ(first->getParent(), multiplex);

    // Switching detaches the old layer and adds the new one, so the child count stays at one.
    multiplex->switchTo(1);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), multiplex);
    EXPECT_EQ(multiplex->getChildrenCount(), 1u);

    first->retain();
    // Switching with release leaves the old slot empty, as the death test shows; the layer at
    // index 0 becomes the child again.
    multiplex->switchToAndReleaseMe(0);
    EXPECT_EQ(first->getParent(), multiplex);
    EXPECT_EQ(multiplex->getEnabledLayer(), 0u);
    first->release();
}

TEST_F(LayerTest, LayerLeavingTheStageInsideItsOwnTouchIsFreedAfterTheEvent)
{
    // Removes itself while its own touch is being dispatched. The destructor raises a flag, so the
    // test can see that the object outlives the call and dies once dispatch is over.
    struct Leaving : CCLayer {
        bool* gone = nullptr;
        ~Leaving() override { *gone = true; }
        bool ccTouchBegan(CCTouch* touch, CCEvent* event) override
        {
            const bool claimed = CCLayer::ccTouchBegan(touch, event);
            removeFromParentAndCleanup(true);  // exits: unregisters and drops the script entry
            EXPECT_FALSE(*gone);
            return claimed;
        }
    };
    bool gone = false;
    Leaving* layer = new Leaving();
    layer->gone = &gone;
    // Built with new rather than node(), so init must be called by hand.
    layer->init();
    layer->registerScriptTouchHandler(3, false, 0, true);
    layer->setIsTouchEnabled(true);
    scene->addChild(layer);
    // The scene's reference now keeps the layer alive.
    layer->release();
    scene->onEnter();
    CCPoolManager::getInstance()->getCurReleasePool()->clear();  // the scene and the handler hold it

    script->result = 1;
    CCTouch* touch = new CCTouch(0, 1, 1);
    began(touch);
    touch->release();
    EXPECT_TRUE(gone);
    // The handler removed during dispatch is gone from the targeted list by the time dispatch
    // returns.
    EXPECT_EQ(dispatcher()->getTargetedHandlers()->count(), 0u);
}

using LayerDeathTest = LayerTest;

TEST_F(LayerDeathTest, MisuseStopsTheProgram)
{
    CCLayer* layer = CCLayer::node();
    CCTouch touch;
    // A plain layer with no script handler asserts when it is asked about a touch.
    EXPECT_CC_ASSERT(layer->ccTouchBegan(&touch, nullptr), "false");

    CCLayerMultiplex* multiplex = CCLayerMultiplex::layerWithLayer(CCLayer::node());
    multiplex->addLayer(CCLayer::node());
    // With two layers, index 2 is out of range for both kinds of switch.
    EXPECT_CC_ASSERT(multiplex->switchTo(2), "n < m_pLayers->count()");
    EXPECT_CC_ASSERT(multiplex->switchToAndReleaseMe(2), "n < m_pLayers->count()");
    multiplex->switchToAndReleaseMe(1);
    EXPECT_CC_ASSERT(multiplex->switchTo(0), "child != __null");  // the released entry is empty

    // A default-constructed multiplex has no layer array, so addLayer asserts.
    CCLayerMultiplex bare;
    EXPECT_CC_ASSERT(bare.addLayer(CCLayer::node()), "m_pLayers");
}

// Returns one of the four corner colours as ints, so vectors compare directly and failures print
// readably. Corners go lower left, lower right, upper left, upper right.
std::vector<int> corner(CCLayerColor* layer, int i)
{
    const ccColor4B c = layer->getSquareColors()[i];
    return {c.r, c.g, c.b, c.a};
}

TEST(LayerColorTest, CornersTakeTheColourAndTheSizeInPixels)
{
    CCLayerColor* layer = CCLayerColor::layerWithColorWidthHeight(ccc4(10, 20, 30, 40), 50, 60);
    // Colour and opacity replace the construction colour on every corner, giving {1, 2, 3, 4} on
    // all four.
    layer->setColor(ccc3(1, 2, 3));
    layer->setOpacity(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(corner(layer, i), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(layer->getDisplayedOpacity(), 255);  // the drawn opacity is the layer's own
    layer->changeWidth(70);
    // Vertex 3 is the far corner (width, height). changeWidth moves its x to 70 while the height
    // stays 60; vertex 1 lies on the bottom edge and vertex 2 on the left edge.
    const ccVertex2F* v = layer->getSquareVertices();
    EXPECT_EQ(v[3].x, 70);
    EXPECT_EQ(v[3].y, 60);
    EXPECT_EQ(v[1].y, 0);
    EXPECT_EQ(v[2].x, 0);
    // The expected default is the premultiplied-alpha blend.
    const ccBlendFunc def = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    EXPECT_EQ(layer->getBlendFunc(), def);
}

TEST(LayerGradientTest, CornerColoursFollowTheVector)
{
    const ccColor4B white = ccc4(255, 255, 255, 200);
    const ccColor4B black = ccc4(0, 0, 0, 100);
    struct Case {
        CCPoint vector;
        bool compressed;
        int grey[4];  // the red channel at lower left, lower right, upper left, upper right
    } cases[] = {
        {ccp(0, -1), true, {255, 255, 0, 0}},  // start at the top, end at the bottom
        {ccp(0, -1), false, {217, 217, 37, 37}},  // uncompressed: short of both colours
        {ccp(1, 1), true, {0, 127, 127, 255}},
        {ccp(0, 0), true, {0, 0, 0, 0}},  // no direction: all start colour
    };
    for (const Case& c : cases) {
        // Black is the start colour and white the end, so a corner's red channel reads 0 at the
        // start and 255 at the end. For (0, -1) compressed, the lower corners are fully white.
        CCLayerGradient* g = CCLayerGradient::layerWithColor(black, white, c.vector);
        g->setIsCompressedInterpolation(c.compressed);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(corner(g, i)[0], c.grey[i]) << c.vector.x << "," << c.vector.y << " corner " << i;
    }
    // Opacities scale with the layer's opacity: start 200, end 100 at half opacity.
    CCLayerGradient* g = CCLayerGradient::layerWithColor(white, black);
    g->setOpacity(128);
    // The start is white with alpha 200 at the top: 200 × 128 / 255 = 100.4 gives 100. The end is
    // black with alpha 100 at the bottom: 100 × 128 / 255 = 50.2 gives 50.
    EXPECT_EQ(corner(g, 2), (std::vector<int>{255, 255, 255, 100}));
    EXPECT_EQ(corner(g, 0), (std::vector<int>{0, 0, 0, 50}));
}

}  // namespace

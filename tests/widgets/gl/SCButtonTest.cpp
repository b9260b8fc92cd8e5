// Buttons on a running director with the Lua engine and the recording sound engine: clicks and
// their order, the touch rectangle, cancelled presses, the skins of every type and how images
// replace them, the pressed look, and handlers that take the button away.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCTouchDispatcher.h"
#include "RecordingAudioEngine.h"
#include "SCButton.h"
#include "SCNode.h"
#include "WidgetFixture.h"

using namespace core2d;
using SoundKit::RecordingAudioEngine;
using VIZeridu::SCButton;
using VIZeridu::SCNode;
using vqtest::Rgba;

namespace {

// The nine rectangles of a 6 x 6 skin: 2-pixel corners and edges around a 2 x 2 centre.
const char* const kSkinRects =
    "{{0,0},{2,2}}\n{{0,2},{2,2}}\n{{0,4},{2,2}}\n"
    "{{2,0},{2,2}}\n{{2,2},{2,2}}\n{{2,4},{2,2}}\n"
    "{{4,0},{2,2}}\n{{4,2},{2,2}}\n{{4,4},{2,2}}\n";

// A native click receiver that writes down what the script and the sound engine had seen.
class ClickTarget : public CCObject {
public:
    std::vector<std::string> log;
    std::string (*scriptSeen)() = nullptr;
    bool removeButton = false;
    bool releaseButton = false;

    void onClicked(CCNode* sender)
    {
        log.push_back("native:" + std::to_string(sender->getTag()) + ":lua=" + scriptSeen() +
                      ":sounds=" + std::to_string(RecordingAudioEngine::callsOf("playEffect").size()));
        if (removeButton)
            sender->removeFromParentAndCleanup(true);
        if (releaseButton)
            sender->release();
    }
};

class SCButtonTest : public vqtest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        s_self = this;
        bundle.write("common/Audio/button_01.mp3", "not really a sound");
    }

    // A button of w x h points at (x, y), scale 1, with the three script handlers recording.
    SCButton* button(float x, float y, float w, float h, unsigned char type = 0)
    {
        SCButton* b = SCButton::button(type);
        b->setScale(1);
        b->setContentSize(CCSize(w, h));
        b->setPosition(CCPoint(x, y));
        b->setTag(7);
        b->luaSetSelectorOnClickBegan(recorder("began"));
        b->luaSetSelectorOnClickMoveOut(recorder("out"));
        b->luaSetSelectorOnClicked(recorder("clicked"));
        return b;
    }
    // Skins of two colours per image for every type, and their shared rectangle files.
    void writeSkins()
    {
        writeImage("kernal/ButtonNormal.png", 6, 6, vqtest::kGreen);
        writeImage("kernal/ButtonSelect.png", 6, 6, vqtest::kBlue);
        writeImage("kernal/Form.png", 6, 6, Rgba{255, 255, 0, 255});
        writeImage("kernal/FormSelect.png", 6, 6, Rgba{0, 255, 255, 255});
        writeImage("kernal/Buttonblack.png", 6, 6, Rgba{255, 0, 255, 255});
        bundle.write("common/kernal/Button.txt", kSkinRects);
        bundle.write("common/kernal/Form.txt", kSkinRects);
    }
    std::vector<SoundKit::SoundCall> sounds() { return RecordingAudioEngine::callsOf("playEffect"); }

    static std::string scriptSeen() { return s_self->seen(); }
    static SCButtonTest* s_self;
};
SCButtonTest* SCButtonTest::s_self = nullptr;

bool near(Rgba a, Rgba b)
{
    auto close = [](int x, int y) { return x - y <= 2 && y - x <= 2; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

}  // namespace

TEST_F(SCButtonTest, AClickCallsTheNativeCallbackThenTheScriptThenPlaysTheSound)
{
    SCButton* b = button(100, 100, 40, 20);
    ClickTarget target;
    target.scriptSeen = &SCButtonTest::scriptSeen;
    b->setSelectorOnButtonClicked(&target, callfuncN_selector(ClickTarget::onClicked));
    scene->addChild(b);
    frames(2);

    tap(120, 110);
    ASSERT_EQ(target.log.size(), 1u);
    EXPECT_EQ(target.log[0], "native:7:lua=began:7:default;:sounds=0");
    EXPECT_EQ(seen(), "began:7:default;clicked:7:default;");
    ASSERT_EQ(sounds().size(), 1u);
    EXPECT_EQ(sounds()[0].path, bundle.file("common/Audio/button_01.mp3"));
    EXPECT_FALSE(sounds()[0].loop);

    // A release outside is no click; a pressed button takes no second press.
    forget();
    began(120, 110);
    began(125, 110);
    ended(300, 300);
    EXPECT_EQ(seen(), "began:7:default;");
    EXPECT_EQ(target.log.size(), 1u);
}

TEST_F(SCButtonTest, ClickSoundsCanBeSilenced)
{
    SCButton* b = button(100, 100, 40, 20);
    scene->addChild(b);
    frames(2);

    SCButton::setMusicEnable(false);
    tap(120, 110);
    SCButton::setMusicEnable(true);
    b->setMusicPath(nullptr);
    tap(120, 110);
    b->setMusicPath("");
    tap(120, 110);
    b->setMusicPath("missing.mp3");
    tap(120, 110);
    EXPECT_TRUE(sounds().empty());
    b->setMusicPath("button_01.mp3");
    tap(120, 110);
    EXPECT_EQ(sounds().size(), 1u);
    std::string fiveClicks;
    for (int i = 0; i < 5; ++i)
        fiveClicks += "began:7:default;clicked:7:default;";
    EXPECT_EQ(seen(), fiveClicks);
}

TEST_F(SCButtonTest, TheTouchRectangleScalesAboutTheCentreWhileMovesUseTheContent)
{
    // 40 x 20 at (100, 100); scaled 1.5 the touch rectangle runs from (-10, -5) to (50, 25).
    SCButton* b = button(100, 100, 40, 20);
    b->setTouchRectScale(1.5f, 1.5f);
    scene->addChild(b);
    frames(2);

    struct Case {
        float x, y;  // node space
        bool clicks;
    };
    const Case cases[] = {
        {-10, -5, true}, {50, 25, true},  {20, 10, true},   {-10, 25, true},
        {-11, 10, false}, {51, 10, false}, {20, -6, false}, {20, 26, false},
    };
    for (const Case& c : cases) {
        forget();
        tap(100 + c.x, 100 + c.y);
        EXPECT_EQ(seen(), c.clicks ? "began:7:default;clicked:7:default;" : "nil") << c.x << "," << c.y;
    }

    // Pressed inside the touch rectangle but outside the button, the first move cancels.
    forget();
    began(95, 110);
    moved(96, 110);
    ended(96, 110);
    EXPECT_EQ(seen(), "began:7:default;out:7:default;");
    // Within the button, moves keep the press.
    forget();
    began(105, 110);
    moved(139, 119);
    ended(139, 119);
    EXPECT_EQ(seen(), "began:7:default;clicked:7:default;");
}

TEST_F(SCButtonTest, AParentMovedDuringThePressCancelsIt)
{
    SCNode* parent = SCNode::node();
    scene->addChild(parent);
    SCButton* b = button(100, 100, 40, 20);
    parent->addChild(b);
    frames(2);

    began(120, 110);
    parent->setPosition(CCPoint(0, 1));
    moved(120, 110);
    ended(120, 110);
    EXPECT_EQ(seen(), "began:7:default;out:7:default;");
}

TEST_F(SCButtonTest, AnImageNamedForMovingClicksOnTheFirstMove)
{
    writeImage("kernal/new00123.png", 40, 20, vqtest::kWhite);
    SCButton* b = button(100, 100, 40, 20);
    b->setBackgroundImage("kernal/new00123.png");
    scene->addChild(b);
    frames(2);

    began(120, 110);
    moved(121, 110);
    EXPECT_EQ(seen(), "began:7:kernal/new00123.png;clicked:7:kernal/new00123.png;");
    ended(121, 110);
    EXPECT_EQ(seen(), "began:7:kernal/new00123.png;clicked:7:kernal/new00123.png;");
    EXPECT_EQ(sounds().size(), 1u);
}

TEST_F(SCButtonTest, EverySkinTypeDrawsItsNormalAndPressedSkinOverTheButton)
{
    writeSkins();
    struct Case {
        unsigned char type;
        Rgba normal, pressed;
    };
    const Case cases[] = {
        {1, vqtest::kGreen, vqtest::kBlue},
        {2, Rgba{255, 255, 0, 255}, Rgba{0, 255, 255, 255}},
        {3, Rgba{255, 0, 255, 255}, Rgba{255, 0, 255, 255}},
        {11, vqtest::kBlue, vqtest::kBlue},
    };
    for (const Case& c : cases) {
        SCButton* b = button(100, 100, 40, 20, c.type);
        scene->addChild(b);
        frames(2);
        // Corners, edges and centre all lie over the 40 x 20 button.
        for (auto [x, y] : {std::pair{100, 100}, {139, 119}, {120, 110}, {101, 118}})
            EXPECT_EQ(readPixel(x, y), c.normal) << int(c.type) << " at " << x << "," << y;
        EXPECT_EQ(readPixel(141, 110), vqtest::kBackdrop);
        began(120, 110);
        frames(1);
        EXPECT_EQ(readPixel(120, 110), c.pressed) << int(c.type);
        ended(300, 300);
        b->removeFromParentAndCleanup(true);
    }

    // Without its rectangle file (or for a type without skins) a button has no skin.
    std::remove(bundle.file("common/kernal/Form.txt").c_str());
    for (unsigned char type : {2, 0, 9}) {
        SCButton* bare = button(100, 100, 40, 20, type);
        scene->addChild(bare);
        frames(1);
        EXPECT_EQ(readPixel(120, 110), vqtest::kBackdrop) << int(type);
        bare->removeFromParentAndCleanup(true);
    }
}

TEST_F(SCButtonTest, BackgroundImagesReplaceTheSkins)
{
    writeSkins();
    writeImage("kernal/clear.png", 40, 20, vqtest::kClear);

    // The rectangle form drops only the pressed skin.
    SCButton* b = button(100, 100, 40, 20, 1);
    b->setBackgroundImage("kernal/clear.png", CCRect(0, 0, 40, 20));
    scene->addChild(b);
    frames(2);
    EXPECT_EQ(readPixel(120, 110), vqtest::kGreen);
    began(120, 110);
    frames(1);
    EXPECT_EQ(readPixel(120, 110), vqtest::kBackdrop);
    ended(300, 300);

    // The whole-image form drops both.
    b->setBackgroundImage("kernal/clear.png");
    frames(1);
    EXPECT_EQ(readPixel(120, 110), vqtest::kBackdrop);

    // Missing files leave no picture and no crash.
    b->setBackgroundImage("kernal/none.png");
    b->setSelectedImage("kernal/none.png");
    b->setTitle("kernal/none.png");
    b->setTitle(nullptr, "", 12, ccColor4B{255, 255, 255, 255});
    b->setBackgroundImage(nullptr);
    frames(1);
    EXPECT_EQ(litPixels(), 0);
}

TEST_F(SCButtonTest, APressedButtonDimsItsBackgroundAndHalvesItsTitle)
{
    writeImage("kernal/white.png", 40, 20, vqtest::kWhite);
    writeImage("kernal/red.png", 10, 10, vqtest::kRed);
    SCButton* b = button(100, 100, 0, 0);
    b->setBackgroundImage("kernal/white.png");
    b->setTitle("kernal/red.png");
    b->setUnderlineVisibled(true);
    scene->addChild(b);
    frames(2);
    // The title is centred: 15 points in from the left, 5 down from the top.
    EXPECT_EQ(readPixel(101, 110), vqtest::kWhite);
    EXPECT_EQ(readPixel(120, 110), vqtest::kRed);
    EXPECT_EQ(readPixel(114, 110), vqtest::kWhite);
    // The underline runs along the bottom edge.
    EXPECT_TRUE(readPixel(120, 100) == (Rgba{255, 255, 0, 255}) || readPixel(120, 99) == (Rgba{255, 255, 0, 255}));

    began(120, 110);
    frames(1);
    EXPECT_EQ(readPixel(101, 110), (Rgba{122, 122, 122, 255}));
    // (127, 0, 0, 127) over the dimmed background.
    const int over = 122 * (255 - 127) / 255;
    EXPECT_TRUE(near(readPixel(120, 110), Rgba{uint8_t(127 + over), uint8_t(over), uint8_t(over), 255}))
        << readPixel(120, 110);
    ended(120, 110);

    // With a pressed image, that is drawn instead.
    writeImage("kernal/blue.png", 40, 20, vqtest::kBlue);
    b->setSelectedImage("kernal/blue.png");
    frames(2);
    began(101, 111);
    frames(1);
    EXPECT_EQ(readPixel(101, 111), vqtest::kBlue);
    ended(101, 111);
}

TEST_F(SCButtonTest, TextTitlesSizeAButtonWithoutBackground)
{
    SCButton* b = button(100, 100, 0, 0);
    b->setTitle("OK", "", 20, ccColor4B{255, 255, 255, 255});
    EXPECT_GT(b->getContentSize().width, 0);
    EXPECT_GT(b->getContentSize().height, 0);
    EXPECT_EQ(b->getobContentSize().width, b->getContentSize().width);
    scene->addChild(b);
    frames(2);
    EXPECT_GT(litPixels(), 0);

    // On a skin type the title keeps the button's size.
    SCButton* skinned = button(100, 200, 60, 30, 1);
    skinned->setTitle("OK", "", 20, ccColor4B{255, 255, 255, 255});
    EXPECT_EQ(skinned->getContentSize().width, 60);
    // A button made bare has no area until it gets a size.
    SCButton* bare = SCButton::button(0);
    EXPECT_EQ(bare->getContentSize().width, 0);
    EXPECT_FLOAT_EQ(bare->getScale(), 1.01f);
}

TEST_F(SCButtonTest, AClickHandlerMayTakeTheButtonAwayOrDropItsLastReference)
{
    ClickTarget target;
    target.scriptSeen = &SCButtonTest::scriptSeen;
    target.removeButton = true;
    SCButton* b = button(100, 100, 40, 20);
    b->retain();
    b->setSelectorOnButtonClicked(&target, callfuncN_selector(ClickTarget::onClicked));
    scene->addChild(b);
    frames(2);

    tap(120, 110);
    EXPECT_EQ(seen(), "began:7:default;clicked:7:default;");
    EXPECT_EQ(b->getParent(), nullptr);
    // Touches back on register nothing for a button off stage.
    CCTouchDispatcher* dispatcher = CCTouchDispatcher::sharedDispatcher();
    EXPECT_EQ(dispatcher->findHandler(dispatcher->getStandardHandlers(), b), nullptr);
    EXPECT_TRUE(b->isTouchEnabled());

    // The last reference dropped inside the handler: the event still ends on a live button.
    target.releaseButton = true;
    scene->addChild(b);
    frames(2);
    forget();
    tap(120, 110);
    EXPECT_EQ(seen(), "began:7:default;clicked:7:default;");
    frames(3);
}

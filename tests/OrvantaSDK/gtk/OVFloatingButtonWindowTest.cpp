// The floating button is a window of its own above the game's: at the game window's corner,
// with the unread badge reaching past the button's edge, that window stays inside the game's.
#include "BundlePictureChecks.h"
#include "FloatingFixture.h"
#include "OVSystemMsgInfo.h"
#include "OVUIProbe.h"
#include "OrvantaBundleWriter.h"

namespace {

class OVFloatingButtonWindowTest : public vqtest::FloatingFixture {};

TEST_F(OVFloatingButtonWindowTest, TheButtonsWindowStaysInsideTheGamesWindow)
{
    OVAssistiveTouchButton* button = makeButton(6);  // bottom right
    platform()->setOVAssistiveTouchHidden(false);
    Json::Value answer;
    Json::Value unread;
    unread["id"] = 1;
    unread["content"] = "<p>一条</p>";
    unread["read"] = "0";
    answer["msgs"].append(unread);
    OVUtil::setReadingMsgs(OVSystemMsgInfo::messagesOfAnswer(answer));
    platform()->assistiveTouch()->addMessagelogoShow();
    pump(0.5);
    ASSERT_NE(button->badge(), nullptr);
    ASSERT_GT(button->badge()->frame().maxX(), button->frame().width()) << "the badge reaches past the button";

    // The badge shows on the screen where it lies inside the game's window (its left part, as
    // drawn, near its frame: the windows round its place to whole pixels); beyond the game's
    // right edge nothing of it shows (the package's windows start at the screen's origin here,
    // at scale 1). The part compared is the badge's solid middle: the window is cut to the
    // badge's drawn pixels, so around them shows what lies below while its rim blends with the
    // window's own ground, and no one ground runs along a row.
    const ovui::Rect b = button->badge()->frameInRoot();
    const int right = static_cast<int>(ovui::Host::screenWidth());
    const int x = static_cast<int>(b.x()) - 4, y = static_cast<int>(b.y()) - 4;
    ASSERT_GT(b.maxX(), right) << "the badge reaches past the game's edge";
    const auto near = [&] { return ovui::probe::screen(x, y, right - x, static_cast<int>(b.height()) + 8); };
    const ovui::Rect whole{0, 0, static_cast<float>(right - x), b.height() + 8};
    const auto leftPart = [&] { return vqtest::showsBundlePicture(near(), whole, "ovt_float_msgShow", {2, 3, 4, 6}); };
    ASSERT_TRUE(pumpUntil([&] { return static_cast<bool>(leftPart()); })) << leftPart().message();
    const vqfixture::OrvantaPixels& badge = vqfixture::orvantaPicturePixels("ovt_float_msgShow", 1);
    const uint32_t fill = badge.at(badge.width / 2, badge.height / 2);
    const ovui::probe::Pixels beyond = ovui::probe::screen(right, y, 8, static_cast<int>(b.height()) + 8);
    int shown = 0;
    for (int py = 0; py < beyond.height; ++py)
        for (int px = 0; px < beyond.width; ++px)
            shown += beyond.at(px, py) == fill;
    EXPECT_EQ(shown, 0) << "the badge shows past the game's right edge";
}

}  // namespace

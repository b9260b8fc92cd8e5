// The floating button is a window of its own above the game's: at the game window's corner,
// with the unread badge reaching past the button's edge, that window stays inside the game's.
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

    // The badge shows on the screen where it lies inside the game's window; beyond the game's
    // right edge nothing of it shows (the package's windows start at the screen's origin here).
    const uint32_t badge = vqfixture::orvantaPictureColour("ovt_float_msgShow");
    const ovui::Rect b = button->badge()->frameInRoot();
    const int right = static_cast<int>(ovui::Host::screenWidth());
    auto badgePixels = [&](int x, int width) {
        const ovui::probe::Pixels seen = ovui::probe::screen(x, static_cast<int>(b.y()) + 2, width, 6);
        int count = 0;
        for (int y = 0; y < seen.height; ++y)
            for (int px = 0; px < seen.width; ++px)
                count += seen.at(px, y) == badge;
        return count;
    };
    ASSERT_TRUE(pumpUntil([&] { return badgePixels(static_cast<int>(b.x()) + 2, right - static_cast<int>(b.x()) - 2) > 0; }))
        << "the badge on the screen";
    EXPECT_EQ(badgePixels(right, 8), 0) << "the badge shows past the game's right edge";
}

}  // namespace

// The opening story frame by frame: its seven texts with their tags and heights, the pauses
// between them, the typing sound with each text, the armature between the second and the third
// text, the video and the login 10 s after the last text; texts revealed on character
// boundaries; a story without its armature or without a UI node.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlobalFunctionScreen.h"
#include "PlatformSDK.h"
#include "SCArmatureNode.h"
#include "SCLabel.h"
#include "TutorialFixture.h"

using core2d::CCNode;

namespace {

class LoginRecorder : public Platform::PlatformBridge {
public:
    int logins = 0;
    void init(const std::string&) override {}
    void OnLogin() override { ++logins; }
    void OnLogout() override {}
    void OnPay(int, int, int, int) override {}
    void OnQuery() override {}
    void OnUnsub() override {}
    void OnClean() override {}
};

std::vector<int> g_videos;

// One label of the story as the frames saw it.
struct Seen {
    int visible = -1;   // frame it was first on view
    int shown = -1;     // frame it first showed a character
    int complete = -1;  // frame it first showed its whole text
    int gone = -1;      // frame it left the panel
    float y = 0;
    float x = 0;
    bool cutMidCharacter = false;
};

class OpeningStoryTest : public vqtest::TutorialFixture {
protected:
    void SetUp() override
    {
        TutorialFixture::SetUp();
        Platform::PlatformSDK::setBridge(&logins);
        g_videos.clear();
        Novicebattle::setVideoPlayer([](int kind) { g_videos.push_back(kind); });
    }
    void TearDown() override
    {
        Novicebattle::setVideoPlayer(nullptr);
        Platform::PlatformSDK::setBridge(nullptr);
        TutorialFixture::TearDown();
    }

    static CCNode* panel() { return uiChild(Novicebattle::kTagStoryPanel); }
    static bool validUtf8Prefix(const std::string& s)
    {
        // A cut in the middle of a character leaves a lead byte without all its followers.
        size_t i = 0;
        while (i < s.size()) {
            const auto c = static_cast<unsigned char>(s[i]);
            const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
            if (i + n > s.size())
                return false;
            i += n;
        }
        return true;
    }

    // Runs frames until the panel goes (or the time is up), noting every label and every start
    // and stop of the typing sound by frame.
    void watch(float most)
    {
        for (int f = 0; f < static_cast<int>(most * 60); ++f) {
            frames(1);
            ++frame;
            for (const SoundKit::SoundCall& c : SoundKit::RecordingAudioEngine::calls()) {
                if (c.op == "playEffect" && c.path.find("typing.mp3") != std::string::npos)
                    typing.push_back("start " + std::to_string(frame));
                else if (c.op == "stopEffect" && c.id != 0)
                    typing.push_back("stop " + std::to_string(frame));
                else if (c.op == "playBackgroundMusic" || c.op == "stopBackgroundMusic")
                    music.push_back(c.op + (c.path.empty() ? "" : " " + c.path.substr(c.path.find_last_of('/') + 1)));
            }
            SoundKit::RecordingAudioEngine::clear();
            for (auto& [tag, seen] : labels)
                if (seen.gone < 0 && (!panel() || !panel()->getChildByTag(tag)))
                    seen.gone = frame;
            CCNode* p = panel();
            if (!p)
                return;
            for (int tag : {1, 2, 4, 5, 6, 7, 8}) {
                auto* label = dynamic_cast<VIZeridu::SCLabel*>(p->getChildByTag(tag));
                if (!label || !label->getIsVisible())
                    continue;
                Seen& seen = labels[tag];
                if (seen.visible < 0)
                    seen.visible = frame;
                const std::string shown = label->getText();
                if (seen.shown < 0 && !shown.empty() && shown != " ") {
                    seen.shown = frame;
                    seen.x = label->getPosition().x;
                    seen.y = label->getPosition().y;
                }
                seen.cutMidCharacter |= !validUtf8Prefix(shown);
                if (seen.complete < 0 && shown == text(keyOf(tag)))
                    seen.complete = frame;
            }
        }
    }
    static const char* keyOf(int tag)
    {
        static const std::map<int, const char*> keys = {{1, "str61000"}, {2, "str61001"}, {4, "str61002"},
                                                        {5, "str61003"}, {6, "str61004"}, {7, "str61005"},
                                                        {8, "str61006"}};
        return keys.at(tag);
    }

    LoginRecorder logins;
    int frame = 0;
    std::map<int, Seen> labels;
    std::vector<std::string> typing, music;
};

TEST_F(OpeningStoryTest, SevenTextsTheArmatureTheVideoAndTheLogin)
{
    tutorial()->Opening_plot1();
    ASSERT_NE(panel(), nullptr);
    luaCalls();
    watch(30);
    EXPECT_EQ(panel(), nullptr) << "the panel goes at the end";

    // Tags, heights (design units above half the window) and horizontal centring.
    const float half = director()->getWinSize().height / 2, width = director()->getWinSize().width;
    const std::map<int, float> heights = {{1, 100}, {2, 0}, {4, 150}, {5, 70}, {6, 0}, {7, 70}, {8, 0}};
    for (const auto& [tag, y] : heights) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(labels.count(tag)) << "text " << tag << " never showed";
        const Seen& seen = labels[tag];
        EXPECT_GE(seen.complete, 0);
        EXPECT_FLOAT_EQ(seen.y, half + AutoPos_Y(y));
        VIZeridu::SCLabel* whole = VIZeridu::SCLabel::labelWithStringFont(text(keyOf(tag)).c_str(), "MarkerFelt-Wide",
                                                                          getFontSize(15));
        EXPECT_FLOAT_EQ(seen.x, (width - whole->getContentSize().width) / 2);
        EXPECT_FALSE(seen.cutMidCharacter) << "revealed on character boundaries";
    }
    // The next text after texts 3 and 4 (tags 4 and 5) comes 0.01 s after they are out, plus
    // its own first tick; after the others 1.0 s.
    EXPECT_NEAR(labels[5].shown - labels[4].complete, 1 + 126, 2);    // 0.01 s, then 2.1 s
    EXPECT_NEAR(labels[6].shown - labels[5].complete, 1 + 1, 2);      // 0.01 s, then 0.02 s
    EXPECT_NEAR(labels[7].shown - labels[6].complete, 60 + 121, 2);   // 1.0 s, then 2.02 s
    EXPECT_NEAR(labels[8].shown - labels[7].complete, 60 + 1, 2);     // 1.0 s, then 0.02 s
    EXPECT_NEAR(labels[2].shown - labels[1].complete, 60 + 121, 2);   // 1.0 s, then 2.01 s
    EXPECT_EQ(labels[1].gone, labels[2].visible) << "text 1 makes way for text 2";
    // Texts 3 to 5 go when text 6 comes (tags 4, 5, 6 for 7).
    EXPECT_NEAR(labels[4].gone, labels[7].shown - 121, 2);

    // The typing sound: once for each text (the story's own start for text 1), stopped when
    // the text is out; none for text 5 ("Go", two bytes).
    EXPECT_EQ(typing.size(), 2u * 6) << ::testing::PrintToString(typing);
    EXPECT_EQ(music, (std::vector<std::string>{"playBackgroundMusic openmusic.mp3", "stopBackgroundMusic"}));

    // The video at once, the login 10 s after the last text.
    EXPECT_EQ(g_videos, std::vector<int>{2});
    EXPECT_EQ(logins.logins, 0);
    EXPECT_TRUE(luaCalls().empty());
    seconds(10);
    EXPECT_EQ(luaCalls(), (std::vector<std::string>{"login_setautologing", "login_openWnd"}));
    EXPECT_EQ(logins.logins, 1) << "the operator's login, whatever the login platform";
    EXPECT_TRUE(has(soundsStarted(), "denglu_01.mp3 (looped)"));
}

TEST_F(OpeningStoryTest, TheArmatureMovesTheStoryOnOnceAndNothingWithoutIt)
{
    tutorial()->Opening_plot1();
    ASSERT_TRUE(until([&] { return panel() && panel()->getChildByTag(4); }, 8)) << "text 3 follows the armature";
    auto* armature = dynamic_cast<VIZeridu::SCArmatureNode*>(panel()->getChildByTag(Novicebattle::kTagStoryArmature));
    ASSERT_NE(armature, nullptr);
    EXPECT_FALSE(armature->getIsVisible());
    // Played again, its completion finds no handler: no second text 3.
    armature->playWithName("object_0047_01");
    seconds(1);
    int thirds = 0;
    core2d::CCArray* children = panel()->getChildren();
    for (unsigned i = 0; i < children->count(); ++i)
        thirds += static_cast<CCNode*>(children->objectAtIndex(i))->getTag() == 4;
    EXPECT_EQ(thirds, 1);
    tutorial()->Opening_plot3_End();

    // Without the armature the chain stops after text 2.
    core2d::CCArmatureDataManager::sharedArmatureDataManager()->removeArmatureData("object_0047");
    VIZeridu::SCArmatureDataLoadManager::getSingleton()->removeAllNodeArmatureData();
    tutorial()->Opening_plot1();
    ASSERT_NE(panel(), nullptr);
    seconds(10);
    ASSERT_NE(panel(), nullptr);
    EXPECT_NE(panel()->getChildByTag(2), nullptr);
    EXPECT_EQ(panel()->getChildByTag(4), nullptr);
}

TEST_F(OpeningStoryTest, WithoutAUINodeNothingShows)
{
    CMapMgr::purgeSingleton();  // no game scene
    tutorial()->Opening_plot1();
    tutorial()->MapCreation();
    seconds(1);
    EXPECT_FALSE(tutorial()->isActive);
    EXPECT_EQ(tutorial()->step, Novicebattle::kStepNone);
    EXPECT_TRUE(soundsStarted().empty());
}

}  // namespace

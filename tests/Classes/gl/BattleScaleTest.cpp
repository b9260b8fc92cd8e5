// One shot at every screen the client runs on: the same hits and the same damage whatever the
// window's size and the content scale.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleObjectsFixture.h"
#include "BattleTrace.h"
#include "CCDirector.h"

using core2d::CCPoint;

namespace {

struct Screen {
    const char* name;
    int width, height;  // the window in pixels
    float screenScale;  // the main screen's
    bool tablet;        // draws at scale 1 whatever the screen's
};

class BattleScaleTest : public vqtest::BattleObjectsFixture,
                        public testing::WithParamInterface<Screen>,
                        public BattleTrace::Observer {
protected:
    int viewWidth() const override { return GetParam().width; }
    int viewHeight() const override { return GetParam().height; }
    // The main screen's scale while the view is made; a tablet then draws at scale 1, which the
    // battle ground's set-up reads as the scale to draw at.
    float screenScale() const override { return viewMade && GetParam().tablet ? 1 : GetParam().screenScale; }

    void attachView() override
    {
        BattleObjectsFixture::attachView();
        viewMade = true;
        // As the application starts: tablets draw at scale 1, phones at the screen's.
        director()->enableRetinaDisplay(!GetParam().tablet);
    }
    void SetUp() override
    {
        BattleObjectsFixture::SetUp();
        BattleTrace::setObserver(this);
    }
    void TearDown() override
    {
        BattleTrace::setObserver(nullptr);
        BattleObjectsFixture::TearDown();
    }
    void onLine(unsigned int, const std::string& line) override { events.push_back(line); }

    std::vector<std::string> events;
    bool viewMade = false;
};

// The shooter at the map's left, one target halfway along the shot's flight and above its line
// by three quarters of what lets the two blocks touch (the target's block of 40 pixels and the
// shot's of 20, as drawn), and one where the shot lands: the first takes the shot's share, the
// second the whole blast, at every screen.
TEST_P(BattleScaleTest, OneShotHitsAndHurtsTheSame)
{
    const float pixel = 1 / director()->getContentScaleFactor();  // a texture pixel in points
    CFighter* from = armedShooter(7, CFighter::kTypePlayer);
    from->getFighterInfo().nAtk = 650;
    const CCPoint start(40, 160);
    from->setPosition(start);
    const float reach = AutoPos_W(300);
    const float touching = (20 + 10) * pixel;
    CFighter* passed = addUnit(kGreenUnit, 8, CFighter::kTypeMonster, 0, 0);
    passed->setPosition(CCPoint(start.x + reach / 2, start.y - 0.75f * touching));
    CFighter* landed = addUnit(kGreenUnit, 9, CFighter::kTypeMonster, 0, 0);
    landed->setPosition(CCPoint(start.x + reach, start.y));
    for (CFighter* unit : {passed, landed}) {
        unit->getFighterInfo().myuAtk = 100;
        unit->getFighterInfo().nCurrLife = unit->getFighterInfo().nMaxLife = 1000;
        // Placed again: the armature stands where the role stood before.
        unit->setPosition(unit->getPosition());
    }
    from->setPosition(from->getPosition());
    frames(3);
    SkillFighter* shot = fire(from);
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(flyOut(shot, 600)) << "the shot never landed";
    for (int i = 0; i < 600 && std::find(events.begin(), events.end(), "turn-end 7") == events.end(); ++i)
        frames(1);
    const std::vector<std::string> expected = {"hit 7 8 80", "hp 8 920", "hit 7 9 200", "hp 9 800", "turn-end 7"};
    EXPECT_EQ(events, expected);
}

const Screen kScreens[] = {
    {"phone960x640_scale2", 960, 640, 2, false},
    {"phone960x640_scale1", 960, 640, 1, false},
    {"phone480x320_scale1", 480, 320, 1, false},
    {"phone480x320_scale2", 480, 320, 2, false},
    {"tablet2048x1536", 2048, 1536, 2, true},
};

INSTANTIATE_TEST_SUITE_P(Screens, BattleScaleTest, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace

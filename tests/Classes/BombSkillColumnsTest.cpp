// The battle's words for the columns of a skill row: each one names the column the skill reader
// puts into the record, on a row whose every column is different.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "BattleModels.h"
#include "GameRoots.h"
#include "ItemProcessor.h"
#include "TableParser.h"

namespace {

class BombSkillColumnsTest : public testing::Test {
protected:
    void TearDown() override
    {
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
    }
    vqtest::GameRoots roots;
};

TEST_F(BombSkillColumnsTest, EachBattleWordNamesItsColumn)
{
    // Texts "t<col>" where the battle reads a name, 1000 + col elsewhere; column 24 is read as a
    // number although it is a text column.
    std::string row = "4242";
    for (int c = 1; c <= 27; ++c) {
        const bool text = c == 1 || c == 9 || c == 11 || c == 15 || c == 16 || c == 25 || c == 26 || c == 27;
        row += "|" + (text ? "t" + std::to_string(c) : std::to_string(1000 + c));
    }
    roots.inBundle("common/table/magictype.txt", row + "\n");
    TableParser::getSingleton()->initData();
    BombSkillInfo s;
    ASSERT_TRUE(ItemProcessor::getSingleton()->getBombSkilldata(4242, s));

    const struct {
        const char* word;
        int column;
        int32_t BombSkillInfo::*number;
    } numbers[] = {
        {"id", 0, &BombSkillInfo::id},
        {"hurtPercent", 4, &BombSkillInfo::power},
        {"effectValue", 7, &BombSkillInfo::Particleid},
        {"blastLookType", 10, &BombSkillInfo::hurtEffect_type},
        {"hurtAction", 12, &BombSkillInfo::hurtTargetAction},
        {"skillCode", 19, &BombSkillInfo::StateType},
        {"stateValue", 20, &BombSkillInfo::StateNum},
        {"stateFlag", 21, &BombSkillInfo::Staterounds},
        {"performKind", 22, &BombSkillInfo::column22},
    };
    for (const auto& n : numbers)
        EXPECT_EQ(s.*n.number, n.column == 0 ? 4242 : 1000 + n.column) << n.word;
    EXPECT_EQ(std::atoi(s.text24.getData()), 1024) << "chargeEffectType";

    const struct {
        const char* word;
        int column;
        VIZeridu::SCString BombSkillInfo::*text;
    } texts[] = {
        {"lookName", 1, &BombSkillInfo::name},
        {"blastArmature", 9, &BombSkillInfo::hurtEffect},
        {"blastLook", 11, &BombSkillInfo::hurtEffect_index},
        {"soundName", 15, &BombSkillInfo::nSound},
        {"blastSound", 16, &BombSkillInfo::nattackSound},
        {"chargeEffect", 25, &BombSkillInfo::text25},
        {"ultimateEffect", 26, &BombSkillInfo::text26},
        {"ultimateEffect2", 27, &BombSkillInfo::text27},
    };
    for (const auto& t : texts)
        EXPECT_EQ(std::string((s.*t.text).getData()), "t" + std::to_string(t.column)) << t.word;

    // Column 23 is never read; distance and extraValue are the firing unit's to set.
    EXPECT_EQ(s.column23, 0);
    EXPECT_EQ(s.Distance, 0);
    EXPECT_EQ(s.data1, 0);
}

}  // namespace

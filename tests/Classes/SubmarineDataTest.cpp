// Submarine and torpedo data on tables written into a temporary bundle: the model, bomb-skill
// and level readers pinned column by column, the level bonuses, and the messages that deliver
// the player's submarines and torpedoes into the player model.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameMessageBody.h"
#include "GameRoots.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "LogCapture.h"
#include "RecordingScriptEngine.h"
#include "SCMessageCenter.h"
#include "TableParser.h"
#include "WSTransData.h"
#include "shopProcessor.h"

using HttpDataTrans::WSTransData;
using VIZeridu::SCString;

namespace {

// A row of `columns` fields: text columns hold "t<col>", the others 1000 + col.
std::string distinctRow(int key, int columns, const std::vector<int>& textColumns)
{
    // Column 0 is the key and every other column gets a value no other column has, so a reader
    // that shifts, swaps or skips a column fails its check. For example, distinctRow(7, 3, {1})
    // gives "7|t1|1002\n".
    std::string row = std::to_string(key);
    for (int c = 1; c < columns; ++c) {
        bool text = false;
        // A column is text when it appears anywhere in textColumns, and the order of that list
        // does not matter.
        for (int t : textColumns)
            text = text || t == c;
        row += "|" + (text ? "t" + std::to_string(c) : std::to_string(1000 + c));
    }
    return row + "\n";
}

class SubmarineDataTest : public testing::Test {
protected:
    // Purging before taking the singletons means state left by an earlier test cannot leak in, so
    // each test starts with a fresh item processor and hero.
    void SetUp() override
    {
        purge();
        items = ItemProcessor::getSingleton();
        hero = Hero::getSingleton();
    }
    void TearDown() override { purge(); }
    // Drops every singleton these tests touch, so the next getSingleton call builds a fresh one.
    void purge()
    {
        Hero::purgeSingleton();
        ItemProcessor::purgeSingleton();
        shopProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        VIZeridu::SCMessageCenter::purgeSingleton();
    }
    // Writes one table into the bundle and reloads the whole store. A test that needs several
    // tables writes them all first and then calls initData once, as the torpedo test does.
    void tables(const std::string& name, const std::string& rows)
    {
        roots.inBundle("common/table/" + name + ".txt", rows);
        TableParser::getSingleton()->initData();
    }
    // Gives the hero a player record with id 1. The last test shows that without such a record the
    // submarine and torpedo lists stay empty.
    void login()
    {
        SRV_USER_INFO* info = new SRV_USER_INFO();
        info->nID = 1;
        hero->setHeroInfo(info);
    }
    static WSTransData message(unsigned short id, const std::vector<int>& ints) { return vqtest::gameMessage(id, ints); }
    // idRole:type:level:order of every submarine or torpedo held.
    std::string subs()
    {
        std::string text;
        // Each entry in the text is idRole:type_id:usLevel:order_level followed by ";", so one
        // string comparison checks both the order and the contents of the whole list.
        for (int i = 0; i < hero->getsubDatalen(); ++i) {
            const battleFighterInfo s = hero->getSubInfo(i);
            text += std::to_string(s.idRole) + ":" + std::to_string(s.type_id) + ":" + std::to_string(s.usLevel) + ":" +
                    std::to_string(s.order_level) + ";";
        }
        return text;
    }
    std::string torpedoes()
    {
        std::string text;
        for (int i = 0; i < hero->getTorpedoinfolen(); ++i) {
            const TorpedoInfo t = hero->getTorpedoInfo(i);
            text += std::to_string(t.idRole) + ":" + std::to_string(t.type) + ":" + std::to_string(t.usLevel) + ":" +
                    std::to_string(t.order_level) + ";";
        }
        return text;
    }

    vqtest::GameRoots roots;
    vqtest::ScopedScriptEngine script;
    ItemProcessor* items = nullptr;
    Hero* hero = nullptr;
};

TEST_F(SubmarineDataTest, SubmarineRowsFillTheModelInColumnOrder)
{
    // The 36-column row has seven text columns, and the other 29 columns each map to one numeric
    // field.
    tables("s_submarine_type", distinctRow(7, 36, {1, 3, 5, 21, 25, 26, 29}));
    const SubModeData m = items->getSubModeDataInfo(7);
    using M = SubModeData;
    // This list pairs index by index with numberColumns. For example, icon is entry 2, which is
    // column 4, so it expects 1004. Column 0 expects the key 7 instead.
    const int32_t M::*numbers[] = {
        &M::id,         &M::unlock_rule, &M::icon,    &M::grid1_lev,  &M::grid2_lev,  &M::grid3_lev,  &M::fetter_bomb,
        &M::fetter_magic, &M::level_type, &M::star_type, &M::ticon,  &M::durability, &M::fix_time,   &M::fix_money,
        &M::allicon,    &M::mp,          &M::sp,      &M::limit,      &M::max_level,  &M::sell_diamon, &M::show_photo,
        &M::point_max,  &M::need_money,  &M::base_defense, &M::base_hp, &M::base_x_distance, &M::base_y_distance,
        &M::point_group, &M::base_star,
    };
    // The missing columns 1, 3, 5, 21, 25, 26 and 29 are the text columns checked below.
    const int numberColumns[] = {0,  2,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                 18, 19, 20, 22, 23, 24, 27, 28, 30, 31, 32, 33, 34, 35};
    for (size_t i = 0; i < std::size(numbers); ++i)
        EXPECT_EQ(m.*numbers[i], numberColumns[i] == 0 ? 7 : 1000 + numberColumns[i]) << "column " << numberColumns[i];
    const SCString M::*texts[] = {&M::name, &M::face_photo_id, &M::des, &M::skill_light,
                                  &M::showdescription1, &M::showdescription2, &M::unlock_des};
    const int textColumns[] = {1, 3, 5, 21, 25, 26, 29};
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(std::string((m.*texts[i]).getData()), "t" + std::to_string(textColumns[i]));
    // No column feeds fetter_photo, so it stays 0.
    EXPECT_EQ(m.fetter_photo, 0);

    // A type without a row leaves the record as it was.
    SubModeData kept;
    kept.icon = 5;
    // Type 8 has no row, so this overload leaves the caller's record alone, including the icon 5
    // set just above.
    items->getSubModeDataInfo(8, kept);
    EXPECT_EQ(kept.icon, 5);
}

TEST_F(SubmarineDataTest, TorpedoRowsFillTheModelInColumnOrder)
{
    // The 18 numeric and 7 text columns together cover all 25 columns of the row.
    tables("s_bomb_type", distinctRow(150001, 25, {1, 3, 5, 19, 20, 21, 22}));
    const BombinfoModeData m = items->getBombinfoModeDataInfo(150001);
    using M = BombinfoModeData;
    const int32_t M::*numbers[] = {&M::id,       &M::unlock_rule, &M::icon,       &M::fire_type,  &M::itemid,
                                   &M::level_type, &M::star_type, &M::fetter_magic, &M::sicon,    &M::SkillId,
                                   &M::ndistance, &M::max_level,  &M::sell_diamon, &M::show_photo, &M::Ydistance,
                                   &M::fatter_photo, &M::fatter_sub, &M::base_star};
    const int numberColumns[] = {0, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 23, 24};
    for (size_t i = 0; i < std::size(numbers); ++i)
        EXPECT_EQ(m.*numbers[i], numberColumns[i] == 0 ? 150001 : 1000 + numberColumns[i])
            << "column " << numberColumns[i];
    const SCString M::*texts[] = {&M::name,        &M::lookface,          &M::des,
                                  &M::hurt_effect, &M::hurt_effect_index, &M::showdescription1,
                                  &M::showdescription2};
    const int textColumns[] = {1, 3, 5, 19, 20, 21, 22};
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(std::string((m.*texts[i]).getData()), "t" + std::to_string(textColumns[i]));
    // These three fields are not read from the table; the submarine and torpedo messages fill
    // them, so here they stay 0.
    EXPECT_EQ(m.order_level, 0);
    EXPECT_EQ(m.type, 0);
    EXPECT_EQ(m.usLevel, 0);
}

TEST_F(SubmarineDataTest, BombSkillRowsSkipColumn23AndReadOnTo27)
{
    // The row holds 1023 in column 23, but the reader leaves column23 at 0 and goes on to fill
    // text24 through text27 from the following columns.
    tables("magictype", distinctRow(31, 30, {1, 2, 9, 11, 15, 16, 24, 25, 26, 27}));
    BombSkillInfo s;
    ASSERT_TRUE(items->getBombSkilldata(31, s));
    using S = BombSkillInfo;
    const int32_t S::*numbers[] = {&S::id,          &S::lookface,         &S::power,           &S::attackRange,
                                   &S::attackW,     &S::Particleid,       &S::attackStyle,     &S::hurtEffect_type,
                                   &S::hurtTargetAction, &S::hurtblastAction, &S::nNumber,     &S::bufBegin,
                                   &S::bufEnd,      &S::StateType,        &S::StateNum,        &S::Staterounds,
                                   &S::column22};
    const int numberColumns[] = {0, 3, 4, 5, 6, 7, 8, 10, 12, 13, 14, 17, 18, 19, 20, 21, 22};
    for (size_t i = 0; i < std::size(numbers); ++i)
        EXPECT_EQ(s.*numbers[i], numberColumns[i] == 0 ? 31 : 1000 + numberColumns[i]) << "column " << numberColumns[i];
    const SCString S::*texts[] = {&S::name,  &S::sortText, &S::hurtEffect, &S::hurtEffect_index, &S::nSound,
                                  &S::nattackSound, &S::text24, &S::text25, &S::text26, &S::text27};
    const int textColumns[] = {1, 2, 9, 11, 15, 16, 24, 25, 26, 27};
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(std::string((s.*texts[i]).getData()), "t" + std::to_string(textColumns[i]));
    EXPECT_EQ(s.column23, 0);

    BombSkillInfo none;
    // A key with no row makes the reader return false, and the record's id stays 0.
    EXPECT_FALSE(items->getBombSkilldata(32, none));
    EXPECT_EQ(none.id, 0);
}

TEST_F(SubmarineDataTest, OnlyModeOneAdditionsSetTheirProperty)
{
    struct Case {
        int code, param;
        int32_t battleFighterInfo::*changed;  // null: nothing changes
    };
    // Codes 11, 21, 31, 51 and 111 each set one field to the param, with 111 acting like 11. Codes
    // 12, 61, 0 and -11 leave all six checked fields as they were.
    const Case cases[] = {
        {11, 50, &battleFighterInfo::nAtk},  {12, 50, nullptr},   {21, 51, &battleFighterInfo::nDef},
        {31, 52, &battleFighterInfo::Lucky}, {51, 53, &battleFighterInfo::myuAtk}, {61, 54, nullptr},
        {111, 55, &battleFighterInfo::nAtk}, {0, 56, nullptr},    {-11, 57, nullptr},
    };
    for (const Case& c : cases) {
        LevelType row;
        row.addition_type_1 = c.code;
        row.addition_param_1 = c.param;
        battleFighterInfo fighter;
        const battleFighterInfo before = fighter;
        items->setplayBattleFighter_data(fighter, row);
        // Checks that the expected field took the param and that every other checked field still
        // equals its value from before the call.
        for (auto field : {&battleFighterInfo::nAtk, &battleFighterInfo::nDef, &battleFighterInfo::Lucky,
                           &battleFighterInfo::myuAtk, &battleFighterInfo::nCurrLife, &battleFighterInfo::nMaxLife})
            EXPECT_EQ(fighter.*field, field == c.changed ? c.param : before.*field) << c.code;
    }
    // Life sets both values; a later pair wins over an earlier one.
    LevelType row;
    // Code 41 sets both nCurrLife and nMaxLife to 300. Pair 5 (11, 9) is applied after pair 2 (11,
    // 8), so nAtk ends at 9.
    row.addition_type_1 = 41;
    row.addition_param_1 = 300;
    row.addition_type_5 = 11;
    row.addition_param_5 = 9;
    row.addition_type_2 = 11;
    row.addition_param_2 = 8;
    battleFighterInfo fighter;
    items->setplayBattleFighter_data(fighter, row);
    EXPECT_EQ(fighter.nCurrLife, 300);
    EXPECT_EQ(fighter.nMaxLife, 300);
    EXPECT_EQ(fighter.nAtk, 9);
}

TEST_F(SubmarineDataTest, TheSubmarineListIsReplacedAndEachTakesItsModel)
{
    // The row's fields are name at column 1, face_photo_id at 3, icon at 4, fetter_bomb at 9,
    // fetter_magic at 10, level_type at 11, ticon at 13 and allicon at 17. The checks below show
    // which of these reaches each submarine field, for example allicon becomes poto_icon.
    tables("s_submarine_type", "7|Shark|0|shark_face|70|des|1|2|3|150001|31|2|0|71|0|0|0|72\n");
    login();
    vqtest::LogCapture log;
    // The body is a count followed by records of idRole, type, level and order. This one-submarine
    // list is then replaced outright by the next message.
    WSTransData first = message(1007, {1, 9, 9, 9, 9});
    items->SubDataMessage(&first);
    // The level of the first record is 0x10003, but the submarine holds level 3, which is the low
    // 16 bits.
    WSTransData list = message(1007, {2, 11, 7, 0x10003, 4, 12, 99, 1, 5});
    items->SubDataMessage(&list);
    EXPECT_EQ(subs(), "11:7:3:4;12:99:1:5;");
    // One log line is written for each submarine's order_level.
    EXPECT_TRUE(log.contains("SubDataMessage===_order_level  == 4"));
    EXPECT_TRUE(log.contains("SubDataMessage===_order_level  == 5"));

    const battleFighterInfo shark = hero->getSubInfo(0);
    EXPECT_STREQ(shark.szName.getData(), "Shark");
    EXPECT_STREQ(shark.nLookface.getData(), "shark_face");
    EXPECT_EQ(shark.icon, 70);
    EXPECT_EQ(shark.fetter_bomb, 150001);
    EXPECT_EQ(shark.fetter_magic, 31);
    EXPECT_EQ(shark.ticon, 71);
    EXPECT_EQ(shark.poto_icon, 72);
    EXPECT_EQ(shark.submodedata.level_type, 2);
    // A type without a row still enters the list.
    EXPECT_EQ(hero->getSubInfo(1).submodedata.id, 0);

    // A count of 0 empties the list.
    WSTransData none = message(1007, {0});
    items->SubDataMessage(&none);
    EXPECT_EQ(hero->getsubDatalen(), 0);
}

TEST_F(SubmarineDataTest, OneSubmarineChangesTheFirstOfItsTypeOrIsAppended)
{
    tables("s_submarine_type", "8|Ray|0|ray_face|80\n");
    login();
    // Two submarines of type 7 are loaded, with ids 1 and 2. A 1038 body has no count, only one
    // record of idRole, type, level and order.
    WSTransData list = message(1007, {2, 1, 7, 1, 1, 2, 7, 1, 1});
    items->SubDataMessage(&list);
    // Only the first submarine of type 7 is overwritten, with a new id, level and order, and id 2
    // is untouched.
    WSTransData changed = message(1038, {21, 7, 6, 3});
    items->UpdateAllSub(&changed);
    EXPECT_EQ(subs(), "21:7:6:3;2:7:1:1;");
    // No submarine of type 8 is held, so this one is appended and takes its name and icon from the
    // Ray row.
    WSTransData added = message(1038, {22, 8, 2, 1});
    items->UpdateAllSub(&added);
    EXPECT_EQ(subs(), "21:7:6:3;2:7:1:1;22:8:2:1;");
    EXPECT_STREQ(hero->getSubInfo(2).szName.getData(), "Ray");
    EXPECT_EQ(hero->getSubInfo(2).icon, 80);
}

TEST_F(SubmarineDataTest, TorpedoesTakeModelLevelBonusAndSkill)
{
    // Eel carries level_type 3 in column 8, fetter_magic 41 in column 10, sicon 62 in column 11,
    // SkillId 31 in column 12, ndistance 250 in column 13 and Ydistance 120 in column 17.
    roots.inBundle("common/table/s_bomb_type.txt",
                   "150001|Eel|0|eel_look|61|d|0|0|3|0|41|62|31|250|0|0|0|120\n"
                   "150002|Pike|0|pike_look|63|d|0|0|4|0|0|0|0|0\n");
    // Eel's level type 3 and level 2 line up with row 3002. Pike's level type 4 and level 1 line
    // up with row 4001.
    roots.inBundle("common/table/s_level_type.txt", "3002|3|2|0|151|35\n4001|4|1|0|52|35\n");
    roots.inBundle("common/table/magictype.txt", "31|skill_look|sort|5|6\n");
    roots.inBundle("common/table/sell_items.txt", "1|0|0|150001\n2|0|0|150002\n");
    TableParser::getSingleton()->initData();
    login();

    // The torpedo list message also builds the shop's offers from sell_items, so two offers
    // appear.
    WSTransData list = message(1008, {2, 5, 150001, 2, 9, 6, 150002, 1, 8});
    items->BombinfoInfoMessage(&list);
    EXPECT_EQ(torpedoes(), "5:150001:2:9;6:150002:1:8;");
    EXPECT_EQ(shopProcessor::getSingleton()->getSellItmeLen(), 2);

    const TorpedoInfo eel = hero->getTorpedoInfo(0);
    EXPECT_STREQ(eel.nLookface.getData(), "eel_look");
    EXPECT_STREQ(eel.szName.getData(), "Eel");
    EXPECT_EQ(eel.fetter_magic, 41);
    EXPECT_EQ(eel.icon, 61);
    EXPECT_EQ(eel.Slayicon, 62);
    EXPECT_EQ(eel.Distance, 250);
    EXPECT_EQ(eel.bombYdistance, 120);
    EXPECT_EQ(eel.modeData.SkillId, 31);
    EXPECT_EQ(eel.bonusAtk, 35);  // level row 3002: addition 151
    EXPECT_EQ(eel.skillInfo.id, 31);
    EXPECT_STREQ(eel.skillInfo.name.getData(), "eel_look");  // the skill takes the torpedo's look
    EXPECT_STREQ(eel.skillInfo.sortText.getData(), "sort");
    EXPECT_EQ(hero->getTorpedoInfo(1).bonusAtk, 0);  // level row 4001: addition 52

    // An empty list still builds the shop's offers again.
    shopProcessor::purgeSingleton();
    // A negative count gives an empty list, but the shop, purged just above, is still rebuilt with
    // both offers.
    WSTransData none = message(1008, {-3});
    items->BombinfoInfoMessage(&none);
    EXPECT_EQ(hero->getTorpedoinfolen(), 0);
    EXPECT_EQ(shopProcessor::getSingleton()->getSellItmeLen(), 2);

    // One torpedo: the first of its type changes, a new type is assembled and appended.
    WSTransData two = message(1008, {2, 5, 150001, 2, 9, 6, 150001, 1, 8});
    items->BombinfoInfoMessage(&two);
    WSTransData changed = message(1042, {15, 150001, 3, 1});
    items->UpdateAllBomb(&changed);
    WSTransData added = message(1042, {16, 150002, 1, 1});
    items->UpdateAllBomb(&added);
    EXPECT_EQ(torpedoes(), "15:150001:3:1;6:150001:1:8;16:150002:1:1;");
    EXPECT_STREQ(hero->getTorpedoInfo(2).szName.getData(), "Pike");
}

TEST_F(SubmarineDataTest, CountsBeyondTheBodyStopWithTheBody)
{
    login();
    // Each count of INT_MAX claims far more records than the body holds, so reading stops where
    // the body ends.
    WSTransData subs1007 = message(1007, {INT_MAX, 1, 7, 1, 1});
    items->SubDataMessage(&subs1007);
    EXPECT_EQ(subs(), "1:7:1:1;");
    // The torpedo record ends before its order field, yet it still enters the list, with order 0.
    WSTransData torpedoes1008 = message(1008, {INT_MAX, 2, 150001, 1});
    items->BombinfoInfoMessage(&torpedoes1008);
    EXPECT_EQ(torpedoes(), "2:150001:1:0;");
    WSTransData used = message(1036, {INT_MAX, 30001, 30002});
    items->getBattle_UseItemInfo(&used);
    EXPECT_EQ(items->getBattleUseItems(), (std::vector<int32_t>{30001, 30002}));

    // Without a player record the lists stay empty and nothing breaks.
    Hero::purgeSingleton();
    hero = Hero::getSingleton();
    WSTransData again = message(1007, {1, 1, 7, 1, 1});
    items->SubDataMessage(&again);
    WSTransData one = message(1038, {1, 7, 1, 1});
    items->UpdateAllSub(&one);
    WSTransData bomb = message(1042, {1, 7, 1, 1});
    items->UpdateAllBomb(&bomb);
    EXPECT_EQ(hero->getsubDatalen(), 0);
    EXPECT_EQ(hero->getTorpedoinfolen(), 0);
}

}  // namespace

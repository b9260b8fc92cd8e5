// The player model on tables written into a temporary bundle, with the real Lua engine whose
// globals record what the model asks of the scripts: money texts, the experience cap, the
// list lookups and their remembered results, level unlocks, and the stage's battle values.
#include <string>

#include <gtest/gtest.h>

#include "GameRoots.h"
#include "GameScriptFixture.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "LanguageTextParser.h"
#include "LuaReCall.h"
#include "SCDataTransStream.h"
#include "SCMessageCenter.h"
#include "TableParser.h"

namespace {

class HeroTest : public vqtest::GameScriptFixture {
protected:
    void SetUp() override
    {
        GameScriptFixture::SetUp();
        purge();
        // Every recorder appends "name:mailbox nID" to the list `called`.
        ok("called = {}\n"
           "function hero_unlock() called[#called + 1] = 'hero_unlock:' .. LuaReCall:getSingleton():getnID() end");
        hero = Hero::getSingleton();
    }
    void TearDown() override
    {
        purge();
        GameScriptFixture::TearDown();
    }
    void purge()
    {
        Hero::purgeSingleton();
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        LanguageTextParser::purgeSingleton();
        LuaReCall::purgeSingleton();
        VIZeridu::SCMessageCenter::purgeSingleton();
    }
    void tables(const std::string& name, const std::string& rows)
    {
        roots.inBundle("common/table/" + name + ".txt", rows);
        TableParser::getSingleton()->initData();
    }
    // A record of that id and level, installed.
    SRV_USER_INFO* login(int id, int level)
    {
        SRV_USER_INFO* info = new SRV_USER_INFO();
        info->nID = id;
        info->ucLevel = static_cast<uint8_t>(level);
        hero->setHeroInfo(info);
        return info;
    }
    std::string called() { return value("table.concat(called, ',')"); }

    vqtest::GameRoots roots;
    Hero* hero = nullptr;
};

TEST_F(HeroTest, MoneyShowsInTenThousandsAndHundredMillionsWithTheirTexts)
{
    roots.inBundle("common/zh-cn.ini", "\"str0285\"=\"W\"\n\"str0284\"=\"Y\"\n");
    EXPECT_STREQ(hero->getStrMoney().getData(), "");
    SRV_USER_INFO* info = login(1, 1);
    struct Case {
        uint32_t amount;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"}, {9999, "9999"}, {10000, "1W"}, {99999999, "9999W"}, {100000000, "1Y"}, {123456789, "1Y"},
        // Amounts are signed: above 2^31 they count as negative.
        {0xFFFFFFFFu, "-1"},
    };
    for (const Case& c : cases) {
        info->dwMoney = c.amount;
        info->dwEMoney = c.amount;
        EXPECT_STREQ(hero->getStrMoney().getData(), c.text) << c.amount;
        EXPECT_STREQ(hero->getStrEMoney().getData(), c.text) << c.amount;
    }
}

TEST_F(HeroTest, TheExperienceCapComesFromFieldTwoOfTheLevelRow)
{
    tables("s_level_exp", "3|x|500|\n4|x\n");
    EXPECT_EQ(hero->getMaxExp(), 0);
    EXPECT_EQ(hero->getnextMaxExp(), 0);

    login(1, 3);
    EXPECT_EQ(hero->getMaxExp(), 500);

    // A short row keeps the record's own cap; a level without a row too.
    SRV_USER_INFO* shortRow = new SRV_USER_INFO();
    shortRow->ucLevel = 4;
    shortRow->maxExp = 77;
    hero->setHeroInfo(shortRow);
    EXPECT_EQ(hero->getMaxExp(), 77);
    EXPECT_EQ(hero->getnextMaxExp(), 77);
    shortRow->ucLevel = 3;
    EXPECT_EQ(hero->getnextMaxExp(), 500);
    EXPECT_EQ(hero->getMaxExp(), 77);
}

TEST_F(HeroTest, WithoutARecordGettersGiveTheirFallbacks)
{
    login(42, 9);
    EXPECT_EQ(hero->getID(), 42);
    VIZeridu::SCDataTransStream* stream = VIZeridu::SCDataTransStream::streamWithCommand(1);
    hero->updateWithServerInfo(*stream);
    EXPECT_EQ(hero->getHeroInfo(), nullptr);
    EXPECT_EQ(hero->getID(), -1);
    EXPECT_EQ(hero->getsubDatalen(), 0);
    EXPECT_EQ(hero->getTorpedoinfolen(), 0);
    EXPECT_EQ(hero->getLeval(), 0);
    EXPECT_EQ(hero->getLookFace(), 0);
    EXPECT_STREQ(hero->getName().getData(), "");
    hero->setFaceIconID(5);
    EXPECT_EQ(hero->getFaceIconID(), 0);
    // Writers without a list do nothing, also out of range.
    hero->setHero_sub(1, 2, 3, 4, 0);
    hero->setHero_Bomb(1, 2, 3, 4, 0);
}

TEST_F(HeroTest, LookupsGiveTheirLastFindWhenNothingMatches)
{
    login(1, 1);
    battleFighterInfo a, b;
    a.idRole = 11;
    a.type_id = 100;
    b.idRole = 12;
    b.type_id = 200;
    SubModeData model;
    model.name = "Shark";
    hero->addSubDatainfo(a, model);
    hero->addSubDatainfo(b, model);
    ASSERT_EQ(hero->getsubDatalen(), 2);

    EXPECT_EQ(hero->getSubInfo(5).idRole, 0u);  // no find yet: the default record
    EXPECT_EQ(hero->getSubInfo(1).idRole, 12u);
    EXPECT_EQ(hero->getSubInfo(5).idRole, 12u);
    EXPECT_EQ(hero->getSubInfo(-1).idRole, 12u);
    EXPECT_STREQ(hero->getSubInfo(0).szName.getData(), "Shark");
    EXPECT_EQ(hero->getIDSubInfo(11).type_id, 100);
    EXPECT_EQ(hero->getIDSubInfo(99).type_id, 100);
    EXPECT_EQ(hero->getTypeIDSubInfo(200).idRole, 12u);

    TorpedoInfo t;
    t.idRole = 7;
    t.type = 150001;
    BombinfoModeData bomb;
    bomb.Ydistance = 33;
    hero->addBombDatainfo(t, bomb);
    EXPECT_EQ(hero->getTorpedoInfo(0).bombYdistance, 33);
    EXPECT_EQ(hero->getTypeIDTorpedoInfo(150001).idRole, 7u);
    EXPECT_EQ(hero->getIDTorpedoInfo(8).idRole, 0u);

    // Writers keep to the list: an index outside it is ignored.
    hero->setHero_sub(4, 21, 300, 0x10005, 1);
    EXPECT_EQ(hero->getSubInfo(1).usLevel, 5);
    EXPECT_EQ(hero->getSubInfo(1).order_level, 4);
    hero->setHero_sub(4, 21, 300, 5, 2);
    hero->setHero_sub(4, 21, 300, 5, -1);
    hero->setHero_Bomb(1, 1, 1, 1, 1);
    EXPECT_EQ(hero->getTorpedoInfo(0).type, 150001);
}

TEST_F(HeroTest, AnUnlockIsAnnouncedOnlyWhenItsLevelIsReachedFromBelow)
{
    // Two rows for level 5: the later key wins; a short row is skipped.
    tables("s_sys_unlock", "1|Dock|3|5\n2|Yard|4|5\n3|Bay|6\n4|Pier|0|7\n");
    hero->init_Levalunlock();
    EXPECT_EQ(hero->getLevelUnlocks().size(), 2u);

    hero->up_Levalunlock(5);  // without a record nothing happens
    SRV_USER_INFO* info = login(1, 5);
    hero->up_Levalunlock(5);
    hero->up_Levalunlock(4);
    EXPECT_EQ(called(), "");
    info->ucLevel = 4;
    hero->up_Levalunlock(6);  // no row for 6
    hero->up_Levalunlock(7);  // a row whose type is 0
    EXPECT_EQ(called(), "");
    hero->up_Levalunlock(5);
    EXPECT_EQ(called(), "hero_unlock:4");
}

TEST_F(HeroTest, TheStageValuesReplaceTheLevelRowExceptTheOwnAttackBonus)
{
    // Level row 2003 (level type 2, level 3): attack 90, defence 80, luck 70, life 60, own attack 55.
    tables("s_level_type", "2003|2|3|0|11|90|21|80|31|70|41|60|51|55\n");
    battleSubData values;
    values.nAtk = 1;
    values.nDef = 2;
    values.nLife = 3;
    values.lucky = 4;
    values.torpedoBonus = 5;
    values.distance = 6;
    values.yDistance = 7;
    hero->setSkilldata(values);
    EXPECT_EQ(hero->getSubDist(), 6);
    EXPECT_EQ(hero->getSubYDist(), 7);

    battleFighterInfo fighter;
    fighter.submodedata.level_type = 2;
    fighter.usLevel = 3;
    hero->setSubLevelData(fighter);
    EXPECT_EQ(fighter.myuAtk, 55);
    EXPECT_EQ(fighter.nAtk, 1);
    EXPECT_EQ(fighter.nDef, 2);
    EXPECT_EQ(fighter.nCurrLife, 3);
    EXPECT_EQ(fighter.nMaxLife, 3);
    EXPECT_EQ(fighter.Lucky, 4);
    EXPECT_EQ(fighter.battleTorpedoinfo.bonusAtk, 5);
    EXPECT_EQ(fighter.battleTorpedoinfo.powerExtra, 5) << "what the damage of its shots starts from";
    EXPECT_EQ(fighter.attackDistance, 6);
    EXPECT_EQ(fighter.attackDistanceY, 7);
    EXPECT_EQ(fighter.nCurrMana, 100);
    EXPECT_EQ(fighter.nMaxMana, 100);
    EXPECT_EQ(fighter.skilldata.torpedoBonus, 5);

    // Without a level row the own attack bonus keeps its default; without a torpedo value of
    // the stage the torpedo keeps its own.
    battleFighterInfo other;
    other.battleTorpedoinfo.powerExtra = 80;
    values.torpedoBonus = 0;
    hero->setSkilldata(values);
    hero->setSubLevelData(other);
    EXPECT_EQ(other.myuAtk, battleFighterInfo::kDefaultOwnAttack);
    EXPECT_EQ(other.battleTorpedoinfo.powerExtra, 80);
}

}  // namespace

// The player model as scripts reach it: values without a player record, money texts with the
// language file, the submarine and torpedo lookups and their copies, the entries registered
// twice, the model's base, and the record's boxes going with the record.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameRoots.h"
#include "GameScriptFixture.h"
#include "Hero.h"
#include "LanguageTextParser.h"
#include "SharedFighterRecord.h"
#include "TableParser.h"

namespace {

using ::testing::HasSubstr;

class ScriptExportPlayer : public vqtest::GameScriptFixture {
protected:
    void SetUp() override
    {
        GameScriptFixture::SetUp();
        purge();
        roots.inBundle("common/zh-cn.ini", "\"str0285\"=\"W\"\n\"str0284\"=\"Y\"\n");
        ok("hero = Hero:getSingleton()");
    }
    void TearDown() override
    {
        ok("hero, info, name, subs, copy, other, fields = nil, nil, nil, nil, nil, nil, nil");
        endFrame();
        purge();
        GameScriptFixture::TearDown();
    }
    void purge()
    {
        Hero::purgeSingleton();
        LanguageTextParser::purgeSingleton();
        TableParser::purgeSingleton();
    }
    // A record with two submarines (ids 11, 12; types 1, 2) and two torpedoes (ids 21, 22).
    SRV_USER_INFO* login()
    {
        auto* info = new SRV_USER_INFO();
        info->nID = 7;
        info->strName = "Nemo";
        for (int i : {1, 2}) {
            battleFighterInfo sub;
            sub.idRole = static_cast<uint32_t>(10 + i);
            sub.type_id = i;
            sub.szName = "sub" + std::to_string(i);
            info->subData.push_back(sub);
            TorpedoInfo torpedo;
            torpedo.idRole = static_cast<uint32_t>(20 + i);
            torpedo.type = 100 + i;
            info->torpedoinfo.push_back(torpedo);
        }
        Hero::getSingleton()->setHeroInfo(info);
        return info;
    }

    vqtest::GameRoots roots;
};

TEST_F(ScriptExportPlayer, WithoutARecordEveryEntryHasItsFallback)
{
    EXPECT_EQ(value("hero:getID()"), "-1");
    EXPECT_EQ(value("hero:getMoney()"), "0");
    EXPECT_EQ(value("tolua.type(hero:getName())"), "SCString");
    EXPECT_EQ(value("hero:getName():getData()"), "");
    EXPECT_EQ(value("hero:getHeroInfo()"), "nil");
    // The entries that reach into the record do nothing or give empty records.
    ok("hero:setGuide(3)");
    EXPECT_EQ(value("hero:getWorldMap()"), "0");
    for (const char* lookup :
         {"getIDSubInfo(11).idRole", "getTypeIDSubInfo(1).idRole", "getIDTorpedoInfo(21).idRole",
          "getTypeIDTorpedoInfo(101).idRole", "getSubInfo(0).idRole", "getTorpedoInfo(0).idRole"})
        EXPECT_EQ(value(std::string("hero:") + lookup), "0") << lookup;
    EXPECT_EQ(value("hero:getTitle():getData()"), "");
    EXPECT_EQ(value("hero:iSATeamLeader()"), "false");
    EXPECT_EQ(value("hero:getProfessionID()"), "0");
}

TEST_F(ScriptExportPlayer, MoneyReadsInTenThousandsAndHundredMillions)
{
    SRV_USER_INFO* info = login();
    const struct {
        uint32_t money;
        const char* text;
    } cases[] = {{12345, "1W"}, {9999, "9999"}, {123456789, "1Y"}};
    for (const auto& c : cases) {
        info->dwMoney = c.money;
        info->dwEMoney = c.money;
        EXPECT_EQ(value("hero:getStrMoney():getData()"), c.text);
        EXPECT_EQ(value("hero:getStrEMoney():getData()"), c.text);
    }
    EXPECT_EQ(value("hero:getMoney()"), "123456789");
}

TEST_F(ScriptExportPlayer, LookupsGiveIndependentCopiesAndRememberTheirLastFind)
{
    SRV_USER_INFO* info = login();
    // Past the end: the last find, an empty record before any.
    EXPECT_EQ(value("hero:getSubInfo(hero:getsubDatalen()).idRole"), "0");
    EXPECT_EQ(value("hero:getSubInfo(1).idRole"), "12");
    EXPECT_EQ(value("hero:getSubInfo(hero:getsubDatalen()).idRole"), "12");
    EXPECT_EQ(value("hero:getTorpedoInfo(hero:getTorpedoinfolen()).idRole"), "0");
    EXPECT_EQ(value("hero:getIDSubInfo(11).szName:getData()"), "sub1");
    EXPECT_EQ(value("hero:getTypeIDSubInfo(2).idRole"), "12");
    EXPECT_EQ(value("hero:getIDTorpedoInfo(22).type"), "102");
    EXPECT_EQ(value("hero:getTypeIDTorpedoInfo(101).idRole"), "21");
    // Each result is the script's own copy.
    ok("copy = hero:getSubInfo(0) copy.szName:append('!') copy.nAtk = 99");
    EXPECT_EQ(value("hero:getSubInfo(0).szName:getData()"), "sub1");
    EXPECT_STREQ(info->subData[0].szName.getData(), "sub1");
    EXPECT_EQ(info->subData[0].nAtk, 0);
    EXPECT_EQ(value("copy.szName:getData()"), "sub1!");
}

// A submarine copy shares the lookup's remembered record until the script would change it:
// every field assignment and every field handed out by address (a string, the torpedo, the
// model) must leave the remembered record, and so the next failed lookup, as it was.
TEST_F(ScriptExportPlayer, WritingACopyOrReachingIntoItLeavesTheRememberedFindAlone)
{
    SRV_USER_INFO* info = login();
    info->subData[0].battleTorpedoinfo.szName = "eel";
    info->subData[0].item_group.push_back({3, 4});
    ok("other = hero:getSubInfo(1) fields = {}\n"
       "for name in pairs(getmetatable(other)['.set']) do fields[#fields + 1] = 'copy.' .. name .. ' = other.' .. name end\n"
       "for name in pairs(getmetatable(other)['.get']) do\n"
       "  if type(other[name]) == 'userdata' then fields[#fields + 1] = 'local field = copy.' .. name end end");
    const int count = std::stoi(value("#fields"));
    EXPECT_GE(count, 40);  // every field of the record's class table
    for (int i = 1; i <= count; ++i) {
        const std::string change = value("fields[" + std::to_string(i) + "]");
        ok("copy = hero:getSubInfo(0) " + change);
        const battleFighterInfo& remembered = Hero::getSingleton()->getSubInfo(-1);
        EXPECT_NE(object<battleFighterInfo>("copy"), &remembered) << change;
        EXPECT_EQ(remembered.idRole, 11u) << change;
    }

    // What the script does with its copy after those steps stays in the copy.
    ok("copy = hero:getSubInfo(0) copy.szName:append('!') copy.battleTorpedoinfo.szName:append('!')\n"
       "copy.nAtk = 99 copy.item_group = other.item_group");
    const battleFighterInfo& remembered = Hero::getSingleton()->getSubInfo(-1);
    EXPECT_STREQ(remembered.szName.getData(), "sub1");
    EXPECT_STREQ(remembered.battleTorpedoinfo.szName.getData(), "eel");
    EXPECT_EQ(remembered.nAtk, 0);
    EXPECT_EQ(remembered.item_group.size(), 1u);
    EXPECT_EQ(value("hero:getSubInfo(-1).szName:getData()"), "sub1");
    EXPECT_EQ(value("copy.szName:getData() .. copy.battleTorpedoinfo.szName:getData()"), "sub1!eel!");
    EXPECT_STREQ(info->subData[0].szName.getData(), "sub1");
}

// Failed lookups hand out the remembered record again, each time as a copy of its own; records
// freed by collection come back holding the next find only.
TEST_F(ScriptExportPlayer, EveryLookupIsASeparateCopyAndReusedRecordsHoldOnlyTheNewFind)
{
    SRV_USER_INFO* info = login();
    info->subData[0].battleTorpedoinfo.szName = "eel";
    info->subData[0].item_group.push_back({3, 4});
    ok("a = hero:getSubInfo(0) b = hero:getSubInfo(9) c = hero:getSubInfo(9) b.nAtk = 5");
    EXPECT_EQ(value("rawequal(a, b) or rawequal(b, c)"), "false");
    EXPECT_EQ(value("a.nAtk .. c.nAtk .. hero:getSubInfo(9).nAtk .. b.nAtk"), "0005");

    ok("a, b, c = nil, nil, nil for i = 1, 50 do hero:getSubInfo(0) end");
    endFrame();
    ASSERT_GT(SharedFighterRecord::sparesForTest(), 0u);  // the next copy reuses one
    ok("copy = hero:getSubInfo(1)");
    EXPECT_EQ(value("copy.szName:getData() .. '|' .. copy.battleTorpedoinfo.szName:getData() .. '|' .. copy.idRole"),
              "sub2||12");
    EXPECT_TRUE(object<battleFighterInfo>("copy")->item_group.empty());
}

// A record given back for reuse is handed out again without a copy only while it still holds
// what the entry holds now: not after a script changed it (even once the lookup had moved on,
// or through a field it reached by address), nor once the entry itself changed.
TEST_F(ScriptExportPlayer, ReusedRecordsHoldTheEntryAsItIsNow)
{
    SRV_USER_INFO* info = login();
    info->subData[0].battleTorpedoinfo.szName = "eel";
    ok("subs = {} for i = 1, 6 do subs[i] = hero:getSubInfo(0) end hero:getSubInfo(1)\n"
       "subs[1].nAtk = 99 subs[2].szName:append('!') local torpedo = subs[3].battleTorpedoinfo\n"
       "torpedo.szName:append('!') subs[4].item_group = hero:getSubInfo(1).item_group subs = nil");
    endFrame();
    ASSERT_GE(SharedFighterRecord::sparesForTest(), 6u);
    ok("subs = {} for i = 1, 6 do subs[i] = hero:getSubInfo(0) end");
    for (int i = 1; i <= 6; ++i) {
        const std::string sub = "subs[" + std::to_string(i) + "]";
        EXPECT_EQ(value(sub + ".nAtk .. " + sub + ".szName:getData() .. " + sub + ".battleTorpedoinfo.szName:getData()"),
                  "0sub1eel")
            << sub;
    }

    ok("subs = nil");
    endFrame();
    info->subData[0].battleTorpedoinfo.nattackSound = "boom";
    info->subData[0].battleTorpedoinfo.skillInfo.text27 = "glow";
    ok("copy = hero:getSubInfo(0)");
    EXPECT_EQ(value("copy.battleTorpedoinfo.nattackSound:getData()"), "boom");
    EXPECT_STREQ(object<battleFighterInfo>("copy")->battleTorpedoinfo.skillInfo.text27.getData(), "glow");
    EXPECT_STREQ(Hero::getSingleton()->getSubInfo(-1).battleTorpedoinfo.skillInfo.text27.getData(), "glow");
}

// More copies than are kept for reuse: the rest are freed and made again in the next burst,
// and every copy still holds its own find and leaves the remembered one alone.
TEST_F(ScriptExportPlayer, BurstsBeyondTheKeptSparesGiveRightCopies)
{
    login();
    for (int burst = 0; burst < 2; ++burst) {
        ok("subs = {} for i = 1, 5000 do subs[i] = hero:getSubInfo(i % 2) end");
        ok("wrong = 0 for i = 1, 5000 do if subs[i].idRole ~= 11 + i % 2 then wrong = wrong + 1 end end");
        EXPECT_EQ(value("wrong"), "0");
        ok("subs[5000].nAtk = 7 subs[4999].szName:append('!')");
        EXPECT_EQ(Hero::getSingleton()->getSubInfo(-1).nAtk, 0);
        EXPECT_STREQ(Hero::getSingleton()->getSubInfo(-1).szName.getData(), "sub1");
        ok("subs = nil");
        endFrame();
    }
    EXPECT_EQ(value("hero:getSubInfo(1).nAtk .. hero:getSubInfo(0).szName:getData()"), "0sub1");
}

// A copy's box is its record's one box: a cast finds it, its fields are read past globals of
// the same names, and its record comes back for reuse once, when that box is collected.
TEST_F(ScriptExportPlayer, ACopyHasOneBoxThatACastFindsAndThatIsCollectedOnce)
{
    login();
    ok("nAtk, szName = 'global', 'global' copy = hero:getSubInfo(0) other = tolua.cast(copy, 'battleFighterInfo')");
    EXPECT_EQ(value("rawequal(copy, other)"), "true");
    EXPECT_EQ(value("copy.nAtk .. copy.szName:getData()"), "0sub1");
    ok("hero:getSubInfo(1)");  // the model now remembers another record: the box holds the first alone
    endFrame();
    const size_t spares = SharedFighterRecord::sparesForTest();
    ok("copy, other, nAtk, szName = nil, nil, nil, nil");
    endFrame();
    EXPECT_EQ(SharedFighterRecord::sparesForTest(), spares + 1);
    EXPECT_EQ(value("hero:getSubInfo(1).szName:getData()"), "sub2");
}

// The model may go while scripts still hold copies: they stay whole until collected.
TEST_F(ScriptExportPlayer, CopiesOutliveTheModel)
{
    login();
    ok("copy = hero:getSubInfo(0) shared = hero:getSubInfo(9) hero = nil");
    Hero::purgeSingleton();
    EXPECT_EQ(value("copy.szName:getData() .. shared.idRole"), "sub111");
    ok("copy, shared = nil, nil");
    endFrame();
    ok("hero = Hero:getSingleton()");
    EXPECT_EQ(value("hero:getSubInfo(0).idRole"), "0");
}

TEST_F(ScriptExportPlayer, TheRecordIsTheModelsOwnAndItsBoxesGoWithIt)
{
    SRV_USER_INFO* info = login();
    ok("info = hero:getHeroInfo() info.guide = 4 info.worldMap = 6 hero:setGuide(9)");
    EXPECT_EQ(info->guide, 9);
    EXPECT_EQ(value("hero:getWorldMap()"), "6");
    EXPECT_EQ(value("info.strName:getData()"), "Nemo");

    // Dropped by a server update: the record's box and its fields' boxes are emptied.
    ok("name = info.strName subs = info.subData");
    EXPECT_THAT(run("hero:updateWithServerInfo(nil)"), HasSubstr("error in function 'updateWithServerInfo'."));
    ok("hero:updateWithServerInfo(SCDataTransStream:stream())");
    EXPECT_EQ(value("hero:getHeroInfo()"), "nil");
    EXPECT_THAT(run("return info.nID"), HasSubstr("invalid 'self' in accessing variable 'nID'"));
    EXPECT_THAT(run("return name:getData()"), HasSubstr("invalid 'self' in function 'getData'"));
    EXPECT_THAT(run("info.subData = subs"), HasSubstr("invalid 'self' in accessing variable 'subData'"));

    // Dropped with the model.
    login();
    ok("info = hero:getHeroInfo() name = info.strName Hero:purgeSingleton()");
    EXPECT_THAT(run("return info.nID"), HasSubstr("invalid 'self' in accessing variable 'nID'"));
    EXPECT_THAT(run("return name:length()"), HasSubstr("invalid 'self' in function 'length'"));
    EXPECT_EQ(value("Hero:getSingleton():getHeroInfo()"), "nil");
    EXPECT_EQ(value("Hero:getSingleton():getID()"), "-1");
}

TEST_F(ScriptExportPlayer, EntriesRegisteredTwiceBehaveAsOneAndTheBaseNamesNoClass)
{
    SRV_USER_INFO* info = login();
    info->nHeadImg = -2;
    info->dwExp = 40;
    info->maxExp = 500;
    EXPECT_EQ(value("hero:getFaceIconID()"), "4294967294");
    EXPECT_EQ(value("hero:getMaxExp()"), "500");
    EXPECT_EQ(value("hero:getcurExp()"), "40");
    EXPECT_THAT(run("hero:getFaceIconID(1)"), HasSubstr("error in function 'getFaceIconID'."));
    EXPECT_THAT(run("hero:getMaxExp(1)"), HasSubstr("error in function 'getMaxExp'."));
    // "Player" has no entries: an engine object's retain is not there.
    EXPECT_EQ(value("hero.retain"), "nil");
    EXPECT_EQ(value("tolua.type(hero)"), "Hero");
    ok("hero:setAutoWork(false) hero:releaseStatic() hero:clearData() hero:onKeepEffectChange()");
    EXPECT_EQ(value("hero:getAutoWork()"), "false");
    EXPECT_EQ(value("hero:isAutoWorking()"), "false");
    EXPECT_EQ(value("hero:getMapFlag()"), "0");
}

}  // namespace

// The battle, item and table records that scripts read and write: every field of every record
// through one table of field kinds (numbers by their width, strings as the record's own SCString,
// records and lists read in place and assigned as copies), the formation array, nil selves,
// and the copies scripts own (the sanitizers see them freed once).
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameScriptFixture.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "ScriptExportManifest.h"
#include "lua_scriptexport_records.h"

namespace {

using ::testing::HasSubstr;

// How a field converts, as its table row names it:
//   i int, u unsigned int, u8 unsigned char, s8 char, u16 unsigned short, bool,
//   str an SCString of the record, tip the read-only text of a drop (nil in a new record),
//   rec:TYPE.FIELD a record inside this one (FIELD one of its number fields),
//   box:TYPE a list or record scripts hold but cannot read into.
struct RecordFields {
    const char* record;
    const char* fields;  // "name:kind ..." in registration order
};

const RecordFields kRecords[] = {
    {"SRV_USER_INFO",
     "nID:i nGameId:i dwLookFace:i nServerID:i nHeadImg:i strName:str ucLevel:u8 usGridLevel:u16 dwMoney:u "
     "dwEMoney:u ucVipLevel:u8 dwExp:u usStorageAmount:u16 ucEudPackSize:u8 ucHorsePackSize:u8 dwGodExp:u "
     "dwHonour:u subData:box:vector<battleFighterInfo> torpedoinfo:box:vector<TorpedoInfo> sessionID:str "
     "pipeid:i guide:i worldMap:i"},
    {"TorpedoInfo",
     "idRole:u type:i icon:i order_level:i usLevel:u16 nLookface:str szName:str nsort:i nAtk:i nDef:i power:i "
     "stater_effectlookface:str end_effectlookface:str hurtEffect:str hurtEffect_type:i hurtEffect_index:str "
     "attackW:i attackRange:i Distance:i attackStyle:i nTargetType:i Particleid:i hurtTargetAction:i "
     "hurtblastAction:i lack:i nNumber:i nSound:str nattackSound:str bufBegin:i bufEnd:i itemid:i StateType:i "
     "StateNum:i Staterounds:i data1:i fetter_magic:i Slayicon:i"},
    {"battleFighterInfo",
     "idRole:u type_id:i usLevel:u16 nLookface:str szName:str order_level:i fetter_bomb:i icon:i usPosX:u16 "
     "usPosY:u16 ucDir:u8 nCurrLife:i nMaxLife:i nCurrMana:i nMaxMana:i sp:i nAtk:i nDef:i attackDistance:i "
     "Lucky:i ucMagicAmount:u8 battleTorpedoinfo:rec:TorpedoInfo.nAtk ucCamp:i isarnmater:u8 nsort:i "
     "Monster_ai:i max_per_gen:i fetter_magic:i strPosFace:str ticon:i myuAtk:i "
     "item_group:box:itemGroupPropertyInfo submodedata:rec:SubModeData.icon skilldata:box:battleSubData ai_id:i "
     "attack_offsetX:i attack_offsetY:i FighterType:i poto_icon:i bomblook:str magicid:i"},
    {"MsgParterData",
     "nID:i dwLookFace:u idOwner:i strName:str usLevel:u16 strClanName:str dwExp:u dwMaxExp:u usStrengthPoint:u16 "
     "usSpirtPoint:u16 usPhysicalStrength:u16 nHp:i strSkillTypeName:str nRoleVersion:i nFacePhoto:i "
     "usInheritance:u16 idInherit:i idHeritance:i idType:u ucAgrle:u8"},
    {"UnlockMsg", "usType:u16 usData:u16 nPhoto:i ucUpdateFlag:u8 szName:str dwTimeCountDown:u szTip:str"},
    {"FormationPosInfo", "idRole:i nSpeed:i"},
    {"FormationInfo", "nPlayer_num:u16 nSpeedSum:i"},
    {"stGemInfo", "ucPos:u8 idType:u"},
    {"ItemInfo",
     "idOwner:i ucPosition:s8 usPlace:u16 nBinding:u usMonopoly:u16 bShowEquipLevUp:u8 ucColor:u8 ucGemAmount:s8 "
     "idNeedReel:i vecGem:box:vector<stGemInfo> isSelected:bool id:i umoney:i data1:i strTip:str usAmount:u16 "
     "dwPrice:i idType:i strName:str stAniName:str uIcon:i exeffect:i realid:i pos:i diamond:i bagType:i"},
    {"EquitItemData", "usAction:u16 nIDItem:i ucItemPos:u8 usPlace:u16 nIDRole:i"},
    {"ItemMove", "idItem:u idToItem:u ucItemPos:u8 usPlace1:u16 usPlace2:u16"},
    {"ItemScriptData", "nItemID:i nPlace:i nPos:i nOwnerID:i nType:i"},
    {"stDropItemInfo", "mapid:i umoney:i uExp:i num:i info:rec:ItemInfo.id tip:tip"},
    {"stprepareInfo", "submarineid:i bombid:i tool1id:i tool2id:i tool3id:i unique_skill:i rorcenum:i"},
    {"SubModeData",
     "id:i name:str unlock_rule:i face_photo_id:str icon:i des:str grid1_lev:i grid2_lev:i grid3_lev:i "
     "fetter_bomb:i fetter_magic:i level_type:i star_type:i ticon:i durability:i fix_time:i fix_money:i allicon:i "
     "mp:i sp:i limit:i skill_light:str max_level:i sell_diamon:i show_photo:i fetter_photo:i "
     "showdescription1:str showdescription2:str point_max:i need_money:i unlock_des:str base_defense:i base_hp:i "
     "base_x_distance:i base_y_distance:i point_group:i base_star:i"},
    {"levelType",
     "id:i type:i level:i need_star:i addition_type_1:i addition_param_1:i addition_type_2:i addition_param_2:i "
     "addition_type_3:i addition_param_3:i addition_type_4:i addition_param_4:i addition_type_5:i "
     "addition_param_5:i material_type_1:i material_num_1:i material_type_2:i material_num_2:i material_type_3:i "
     "material_num_3:i time:i money:i addition_type_6:i addition_param_6:i diamond:i item_id:i item_num:i"},
    {"starType",
     "id:i type:i star:i need_level:i addition_type_1:i addition_multiple_1:i addition_type_2:i "
     "addition_multiple_2:i addition_type_3:i addition_multiple_3:i addition_type_4:i addition_multiple_4:i "
     "addition_type_5:i addition_multiple_5:i material_type_1:i material_num_1:i material_type_2:i "
     "material_num_2:i material_type_3:i material_num_3:i money:i diamond:i"},
    {"BombinfoModeData",
     "id:i name:str unlock_rule:i lookface:str icon:i des:str fire_type:i itemid:i level_type:i star_type:i "
     "fetter_magic:i sicon:i SkillId:i order_level:i type:i usLevel:i ndistance:i max_level:i sell_diamon:i "
     "show_photo:i Ydistance:i fatter_photo:i hurt_effect:str hurt_effect_index:str showdescription1:str "
     "showdescription2:str fatter_sub:i base_star:i"},
    {"VIPShow",
     "nLevel:i nDiamond:i nLineNum:i description:str nOrg_diamond:i nReal_diamond:i nItemtype_num:i "
     "itemstring:str"},
    {"AchievemenType", "id:i name:str title:str description:str point:i money:i diamond:i toNum:i"},
};

// The chunks that check a kind on the record `r` and its field `f`; `src` is a value of the
// field's type where the kind needs one (PART and TYPE as the row names them).
const std::map<std::string, std::vector<std::string>> kChecks = {
    {"i", {"r.f = 7.9 assert(r.f == 7, r.f)", "r.f = -3.9 assert(r.f == -3, r.f)",
           "r.f = 2^40 assert(r.f == 2147483647, r.f)", "r.f = '12' assert(r.f == 12, r.f)"}},
    {"u", {"r.f = 4294967295 assert(r.f == 4294967295, r.f)", "r.f = -1 assert(r.f == 0, r.f)"}},
    {"u8", {"r.f = 300 assert(r.f == 44, r.f)"}},
    {"u16", {"r.f = 70000 assert(r.f == 4464, r.f)"}},
    {"s8", {"r.f = 200 assert(r.f == -56, r.f)"}},
    {"bool", {"r.f = true assert(r.f == true)", "r.f = false assert(r.f == false)"}},
    {"str",
     {"r.f = SCString('v') assert(r.f:getData() == 'v')",
      // The record's own string: what changes through it is in the record.
      "r.f:append('x') assert(r.f:getData() == 'vx')",
      // An assigned string is copied.
      "local s = SCString('w') r.f = s s:append('!') assert(r.f:getData() == 'w')",
      // Neither a Lua string nor nil is a string of the record's; the field stays.
      "local ok, e = pcall(function() r.f = 'plain' end)\n"
      "assert(not ok and e:find('invalid type in variable assignment.', 1, true), e) assert(r.f:getData() == 'w')",
      "local ok, e = pcall(function() r.f = nil end)\n"
      "assert(not ok and e:find('invalid type in variable assignment.', 1, true), e) assert(r.f:getData() == 'w')"}},
    {"tip", {"assert(r.f == nil)"}},
    // A record read in place; an assigned one copied whole.
    {"rec",
     {"r.f.PART = 5 assert(r.f.PART == 5)", "src.PART = 9 r.f = src src.PART = 1 assert(r.f.PART == 9)",
      "assert(tolua.type(r.f) == 'TYPE')", "assert(not pcall(function() r.f = nil end)) assert(r.f.PART == 9)"}},
    {"box",
     {"assert(tolua.type(r.f) == 'TYPE')", "r.f = src", "assert(not pcall(function() r.f = nil end))",
      "assert(not pcall(function() r.f = 1 end))"}},
};

// A record of each bound type, made by the test and pushed as a box the test owns.
class Records {
public:
    template <class T>
    void add(const std::string& name)
    {
        makers[name] = [] {
            return std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        };
    }
    // Pushes a new record of that type; it lives as long as this list.
    void* push(lua_State* L, const std::string& name)
    {
        auto found = makers.find(name);
        if (found == makers.end())
            return nullptr;
        owned.push_back(found->second());
        tolua_pushusertype(L, owned.back().get(), name.c_str());
        return owned.back().get();
    }

private:
    std::map<std::string, std::function<std::shared_ptr<void>()>> makers;
    std::vector<std::shared_ptr<void>> owned;
};

std::string replaced(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

class ScriptExportRecords : public vqtest::GameScriptFixture {
protected:
    void SetUp() override
    {
        GameScriptFixture::SetUp();
        records.add<SRV_USER_INFO>("SRV_USER_INFO");
        records.add<TorpedoInfo>("TorpedoInfo");
        records.add<battleFighterInfo>("battleFighterInfo");
        records.add<MsgParterData>("MsgParterData");
        records.add<UnlockMsg>("UnlockMsg");
        records.add<FormationPosInfo>("FormationPosInfo");
        records.add<FormationInfo>("FormationInfo");
        records.add<stGemInfo>("stGemInfo");
        records.add<ItemInfo>("ItemInfo");
        records.add<EquitItemData>("EquitItemData");
        records.add<ItemMove>("ItemMove");
        records.add<ItemScriptData>("ItemScriptData");
        records.add<stDropItemInfo>("stDropItemInfo");
        records.add<stprepareInfo>("stprepareInfo");
        records.add<SubModeData>("SubModeData");
        records.add<levelType>("levelType");
        records.add<starType>("starType");
        records.add<BombinfoModeData>("BombinfoModeData");
        records.add<VIPShow>("VIPShow");
        records.add<AchievemenType>("AchievemenType");
        records.add<itemGroupPropertyInfo>("itemGroupPropertyInfo");
        records.add<battleSubData>("battleSubData");
        records.add<std::vector<stGemInfo>>("vector<stGemInfo>");
        records.add<std::vector<battleFighterInfo>>("vector<battleFighterInfo>");
        records.add<std::vector<TorpedoInfo>>("vector<TorpedoInfo>");
    }
    void TearDown() override
    {
        // The boxes go before the records they point at.
        ok("r, src, f, p, place = nil, nil, nil, nil, nil");
        endFrame();
        Hero::purgeSingleton();
        GameScriptFixture::TearDown();
    }

    // Makes the record of that type the global of that name.
    template <class T>
    T* global(const char* name, const std::string& type)
    {
        T* record = static_cast<T*>(records.push(L, type));
        lua_setglobal(L, name);
        return record;
    }

    Records records;
};

TEST_F(ScriptExportRecords, EveryFieldConvertsByItsKind)
{
    std::set<std::string> pending;
    vqtest::ScriptExportModule manifest;
    ASSERT_EQ(vqtest::readScriptExportManifest(std::string(VQ_TEST_DATA_DIR) + "/scriptexport/manifest.txt", pending,
                                               manifest),
              "");
    for (const RecordFields& rec : kRecords) {
        SCOPED_TRACE(rec.record);
        std::vector<std::string> names;
        std::istringstream fields(rec.fields);
        for (std::string field; fields >> field;) {
            const size_t colon = field.find(':');
            const std::string name = field.substr(0, colon);
            std::string kind = field.substr(colon + 1);
            names.push_back(name);
            std::string type, part;
            if (kind.rfind("rec:", 0) == 0 || kind.rfind("box:", 0) == 0) {
                type = kind.substr(4);
                kind = kind.substr(0, 3);
                const size_t dot = type.find('.');
                if (dot != std::string::npos) {
                    part = type.substr(dot + 1);
                    type = type.substr(0, dot);
                }
                ASSERT_NE(records.push(L, type), nullptr) << type;
                lua_setglobal(L, "src");
            }
            ASSERT_NE(records.push(L, rec.record), nullptr);
            lua_setglobal(L, "r");
            const auto checks = kChecks.find(kind);
            ASSERT_NE(checks, kChecks.end()) << kind;
            for (const std::string& check : checks->second) {
                const std::string chunk =
                    replaced(replaced(replaced(check, "r.f", "r." + name), "PART", part), "'TYPE'", "'" + type + "'");
                EXPECT_EQ(run(chunk), "") << name << ": " << chunk;
            }
            // No record of nil.
            EXPECT_THAT(run("getmetatable(r)['.get']." + name + "(nil)"),
                        HasSubstr("invalid 'self' in accessing variable '" + name + "'"));
        }
        // The table covers every field the module registers for the record.
        std::vector<std::string> registered;
        for (const auto& c : manifest.classes)
            if (c.luaName == rec.record)
                for (const auto& f : c.fields)
                    registered.push_back(f.name);
        EXPECT_EQ(names, registered);
    }
}

TEST_F(ScriptExportRecords, NumbersAndStringsLandInTheNativeFields)
{
    auto* unit = global<battleFighterInfo>("r", "battleFighterInfo");
    auto* item = global<ItemInfo>("item", "ItemInfo");
    ok("r.ucDir = 300 r.usPosX = 70000 r.nCurrLife = 7.9 r.idRole = 4294967295 r.szName = SCString('Sub')\n"
       "r.battleTorpedoinfo.hurtEffect_index = SCString('e3') item.ucPosition = 200 item.bShowEquipLevUp = 1\n"
       "assert(item.bShowEquipLevUp == 1)");
    EXPECT_EQ(unit->ucDir, 44);
    EXPECT_EQ(unit->usPosX, 4464);
    EXPECT_EQ(unit->nCurrLife, 7);
    EXPECT_EQ(unit->idRole, 4294967295u);
    EXPECT_STREQ(unit->szName.getData(), "Sub");
    EXPECT_STREQ(unit->battleTorpedoinfo.hurtEffect_index.getData(), "e3");
    EXPECT_EQ(item->ucPosition, -56);
    EXPECT_EQ(item->bShowEquipLevUp, 1);
    ok("item = nil");
}

TEST_F(ScriptExportRecords, RecordsAndListsAssignAsWholeCopies)
{
    auto* unit = global<battleFighterInfo>("r", "battleFighterInfo");
    auto* torpedo = global<TorpedoInfo>("torpedo", "TorpedoInfo");
    auto* skills = global<battleSubData>("skills", "battleSubData");
    auto* group = global<itemGroupPropertyInfo>("group", "itemGroupPropertyInfo");
    auto* item = global<ItemInfo>("item", "ItemInfo");
    auto* gems = global<std::vector<stGemInfo>>("gems", "vector<stGemInfo>");
    torpedo->nAtk = 31;
    torpedo->modeData.name = "hidden model";  // members scripts cannot see go along
    torpedo->skillInfo.text26 = "ultimate";
    skills->nLife = 900;
    group->push_back({2, 40});
    gems->push_back({3, 7001});
    ok("r.battleTorpedoinfo = torpedo r.skilldata = skills r.item_group = group item.vecGem = gems");
    torpedo->nAtk = 1;
    torpedo->modeData.name = "changed";
    skills->nLife = 1;
    group->clear();
    gems->clear();
    EXPECT_EQ(unit->battleTorpedoinfo.nAtk, 31);
    EXPECT_STREQ(unit->battleTorpedoinfo.modeData.name.getData(), "hidden model");
    EXPECT_STREQ(unit->battleTorpedoinfo.skillInfo.text26.getData(), "ultimate");
    EXPECT_EQ(unit->skilldata.nLife, 900);
    ASSERT_EQ(unit->item_group.size(), 1u);
    EXPECT_EQ(unit->item_group[0].value, 40);
    ASSERT_EQ(item->vecGem.size(), 1u);
    EXPECT_EQ(item->vecGem[0].idType, 7001u);
    ok("torpedo, skills, group, item, gems = nil, nil, nil, nil, nil");
}

TEST_F(ScriptExportRecords, FormationPlacesAreIndexedZeroToEight)
{
    auto* formation = global<FormationInfo>("r", "FormationInfo");
    auto* p = global<FormationPosInfo>("p", "FormationPosInfo");
    formation->posInfo[0].idRole = 10;
    formation->posInfo[2].idRole = 12;
    formation->posInfo[8].idRole = 18;
    EXPECT_EQ(value("r.posInfo[0].idRole"), "10");
    EXPECT_EQ(value("r.posInfo[8].idRole"), "18");
    EXPECT_EQ(value("r.posInfo[2.9].idRole"), "12");
    for (const char* index : {"9", "-1"})
        EXPECT_THAT(run(std::string("return r.posInfo[") + index + "]"), HasSubstr("array indexing out of range."));
    EXPECT_THAT(run("return r.posInfo.x"), HasSubstr("invalid type in array indexing."));
    // A place assigned from p is a copy; a place read is the formation's own.
    p->idRole = 5;
    p->nSpeed = 50;
    ok("r.posInfo[3] = p p.nSpeed = 1");
    EXPECT_EQ(formation->posInfo[3].idRole, 5);
    EXPECT_EQ(formation->posInfo[3].nSpeed, 50);
    ok("place = r.posInfo[3] place.nSpeed = 7");
    EXPECT_EQ(formation->posInfo[3].nSpeed, 7);
    // Only a place may be assigned to a place.
    for (const char* wrong : {"nil", "SCString('x')", "3", "r"})
        EXPECT_THAT(run(std::string("r.posInfo[4] = ") + wrong), HasSubstr("invalid type in variable assignment."))
            << wrong;
    EXPECT_EQ(formation->posInfo[4].idRole, 0);
}

TEST_F(ScriptExportRecords, CopiesAreCollectedOnceAndFieldsKeepTheirOwnerAlive)
{
    SRV_USER_INFO* info = new SRV_USER_INFO();
    battleFighterInfo unit;
    unit.szName = "first";
    unit.battleTorpedoinfo.szName = "eel";
    unit.item_group.push_back({1, 2});
    info->subData.push_back(unit);
    Hero::getSingleton()->setHeroInfo(info);
    // The copy goes once nothing holds it; its torpedo read as a field keeps it alive until then.
    ok("local copy = Hero:getSingleton():getSubInfo(0)\n"
       "copy.szName:append(string.rep('x', 100))\n"
       "torpedo = copy.battleTorpedoinfo\n"
       "name = torpedo.szName");
    endFrame();
    EXPECT_EQ(value("name:getData()"), "eel");
    EXPECT_EQ(value("torpedo.szName:getData()"), "eel");
    ok("torpedo, name = nil, nil");
    endFrame();
    EXPECT_STREQ(info->subData[0].szName.getData(), "first");
}

}  // namespace

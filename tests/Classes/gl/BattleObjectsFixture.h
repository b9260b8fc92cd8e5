// Map objects, gold and explosions on the combat ground: object armatures (a block whose bone
// "yes" makes it breakable, one with a breakable part, an explosion whose movement fires its
// frame event after a quarter second, the ink cloud), the effect animations they show, their
// sounds, and the rows of "magictype", "MapobjData" and "s_obj_type" a test writes.
//
// Looks: kObjectLook (40 x 40, bone "yes") plays kObjectLook + "_01" ... "_03" and the hit
// movement kObjectHit; kPartLook is a block (bone "zbody") with a 12 x 12 part bone "part" to its
// left, met first by a shot from the left and first among its bones by name; kBlastLook
// (80 x 80) plays kBlastMove once in half a second, firing "hit" halfway.
#pragma once

#include <string>
#include <vector>

#include "BattleTableWriter.h"
#include "CombatFixture.h"
#include "ItemProcessor.h"
#include "MapobjFighter.h"
#include "TableParser.h"

namespace vqtest {

class BattleObjectsFixture : public CombatFixture {
protected:
    static constexpr const char* kObjectLook = "object_t";
    static constexpr const char* kObjectHit = "object_t_hit";
    static constexpr const char* kPartLook = "object_p";
    static constexpr const char* kGoldLook = "gold_t";
    static constexpr const char* kBlastLook = "blast_t";
    static constexpr const char* kBlastMove = "blast_t_01";
    static constexpr int kBlastSkill = 51;  // the explosion of the shooters' own skill 31

    void SetUp() override
    {
        CombatFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(armature(kObjectLook, "yes", 40, 0,
                                         {std::string(kObjectLook) + "_01", std::string(kObjectLook) + "_02",
                                          std::string(kObjectLook) + "_03", kObjectHit},
                                         Rgba{120, 80, 40, 255}));
        ASSERT_NO_FATAL_FAILURE(armature(kPartLook, "zbody", 40, 12, {std::string(kPartLook) + "_01", kObjectHit},
                                         Rgba{90, 90, 150, 255}));
        ASSERT_NO_FATAL_FAILURE(armature(kGoldLook, "yes", 16, 0, {"gold_t_01"}, Rgba{250, 210, 0, 255}));
        ASSERT_NO_FATAL_FAILURE(
            armature("object_1045", "body", 60, 0, {"object_1045_01", "object_1045_02", "object_1045_03"},
                     Rgba{20, 20, 20, 255}));
        vqfixture::BattleUnitArmature blast;
        blast.name = kBlastLook;
        blast.movements = {kBlastMove};
        blast.eventMovements = {kBlastMove};
        blast.frames = 30;
        blast.size = 80;
        blast.rgba[0] = 255, blast.rgba[1] = 150, blast.rgba[2] = 0, blast.rgba[3] = 255;
        ASSERT_NO_FATAL_FAILURE(preloadArmature(blast));
        effectAnimations({201501, 201701, 600501, 202901, 203301, 203401, 7001});
        for (const char* name : {"stella_star_2.mp3", "coin.mp3", "boxdown.mp3", "boom.mp3"})
            bundle.write(std::string("common/Audio/") + name, "sound");
        digitStrip("common/img/img0065.pn", 17, 25);
    }
    void TearDown() override
    {
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        CombatFixture::TearDown();
    }

    void armature(const char* name, const char* bone, int size, int part, const std::vector<std::string>& movements,
                  Rgba colour)
    {
        vqfixture::BattleUnitArmature a;
        a.name = name;
        a.bone = bone;
        a.size = size;
        a.partSize = part;
        a.movements = movements;
        a.rgba[0] = colour.r, a.rgba[1] = colour.g, a.rgba[2] = colour.b, a.rgba[3] = colour.a;
        preloadArmature(a);
    }

    // ---- tables ----
    // A "magictype" row: a projectile look, the explosion's share (ten-thousandths), its look
    // (type 1 armature and movement, type 2 a layered animation number) and skill code.
    static std::string magicRow(int id, const std::string& look, int hurtPercent, const std::string& armature,
                                int lookType, const std::string& blastLook)
    {
        vqfixture::MagicRow row;
        row.id = id;
        row.look = look;
        row.hurtPercent = hurtPercent;
        row.blastArmature = armature;
        row.blastLookType = lookType;
        row.blastLook = blastLook;
        return vqfixture::magictypeRow(row);
    }
    // Writes the tables and has the parser read them.
    void writeTables(const std::string& magic, const std::string& objects = "", const std::string& kinds = "")
    {
        bundle.write("common/table/magictype.txt", magic);
        bundle.write("common/table/MapobjData.txt", objects);
        bundle.write("common/table/s_obj_type.txt", kinds);
        TableParser::purgeSingleton();
        TableParser::getSingleton()->initData();
        TableParser::getSingleton()->initmapobjtypedata();
    }

    // ---- objects ----
    static MapObjInfo objectInfo(int kind, int cellX, int cellY, std::vector<int> params = {}, int link = 0,
                                 const char* look = kObjectLook)
    {
        MapObjInfo info;
        info.id = 100000000 + cellX * 100 + cellY;
        info.armature = look;
        info.action = (std::string(look) + "_01").c_str();
        info.hitAction = kObjectHit;
        info.cellX = cellX;
        info.cellY = cellY;
        info.link = link;
        info.kind = kind;
        params.resize(4);
        info.param1 = params[0], info.param2 = params[1], info.param3 = params[2], info.param4 = params[3];
        return info;
    }
    // Placed on the map scene as the battle manager places a stage's objects.
    MapobjFighter* place(const MapObjInfo& info)
    {
        MapobjFighter* object = MapobjFighter::createMapobj(info);
        if (!object)
            return nullptr;
        scene->addElement(object);
        object->setSortKeyOverride(info.sortKey);
        object->setPosition(object->getPosition());
        return object;
    }
    MapobjFighter* placeGold(int id, int cellX, int cellY, int radius, const char* sound = "coin",
                             int type = CFighter::kTypeGold)
    {
        MapGoldObjInfo info;
        info.id = id;
        info.collectRadius = radius;
        info.collectSound = sound;
        info.armature = kGoldLook;
        info.action = "gold_t_01";
        info.cellX = cellX;
        info.cellY = cellY;
        MapobjFighter* gold = MapobjFighter::createItemobj(info);
        if (!gold)
            return nullptr;
        gold->setType(type);
        scene->addElement(gold);
        gold->setPosition(gold->getPosition());
        return gold;
    }
    bool onMap(CFighter* element) { return scene->isContainElement(element); }
    // The explosion objects on the map, in element order.
    std::vector<MapobjFighter*> explosions()
    {
        std::vector<MapobjFighter*> out;
        for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector())
            if (auto* o = dynamic_cast<MapobjFighter*>(element))
                if (o->getType() == CFighter::kTypeEffect)
                    out.push_back(o);
        return out;
    }

    // A shooter of kShotLook whose skill explodes in kBlastLook (row 31 of "magictype" as the
    // test writes it is the shooter's own copy).
    CFighter* armedShooter(int id, int type, int cellX = 5, int cellY = 10, int facing = CFighter::kFacingRight)
    {
        CFighter* unit = shooter(id, type, cellX, cellY, facing);
        BombSkillInfo& skill = unit->getFighterInfo().skillInfo;
        skill.hurtEffect = kBlastLook;
        skill.hurtEffect_type = MapobjFighter::kLookArmature;
        skill.hurtEffect_index = kBlastMove;
        return unit;
    }
    // The end of the shot's curve of a shooter at x: the record's range of 300, scaled.
    static float curveEnd(float x) { return x + AutoPos_W(300); }
};

}  // namespace vqtest

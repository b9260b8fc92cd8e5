// The battle's value records: what a default record holds and that copies share nothing.
#include <gtest/gtest.h>

#include "BattleRecords.h"

namespace {

// A default battleFighterInfo holds zeros and empty texts and lists, with myuAtk at 10 the only
// exception; the reward, room and map records have no exception at all.
TEST(BattleRecordsTest, DefaultsAreZeroAndEmptyExceptTheOwnAttackBonus)
{
    const battleFighterInfo unit;
    EXPECT_EQ(unit.myuAtk, 10);
    for (int32_t v : {unit.type_id, unit.nCurrLife, unit.nMaxLife, unit.nCurrMana, unit.sp, unit.nAtk, unit.nDef,
                      unit.attackDistance, unit.attackDistanceY, unit.ucCamp, unit.nsort, unit.FighterType,
                      unit.magicid, unit.tail1, unit.tail2, unit.tail3, unit.battleTorpedoinfo.power,
                      unit.submodedata.id, unit.skillInfo.id})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(unit.idRole, 0u);
    EXPECT_EQ(unit.usLevel + unit.usPosX + unit.usPosY + unit.ucDir + unit.ucMagicAmount + unit.isarnmater, 0);
    for (const VIZeridu::SCString* s : {&unit.nLookface, &unit.szName, &unit.strPosFace, &unit.bomblook,
                                        &unit.battleTorpedoinfo.szName, &unit.skillInfo.name})
        EXPECT_TRUE(s->isEmpty());
    EXPECT_TRUE(unit.item_group.empty());

    const battleItemRewardInfo reward;
    EXPECT_EQ(reward.mapid + reward.level + reward.maplevel + reward.rnum + reward.info.num, 0);
    EXPECT_TRUE(reward.playLook.isEmpty());
    // The reward's tip is a null pointer by default, not an empty text.
    EXPECT_EQ(reward.info.getTip(), nullptr) << "no tip text by default";

    const RoomPlayInfo room;
    EXPECT_EQ(room.num, 0);
    // The element count of the fixed array: a room has four player slots, each checked below.
    EXPECT_EQ(sizeof(room.info) / sizeof(room.info[0]), 4u);
    for (const RoomPvpPlayInfo& player : room.info) {
        EXPECT_EQ(player.id + player.level + player.subid + player.subleve + player.bomid + player.stage +
                      player.flag + player.pvplevel,
                  0);
        EXPECT_TRUE(player.name.isEmpty() && player.subLook.isEmpty() && player.bomlook.isEmpty());
    }
    const MapItemObjInfo objects;
    EXPECT_EQ(objects.id + objects.count, 0);
    EXPECT_TRUE(objects.objects.empty());
    const MapItemTemplate items;
    EXPECT_TRUE(items.items.empty());
}

// Each copy, made by construction or by assignment, is changed afterwards and the source is
// checked, so any text buffer or list storage held in common would show up.
TEST(BattleRecordsTest, CopiesShareNoTextsOrLists)
{
    battleFighterInfo source;
    source.szName = "Nautilus";
    source.battleTorpedoinfo.nLookface = "torpedo_001";
    source.item_group.push_back({3, 40});

    battleFighterInfo copy(source);
    copy.szName = "Other";
    copy.battleTorpedoinfo.nLookface = "torpedo_009";
    // Both an element change and an append: a shared list would show the 99, and a shared size the
    // second entry.
    copy.item_group[0].value = 99;
    copy.item_group.push_back({4, 1});
    EXPECT_EQ(source.szName, "Nautilus");
    EXPECT_EQ(source.battleTorpedoinfo.nLookface, "torpedo_001");
    ASSERT_EQ(source.item_group.size(), 1u);
    EXPECT_EQ(source.item_group[0].value, 40);

    battleFighterInfo assigned;
    assigned = source;
    // Appending in place changes the copy's own buffer, the spot where a shared buffer would leak
    // into the source.
    assigned.szName.append("!");
    EXPECT_EQ(source.szName, "Nautilus");

    RoomPlayInfo room;
    room.info[3].name = "last";
    // Copying the whole room copies the fixed array of four players; the last slot is checked.
    RoomPlayInfo roomCopy = room;
    roomCopy.info[3].name = "changed";
    EXPECT_EQ(room.info[3].name, "last");

    MapItemObjInfo objects;
    objects.objects.resize(1);
    objects.objects[0].armature = "barrel";
    // The map objects are copied along with their list, so the copy's armature text is its own.
    MapItemObjInfo objectsCopy = objects;
    objectsCopy.objects[0].armature = "rock";
    EXPECT_EQ(objects.objects[0].armature, "barrel");

    battleItemRewardInfo reward;
    reward.playLook = "sub_a";
    battleItemRewardInfo rewardCopy = reward;
    rewardCopy.playLook = "sub_b";
    EXPECT_EQ(reward.playLook, "sub_a");
}

}  // namespace

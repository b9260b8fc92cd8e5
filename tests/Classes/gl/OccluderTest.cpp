// The registry of map objects in the way: registration order and keys, removal by object, and
// the spread of bearings it reports for a unit (range, facing side, registration order).
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "BattleOccludedOBJMge.h"

using core2d::CCPoint;

namespace {

class OccluderTest : public vqtest::BattleFixture {
protected:
    BattleOccludedOBJMge* registry() { return BattleOccludedOBJMge::getSingleton(); }
    static OccludedOBJPos entry(int id, CCPoint pos, CFighter* obj = nullptr) { return {id, pos, 0, obj}; }
    std::vector<int> ids()
    {
        std::vector<int> out;
        for (const OccludedOBJPos& e : registry()->entries())
            out.push_back(e.id);
        return out;
    }
};

TEST_F(OccluderTest, ReRegisteringAnIdMovesItToTheEndWithTheNewRecord)
{
    CFighter* a = addUnit(kRedUnit, 40, CFighter::kTypeMapObject, 3, 3);
    CFighter* b = addUnit(kRedUnit, 41, CFighter::kTypeMapObject, 6, 3);
    registry()->addOccludedOBJInfo(entry(1, CCPoint(10, 10), a));
    registry()->addOccludedOBJInfo(entry(2, CCPoint(20, 20), b));
    registry()->addOccludedOBJInfo(entry(1, CCPoint(30, 30), b));
    EXPECT_EQ(ids(), (std::vector<int>{2, 1}));
    EXPECT_EQ(registry()->entries().back().pos.x, 30);
    EXPECT_EQ(registry()->entries().back().obj, b);

    // Removal by object takes its first entry only; an unknown object changes nothing.
    registry()->delOccludedOBJInfo(a);
    EXPECT_EQ(ids(), (std::vector<int>{2, 1}));
    registry()->delOccludedOBJInfo(b);
    EXPECT_EQ(ids(), (std::vector<int>{1}));
    // The battle manager forwards a destroyed object.
    BattleMge::getSingleton()->removeCollisionBoneMapobj(b);
    EXPECT_TRUE(registry()->entries().empty());
}

TEST_F(OccluderTest, TheSpreadCountsObjectsInRangeOnTheFacingSideInRegistrationOrder)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 10, 10);  // (320, 320), facing +x
    EXPECT_EQ(registry()->getOccludedOBJAngle(unit, 500), 0) << "empty registry";
    EXPECT_EQ(registry()->getOccludedOBJAngle(nullptr, 500), 0);

    // Bearings from the object toward the unit: 180 (level), 225 (below right), 135 (above
    // right). In this order the jumps are 45 and 90; sorted they would be 45 and 45.
    const struct {
        const char* name;
        std::vector<CCPoint> objects;
        int facing, range;
        float spread;
    } rows[] = {
        {"one object", {CCPoint(400, 320)}, 3, 200, 0},
        {"registry order", {CCPoint(400, 320), CCPoint(400, 400), CCPoint(400, 240)}, 3, 200, 45},
        {"other order", {CCPoint(400, 400), CCPoint(400, 320), CCPoint(400, 240)}, 3, 200, 22.5f},
        {"beyond the range", {CCPoint(400, 320), CCPoint(400, 400), CCPoint(400, 240)}, 3, 100, 0},
        {"behind the unit", {CCPoint(240, 320), CCPoint(240, 400)}, 3, 200, 0},
        {"level in x counts", {CCPoint(320, 400), CCPoint(400, 320)}, 3, 200, 45},
        {"facing -x", {CCPoint(240, 320), CCPoint(240, 400), CCPoint(400, 320)}, 2, 200, 22.5f},
        {"any other facing sees both sides", {CCPoint(240, 320), CCPoint(400, 320)}, 5, 200, 90},
        // 100.7 away counts as 100: at exactly the range.
        {"at the range", {CCPoint(420.7f, 320), CCPoint(320, 420)}, 3, 100, 45},
        {"one past the range", {CCPoint(421, 320), CCPoint(320, 420)}, 3, 100, 0},
    };
    for (const auto& r : rows) {
        registry()->delALLOccludedOBJInfo();
        int id = 0;
        for (const CCPoint& p : r.objects)
            registry()->addOccludedOBJInfo(entry(id++, p));
        unit->setDirection(r.facing);
        EXPECT_FLOAT_EQ(registry()->getOccludedOBJAngle(unit, r.range), r.spread) << r.name;
    }
}

TEST_F(OccluderTest, NoEntryOutlivesItsObjectOrTheMap)
{
    CFighter* gone = addUnit(kRedUnit, 40, CFighter::kTypeMapObject, 3, 3);
    CFighter* kept = addUnit(kRedUnit, 41, CFighter::kTypeMapObject, 6, 3);
    registry()->addOccludedOBJInfo(entry(0, gone->getPosition(), gone));
    registry()->addOccludedOBJInfo(entry(1, kept->getPosition(), kept));
    registry()->addOccludedOBJInfo(entry(2, gone->getPosition(), gone));
    scene->removeElement(gone);
    frames(1);  // the unit goes with the pool
    EXPECT_EQ(ids(), (std::vector<int>{1})) << "a destroyed unit leaves no pointer to compare";

    kept->retain();  // leaving the map lets go of its units
    CMapMgr::getSingleton()->releaseObj();
    EXPECT_TRUE(registry()->entries().empty()) << "leaving the map";
    registry()->addOccludedOBJInfo(entry(1, kept->getPosition(), kept));
    CMapMgr::getSingleton()->initMapInfo();
    EXPECT_TRUE(registry()->entries().empty()) << "setting up a map";
    kept->release();
}

}  // namespace

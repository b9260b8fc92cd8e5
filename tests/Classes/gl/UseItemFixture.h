// Use-items on the combat ground: an item armature (bone "yes", so that shots meet it), the
// pick-up animation, the drop sound, and the item-type and special-objects rows a test writes.
#pragma once

#include <string>
#include <vector>

#include "BattleObjectsFixture.h"
#include "SCAnimationNode.h"
#include "SCLabel.h"

namespace vqtest {

class UseItemFixture : public BattleObjectsFixture {
protected:
    static constexpr const char* kItemLook = "item_t";

    void SetUp() override
    {
        BattleObjectsFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(armature(kItemLook, "yes", 30, 0,
                                         {std::string(kItemLook) + "_01", std::string(kItemLook) + "_03",
                                          "object_3001_16"},
                                         Rgba{0, 200, 200, 255}));
        effectAnimations({201501, 201701, 600501, 202901, 203301, 203401, 7001, 203501});
        bundle.write("common/Audio/button_01.mp3", "sound");
    }

    // A special-objects row: template, mode, cell, rise tiles, drop step and count, the times.
    struct Special {
        int id, mode, cellX, cellY, riseTiles, dropStep, dropCount, dropTime, riseTime;
    };
    static std::string specialRow(const Special& s)
    {
        return std::to_string(s.id) + "|" + std::to_string(s.mode) + "|" + std::to_string(s.cellX) + "|" +
               std::to_string(s.cellY) + "|4|" + std::to_string(s.riseTiles) + "|" + std::to_string(s.dropStep) + "|" +
               std::to_string(s.dropCount) + "|" + std::to_string(s.dropTime) + "|" + std::to_string(s.riseTime) +
               "|10|" + kItemLook + "|" + kItemLook + "_01\n";
    }
    // An item-type row: id, effect code, name, icon, value.
    static std::string itemRow(int id, int idType, const std::string& name, int data1)
    {
        return std::to_string(id) + "|" + std::to_string(idType) + "|" + name + "|5|tip|ani|0|0|" +
               std::to_string(data1) + "|0|0|0|0|0|0\n";
    }
    void writeItemTables(const std::string& specials, const std::string& items)
    {
        bundle.write("common/table/s_instance_special_objects.txt", specials);
        bundle.write("common/table/itemtype.txt", items);
        TableParser::getSingleton()->initData();
        TableParser::getSingleton()->inituserMapitem();
    }
    // The item of the template, on the map as the battle manager places it.
    MapobjFighter* placeItem(int templateId, int itemId)
    {
        MapobjFighter* item = MapobjFighter::createUseMapItem(templateId, itemId);
        if (!item)
            return nullptr;
        scene->addElement(item);
        item->setPosition(item->getPosition());
        return item;
    }

    static ::testing::AssertionResult at(const core2d::CCPoint& p, float x, float y)
    {
        if (p.x == x && p.y == y)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") is not (" << x << ", " << y << ")";
    }

    // The texts of the labels on a unit's front overlay.
    static std::vector<std::string> overlayTexts(CFighter* unit)
    {
        std::vector<std::string> out;
        core2d::CCArray* children = unit->getUINode()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* label = dynamic_cast<VIZeridu::SCLabel*>(children->objectAtIndex(i)))
                out.push_back(label->getText());
        return out;
    }
};

}  // namespace vqtest

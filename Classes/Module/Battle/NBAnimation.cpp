/*
 * Serves the one process-wide NBAnimation and builds its effect list: an autoreleased array
 * holding one LayerAnimation when the group is positive, and none otherwise.
 */
#include "NBAnimation.h"

#include "CCArray.h"
#include "LayerAnimation.h"

NBAnimation* NBAnimation::getSingleton()
{
    static NBAnimation instance;
    return &instance;
}

core2d::CCArray* NBAnimation::getEffect(int, int, int group, int animation, int layer)
{
    core2d::CCArray* list = core2d::CCArray::array();
    if (group > 0)
        list->addObject(LayerAnimation::create(layer, group, animation));
    return list;
}

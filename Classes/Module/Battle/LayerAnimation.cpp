/*
 * Builds layer records: one factory gives an autoreleased zeroed record, the other also sets the
 * layer, group and animation ids.
 */
#include "LayerAnimation.h"

LayerAnimation* LayerAnimation::create()
{
    auto* layer = new LayerAnimation();
    layer->autorelease();
    return layer;
}

LayerAnimation* LayerAnimation::create(int layerId, int groupId, int animationId)
{
    LayerAnimation* layer = create();
    layer->LayerId = layerId;
    layer->GroupId = groupId;
    layer->AnimationId = animationId;
    return layer;
}

// One layer of a layered frame animation that a battle action shows on a unit: the display
// layer, the frame animation (group and index in the group) and an optional armature movement.
#pragma once

#include "CCObject.h"
#include "SCString.h"

class LayerAnimation : public core2d::CCObject {
public:
    // A record of zeros and an empty name, autoreleased.
    static LayerAnimation* create();
    static LayerAnimation* create(int layerId, int groupId, int animationId);

    virtual int getLayerId() { return LayerId; }
    virtual void setLayerId(int id) { LayerId = id; }
    virtual int getGroupId() { return GroupId; }
    virtual void setGroupId(int id) { GroupId = id; }
    virtual int getAnimationId() { return AnimationId; }
    virtual void setAnimationId(int id) { AnimationId = id; }
    virtual int getArmatureID() { return ArmatureID; }
    virtual void setArmatureID(int id) { ArmatureID = id; }
    virtual const VIZeridu::SCString& getArmature_action() { return Armature_action; }
    // The text is copied; null clears it.
    virtual void setArmature_action(const char* action) { Armature_action = action ? action : ""; }

private:
    int LayerId = 0;
    int GroupId = 0;
    int AnimationId = 0;
    int ArmatureID = 0;
    VIZeridu::SCString Armature_action;
};

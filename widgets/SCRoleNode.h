// A widget that shows a role and follows its animation changes: the role's animation is laid
// out to fill the widget, whose size is the animation frame's. Setting a content size from
// outside changes nothing.
#pragma once

#include "CCRefPtr.h"
#include "SCNode.h"

namespace VIZeridu {

class SCRole;

class SCRoleNode : public SCNode {
    SC_DECLARE_RUNTIME_CLASS(SCRoleNode)

public:
    SCRoleNode();
    ~SCRoleNode() override;

    // Autoreleased; null when init fails. nodeWithRole: node() then setRole.
    static SCRoleNode* node();
    static SCRoleNode* nodeWithRole(SCRole* role);

    // Ignored: the size is the role animation's.
    void setContentSize(const core2d::CCSize& size) override;
    // The background, then the role while it is visible.
    void draw() override;

    virtual SCRole* getRole() { return role; }
    // Retains the new role, cleans up and releases the old one; starts the new one, listens to
    // its animation changes and lays its animation out.
    virtual void setRole(SCRole* role);

    void onAnimationChange(core2d::CCObject* sender);

private:
    void layoutRole();

    core2d::CCRefPtr<SCRole, core2d::CCCleanupOnDrop> role;
};

}  // namespace VIZeridu

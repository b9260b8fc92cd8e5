// One bone of an armature: a colour node that the armature holds as a child, with its
// description, a tween writing the current key-frame values into its tween data, and a display
// manager that owns what the bone shows. Each update combines the tween data, the node's own
// properties and the parent bone's world values into world values and a world transform.
//
// Bones form a tree through the node's children array, which holds the child bones; they are
// not scene-graph children of the bone (every bone is a node child of the armature).
#pragma once

#include <string>

#include "CCAffineTransform.h"
#include "CCArmatureData.h"
#include "CCBlendProtocol.h"
#include "CCDisplayManager.h"
#include "CCMovementData.h"
#include "CCNodeRGBA.h"
#include "CCRefPtr.h"

namespace core2d {

class CCArmature;
class CCTween;

class CCBone : public CCNodeRGBA {
public:
    // Null when the initialisation fails.
    static CCBone* create(const char* name = nullptr);

    CCBone() = default;
    ~CCBone() override;

    bool init() override;
    virtual bool init(const char* name);
    // Changes the node's z order (and the armature's drawing order) only when it differs.
    virtual void setZOrder(int zOrder);
    virtual void setTransformDirty(bool dirty) { m_bTransformDirty = dirty; }
    virtual bool isTransformDirty() { return m_bTransformDirty; }
    virtual void setBlendFunc(const ccBlendFunc& blendFunc);
    virtual ccBlendFunc getBlendFunc() { return m_sBlendFunc; }
    virtual void setBlendDirty(bool dirty) { m_bBlendDirty = dirty; }
    virtual bool isBlendDirty() { return m_bBlendDirty; }
    // The world transform: armature space (the enclosing armature's for a nested one).
    virtual CCAffineTransform nodeToArmatureTransform() { return m_tWorldTransform; }
    virtual CCAffineTransform nodeToWorldTransform();
    // The current display's collider bodies, or null.
    virtual CCArray* getColliderBodyList();
    virtual CCBoneData* getBoneData() { return m_pBoneData; }
    virtual void setBoneData(CCBoneData* boneData);
    virtual CCArmature* getArmature() { return m_pArmature; }
    virtual void setArmature(CCArmature* armature);
    virtual CCArmature* getChildArmature() { return m_pChildArmature; }
    virtual void setChildArmature(CCArmature* armature);
    virtual CCDisplayManager* getDisplayManager() { return m_pDisplayManager; }
    // Holds the manager (retains it) and lets the earlier one go.
    virtual void setDisplayManager(CCDisplayManager* displayManager) { m_pDisplayManager = displayManager; }
    virtual bool getIgnoreMovementBoneData() { return m_bIgnoreMovementBoneData; }
    virtual void setIgnoreMovementBoneData(bool ignore) { m_bIgnoreMovementBoneData = ignore; }
    // Combines this bone's world values with the parent's.
    virtual void applyParentTransform(CCBone* parent);
    virtual CCFrameData* getTweenData() { return m_pTweenData; }
    virtual std::string getName() { return m_strName; }
    virtual void setName(const std::string& name) { m_strName = name; }
    virtual CCBaseData* getWorldInfo() { return m_pWorldInfo; }

    void update(float delta) override;
    void setColor(const ccColor3B& color) override;
    void setOpacity(GLubyte opacity) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;

    // Pushes the displayed colour and opacity, times the tween's, into the current display.
    void updateColor();
    void updateZOrder();

    // A child joins unless already there; it must have no parent bone.
    void addChildBone(CCBone* child);
    // Detaches a child bone (with recursion every descendant too); detached bones show nothing.
    void removeChildBone(CCBone* bone, bool recursion);
    void removeFromParent(bool recursion);
    using CCNode::removeFromParent;
    void setParentBone(CCBone* parent) { m_pParentBone = parent; }
    CCBone* getParentBone() { return m_pParentBone; }
    CCArray* getChildBones() { return m_pChildren; }

    CCTween* getTween() { return m_pTween; }

    CCNode* getDisplayRenderNode();
    int getDisplayRenderNodeType();
    void changeDisplayWithIndex(int index, bool force);

protected:
    CCRefPtr<CCBoneData> m_pBoneData;
    CCArmature* m_pArmature = nullptr;
    CCRefPtr<CCArmature> m_pChildArmature;
    CCRefPtr<CCDisplayManager> m_pDisplayManager;
    bool m_bIgnoreMovementBoneData = false;
    CCRefPtr<CCTween> m_pTween;
    CCRefPtr<CCFrameData> m_pTweenData;
    std::string m_strName;
    CCBone* m_pParentBone = nullptr;
    bool m_bTransformDirty = true;
    CCAffineTransform m_tWorldTransform = CCAffineTransformIdentity;
    CCRefPtr<CCBaseData> m_pWorldInfo;
    // For a bone of a nested armature: the enclosing armature's bone that shows it.
    CCBone* m_pArmatureParentBone = nullptr;
    float m_fDataVersion = 0;
    ccBlendFunc m_sBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    bool m_bBlendDirty = false;
};

}  // namespace core2d

// The skeleton node. Built by name from the armature and animation descriptions of the data
// manager, it keeps one bone per description (by name and as a tree), owns the animation
// controller, updates everything once a frame and draws the bones' skins in batches: one quad
// atlas per texture, flushed when the texture or the blend mode changes. A nested armature (the
// display of another armature's bone) knows that bone as its parent bone and fills the
// outermost armature's atlases.
#pragma once

#include <string>
#include <vector>

#include "CCArmatureAnimation.h"
#include "CCArmatureData.h"
#include "CCBlendProtocol.h"
#include "CCBone.h"
#include "CCColliderBoxes.h"
#include "CCMutableDictionary.h"
#include "CCNodeRGBA.h"
#include "CCRefPtr.h"

namespace core2d {

class CCTexture2D;
class CCTextureAtlas;

// Never made in this system; scripts see the accessor pair only, so it is a plain node.
class CCBatchNode : public CCNode {};

class CCArmature : public CCNodeRGBA, public CCBlendProtocol {
public:
    // An empty armature named "new_armature".
    static CCArmature* create();
    // Null when the data manager lacks the descriptions of the name.
    static CCArmature* create(const char* name);
    // A nested armature shown by parentBone; null also when the name is that of the armature
    // of parentBone or of one enclosing it.
    static CCArmature* create(const char* name, CCBone* parentBone);

    CCArmature() = default;
    ~CCArmature() override;

    bool init() override;
    virtual bool init(const char* name);
    virtual bool init(const char* name, CCBone* parentBone);
    // Adds a bone under the named parent bone, or as a root when there is no such bone.
    virtual void addBone(CCBone* bone, const char* parentName);
    virtual CCBone* getBone(const char* name);
    virtual void changeBoneParent(CCBone* bone, const char* parentName);
    virtual void removeBone(CCBone* bone, bool recursion);
    // The union of the bones' display boxes, in the parent's space.
    virtual CCRect boundingBox();
    // The node transform plus the offset point; shares the node's cache and dirty flag.
    virtual CCAffineTransform nodeToParentTransform();
    virtual void updateOffsetPoint();
    void setBlendFunc(ccBlendFunc blendFunc) override { m_sBlendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_sBlendFunc; }
    // Takes over the controller (retained) and hands it to every bone's tween; null is ignored,
    // since an armature always plays through one.
    virtual void setAnimation(CCArmatureAnimation* animation);
    virtual CCArmatureAnimation* getAnimation() { return m_pAnimation; }
    // The atlas shared by every skin of the texture in the whole armature tree.
    virtual CCTextureAtlas* getTexureAtlasWithTexture(CCTexture2D* texture);
    virtual void drawContour();
    virtual CCArmatureData* getArmatureData() { return m_pArmatureData; }
    // Null is ignored: the bones were built from the data held.
    virtual void setArmatureData(CCArmatureData* armatureData);
    virtual CCBatchNode* getBatchNode() { return m_pBatchNode; }
    virtual void setBatchNode(CCBatchNode* batchNode) { m_pBatchNode = batchNode; }
    virtual std::string getName() { return m_strName; }
    virtual void setName(const std::string& name) { m_strName = name; }
    virtual CCTextureAtlas* getTextureAtlas() { return m_pAtlas; }
    virtual void setTextureAtlas(CCTextureAtlas* atlas) { m_pAtlas = atlas; }
    virtual CCBone* getParentBone() { return m_pParentBone; }
    // Every bone takes up the new parent bone.
    virtual void setParentBone(CCBone* parentBone);
    virtual float getVersion() { return m_fVersion; }
    virtual void setVersion(float version) { m_fVersion = version; }
    virtual bool getArmatureTransformDirty() { return m_bArmatureTransformDirty; }

    CCMutableDictionary<std::string, CCBone*>* getBoneDic() { return m_pBoneDic; }
    CCArray* getTopBoneList() { return m_pTopBoneList; }
    // The topmost bone whose shown skin holds the point (armature space), or null.
    CCBone* getBoneAtPoint(float x, float y);
    // Marks the collider boxes for a rebuild at the next query: a collider's vertices were
    // recomputed, a bone shows another display, or bones came or went.
    void colliderBoxesChanged() { m_colliderBoxes.markStale(); }
    // The boxes of the bones' current collider bodies, rebuilt first when marked or measured
    // at another content scale.
    const CCColliderBoxes& getColliderBoxes();

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void visit() override;
    void draw() override;

protected:
    // Makes the bone of the name, its parents first; null when no description has the name.
    CCBone* createBone(const char* boneName);
    // Draws and empties the pending atlas (into the siblings' batch while drawing into it).
    void flushAtlas();
    // Whether this visit may draw into the batch shared with the siblings next to it: visited
    // from its parent's walk, drawn by its own transform alone, every shown bone a skin of the
    // normal blend function.
    bool joinsSiblingBatch();

    // Held: tweens read it at every play, and the file it came from may be unloaded while
    // armatures built from it live on.
    CCRefPtr<CCArmatureData> m_pArmatureData;
    CCBatchNode* m_pBatchNode = nullptr;
    std::string m_strName;
    // The atlas whose quads are pending in the current draw pass.
    CCTextureAtlas* m_pAtlas = nullptr;
    CCBone* m_pParentBone = nullptr;
    float m_fVersion = 0;
    bool m_bArmatureTransformDirty = true;
    CCRefPtr<CCMutableDictionary<std::string, CCBone*>> m_pBoneDic;
    CCRefPtr<CCArray> m_pTopBoneList;
    ccBlendFunc m_sBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    CCPoint m_pOffsetPoint;
    CCRefPtr<CCArmatureAnimation> m_pAnimation;
    CCRefPtr<CCMutableDictionary<int, CCTextureAtlas*>> m_pTextureAtlasDic;
    // The chain of bones createBone is making, to stop parent names that loop.
    std::vector<std::string> m_bonesInCreation;
    bool m_bDrawingIntoBatch = false;
    CCColliderBoxes m_colliderBoxes;
};

}  // namespace core2d

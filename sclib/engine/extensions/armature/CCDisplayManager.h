// The displays of one bone in index order, which one is shown (its node and type), the bone's
// display visibility, the forced-change flag that freezes the display against key frames, and
// hit testing of the shown skin.
#pragma once

#include "CCArray.h"
#include "CCArmatureData.h"
#include "CCDecorativeDisplay.h"
#include "CCGeometry.h"
#include "CCRefPtr.h"

namespace core2d {

class CCBone;

class CCDisplayManager : public CCObject {
public:
    CCDisplayManager() = default;
    ~CCDisplayManager() override;

    bool init(CCBone* bone);

    // A new list with one display per description of boneData (none for null); what is shown
    // stays as it is.
    virtual void initDisplayList(CCBoneData* boneData);
    virtual void setCurrentDecorativeDisplay(CCDecorativeDisplay* display);
    virtual CCDecorativeDisplay* getCurrentDecorativeDisplay() { return m_pCurrentDecoDisplay; }
    // Null outside the list.
    virtual CCDecorativeDisplay* getDecorativeDisplayByIndex(int index);
    // Without a shown node nothing is stored.
    virtual void setVisible(bool visible);
    virtual bool isVisible() { return m_bVisible; }
    // Only a shown skin can be hit; the point is in the armature's own space.
    virtual bool containPoint(CCPoint& point);
    virtual bool containPoint(float x, float y);
    virtual bool getForceChangeDisplay() { return m_bForceChangeDisplay; }
    virtual void setForceChangeDisplay(bool force) { m_bForceChangeDisplay = force; }

    // Shows the display at index; below 0, or past the list, shows nothing.
    void changeDisplayWithIndex(int index, bool force);

    CCNode* getDisplayRenderNode() { return m_pDisplayRenderNode; }
    int getDisplayRenderNodeType() { return m_eDisplayType; }
    int getCurrentDisplayIndex() { return m_iDisplayIndex; }
    CCArray* getDecorativeDisplayList() { return m_pDecoDisplayList; }
    // The shown node's box in its parent's space; empty without one.
    CCRect getBoundingBox();

private:
    CCRefPtr<CCArray> m_pDecoDisplayList;
    CCRefPtr<CCNode> m_pDisplayRenderNode;
    int m_eDisplayType = kCCDisplayNone;
    CCDecorativeDisplay* m_pCurrentDecoDisplay = nullptr;  // held through the list
    int m_iDisplayIndex = -1;
    bool m_bForceChangeDisplay = false;
    bool m_bVisible = true;
    CCBone* m_pBone = nullptr;
};

}  // namespace core2d

// A role drawn by a skeletal armature instead of frame animations. The armature data loads in
// the background; requests made before the build (movement, mirror, scale, rotation, opacity,
// stop) are kept and applied then. The role draws the armature itself at its map position turned
// into screen coordinates (x, map height - y), answers collision queries with its bones'
// collider bodies and passes the armature's events on to its callbacks.
#pragma once

#include "CCArmature.h"
#include "CCArmatureAnimation.h"
#include "CCRefPtr.h"
#include "SCRole.h"
#include "SCString.h"

namespace VIZeridu {

class SCArmatureRole : public SCRole {
public:
    SCArmatureRole();
    ~SCArmatureRole() override;

    static SCArmatureRole* role();

    // False for a null name or a name whose export file does not resolve.
    bool initWithJsonFile(const char* name);
    void armatureDataLoaded(float progress);
    void playWithName(const char* name);
    void setArmatureRoleScale(float scale);
    void TransMirror(bool mirrored);
    void setRotation(float rotation);
    void setStopArmatureFram();
    void pauseArmatureFram();
    int getCurrentFrameIndex();
    void set_FrameEvent(core2d::CCObject* target, core2d::SEL_CallFuncO selector);
    core2d::CCRect boundingBox();
    core2d::CCBone* getCurCollisionBone(const core2d::CCRect& rect);
    bool JudgingBoneOf(SCString text);
    void setArmatureOpacity(int opacity) { m_nArmatureOpacity = opacity; }
    core2d::CCArmature* getArmature() { return m_pArmature; }
    const SCString& getMovementName() const { return m_movementName; }

    void update(float dt) override;
    // The armature stands where the role stood until the next placing. Inline: a battle unit's
    // every step ends here.
    void setPosition(const core2d::CCPoint& position) override
    {
        if (m_pMainScene && m_pArmature)
            placeArmature();
        SCSceneElement::setPosition(position);
    }
    using SCRole::setPosition;
    void draw() override;
    void onEnter();
    void onExit();

    void animationEventCallback(core2d::CCArmature* armature, core2d::MovementEventType type, const char* movementId);
    void frameEventCallback(core2d::CCBone* bone, const char* eventName, int originFrame, int currentFrame);

    virtual bool getIsAutoColse() { return m_bIsAutoColse; }
    virtual void setIsAutoColse(bool close) { m_bIsAutoColse = close; }
    virtual float getCurSale() { return m_fCurSale; }
    virtual void setCurSale(float scale) { m_fCurSale = scale; }
    virtual const core2d::CCRect& getCurRect() { return m_curRect; }
    virtual void setCurRect(const core2d::CCRect& rect) { m_curRect = rect; }

private:
    // Anchor (0.5, 0.5) at the role's screen position, when the role stands in a scene.
    void placeArmature();
    // Whether placeArmature would change nothing.
    bool armatureInPlace();
    void dropArmature();
    void scheduleRoleUpdate(float interval);

    bool m_bIsAutoColse = false;
    float m_fCurSale = 1.0f;
    core2d::CCRect m_curRect;
    SCString m_fileName;
    SCString m_movementName;
    int m_nMovementIndex = 0;
    bool m_bIsMirror = false;
    core2d::CCObject* m_pFrameEventTarget = nullptr;
    core2d::SEL_CallFuncO m_frameEventSelector = nullptr;
    float m_fRotation = 0;
    int m_nArmatureOpacity = 255;
    bool m_bStopped = false;
    // Last: every move of the role reads it, and a subclass's own per-move fields follow it in
    // the same cache line.
    core2d::CCRefPtr<core2d::CCArmature> m_pArmature;
};

}  // namespace VIZeridu

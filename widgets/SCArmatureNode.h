// A widget that shows one armature centred in its content area. The armature data loads in the
// background; the movement asked for by name (or else by index) and the mirroring wait for the
// build. Movement events of the named movement reach a native receiver and a script handler.
#pragma once

#include "CCArmature.h"
#include "CCArmatureAnimation.h"
#include "CCRefPtr.h"
#include "SCNode.h"
#include "SCString.h"

namespace VIZeridu {

class SCArmatureNode : public SCNode {
public:
    SCArmatureNode();
    ~SCArmatureNode() override;

    // Autoreleased; null when initWithJsonFile fails.
    static SCArmatureNode* createWithJsonFile(const char* name);
    bool initWithJsonFile(const char* name);

    void playWithName(const char* name);
    void playWithIndex(int index);
    void TransMirror(bool mirrored);
    void setStopArmatureFram();
    void setSelectorOnAnimationEvent(core2d::CCObject* target, core2d::SEL_MovementEventCallFunc selector);
    void luaSetSelectorOnAnimationEvent(int handler);
    void setAutoremoveOnComplete(bool autoremove);
    bool getAutoremoveOnComplete() const { return m_bAutoremoveOnComplete; }
    core2d::CCArmature* getArmature() { return m_pArmature; }
    const SCString& getArmatureName() const { return m_armatureName; }

    void update(float dt) override { (void)dt; }
    void setPosition(const core2d::CCPoint& position) override;
    void setPosition(float x, float y);
    void setContentSize(const core2d::CCSize& size) override;
    void onEnter() override;
    void onExit() override;
    void draw() override;

    // The loader's report.
    void scarmatureDataLoaded(float progress);
    void animationEventCallback(core2d::CCArmature* armature, core2d::MovementEventType type, const char* name);
    void frameEventCallback(core2d::CCBone* bone, const char* event, int originFrame, int currentFrame);

private:
    void centre();

    core2d::CCRefPtr<core2d::CCArmature> m_pArmature;
    SCString m_armatureName;
    SCString m_movementName;
    int m_nMovementIndex = -1;
    bool m_bAutoremoveOnComplete = false;
    bool m_bIsMirrored = false;
    core2d::CCObject* m_pMovementEventTarget = nullptr;  // not retained
    core2d::SEL_MovementEventCallFunc m_movementEventSelector = nullptr;
    int m_nMovementEventHandler = 0;
    bool m_bIsInitialized = false;
    bool m_bIsStopRequested = false;
    bool m_bArmatureNotEntered = true;
};

}  // namespace VIZeridu

// An actor on a map scene: a scene element drawn by one main frame animation or by frame
// animations stacked by layer id, with a title node drawn above it, walking the map's cell grid
// along A* routes one small step every 1/30 s. Coordinates are map points (y downward); a cell
// is the point divided by the scene's cell size, truncated.
#pragma once

#include <vector>

#include "CCMutableDictionary.h"
#include "CCNode.h"
#include "CCRefPtr.h"
#include "SCAStart.h"
#include "SCAnimation.h"
#include "SCSceneElement.h"

namespace core2d {
class CCTexture2D;
}

namespace VIZeridu {

// A candidate step and its distance to the step's goal.
struct __Pos_Distance__ {
    core2d::CCPoint position;
    float distance = 0;
};

// A position kept for a layer id; nothing reads these back.
struct ___ANI_NEWPOS__ {
    int key = 0;
    core2d::CCPoint position;
};

class SCRole : public SCSceneElement, public SCAStartDelegate {
public:
    static constexpr int kEquipmentSlots = 30;

    SCRole();
    ~SCRole() override;

    static SCRole* role();
    static SCRole* roleWithAnimation(SCAnimation* animation);

    core2d::CCObject* copyWithZone(core2d::CCZone* zone) override;

    // Layered mode moves every layer; single mode the main animation.
    void setPosition(const core2d::CCPoint& position) override;
    void setPosition(int x, int y) override;
    void startup() override;
    void cleanup() override;
    void draw() override;

    virtual SCAnimation* getAnimation() { return m_pAnimation; }
    virtual void setAnimation(SCAnimation* animation);
    virtual SCAnimation* getWingsAnimation() { return m_pWingsAnimation; }
    virtual void setWingsAnimation(SCAnimation* animation);
    virtual SCAnimation* getPrestigeAnimation() { return m_pPrestigeAnimation; }
    virtual void setPrestigeAnimation(SCAnimation* animation);
    virtual const core2d::CCRect& getSourceFrameRect() { return m_sourceFrameRect; }
    virtual const core2d::CCRect& getSourceFrameRectInPixels() { return m_sourceFrameRectInPixels; }
    virtual bool getTransMirror() { return m_bTransMirror; }
    virtual void setTransMirror(bool mirror) { m_bTransMirror = mirror; }
    virtual const core2d::ccColor4B& getColor() { return m_color; }
    virtual void setColor(const core2d::ccColor4B& color) { m_color = color; }
    virtual bool getIsWalk() { return m_bIsWalk; }
    virtual void setIsWalk(bool walk) { m_bIsWalk = walk; }
    virtual void setEquipment(unsigned char slot, int id);
    virtual void clearEquipments();
    // Hooks for subclasses: before each step, and at the start and end of a walk.
    virtual void willSetPosition(const core2d::CCPoint& position) { (void)position; }
    virtual void beginMove() {}
    virtual void endMove() {}
    virtual void stopMove();
    // Cells inside the map whose "mask" tile is empty; nothing without a scene.
    bool isValidOfCell(SCAStart* finder, int x, int y) override;

    void resetAnimation();

    // Layered display.
    void setDisplayUseAnimationGroup(bool use);
    bool getDisplayUseAnimationGroup() const { return m_bUseAnimationGroup; }
    void setDisplayFps(float fps);
    float getDisplayFps() const { return m_fDisplayFps; }
    void setAnimationForDisplay(int layerId, int groupId, int index, EnumFrameAnchor anchor,
                                const core2d::CCPoint& offset);
    void removeAnimationWithLayerId(int layerId);
    SCAnimation* getAnimationWithLayerId(int layerId);
    void clearAnimationGroup();
    void cleanupAniGroup();
    void setCurFrameIndex(unsigned char index);
    unsigned char getFramesCount();
    void setCurAniGroupPos(const ___ANI_NEWPOS__& record);
    int getFrameIndex() const { return m_nFrameIndex; }

    // Callbacks, each called as target->selector(role).
    void setSelectorOnAnimationChange(core2d::CCObject* target, core2d::SEL_CallFuncO selector);
    void setSelectorOnDisplayBegin(core2d::CCObject* target, core2d::SEL_CallFuncO selector);
    core2d::SEL_CallFuncO getSelectorOnDisplayBegin() { return m_displayBeginSelector; }
    core2d::CCObject* getTargetOnDisplayBegin() { return m_pDisplayBeginTarget; }
    void setSelectorOnDisplayEnd(core2d::CCObject* target, core2d::SEL_CallFuncO selector);
    core2d::SEL_CallFuncO getSelectorOnDisplayEnd() { return m_displayEndSelector; }
    core2d::CCObject* getTargetOnDisplayEnd() { return m_pDisplayEndTarget; }
    void setSelectorActionOnDisplayEnd(core2d::CCObject* target, core2d::SEL_CallFuncO selector);

    // Walking.
    void moveToPosition(const core2d::CCPoint& target);
    void setMoveInterval(int interval);
    int getMoveInterval();
    int getDiagonalStep() const { return m_nDiagonalStep; }
    const core2d::CCPoint& getMoveTarget() const { return m_moveTarget; }
    void luaSetSelectorOnMove(int handler);
    bool isValidOfPos(const core2d::CCPoint& point);
    bool isPosInCell(const core2d::CCPoint& point, int x, int y);
    core2d::CCPoint cellOfPos(const core2d::CCPoint& point);
    // The first valid cell on the L-shaped line from `from` toward `toward`.
    bool getNearValidCell(const core2d::CCPoint& from, const core2d::CCPoint& toward, core2d::CCPoint& out);
    void updatePos(float dt);
    _asNode* getPathNode() { return m_pPathNode; }

    void drawEx(const core2d::CCSize& mapSizeInPixels);
    core2d::CCNode* getTitleNode() { return m_pTitleNode; }

    void copyEquipmentFromTheRole(SCRole* other, bool flag);
    core2d::CCTexture2D* getEquipment(int slot) const;

    void updateAniGroup(float dt);

protected:
    void nearToPos(const core2d::CCPoint& goal);
    void moveEnded();
    void animationGroupSetFrameRect();
    void notify(core2d::CCObject* target, core2d::SEL_CallFuncO selector);
    // The layers in ascending layer id.
    std::vector<SCAnimation*> layerList();
    bool cellOf(const core2d::CCPoint& point, int& x, int& y);

    // The role runs its animations: each is stopped when it leaves its place.
    using HeldAnimation = core2d::CCRefPtr<SCAnimation, core2d::CCCleanupOnDrop>;
    HeldAnimation m_pAnimation;
    HeldAnimation m_pWingsAnimation;
    HeldAnimation m_pPrestigeAnimation;
    core2d::CCRect m_sourceFrameRect;
    core2d::CCRect m_sourceFrameRectInPixels;
    bool m_bTransMirror = false;
    core2d::ccColor4B m_color = {255, 255, 255, 255};
    bool m_bIsWalk = false;
    int m_nMoveHandler = 0;
    SCAStart m_pathFinder;
    _asNode* m_pPathNode = nullptr;
    int m_nMoveInterval = 6;
    int m_nDiagonalStep = 4;
    core2d::CCPoint m_moveTarget;
    core2d::CCObject* m_pAnimationChangeTarget = nullptr;
    core2d::SEL_CallFuncO m_animationChangeSelector = nullptr;
    core2d::CCRefPtr<core2d::CCTexture2D> m_equipments[kEquipmentSlots];
    std::vector<___ANI_NEWPOS__> m_aniGroupPositions;
    core2d::CCRefPtr<core2d::CCNode> m_pTitleNode;
    bool m_bUseAnimationGroup = false;
    float m_fDisplayFps = 24;
    float m_fFrameTime = 1.0f / 24;
    float m_fElapsed = 0;
    int m_nFrameIndex = 0;
    core2d::CCRefPtr<core2d::CCMutableDictionary<int, SCAnimation*>> m_pLayers;
    core2d::CCObject* m_pDisplayBeginTarget = nullptr;
    core2d::SEL_CallFuncO m_displayBeginSelector = nullptr;
    core2d::CCObject* m_pDisplayEndTarget = nullptr;
    core2d::SEL_CallFuncO m_displayEndSelector = nullptr;
    core2d::CCObject* m_pActionDisplayEndTarget = nullptr;
    core2d::SEL_CallFuncO m_actionDisplayEndSelector = nullptr;
};

}  // namespace VIZeridu

// The base of everything drawn: a place in the tree (parent, children sorted by z order and
// order of arrival), geometry in points and in pixels with cached transforms, an optional camera
// and grid, a tag, a script handler, and the running state that decides whether its actions and
// schedules tick. The director visits the running scene once a frame.
#pragma once

#include <GLES/gl.h>

#include "CCAffineTransform.h"
#include "CCArray.h"
#include "CCGeometry.h"
#include "CCObject.h"

namespace core2d {

class CCCamera;
class CCGridBase;
class CCAction;
class CCTouch;

enum {
    kCCNodeTagInvalid = -1,
};

// Script events a node sends to its registered handler.
enum {
    kCCNodeOnEnter = 0,
    kCCNodeOnExit = 1,
};

class CCNode : public CCObject {
public:
    CCNode();
    ~CCNode() override;

    // A new autoreleased node; init is not called.
    static CCNode* node();

    virtual int getZOrder() const { return m_nZOrder; }
    // Vertex z is kept in pixels; the accessors speak points.
    virtual float getVertexZ();
    virtual void setVertexZ(float vertexZ);
    virtual float getRotation();
    virtual void setRotation(float rotation);
    virtual void setScale(float scale);
    virtual float getScaleX() { return m_fScaleX; }
    virtual void setScaleX(float scaleX);
    virtual float getScaleY() { return m_fScaleY; }
    virtual void setScaleY(float scaleY);
    virtual const CCPoint& getPosition() { return m_tPosition; }
    virtual void setPosition(const CCPoint& position);
    virtual const CCPoint& getPositionInPixels() { return m_tPositionInPixels; }
    virtual void setPositionInPixels(const CCPoint& position);
    virtual float getSkewX() { return m_fSkewX; }
    virtual void setSkewX(float skewX);
    virtual float getSkewY() { return m_fSkewY; }
    virtual void setSkewY(float skewY);
    virtual CCArray* getChildren() { return m_pChildren; }
    virtual CCCamera* getCamera();
    virtual CCGridBase* getGrid() { return m_pGrid; }
    virtual void setGrid(CCGridBase* grid);
    virtual bool getIsVisible() { return m_bIsVisible; }
    virtual void setIsVisible(bool visible) { m_bIsVisible = visible; }
    virtual const CCPoint& getAnchorPoint() { return m_tAnchorPoint; }
    virtual void setAnchorPoint(const CCPoint& point);
    virtual const CCPoint& getAnchorPointInPixels() { return m_tAnchorPointInPixels; }
    virtual const CCSize& getContentSize() { return m_tContentSize; }
    virtual void setContentSize(const CCSize& size);
    virtual const CCSize& getContentSizeInPixels() { return m_tContentSizeInPixels; }
    virtual void setContentSizeInPixels(const CCSize& size);
    virtual bool getIsRunning() { return m_bIsRunning; }
    virtual CCNode* getParent() { return m_pParent; }
    virtual void setParent(CCNode* parent) { m_pParent = parent; }
    virtual bool getIsRelativeAnchorPoint() { return m_bIsRelativeAnchorPoint; }
    virtual void setIsRelativeAnchorPoint(bool relative);
    virtual int getTag() { return m_nTag; }
    virtual void setTag(int tag) { m_nTag = tag; }
    virtual void* getUserData() { return m_pUserData; }
    virtual void setUserData(void* data) { m_pUserData = data; }
    virtual void setOrderOfArrival(uint32_t order) { m_uOrderOfArrival = order; }
    virtual uint32_t getOrderOfArrival() { return m_uOrderOfArrival; }
    virtual void setRotationX(float rotationX);
    virtual float getRotationX() { return m_fRotationX; }
    virtual void setRotationY(float rotationY);
    virtual float getRotationY() { return m_fRotationY; }

    virtual bool init() { return true; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void registerScriptHandler(int nHandler);
    virtual void unregisterScriptHandler();

    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(CCNode* child);
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeChildByTag(int tag);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Gives the child a new z order; the children are re-sorted before the next visit.
    virtual void reorderChild(CCNode* child, int zOrder);
    virtual void sortAllChildren();

    // Stops this node's actions and schedules for good, then its children's.
    virtual void cleanup();
    virtual void draw() {}
    // Draws this node and its children: those with z < 0, the node itself, then the rest.
    virtual void visit();

    // -- not virtual --

    // A new buffer of 100 bytes naming the tag; the caller frees it with delete[].
    char* description();

    float getScale();
    void setZOrder(int z);
    unsigned int getChildrenCount() const { return m_pChildren ? m_pChildren->count() : 0; }
    CCNode* getChildByTag(int tag);
    void removeChildByTag(int tag, bool cleanup);

    void setPosition(float x, float y);
    void setPositionX(float x);
    void setPositionY(float y);
    void setPositionInPixels(float x, float y);
    void getPosition(float* x, float* y);
    float getPositionX() { return m_tPosition.x; }
    float getPositionY() { return m_tPosition.y; }
    // The stored point itself, for the script bindings.
    CCPoint& getPositionLua() { return m_tPosition; }

    // Multiplied after the node's own transform at the next recomputation, once.
    void setAdditionalTransform(const CCAffineTransform& additionalTransform);

    // Transforms in pixels: local to parent, and back; local to the root, and back.
    CCAffineTransform nodeToParentTransform();
    CCAffineTransform parentToNodeTransform();
    CCAffineTransform nodeToWorldTransform();
    CCAffineTransform worldToNodeTransform();
    // Conversions in points between the root's space and this node's ("AR": relative to the
    // anchor point).
    CCPoint convertToNodeSpace(const CCPoint& worldPoint);
    CCPoint convertToWorldSpace(const CCPoint& nodePoint);
    CCPoint convertToNodeSpaceAR(const CCPoint& worldPoint);
    CCPoint convertToWorldSpaceAR(const CCPoint& nodePoint);
    CCPoint convertTouchToNodeSpace(CCTouch* touch);
    CCPoint convertTouchToNodeSpaceAR(CCTouch* touch);
    // The node's content rectangle in its parent's space.
    CCRect boundingBox();
    CCRect boundingBoxInPixels();

    // Applies this node's transform (and vertex z and camera) to the GL model-view matrix.
    void transform();
    // The matrix transform() applies for the node's own transform, brought up to date.
    const GLfloat* transformGL();
    // Applies the transforms of every ancestor, outermost first.
    void transformAncestors();

    // Actions run through the action manager; paused while the node is off stage.
    CCAction* runAction(CCAction* action);
    void stopAllActions();
    void stopAction(CCAction* action);
    void stopActionByTag(int tag);
    CCAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions();

    // Selectors run through the scheduler; paused while the node is off stage.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    void resumeSchedulerAndActions();
    void pauseSchedulerAndActions();

    int getScriptHandler() const { return m_nScriptHandler; }

protected:
    // Saves the model-view matrix around a subtree's drawing: on the GL stack while it has room
    // (true), else in saved; popVisitMatrix restores it. Nodes with a visit of their own use them.
    static bool pushVisitMatrix(GLfloat saved[16]);
    static void popVisitMatrix(bool onGLStack, const GLfloat saved[16]);

    void detachChild(CCNode* child, bool doCleanup);
    void enterChildren();
    void insertChild(CCNode* child, int z);
    void markTransformsDirty() { m_bIsTransformDirty = m_bIsInverseDirty = m_bIsTransformGLDirty = true; }
    void callScriptHandler(int event);

    int m_nZOrder = 0;
    float m_fVertexZ = 0;  // pixels
    float m_fRotation = 0;
    float m_fScaleX = 1;
    float m_fScaleY = 1;
    CCPoint m_tPosition;
    CCPoint m_tPositionInPixels;
    float m_fSkewX = 0;
    float m_fSkewY = 0;
    CCArray* m_pChildren = nullptr;  // made at the first addChild
    CCCamera* m_pCamera = nullptr;   // owned; made by the first getCamera
    CCGridBase* m_pGrid = nullptr;   // retained
    bool m_bIsVisible = true;
    CCPoint m_tAnchorPoint;
    CCPoint m_tAnchorPointInPixels;
    CCSize m_tContentSize;
    CCSize m_tContentSizeInPixels;
    bool m_bIsRunning = false;
    CCNode* m_pParent = nullptr;  // not retained
    bool m_bIsRelativeAnchorPoint = true;
    int m_nTag = kCCNodeTagInvalid;
    void* m_pUserData = nullptr;  // not owned
    CCAffineTransform m_tTransform = CCAffineTransformIdentity;
    CCAffineTransform m_tInverse = CCAffineTransformIdentity;
    GLfloat m_pTransformGL[16] = {};
    bool m_bIsTransformDirty = true;
    bool m_bIsInverseDirty = true;
    bool m_bIsTransformGLDirty = true;
    int m_nScriptHandler = 0;
    bool m_bReorderChildDirty = false;
    uint32_t m_uOrderOfArrival = 0;
    float m_fRotationX = 0;
    float m_fRotationY = 0;
    bool m_bAdditionalTransformDirty = false;
    CCAffineTransform m_tAdditionalTransform = CCAffineTransformIdentity;

public:
    // Drawn into a batch shared with the siblings next to it when its parent's visit allows.
    bool m_bJoinsSiblingBatch = false;
};

}  // namespace core2d

// The mesh through which a node can be drawn. While a node's grid is active the node and its
// subtree are rendered into the grid's window-sized texture (beforeDraw), and that texture is
// then drawn back through the mesh in the 3D projection with the node's camera (afterDraw). The
// mesh kinds derive from this base and provide blit, reuse and calculateVertexPoints.
#pragma once

#include "CCGeometry.h"
#include "CCObject.h"
#include "ccTypes.h"

namespace core2d {

class CCGrabber;
class CCNode;
class CCTexture2D;

class CCGridBase : public CCObject {
public:
    ~CCGridBase() override;

    // A texture of the window's size in pixels (rounded up to powers of two), zero-filled;
    // false when its pixels cannot be allocated.
    bool initWithSize(const ccGridSize& gridSize);
    bool initWithSize(const ccGridSize& gridSize, CCTexture2D* pTexture, bool bFlipped);

    // Draws the mesh with the grid's texture bound.
    virtual void blit();
    // Takes over the drawn vertices as the next effect's starting positions, while reuses last.
    virtual void reuse();
    virtual void calculateVertexPoints();

    bool isActive() const { return m_bActive; }
    // Switching off re-applies the director's projection, undoing the grid's 3D projection.
    void setActive(bool bActive);

    int getReuseGrid() const { return m_nReuseGrid; }
    void setReuseGrid(int nReuseGrid) { m_nReuseGrid = nReuseGrid; }
    const ccGridSize& getGridSize() const { return m_sGridSize; }
    const CCPoint& getStep() const { return m_obStep; }
    bool isTextureFlipped() const { return m_bIsTextureFlipped; }
    CCTexture2D* getTexture() { return m_pTexture; }

    // Everything drawn from here until afterDraw lands in the grid's texture.
    void beforeDraw();
    // Draws the texture through the mesh in the 3D projection with the target's camera.
    void afterDraw(CCNode* pTarget);

    void set2DProjection();
    void set3DProjection();
    // Turns the mesh with the device orientation.
    void applyLandscape();

protected:
    CCGridBase() = default;

    bool m_bActive = false;
    int m_nReuseGrid = 0;
    ccGridSize m_sGridSize = {0, 0};
    CCTexture2D* m_pTexture = nullptr;  // retained
    CCPoint m_obStep;
    CCGrabber* m_pGrabber = nullptr;    // owned
    bool m_bIsTextureFlipped = false;
};

}  // namespace core2d

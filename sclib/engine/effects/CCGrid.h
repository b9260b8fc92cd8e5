// The mesh through which a node can be drawn. While a node's grid is active the node and its
// subtree are drawn in the grid's 2D projection (beforeDraw) and the mesh is then drawn in the 3D
// projection with the node's camera (afterDraw). The mesh kinds derive from this base and
// provide blit, reuse and calculateVertexPoints; rendering into a texture through a grabber
// comes with them.
#pragma once

#include "CCGeometry.h"
#include "CCObject.h"
#include "ccTypes.h"

namespace core2d {

class CCNode;

class CCGridBase : public CCObject {
public:
    ~CCGridBase() override;

    // Draws the mesh.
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

    // Switches to the 2D projection in which the subtree is drawn.
    void beforeDraw();
    // Draws the mesh in the 3D projection with the target's camera, then restores the
    // director's projection.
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
    CCPoint m_obStep;
    bool m_bIsTextureFlipped = false;
};

}  // namespace core2d

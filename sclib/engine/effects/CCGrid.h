// The mesh through which a node can be drawn. While a node's grid is active the node and its
// subtree are rendered into the grid's window-sized texture (beforeDraw), and that texture is
// then drawn back through the mesh in the 3D projection with the node's camera (afterDraw). The
// mesh kinds derive from this base and provide blit, reuse and calculateVertexPoints.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "CCGeometry.h"
#include "CCObject.h"
#include "CCRefPtr.h"
#include "ccTypes.h"
#include "ccVertexTypes.h"

namespace core2d {

class CCCamera;
class CCGrabber;
class CCTexture2D;

class CCGridBase : public CCObject {
public:
    ~CCGridBase() override;

    // A texture of the window's size in pixels (rounded up to powers of two), zero-filled;
    // false when its pixels cannot be allocated or the mesh kind cannot have that size.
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
    // Draws the texture through the mesh in the 3D projection with the target node's camera,
    // which is placed about the node's anchor point (in pixels).
    void afterDraw(CCCamera* camera, const CCPoint& anchorPointInPixels);

    void set2DProjection();
    void set3DProjection();
    // Turns the mesh with the device orientation.
    void applyLandscape();

protected:
    // Out of line: the grabber and the texture are only declared here.
    CCGridBase();

    // Whether the mesh kind can be this size: at least one column and row, and no more
    // vertices than its 16-bit indices reach.
    virtual bool acceptsSize(const ccGridSize& gridSize) const;
    // Refuses (with a log line) a size the mesh kind cannot have.
    bool checkSize(const ccGridSize& gridSize) const;
    // The texture coordinate of a mesh point, (Hc - y) / H for a flipped texture.
    ccTex2F texCoordOf(float x, float y) const;

    bool m_bActive = false;
    int m_nReuseGrid = 0;
    ccGridSize m_sGridSize = {0, 0};
    CCRefPtr<CCTexture2D> m_pTexture;
    CCPoint m_obStep;
    CCRefPtr<CCGrabber> m_pGrabber;
    bool m_bIsTextureFlipped = false;
};

// One continuous mesh of (columns + 1) x (rows + 1) shared vertices; vertex (i, j) is element
// i * (rows + 1) + j.
class CCGrid3D : public CCGridBase {
public:
    // Null for a size of no cells or more than 65,536 vertices.
    static CCGrid3D* gridWithSize(const ccGridSize& gridSize);
    static bool isSizeSupported(const ccGridSize& gridSize);

    // Positions outside the mesh read as (0, 0, 0) and are not written.
    ccVertex3F vertex(const ccGridSize& pos) const;
    ccVertex3F originalVertex(const ccGridSize& pos) const;
    void setVertex(const ccGridSize& pos, const ccVertex3F& vertex);

    void blit() override;
    void reuse() override;
    void calculateVertexPoints() override;

    const std::vector<uint16_t>& getIndices() const { return m_indices; }
    const std::vector<ccTex2F>& getTexCoordinates() const { return m_texCoordinates; }

protected:
    bool acceptsSize(const ccGridSize& gridSize) const override;
    bool holds(const ccGridSize& pos) const;
    size_t indexOf(const ccGridSize& pos) const;

    std::vector<ccTex2F> m_texCoordinates;
    std::vector<ccVertex3F> m_vertices;
    std::vector<ccVertex3F> m_originalVertices;
    std::vector<uint16_t> m_indices;
};

// One separate quad per cell, so that cells can move apart; tile (i, j) is element
// i * rows + j.
class CCTiledGrid3D : public CCGridBase {
public:
    // Null for a size of no cells or more than 16,384 tiles.
    static CCTiledGrid3D* gridWithSize(const ccGridSize& gridSize);
    static bool isSizeSupported(const ccGridSize& gridSize);

    // Positions outside the grid read as an all-zero quad and are not written.
    ccQuad3 tile(const ccGridSize& pos) const;
    ccQuad3 originalTile(const ccGridSize& pos) const;
    void setTile(const ccGridSize& pos, const ccQuad3& coords);

    void blit() override;
    void reuse() override;
    void calculateVertexPoints() override;

    const std::vector<uint16_t>& getIndices() const { return m_indices; }
    // Four (u, v) pairs per tile, in the corner order bl, br, tl, tr.
    const std::vector<ccTex2F>& getTexCoordinates() const { return m_texCoordinates; }

protected:
    bool acceptsSize(const ccGridSize& gridSize) const override;
    bool holds(const ccGridSize& pos) const;
    size_t indexOf(const ccGridSize& pos) const;

    std::vector<ccTex2F> m_texCoordinates;
    std::vector<ccQuad3> m_vertices;
    std::vector<ccQuad3> m_originalVertices;
    std::vector<uint16_t> m_indices;
};

}  // namespace core2d

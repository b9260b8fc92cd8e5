// The two mesh kinds of the grid: one continuous mesh of shared vertices and one quad per tile.
#include <GLES/gl.h>

#include <algorithm>
#include <cstdint>

#include "CCGrid.h"
#include "CCTexture2D.h"

namespace core2d {

namespace {

// 16-bit indices address 65,536 vertices: a continuous mesh of that many, or 16,384 quads.
constexpr int64_t kMaxVertices = 65536;
constexpr int64_t kMaxTiles = kMaxVertices / 4;

// On success the grid is left autoreleased for the caller; on failure the only reference is
// dropped here and the caller gets nullptr, so callers must test the result.
template <class Grid>
Grid* makeGrid(const ccGridSize& gridSize)
{
    Grid* grid = new Grid();
    if (grid->initWithSize(gridSize)) {
        grid->autorelease();
        return grid;
    }
    grid->release();  // the factory's own reference: the object never leaves it
    return nullptr;
}

// Stride 0 means tightly packed arrays of three floats per vertex and two per texture coordinate.
// The colour array is off only for this draw and is switched on again afterwards, whatever it was
// before. Unsigned short indices are where the 65,536-vertex cap comes from.
void drawMesh(const void* vertices, const void* texCoordinates, const std::vector<uint16_t>& indices)
{
    glDisableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoordinates);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    glEnableClientState(GL_COLOR_ARRAY);
}

}  // namespace

// -- CCGrid3D --

CCGrid3D* CCGrid3D::gridWithSize(const ccGridSize& gridSize)
{
    return makeGrid<CCGrid3D>(gridSize);
}

// Taken in 64 bits so huge sizes cannot overflow int. A cols x rows grid needs (cols + 1)(rows +
// 1) vertices: 255 x 255 needs exactly 65,536 and passes, 256 x 255 needs 65,792 and fails.
bool CCGrid3D::isSizeSupported(const ccGridSize& gridSize)
{
    return gridSize.x > 0 && gridSize.y > 0 &&
           (int64_t{gridSize.x} + 1) * (int64_t{gridSize.y} + 1) <= kMaxVertices;
}

bool CCGrid3D::acceptsSize(const ccGridSize& gridSize) const
{
    return isSizeSupported(gridSize);
}

// Vertex positions run 0..size inclusive on each axis. Before calculateVertexPoints fills the
// arrays this is false, so the getters return the zero vertex and setVertex does nothing.
bool CCGrid3D::holds(const ccGridSize& pos) const
{
    return pos.x >= 0 && pos.y >= 0 && pos.x <= m_sGridSize.x && pos.y <= m_sGridSize.y &&
           !m_vertices.empty();
}

// Column-major: in a 2 x 3 grid (4 vertices per column) position (1, 2) is index 1 * 4 + 2 = 6.
size_t CCGrid3D::indexOf(const ccGridSize& pos) const
{
    return static_cast<size_t>(pos.x) * (m_sGridSize.y + 1) + pos.y;
}

ccVertex3F CCGrid3D::vertex(const ccGridSize& pos) const
{
    return holds(pos) ? m_vertices[indexOf(pos)] : ccVertex3F{0, 0, 0};
}

ccVertex3F CCGrid3D::originalVertex(const ccGridSize& pos) const
{
    return holds(pos) ? m_originalVertices[indexOf(pos)] : ccVertex3F{0, 0, 0};
}

void CCGrid3D::setVertex(const ccGridSize& pos, const ccVertex3F& vertex)
{
    if (holds(pos))
        m_vertices[indexOf(pos)] = vertex;
}

void CCGrid3D::blit()
{
    drawMesh(m_vertices.data(), m_texCoordinates.data(), m_indices);
}

// While reuse passes remain, the current deformed vertices become the new originals, so the next
// effect reading originalVertex builds on this one instead of on the flat grid.
void CCGrid3D::reuse()
{
    if (m_nReuseGrid > 0) {
        m_originalVertices = m_vertices;
        --m_nReuseGrid;
    }
}

// Each cell writes its four corners; a corner shared with a neighbour is rewritten with the same
// position. Corners a, b, c, d are bottom-left, bottom-right, top-right, top-left, drawn as
// triangles a-b-d and b-c-d. Example, 2 x 1 grid, cell (1, 0): a = 2, b = 4, c = 5, d = 3, written
// at index slots 6..11.
void CCGrid3D::calculateVertexPoints()
{
    const int columns = m_sGridSize.x;
    const int rows = m_sGridSize.y;
    const size_t count = static_cast<size_t>(columns + 1) * (rows + 1);
    m_vertices.assign(count, ccVertex3F{0, 0, 0});
    m_texCoordinates.assign(count, ccTex2F{0, 0});
    m_indices.assign(static_cast<size_t>(columns) * rows * 6, 0);

    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const float x1 = x * m_obStep.x;
            const float x2 = x1 + m_obStep.x;
            const float y1 = y * m_obStep.y;
            const float y2 = y1 + m_obStep.y;
            const uint16_t a = static_cast<uint16_t>(x * (rows + 1) + y);
            const uint16_t b = static_cast<uint16_t>((x + 1) * (rows + 1) + y);
            const uint16_t c = static_cast<uint16_t>((x + 1) * (rows + 1) + (y + 1));
            const uint16_t d = static_cast<uint16_t>(x * (rows + 1) + (y + 1));
            uint16_t* cell = &m_indices[(static_cast<size_t>(y) * columns + x) * 6];
            const uint16_t order[6] = {a, b, d, b, c, d};
            std::copy(order, order + 6, cell);

            const uint16_t corners[4] = {a, b, c, d};
            const ccVertex3F points[4] = {{x1, y1, 0}, {x2, y1, 0}, {x2, y2, 0}, {x1, y2, 0}};
            for (int k = 0; k < 4; ++k) {
                m_vertices[corners[k]] = points[k];
                m_texCoordinates[corners[k]] = texCoordOf(points[k].x, points[k].y);
            }
        }
    }
    m_originalVertices = m_vertices;
}

// -- CCTiledGrid3D --

CCTiledGrid3D* CCTiledGrid3D::gridWithSize(const ccGridSize& gridSize)
{
    return makeGrid<CCTiledGrid3D>(gridSize);
}

// At most 16,384 tiles of four own vertices each: 128 x 128 passes, 129 x 128 (16,512) fails. The
// 64-bit product keeps large sizes from overflowing int.
bool CCTiledGrid3D::isSizeSupported(const ccGridSize& gridSize)
{
    return gridSize.x > 0 && gridSize.y > 0 && int64_t{gridSize.x} * gridSize.y <= kMaxTiles;
}

bool CCTiledGrid3D::acceptsSize(const ccGridSize& gridSize) const
{
    return isSizeSupported(gridSize);
}

// Tile positions are cell positions, so the upper bounds are exclusive, unlike the vertex grid.
bool CCTiledGrid3D::holds(const ccGridSize& pos) const
{
    return pos.x >= 0 && pos.y >= 0 && pos.x < m_sGridSize.x && pos.y < m_sGridSize.y && !m_vertices.empty();
}

size_t CCTiledGrid3D::indexOf(const ccGridSize& pos) const
{
    return static_cast<size_t>(pos.x) * m_sGridSize.y + pos.y;
}

ccQuad3 CCTiledGrid3D::tile(const ccGridSize& pos) const
{
    return holds(pos) ? m_vertices[indexOf(pos)] : ccQuad3{};
}

ccQuad3 CCTiledGrid3D::originalTile(const ccGridSize& pos) const
{
    return holds(pos) ? m_originalVertices[indexOf(pos)] : ccQuad3{};
}

void CCTiledGrid3D::setTile(const ccGridSize& pos, const ccQuad3& coords)
{
    if (holds(pos))
        m_vertices[indexOf(pos)] = coords;
}

void CCTiledGrid3D::blit()
{
    drawMesh(m_vertices.data(), m_texCoordinates.data(), m_indices);
}

void CCTiledGrid3D::reuse()
{
    if (m_nReuseGrid > 0) {
        m_originalVertices = m_vertices;
        --m_nReuseGrid;
    }
}

// Each tile owns four vertices so it can move apart from its neighbours. drawMesh reads m_vertices
// as a run of 3-float vertices, taking each ccQuad3 as four consecutive vertices bl, br, tl, tr,
// matched by the texture coordinates at n * 4. Example: tile n = 3 fills slots 18..23 with 12, 13,
// 14, 13, 14, 15.
void CCTiledGrid3D::calculateVertexPoints()
{
    const int columns = m_sGridSize.x;
    const int rows = m_sGridSize.y;
    const size_t tiles = static_cast<size_t>(columns) * rows;
    m_vertices.assign(tiles, ccQuad3{});
    m_texCoordinates.assign(tiles * 4, ccTex2F{0, 0});
    m_indices.assign(tiles * 6, 0);

    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const size_t n = static_cast<size_t>(x) * rows + y;
            const float x1 = x * m_obStep.x;
            const float x2 = x1 + m_obStep.x;
            const float y1 = y * m_obStep.y;
            const float y2 = y1 + m_obStep.y;
            m_vertices[n] = ccQuad3{{x1, y1, 0}, {x2, y1, 0}, {x1, y2, 0}, {x2, y2, 0}};
            m_texCoordinates[n * 4] = texCoordOf(x1, y1);
            m_texCoordinates[n * 4 + 1] = texCoordOf(x2, y1);
            m_texCoordinates[n * 4 + 2] = texCoordOf(x1, y2);
            m_texCoordinates[n * 4 + 3] = texCoordOf(x2, y2);
            const uint16_t first = static_cast<uint16_t>(n * 4);
            const uint16_t order[6] = {first, uint16_t(first + 1), uint16_t(first + 2),
                                       uint16_t(first + 1), uint16_t(first + 2), uint16_t(first + 3)};
            std::copy(order, order + 6, &m_indices[n * 6]);
        }
    }
    m_originalVertices = m_vertices;
}

}  // namespace core2d

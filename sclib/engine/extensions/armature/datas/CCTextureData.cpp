/*
 * Builds texture parts. Outlines collect vertices and a texture collects outlines, both in arrays,
 * and null input is skipped.
 */
#include "CCTextureData.h"

#include "CCRefPtr.h"

namespace core2d {

bool CCContourData::init()
{
    vertices.removeAllObjects();
    return true;
}

void CCContourData::addVertex(CCPoint* vertex)
{
    if (!vertex)
        return;
    // The vertex copies the point's coordinates, so later changes to the point do not reach the
    // outline.
    auto point = CCRefPtr<CCContourVertex2>::adopt(new CCContourVertex2(vertex->x, vertex->y));
    vertices.addObject(point);
}

bool CCTextureData::init()
{
    contours.removeAllObjects();
    return true;
}

void CCTextureData::addContourData(CCContourData* contourData)
{
    if (contourData)
        contours.addObject(contourData);
}

}  // namespace core2d

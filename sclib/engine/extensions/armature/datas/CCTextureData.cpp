#include "CCTextureData.h"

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
    CCContourVertex2* point = new CCContourVertex2(vertex->x, vertex->y);
    vertices.addObject(point);
    point->release();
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

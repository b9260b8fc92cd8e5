/*
 * Binds a frame to its sheet record, loads the sheet image into one tile, and works out the
 * untrimmed and trimmed rects around an anchor. draw sets the tile's colour, canvas, transform and
 * position from those rects before drawing. Positions come in as points and are scaled by the
 * content scale factor.
 */
#include "SCPlistFrame.h"

#include "CCDirector.h"
#include "SCDevice.h"
#include "SCPath.h"
#include "SCTile.h"

using core2d::CCPoint;
using core2d::CCRect;
using core2d::CCSize;

namespace VIZeridu {

SCPlistFrame::SCPlistFrame() : m_pTile(core2d::CCRefPtr<SCTile>::adopt(new SCTile())) {}

SCPlistFrame::~SCPlistFrame() = default;

void SCPlistFrame::setData(SCPlistFrameData* data)
{
    // Null keeps the previous record.
    if (!data)
        return;
    m_pData = data;
    SCString name("common/ani/img/");
    name += data->imageId;
    name += ".png";
    if (SCString* path = SCPath::getSingleton()->getResourceFileR(nullptr, name)) {
        m_pTile->loadTextureAsync(*path, nullptr, nullptr, 0);
        // The found path is released once the load has started; with no path, the cut rect is
        // still set.
        path->release();
    }
    m_pTile->setCutRect(data->rect);
}

int SCPlistFrame::getRoleFootDistance()
{
    return currentDeviceType() == SC_DEVICE_TYPE_MIN ? 230 : 460;
}

CCRect SCPlistFrame::getSourceRectInPixels(const CCPoint& position, EnumFrameAnchor anchor)
{
    if (!m_pData || (anchor != EnumFrameAnchorCenter && anchor != EnumFrameAnchorFoot))
        return CCRect();
    const float factor = core2d::CCDirector::sharedDirector()->getContentScaleFactor();
    const CCPoint p(position.x * factor, position.y * factor);
    const CCSize& source = m_pData->sourceSize;
    // Example at scale 2, position (100,200) and a 300x500 source: the centre anchor gives
    // (50,150,300,500); the foot anchor on the smallest class puts the top at 400-500+230=130.
    const float top = anchor == EnumFrameAnchorCenter
                          ? p.y - source.height / 2
                          : p.y - source.height + static_cast<float>(getRoleFootDistance());
    return CCRect(p.x - source.width / 2, top, source.width, source.height);
}

CCRect SCPlistFrame::getRealRectInPixels(const CCPoint& position, EnumFrameAnchor anchor, bool mirror)
{
    if (!m_pData || (anchor != EnumFrameAnchorCenter && anchor != EnumFrameAnchorFoot))
        return CCRect();
    const float factor = core2d::CCDirector::sharedDirector()->getContentScaleFactor();
    CCPoint a(position.x * factor, position.y * factor);
    if (anchor == EnumFrameAnchorFoot)
        a.y = a.y - m_pData->sourceSize.height / 2 + static_cast<float>(getRoleFootDistance());
    const float offsetX = mirror ? -m_pData->offset.x : m_pData->offset.x;
    // Offset y runs upward while the canvas runs downward, hence the subtraction; mirroring
    // negates only x. Example: anchor (200,400), offset (10,-6) and a 100x80 sprite give
    // (160,366,100,80).
    const CCPoint centre(a.x + offsetX, a.y - m_pData->offset.y);
    CCSize size = m_pData->rect.size;
    if (m_pData->rotated)
        size = CCSize(size.height, size.width);
    return CCRect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}

void SCPlistFrame::draw(const CCSize& canvas, const CCPoint& position, EnumFrameAnchor anchor, bool mirror,
                        const core2d::ccColor4B& color)
{
    if (!m_pData || (anchor != EnumFrameAnchorCenter && anchor != EnumFrameAnchorFoot))
        return;
    m_pTile->setColor(color);
    m_pTile->setCanvasSize(canvas);
    m_pTile->setTransform(m_pData->rotated ? (mirror ? 7 : 6) : (mirror ? 2 : 0));
    m_pTile->setDrawAt(getRealRectInPixels(position, anchor, mirror).origin);
    m_pTile->draw();
}

}  // namespace VIZeridu

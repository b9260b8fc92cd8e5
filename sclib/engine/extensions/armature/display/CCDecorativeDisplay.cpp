/*
 * Holds one display of a bone: its node, its description and its collider detector. Each is
 * retained while held and released when it is replaced or when the display is destroyed.
 */
#include "CCDecorativeDisplay.h"

namespace core2d {

CCDecorativeDisplay* CCDecorativeDisplay::create()
{
    CCDecorativeDisplay* display = new CCDecorativeDisplay();
    display->init();
    // autorelease hands the reference from new to the pool, so a caller that keeps the display
    // must retain it.
    display->autorelease();
    return display;
}

CCDecorativeDisplay::~CCDecorativeDisplay()
{
    CC_SAFE_RELEASE(m_pDisplay);
    CC_SAFE_RELEASE(m_pDisplayData);
    CC_SAFE_RELEASE(m_pColliderDetector);
}

void CCDecorativeDisplay::setDisplay(CCNode* display)
{
    // Retaining before releasing keeps the object alive when the pointer already held is set
    // again; releasing first could free it before it is stored.
    CC_SAFE_RETAIN(display);
    CC_SAFE_RELEASE(m_pDisplay);
    m_pDisplay = display;
}

void CCDecorativeDisplay::setDisplayData(CCDisplayData* displayData)
{
    CC_SAFE_RETAIN(displayData);
    CC_SAFE_RELEASE(m_pDisplayData);
    m_pDisplayData = displayData;
}

void CCDecorativeDisplay::setColliderDetector(CCColliderDetector* detector)
{
    CC_SAFE_RETAIN(detector);
    CC_SAFE_RELEASE(m_pColliderDetector);
    m_pColliderDetector = detector;
}

}  // namespace core2d

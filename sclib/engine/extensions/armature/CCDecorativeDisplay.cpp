/*
 * A record of one bone display that keeps its node, its description and its collider detector
 * through reference-counted pointers, so they live as long as the record does.
 */
#include "CCDecorativeDisplay.h"

namespace core2d {

CCDecorativeDisplay* CCDecorativeDisplay::create()
{
    CCDecorativeDisplay* display = new CCDecorativeDisplay();
    // The result of init is not checked here; the base init always returns true.
    display->init();
    display->autorelease();
    return display;
}

CCDecorativeDisplay::~CCDecorativeDisplay() = default;

void CCDecorativeDisplay::setDisplay(CCNode* display)
{
    m_pDisplay = display;
}

void CCDecorativeDisplay::setDisplayData(CCDisplayData* displayData)
{
    m_pDisplayData = displayData;
}

void CCDecorativeDisplay::setColliderDetector(CCColliderDetector* detector)
{
    m_pColliderDetector = detector;
}

}  // namespace core2d

/*
 * Draws one dot per page of the bound page box. update polls the box's page count and index each
 * frame and rebuilds the texture list only when either has changed; draw reads that list and the
 * index it was built for. Spacing comes from the other-page dot's size, in a row centred across
 * the content or in a column stepping down two dot heights per page.
 */
#include "SCPageHint.h"

#include "CCArray.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "SCAnimationHelp.h"
#include "SCDevice.h"
#include "SCDraw.h"
#include "SCPageScrollBox.h"
#include "SCString.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCPageHint, SCNode)

namespace {

const char* const kCurrentDot = "kernal/page-current.png";
const char* const kOtherDot = "kernal/page-other.png";
const ccColor4B kOpaqueWhite = {255, 255, 255, 255};
constexpr float kGap = 5;  // between horizontal dots, in design units

CCTexture2D* dotTexture(SCString* path)
{
    return path ? CCTextureCache::sharedTextureCache()->addImage(path->getData()) : nullptr;
}

}  // namespace

SCPageHint::SCPageHint() = default;
SCPageHint::~SCPageHint() = default;

SCPageHint* SCPageHint::hintWithType(EnumPageHintType type)
{
    SCPageHint* hint = new SCPageHint();
    hint->autorelease();
    return hint->initWithType(type) ? hint : nullptr;
}

bool SCPageHint::initWithType(EnumPageHintType type)
{
    if (!SCNode::init())
        return false;
    hintType = type;
    dotTextures = CCRefPtr<CCArray>::adopt(new CCArray());
    SCAnimationHelp* lookup = SCAnimationHelp::getSingleton();
    currentDotPath = lookup->getRealUIResourcePath(kCurrentDot, true, false);
    otherDotPath = lookup->getRealUIResourcePath(kOtherDot, true, false);
    if (!currentDotPath || !otherDotPath)
        return false;
    if (CCTexture2D* current = dotTexture(currentDotPath))
        currentDotSize = current->getContentSize();
    if (CCTexture2D* other = dotTexture(otherDotPath))
        otherDotSize = other->getContentSize();
    return true;
}

void SCPageHint::setBoundPageScrollBox(SCPageScrollBox* box)
{
    boundBox = box;
}

unsigned int SCPageHint::getDotCount() const
{
    return dotTextures ? dotTextures->count() : 0;
}

void SCPageHint::onEnter()
{
    CCLayer::onEnter();
    // The flag keeps a hint that enters again from scheduling update a second time.
    if (!updating) {
        scheduleUpdate();
        updating = true;
    }
}

void SCPageHint::update(float)
{
    if (!boundBox || !dotTextures)
        return;
    const unsigned int count = boundBox->getPageCount();
    const int index = boundBox->getPageIndex();
    // The initial state is index 0 with no dots, so a box with no pages at index 0 builds nothing.
    if (index == shownPageIndex && count == dotTextures->count())
        return;
    dotTextures->removeAllObjects();
    for (unsigned int i = 0; i < count; ++i) {
        // A texture that fails to load is skipped, so the list can be shorter than the page count.
        if (CCTexture2D* texture = dotTexture(int(i) == index ? currentDotPath : otherDotPath))
            dotTextures->addObject(texture);
    }
    shownPageIndex = index;
}

void SCPageHint::draw()
{
    SCNode::draw();
    const unsigned int n = getDotCount();
    if (n == 0)
        return;
    const float W = obContentSize.width;
    const float H = obContentSize.height;
    const float w = otherDotSize.width;
    const float h = otherDotSize.height;
    if (hintType == EnumPageHintTypeVertical) {
        const float x = (W - w) / 2;
        // Top dot first, each next one 2h lower: with H = 100, h = 10 and three dots the dots
        // stand at y = 75, 55 and 35.
        float y = (H + (2 * float(n) - 1) * h) / 2;
        for (unsigned int i = 0; i < n; ++i, y -= 2 * h) {
            CCTexture2D* texture = static_cast<CCTexture2D*>(dotTextures->objectAtIndex(i));
            CCPoint at(x, y);
            if (int(i) == shownPageIndex)  // centred on the others' centre
                at = CCPoint(x - (currentDotSize.width - w) / 2, y - (currentDotSize.height - h) / 2);
            SCDraw::drawTextureAtPoint(texture, at, kOpaqueWhite, false);
        }
        return;
    }
    // The gap scales with the UI's horizontal scale.
    const float gap = kGap * uiScale().x;
    const float y = (H - h) / 2;
    // With W = 200, w = 10, a gap of 5 and three dots, x = 80, 95 and 110, so the row spans 80 to
    // 120 around the middle at 100.
    float x = W / 2 - (float(n) * w + (float(n) - 1) * gap) / 2;
    for (unsigned int i = 0; i < n; ++i, x += w + gap)
        SCDraw::drawTextureAtPoint(static_cast<CCTexture2D*>(dotTextures->objectAtIndex(i)), CCPoint(x, y),
                                   kOpaqueWhite, false);
}

}  // namespace VIZeridu

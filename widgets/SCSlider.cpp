/*
 * A bar drawn from three tiles: a first cap, a middle and a last cap, each from a `kernal` image.
 * Each tile draws onto a canvas the node's pixel size, at its own offset. setSize clamps the
 * length and recuts the middle tile. setContentSize resizes every canvas and moves the last cap to
 * the new end. runActionToSize reaches a length through per-frame update steps.
 */
#include "SCSlider.h"

#include <algorithm>
#include <utility>

#include "CCDirector.h"
#include "CCTexture2D.h"
#include "SCTile.h"
#include "SCWidgetImage.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCSlider, SCNode)

namespace {

// All three lengths are in points and are scaled by widgetContentScale for the tiles.
constexpr float kThickness = 2.5f;
constexpr float kCapLength = 2;
constexpr float kShortest = 4;

// First cap (top or left), middle, last cap (bottom or right), per slider type.
const char* const kImages[2][3] = {
    {"kernal/h-slider-up.png", "kernal/h-slider-mid.png", "kernal/h-slider-down.png"},
    {"kernal/v-slider-up.png", "kernal/v-slider-mid.png", "kernal/v-slider-down.png"},
};

// Member by member: a length below the caps' must not reach the checking constructor.
CCRect pixelRect(float width, float height)
{
    CCRect rect;
    rect.size = CCSize(std::max(width, 0.0f), std::max(height, 0.0f));
    return rect;
}

}  // namespace

SCSlider::SCSlider() = default;
SCSlider::~SCSlider() = default;

void SCSlider::releaseTiles()
{
    upTile = nullptr;
    midTile = nullptr;
    downTile = nullptr;
}

bool SCSlider::initWithType(SliderType type)
{
    if (!SCNode::init())
        return false;
    sliderType = type;
    // Earlier tiles are dropped, so calling init again rebuilds them for the new type.
    releaseTiles();
    const bool horizontal = type == SliderHorizontal;
    const float s = widgetContentScale();
    const CCSize canvas = getContentSizeInPixels();
    CCRefPtr<SCTile>* tiles[3] = {&upTile, &midTile, &downTile};
    // The offsets are in pixels. For example, with s = 2 and a canvas 100 pixels wide, the three
    // tiles sit at 0, 4 and 96.
    const CCPoint at[3] = {
        CCPointZero,
        horizontal ? CCPoint(kCapLength * s, 0) : CCPoint(0, kCapLength * s),
        horizontal ? CCPoint(canvas.width - kCapLength * s, 0) : CCPoint(0, canvas.height - kCapLength * s),
    };
    for (int i = 0; i < 3; ++i) {
        CCTexture2D* texture = loadWidgetTexture(kImages[horizontal ? 0 : 1][i]);
        if (!texture)
            return false;
        auto tile = CCRefPtr<SCTile>::adopt(new SCTile());
        tile->setTexture(texture);
        const CCSize pixels = texture->getContentSizeInPixels();
        // Each tile first cuts its whole texture.
        tile->setCutRect(pixelRect(pixels.width, pixels.height));
        tile->setCanvasSize(canvas);
        tile->setDrawAt(at[i]);
        *tiles[i] = std::move(tile);
    }
    return true;
}

float SCSlider::getLength()
{
    const CCSize& size = getContentSize();
    return sliderType == SliderHorizontal ? size.width : size.height;
}

void SCSlider::setSize(float length)
{
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const float longest = sliderType == SliderHorizontal ? window.width : window.height;
    // A NaN fails the >= test and so becomes the shortest length.
    if (length > longest)
        length = longest;
    else if (!(length >= kShortest))  // NaN too
        length = kShortest;
    const bool horizontal = sliderType == SliderHorizontal;
    setContentSize(horizontal ? CCSize(length, kThickness) : CCSize(kThickness, length));
    if (midTile) {
        const float s = widgetContentScale();
        // For example, a length of 50 at s = 2 cuts the middle to (50 - 4) x 2 = 92 pixels.
        const float stretched = (length - 2 * kCapLength) * s;
        midTile->setCutRect(horizontal ? pixelRect(stretched, kThickness * s) : pixelRect(kThickness * s, stretched));
    }
}

void SCSlider::setContentSize(const CCSize& size)
{
    // The base runs first, so the pixel size read next is the new one.
    SCNode::setContentSize(size);
    const CCSize canvas = getContentSizeInPixels();
    const float capPixels = kCapLength * widgetContentScale();
    for (SCTile* tile : {upTile.get(), midTile.get(), downTile.get()})
        if (tile)
            tile->setCanvasSize(canvas);
    // Only the last cap follows the end; the other two offsets stay fixed.
    if (downTile)
        downTile->setDrawAt(sliderType == SliderHorizontal ? CCPoint(canvas.width - capPixels, 0)
                                                           : CCPoint(0, canvas.height - capPixels));
}

void SCSlider::runActionToSize(float target, float duration)
{
    sizeDuration = duration;
    // The delta is positive when shrinking. For example, going from 100 to 40 gives a delta of 60.
    sizeDelta = getLength() - target;
    sizeTarget = target;
    scheduleUpdate();  // an update already scheduled just goes on with the new values
}

void SCSlider::update(float dt)
{
    // Steps are linear. For example, with a duration of 1 and dt = 0.25, each frame removes 15.
    // The frame where the remaining time is no longer above dt snaps to the target.
    if (sizeDuration > dt) {
        const float step = dt / sizeDuration * sizeDelta;
        setSize(getLength() - step);
        sizeDuration -= dt;
        sizeDelta -= step;
        return;
    }
    unscheduleUpdate();
    setSize(sizeTarget);
}

void SCSlider::draw()
{
    // Nothing is drawn unless every tile was built.
    if (!upTile || !midTile || !downTile)
        return;
    upTile->draw();
    midTile->draw();
    downTile->draw();
}

}  // namespace VIZeridu

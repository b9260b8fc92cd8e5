/*
 * Draws a value as three tiles: a left cap, a middle piece and a right cap. initWithType loads the
 * tiles' images from a fixed table and sets them side by side, with their x positions in pixels.
 * setValue cuts the middle tile to value/maxValue of its width and moves the right cap to the end
 * of the cut. The content size stays the uncut width of all three pieces. Both setters go through
 * setValue, so the value and the maximum can be set in either order.
 */
#include "SCProgressBar.h"

#include "CCTexture2D.h"
#include "SCTile.h"
#include "SCWidgetImage.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCProgressBar, SCNode)

namespace {

struct BarImages {
    const char* left;
    const char* middle;
    const char* right;
};

// Row n holds the images of style n. The last two rows have no enum name and are reached only by
// casting 8 or 9.
const BarImages kBarImages[] = {
    {"kernal/gay-left.png", "kernal/gay-mid.png", "kernal/gay-right.png"},
    {"kernal/red-left.png", "kernal/red-mid.png", "kernal/red-right.png"},
    {"kernal/blue-left.png", "kernal/blue-mid.png", "kernal/blue-right.png"},
    {"kernal/green-left.png", "kernal/green-mid.png", "kernal/green-right.png"},
    {"kernal/black-left.png", "kernal/black-mid.png", "kernal/black-right.png"},
    {"kernal/yellow-left.png", "kernal/yellow-mid.png", "kernal/yellow-right.png"},
    {"kernal/battle_red-left.png", "kernal/battle_red-mid.png", "kernal/battle_red-right.png"},
    {"kernal/img5149.png", "kernal/img5148.png", "kernal/img5147.png"},
    {"update/1004.png", "update/1003.png", "update/1002.png"},
    {"img/3204.png", "img/3205.png", "img/3206.png"},
};
// The count is taken from the table, so the range check in initWithType follows the table's
// length.
constexpr int32_t kTypeCount = static_cast<int32_t>(sizeof kBarImages / sizeof kBarImages[0]);

// A tile of the whole texture drawn at x (pixels) on a canvas of its own size.
CCRefPtr<SCTile> newPiece(CCTexture2D* texture, float x)
{
    CCRefPtr<SCTile> tile = newWidgetTile(texture, wholeTextureRect(texture));
    tile->setDrawAt(CCPoint(x, 0));
    return tile;
}

}  // namespace

SCProgressBar::SCProgressBar() = default;
SCProgressBar::~SCProgressBar() = default;

SCProgressBar* SCProgressBar::barWithType(EnumProgressBarType type)
{
    SCProgressBar* bar = new SCProgressBar();
    bar->autorelease();
    return bar->initWithType(type) ? bar : nullptr;
}

bool SCProgressBar::initWithType(EnumProgressBarType type)
{
    if (!SCNode::init())
        return false;
    // The type is checked before any texture loads. With ten rows, 8 and 9 pass even though the
    // enum stops at 7.
    if (type < 0 || type >= kTypeCount)
        return false;
    const BarImages& images = kBarImages[type];
    CCTexture2D* left = loadWidgetTexture(images.left);
    CCTexture2D* middle = loadWidgetTexture(images.middle);
    CCTexture2D* right = loadWidgetTexture(images.right);
    // A missing image fails the whole bar before any tile is set.
    if (!left || !middle || !right)
        return false;
    // Tile positions are in pixels, while the node's size below is in points.
    const float leftWidth = left->getContentSizeInPixels().width;
    const float middleWidth = middle->getContentSizeInPixels().width;
    leftTile = newPiece(left, 0);
    middleTile = newPiece(middle, leftWidth);
    rightTile = newPiece(right, leftWidth + middleWidth);
    // The height comes from the left cap alone. barSize is kept so that setValue can restore the
    // full size.
    barSize = CCSize(left->getContentSize().width + middle->getContentSize().width + right->getContentSize().width,
                     left->getContentSize().height);
    setContentSize(barSize);
    return true;
}

void SCProgressBar::setValue(uint32_t v)
{
    value = v;
    if (maxValue == 0 || value == 0 || !leftTile || !middleTile || !rightTile)
        return;
    const CCSize middlePixels = middleTile->getTexture()->getContentSizeInPixels();
    // The product is computed in double. Example: value 30, maximum 120 and a middle 80 pixels
    // wide give w = 30 × 80 / 120 = 20 pixels, and the right cap is drawn at the left cap's width
    // plus 20.
    const float w = static_cast<float>(static_cast<double>(value) * middlePixels.width / maxValue);
    // The rect's origin stays at zero, so the cut keeps the middle texture's left part.
    CCRect cut;
    cut.size = CCSize(w, middlePixels.height);
    middleTile->setCutRect(cut);
    middleTile->setCanvasSize(cut.size);
    rightTile->setDrawAt(CCPoint(leftTile->getTexture()->getContentSizeInPixels().width + w, 0));
    // The node keeps the full bar's size whatever the cut.
    setContentSize(barSize);
}

void SCProgressBar::setMaxValue(uint32_t m)
{
    maxValue = m;
    setValue(value);
}

void SCProgressBar::draw()
{
    SCNode::draw();
    // A value or maximum of 0 draws no piece, not even the caps. setValue skips its cut in the
    // same cases, so the tiles keep their last cut.
    if (maxValue == 0 || value == 0 || !leftTile || !middleTile || !rightTile)
        return;
    leftTile->draw();
    middleTile->draw();
    rightTile->draw();
}

}  // namespace VIZeridu

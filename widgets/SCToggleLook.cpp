/*
 * Loads the toggle's three textures and draws them at fixed places: both images at the origin, the
 * rendered describe text beside the background. setImageNames resolves UI names through
 * loadWidgetTexture, while the single-image setters load paths through loadImageTexture. Every
 * size and draw call treats a missing texture as zero size or skips it.
 */
#include "SCToggleLook.h"

#include "CCTexture2D.h"
#include "SCDraw.h"
#include "SCWidgetImage.h"

using namespace core2d;

namespace VIZeridu {

const char* const SCToggleLook::kOffImage = "img/channelSetClose.png";
const char* const SCToggleLook::kOnImage = "img/channelSetOpen.png";

namespace {

CCSize sizeOf(CCTexture2D* texture)
{
    return texture ? texture->getContentSize() : CCSize();
}

void drawAt(CCTexture2D* texture, const CCPoint& at, const ccColor4B& colour)
{
    if (texture)
        SCDraw::drawTextureAtPoint(texture, at, colour, false);
}

}  // namespace

SCToggleLook::SCToggleLook() = default;
SCToggleLook::~SCToggleLook() = default;

void SCToggleLook::setBackgroundImage(const char* path)
{
    backgroundTexture = loadImageTexture(path);
}

void SCToggleLook::setSelectedImage(const char* path)
{
    selectedTexture = loadImageTexture(path);
}

void SCToggleLook::setImageNames(const char* background, const char* selected)
{
    backgroundTexture = loadWidgetTexture(background);
    selectedTexture = loadWidgetTexture(selected);
}

void SCToggleLook::setDescribe(const char* text, const char* font, float size)
{
    if (!text)
        return;
    describe = text;
    // A text that does not render empties the texture, but describe still keeps the text.
    describeTexture = newTextTexture(text, font, size);
}

CCSize SCToggleLook::naturalSize() const
{
    const CCSize background = sizeOf(backgroundTexture);
    // A 40x30 background with a text 60 wide gives 100x30; the text's height never counts.
    return CCSize(background.width + sizeOf(describeTexture).width, background.height);
}

void SCToggleLook::drawBackground(const ccColor4B& colour) const
{
    drawAt(backgroundTexture, CCPointZero, colour);
}

void SCToggleLook::drawSelected(const ccColor4B& colour) const
{
    drawAt(selectedTexture, CCPointZero, colour);
}

void SCToggleLook::drawDescribe(float height, const ccColor4B& colour) const
{
    if (!describeTexture)
        return;
    CCPoint at;
    // Without a background the text sits at the origin, uncentred. With a background 40 wide,
    // height 30 and a text 20 high, it goes at (40, 5).
    if (backgroundTexture)
        at = CCPoint(backgroundTexture->getContentSize().width, (height - describeTexture->getContentSize().height) / 2);
    drawAt(describeTexture, at, colour);
}

}  // namespace VIZeridu

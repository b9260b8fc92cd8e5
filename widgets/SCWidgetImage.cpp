#include "SCWidgetImage.h"

#include <string>

#include "CCDirector.h"
#include "CCFileUtils.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "SCAnimationHelp.h"
#include "SCFile.h"
#include "SCTile.h"

using namespace core2d;

namespace VIZeridu {

CCTexture2D* loadWidgetTexture(const char* name)
{
    // Layout files, item icons and UI scripts hand over names the UI lookup has resolved
    // already; looked up again they would be searched for under the resource roots. Such a
    // name may give the picture's own name ("x.png"), which ships shortened ("x.pn"): the
    // texture cache loads it by that rule.
    if (name && name[0] == '/' &&
        (SCFile::isFileExists(SCString(name)) || SCFile::isFileExists(SCString(ccShippedImageName(name).c_str()))))
        return loadImageTexture(name);
    SCString* path = SCAnimationHelp::getSingleton()->getRealUIResourcePath(name, true, false);
    return path ? loadImageTexture(path->getData()) : nullptr;
}

CCTexture2D* loadImageTexture(const char* path)
{
    if (!path)
        return nullptr;
    // On a scale-2 screen a picture's "-hd" sibling (x-hd.pn beside x.pn), where one ships,
    // is shown in its place: twice the pixels in the same points. A scale-1 screen never takes
    // it. Only a found file is looked at, by the engine's high-resolution rule.
    std::string file = path;
    if (path[0] == '/' && widgetContentScale() == 2.0f) {
        const std::string shipped = ccShippedImageName(file);
        const char* resolved = CCFileUtils::fullPathFromRelativePath(shipped.c_str());
        if (resolved && shipped != resolved)
            file = resolved;
    }
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file.c_str());
    if (texture)
        texture->setAntiAliasTexParameters();
    return texture;
}

CCRefPtr<CCTexture2D> newTextTexture(const char* text, const char* fontName, float fontSize)
{
    if (!text)
        return nullptr;
    // A texture refusing the text may have released itself already (a text larger than the
    // largest texture) or not (nothing to draw): the extra reference keeps it alive to tell.
    CCTexture2D* texture = new CCTexture2D();
    texture->retain();
    if (!texture->initWithString(text, fontName, fontSize)) {
        if (texture->retainCount() > 1)
            texture->release();
        texture->release();
        return nullptr;
    }
    texture->release();
    texture->setAntiAliasTexParameters();
    return CCRefPtr<CCTexture2D>::adopt(texture);
}

CCRect wholeTextureRect(CCTexture2D* texture)
{
    const CCSize size = texture->getContentSize();
    return CCRect(0, 0, size.width, size.height);
}

float widgetContentScale()
{
    return CCDirector::sharedDirector()->getContentScaleFactor();
}

CCRect toPixels(const CCRect& points)
{
    // Member by member: rectangles from scripts may be negative, which the checking
    // constructor would stop the program for.
    const float c = widgetContentScale();
    CCRect pixels;
    pixels.origin = CCPoint(points.origin.x * c, points.origin.y * c);
    pixels.size = CCSize(points.size.width * c, points.size.height * c);
    return pixels;
}

CCSize toPixels(const CCSize& points)
{
    const float c = widgetContentScale();
    return CCSize(points.width * c, points.height * c);
}

CCRect skinTargetRect(const CCSize& size)
{
    const CCSize pixels = toPixels(size);
    CCRect target;
    target.origin = CCPoint(0, pixels.height);
    target.size = pixels;
    return target;
}

CCRefPtr<SCTile> newWidgetTile(CCTexture2D* texture, const CCRect& rect)
{
    auto tile = CCRefPtr<SCTile>::adopt(new SCTile());
    tile->setTexture(texture);
    recutWidgetTile(tile.get(), rect);
    return tile;
}

void recutWidgetTile(SCTile* tile, const CCRect& rect)
{
    const CCRect pixels = toPixels(rect);
    tile->setCutRect(pixels);
    tile->setDrawAt(CCPointZero);
    tile->setCanvasSize(pixels.size);
    tile->setTransform(0);
}

CCRefPtr<SCTile> newTextTile(const char* text, const char* fontName, float fontSize, const ccColor4B& colour)
{
    CCRefPtr<CCTexture2D> texture = newTextTexture(text, fontName, fontSize);
    if (!texture)
        return nullptr;
    const CCSize pixels = texture->getContentSizeInPixels();
    auto tile = CCRefPtr<SCTile>::adopt(new SCTile());
    tile->setTexture(texture);
    tile->setCutRect(CCRect(0, 0, pixels.width, pixels.height));
    tile->setDrawAt(CCPointZero);
    tile->setColor(colour);
    return tile;
}

}  // namespace VIZeridu

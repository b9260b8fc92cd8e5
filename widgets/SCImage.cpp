/*
 * Shows an image through one tile cut from a widget texture, the tile being the only thing draw
 * paints. Every new tile passes through replaceTile, which re-applies the tint colour and bumps
 * the serial. setImage(file, rect) keeps the file name and texture it last used, so another
 * rectangle of the same file is cut into the existing tile instead of a new one. setImage(rect)
 * instead reloads the path remembered by initWithFile(file).
 */
#include "SCImage.h"

#include <utility>

#include "CCTexture2D.h"
#include "SCTile.h"
#include "SCWidgetImage.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCImage, SCNode)

SCImage::SCImage() = default;
SCImage::~SCImage() = default;

SCImage* SCImage::imageWithFile(const char* file, bool flag)
{
    SCImage* image = new SCImage();
    // Autoreleased before init, so a failed init is freed by the pool while null is returned.
    image->autorelease();
    return image->initWithFile(file, flag) ? image : nullptr;
}

SCImage* SCImage::imageWithFile(const char* file, const CCRect& rect, bool flag)
{
    SCImage* image = new SCImage();
    image->autorelease();
    return image->initWithFile(file, rect, flag) ? image : nullptr;
}

bool SCImage::initWithFile(const char* file, bool)
{
    // The path is recorded before the load, so it is kept even when the file is missing.
    imagePath = file ? file : "";
    CCTexture2D* texture = loadWidgetTexture(file);
    if (!texture)
        return false;
    return initWithFile(file, wholeTextureRect(texture), false);
}

bool SCImage::initWithFile(const char* file, const CCRect& rect, bool)
{
    if (!SCNode::init())
        return false;
    return setImage(file, rect, false);
}

void SCImage::replaceTile(CCRefPtr<SCTile> tile)
{
    imageTile = std::move(tile);
    // The serial changes on every replacement, clearing with null included.
    ++tileSerial;
    if (imageTile)
        imageTile->setColor(tintColor);
}

bool SCImage::setImage(const char* file, const CCRect& rect, bool)
{
    // Another rectangle of the picture shown (a bar that fills every frame): the texture in
    // hand is the one the resource lookup, which asks the file system, would find again, and
    // the tile is cut anew in place.
    if (file && tileFile == file && recutImage(rect))
        return true;
    // The old tile is cleared before the load, so a missing file leaves no picture. The size stays
    // as it was.
    replaceTile(nullptr);
    tileTexture = nullptr;
    CCTexture2D* texture = loadWidgetTexture(file);
    if (!texture)
        return false;
    replaceTile(newWidgetTile(texture, rect));
    // The file and texture are recorded only after success, so a later recut of the same file
    // finds them.
    tileFile = file;
    tileTexture = texture;
    setContentSize(rect.size);
    return true;
}

bool SCImage::recutImage(const CCRect& rect)
{
    // The tile must still hold the remembered texture. setImage(rect) replaces the tile without
    // updating tileTexture.
    if (!imageTile || !tileTexture || imageTile->getTexture() != tileTexture)
        return false;
    recutWidgetTile(imageTile.get(), rect);
    imageTile->setColor(tintColor);
    setContentSize(rect.size);
    return true;
}

bool SCImage::setImage(const char* file, bool)
{
    // The tile is cleared first, so the call to setImage(file, rect) below cannot take the recut
    // path.
    replaceTile(nullptr);
    CCTexture2D* texture = loadWidgetTexture(file);
    if (!texture)
        return false;
    return setImage(file, wholeTextureRect(texture), false);
}

bool SCImage::setImage(const CCRect& rect, bool)
{
    CCTexture2D* texture = imagePath.empty() ? nullptr : loadWidgetTexture(imagePath.c_str());
    if (!texture)
        return false;
    replaceTile(newWidgetTile(texture, rect));
    setContentSize(rect.size);
    return true;
}

void SCImage::setFlipX(bool flip)
{
    setTransform(flip ? 2 : 0);
}

void SCImage::setFlipY(bool flip)
{
    setTransform(flip ? 1 : 0);
}

void SCImage::setTransform(unsigned int code)
{
    if (imageTile)
        imageTile->setTransform(code);
}

unsigned int SCImage::getTransform()
{
    return imageTile ? imageTile->getTransform() : 0;
}

void SCImage::setTransparency(float t)
{
    // Held to 0..1 first: t x 255 outside it would wrap the colour byte.
    if (!(t > 0))
        t = 0;
    else if (t > 1)
        t = 1;
    // For example, t = 0.5 gives v = 127, because the conversion truncates.
    const GLubyte v = static_cast<GLubyte>(t * 255);
    tintColor = {v, v, v, v};
    if (imageTile)
        imageTile->setColor(tintColor);
}

void SCImage::setImageColor(const ccColor4B& color)
{
    tintColor = color;
    if (imageTile)
        imageTile->setColor(tintColor);
}

void SCImage::draw()
{
    SCNode::draw();
    if (!imageTile)
        return;
    imageTile->draw();
}

}  // namespace VIZeridu

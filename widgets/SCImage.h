// A widget that shows a whole image file or a rectangle of it, mirrored or turned by a tile
// transform code and faded by a transparency. Icons, portraits and the layout files' image
// boxes are images.
#pragma once

#include <cstdint>
#include <string>

#include "CCRefPtr.h"
#include "SCNode.h"

namespace core2d {
class CCTexture2D;
}  // namespace core2d

namespace VIZeridu {

class SCTile;

class SCImage : public SCNode {
    SC_DECLARE_RUNTIME_CLASS(SCImage)

public:
    SCImage();
    ~SCImage() override;

    // Null when the image is missing (the trailing flags of this class change nothing).
    static SCImage* imageWithFile(const char* file, bool flag = false);
    // rect in points.
    static SCImage* imageWithFile(const char* file, const core2d::CCRect& rect, bool flag = false);

    void draw() override;

    // Remembers file for setImage(rect), then shows the whole image; false when it is missing.
    virtual bool initWithFile(const char* file, bool flag = false);
    virtual bool initWithFile(const char* file, const core2d::CCRect& rect, bool flag = false);
    // The old picture goes first: on failure the widget shows nothing and keeps its size.
    virtual bool setImage(const char* file, bool flag = false);
    // Another rectangle of the file given to initWithFile(file); on failure the old picture
    // stays (always so for an image made from a rectangle, which has no such file).
    virtual bool setImage(const core2d::CCRect& rect, bool flag = false);
    // The widget's size becomes rect's.
    virtual bool setImage(const char* file, const core2d::CCRect& rect, bool flag = false);
    // Another rectangle of the picture on view, cut in place just as setImage(file, rect) does
    // for the file shown, without comparing or looking up the file; false without a picture.
    bool recutImage(const core2d::CCRect& rect);
    // Changes whenever another picture (or none) takes the place of the one on view, never for
    // another rectangle of it: a caller that set the picture can tell it is still there.
    uint32_t pictureSerial() const { return tileSerial; }

    // Codes 2 (mirrored left-right) or 0, and 1 (top-bottom) or 0: each replaces the code, so
    // the two do not combine. All transform calls do nothing without a picture.
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    void setTransform(unsigned int code);
    unsigned int getTransform();
    // Colour and alpha fall together (premultiplied): (v, v, v, v), v = t x 255, t held to 0..1.
    void setTransparency(float t);
    // The colour the picture is drawn with, as setTransparency sets it (the later call wins).
    void setImageColor(const core2d::ccColor4B& color);
    const core2d::ccColor4B& getImageColor() const { return tintColor; }

protected:
    void replaceTile(core2d::CCRefPtr<SCTile> tile);

    core2d::CCRefPtr<SCTile> imageTile;
    core2d::ccColor4B tintColor = {255, 255, 255, 255};
    std::string imagePath;

private:
    // The file setImage(file, rect) last showed and its texture (compared, never dereferenced:
    // the tile holds it), so that another rectangle of it needs no new lookup.
    std::string tileFile;
    core2d::CCTexture2D* tileTexture = nullptr;
    uint32_t tileSerial = 0;
};

}  // namespace VIZeridu

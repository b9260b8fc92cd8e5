// The pictures of the two-state widgets (check box, radio button): a background image, a
// selected image and a describing text drawn to their right. Images are loaded by path through
// the texture cache; the widget holds a reference to each texture. A missing image or a text
// that does not render is simply absent: it is not drawn and counts 0 in the size.
#pragma once

#include <string>

#include "CCGeometry.h"
#include "CCRefPtr.h"
#include "ccTypes.h"

namespace core2d {
class CCTexture2D;
}

namespace VIZeridu {

class SCToggleLook {
public:
    // The images both widgets start with, UI names resolved by the UI resource lookup.
    static const char* const kOffImage;  // "img/channelSetClose.png"
    static const char* const kOnImage;   // "img/channelSetOpen.png"

    SCToggleLook();
    ~SCToggleLook();
    SCToggleLook(const SCToggleLook&) = delete;
    SCToggleLook& operator=(const SCToggleLook&) = delete;

    void setBackgroundImage(const char* path);
    void setSelectedImage(const char* path);
    // Both images from UI names; a name that does not resolve leaves that image empty.
    void setImageNames(const char* background, const char* selected);
    // Keeps the text and renders it; a null text changes nothing.
    void setDescribe(const char* text, const char* font, float size);
    const std::string& getDescribe() const { return describe; }

    // (background width + text width, background height), in points.
    core2d::CCSize naturalSize() const;

    void drawBackground(const core2d::ccColor4B& colour) const;
    void drawSelected(const core2d::ccColor4B& colour) const;
    // Right of the background image and centred in height, or at the origin without one.
    void drawDescribe(float height, const core2d::ccColor4B& colour) const;

private:
    core2d::CCRefPtr<core2d::CCTexture2D> describeTexture;
    core2d::CCRefPtr<core2d::CCTexture2D> backgroundTexture;
    core2d::CCRefPtr<core2d::CCTexture2D> selectedTexture;
    std::string describe;
};

}  // namespace VIZeridu

// A widget showing one line of text rendered with a system font into a texture. The waiting
// indicator's text, the layout files' labels and many game texts are labels.
#pragma once

#include <string>

#include "CCRefPtr.h"
#include "SCNode.h"

namespace core2d {
class CCTexture2D;
}

namespace VIZeridu {

class SCLabel : public SCNode {
    SC_DECLARE_RUNTIME_CLASS(SCLabel)

public:
    SCLabel();
    ~SCLabel() override;

    // Null on failure; the double-render colour starts opaque black.
    static SCLabel* labelWithStringFont(const char* text, const char* fontName, float fontSize);

    // False for a null text or font name, or when the text cannot be rendered. An empty text
    // gives no texture and size (0, 0); otherwise the size is the rendered text's, in points.
    bool initWithString(const char* text, const char* fontName, float fontSize);

    void draw() override;

    // Nothing for null or the text already shown. Otherwise rendered as by initWithString; on a
    // rendering failure the label shows nothing and keeps its size.
    void setText(const char* text);
    const char* getText() const { return text.c_str(); }
    // Only while there is a texture: a colour set on an empty label is lost.
    void setColor(const core2d::ccColor4B& color);
    const core2d::ccColor4B& getColor() const { return textColor; }
    // Stored for callers; drawing does not use it.
    void setDoubleRenderWithColor(const core2d::ccColor4B& color) { doubleRenderColor = color; }

protected:
    // Renders text into a new texture and takes its size; an empty text gives no texture and
    // size (0, 0). False, with no texture and the size unchanged, when rendering fails.
    bool renderText();

    std::string text;
    std::string fontName;
    core2d::CCRefPtr<core2d::CCTexture2D> textTexture;
    float fontSize = 0;
    core2d::ccColor4B textColor = {255, 255, 255, 255};
    core2d::ccColor4B doubleRenderColor = {0, 0, 0, 0};
};

}  // namespace VIZeridu

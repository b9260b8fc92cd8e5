// A view that shows a picture (and, while highlighted, its highlighted picture), scaled to fill
// its bounds or fitted inside them.
#pragma once

#include <memory>

#include "OVUIImage.h"
#include "OVUIView.h"

namespace ovui {

enum class ContentMode { ScaleToFill, ScaleAspectFit, Center };

class ImageView : public View {
public:
    static std::shared_ptr<ImageView> create(const Rect& frame = {});
    const char* className() const override { return "ImageView"; }

    void setImage(ImagePtr image);
    const ImagePtr& image() const { return m_image; }
    void setHighlightedImage(ImagePtr image);
    const ImagePtr& highlightedImage() const { return m_highlightedImage; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    // The picture on screen now.
    ImagePtr shownImage() const { return m_highlighted && m_highlightedImage ? m_highlightedImage : m_image; }
    void setContentMode(ContentMode mode);
    ContentMode contentMode() const { return m_mode; }

protected:
    explicit ImageView(const Rect& frame);

private:
    friend struct ImageViewPainter;
    ImagePtr m_image;
    ImagePtr m_highlightedImage;
    bool m_highlighted = false;
    ContentMode m_mode = ContentMode::ScaleToFill;
};

}  // namespace ovui

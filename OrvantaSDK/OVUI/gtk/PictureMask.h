// The points of a box in which a picture painted there leaves something: where the screen does
// not composite, a window's shape keeps these of a picture that lies over the game, and the
// picture's clear pixels show the game rather than the window's plain ground.
#pragma once

#include <cairo.h>

#include <memory>

#include "OVUIImage.h"
#include "OVUIImageView.h"

namespace ovui {

class PictureMask;
using PictureMaskPtr = std::shared_ptr<const PictureMask>;

class PictureMask {
public:
    // The picture as an image view of that size shows it in that mode (ScaleToFill stretches
    // a stretchable picture between its caps, as buttons' backgrounds do). Made once per
    // picture, mode and size, and found again while the picture lives. Null without a picture
    // or for an empty box.
    static PictureMaskPtr of(const ImagePtr& image, ContentMode mode, Size box);
    // The picture as a button shows it in a box of that size: pixel for pixel, redrawn to the
    // box's size first when the button shrank it into its room.
    static PictureMaskPtr ofShown(const ImagePtr& image, Size box);

    ~PictureMask();
    PictureMask(const PictureMask&) = delete;
    PictureMask& operator=(const PictureMask&) = delete;

    // Whole points from the box's top-left corner: a point is in when any of its pixels at
    // the screen's scale is not fully clear, so no drawn pixel is ever cut away.
    const cairo_region_t* region() const { return m_region; }

private:
    explicit PictureMask(cairo_region_t* region) : m_region(region) {}
    // `how`: a content mode, or kShown for ofShown.
    static PictureMaskPtr find(const ImagePtr& image, int how, Size box);

    cairo_region_t* m_region;  // owned
};

}  // namespace ovui

// The shape of a package window (or of a popup of the game's window) where the screen does not
// composite: what its views draw, so that the game shows around and between them. A view with a
// ground, a border or any drawing of its own keeps its frame; a view whose only drawing is a
// picture keeps the points the picture leaves something in, so that round and rounded pictures
// show the game at their clear corners rather than the window's plain ground. A view that clips
// to its bounds confines its own part and its subviews' to them, rounded at its corners.
#pragma once

#include <gtk/gtk.h>

#include <vector>

#include "OVUIGeometry.h"
#include "OVUIView.h"
#include "PictureMask.h"

namespace ovui {

// The bounds of a view that clips what it and its subviews draw, rounded at its corner radius.
struct RoundedBox {
    Rect box;
    float radius = 0;
    bool operator==(const RoundedBox& o) const { return box == o.box && radius == o.radius; }
};

// One part of what a window shows, in its root's points.
struct ShapePart {
    // The frame it covers; for a picture, whole points: where its mask lies and the mask's box.
    Rect box;
    // The picture's points within the box; null: the whole box.
    PictureMaskPtr mask;
    // The bounds of the views around it that clip it: it shows only within all of them.
    std::vector<RoundedBox> clips;
    bool operator==(const ShapePart& o) const { return box == o.box && mask == o.mask && clips == o.clips; }
};

// The parts that a view of the root (a top-level view) and its subviews show.
std::vector<ShapePart> shapeParts(const View& topLevel);

// The parts' union, moved by (dx, dy) points. The caller destroys it.
cairo_region_t* shapeRegion(const std::vector<ShapePart>& parts, int dx = 0, int dy = 0);

// The shape last given to one window. Shapes are cut each frame: one whose parts are unchanged
// builds no region and sends nothing to the X server.
class ShapeCut {
public:
    // The window's shape for drawing and for input becomes the parts moved by (dx, dy), unless
    // it is that already.
    void cut(GtkWidget* window, std::vector<ShapePart> parts, int dx = 0, int dy = 0);
    // The next cut sends its shape whatever it is.
    void forget() { m_set = false; }

private:
    std::vector<ShapePart> m_parts;
    int m_dx = 0;
    int m_dy = 0;
    bool m_set = false;
};

}  // namespace ovui

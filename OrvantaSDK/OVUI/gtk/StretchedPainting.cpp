/*
 * Draws an image into a box as a nine-part grid. The cap insets split both the image and the box
 * into three columns and three rows, and each source cell is scaled into its box cell. The image
 * is measured in points, its pixel size divided by its scale. Corners keep their size, edges
 * stretch one way and the middle stretches both ways. An image that is not stretchable has zero
 * insets, so only its middle cell has area and the whole image fills the box.
 */
#include "StretchedPainting.h"

#include <gdk/gdk.h>

namespace ovui {

// Nine parts, each scaled on its own. (The toolkit's border image never draws the middle part.)
void paintStretched(cairo_t* cr, const Image& image, double width, double height)
{
    const double scale = image.scale();
    const double iw = image.pixelWidth() / scale;
    const double ih = image.pixelHeight() / scale;
    const EdgeInsets c = image.isStretchable() ? image.capInsets() : EdgeInsets {};
    const double sx[4] = {0, c.left, iw - c.right, iw};
    const double sy[4] = {0, c.top, ih - c.bottom, ih};
    const double dx[4] = {0, c.left, width - c.right, width};
    const double dy[4] = {0, c.top, height - c.bottom, height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const double sw = sx[col + 1] - sx[col], sh = sy[row + 1] - sy[row];
            const double dw = dx[col + 1] - dx[col], dh = dy[row + 1] - dy[row];
            // A cell with no area is skipped. A box narrower than its two caps, for example, gives
            // the middle column a width of zero or less.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
                continue;
            cairo_save(cr);
            cairo_rectangle(cr, dx[col], dy[row], dw, dh);
            cairo_clip(cr);
            cairo_translate(cr, dx[col], dy[row]);
            // Maps source points onto the cell. With caps of 10 on an image 30 points wide and a
            // box 100 wide, the middle column runs 10 to 20 in the image and 10 to 90 in the box:
            // a factor of 8.
            cairo_scale(cr, dw / sw, dh / sh);
            cairo_translate(cr, -sx[col], -sy[row]);
            cairo_scale(cr, 1 / scale, 1 / scale);
            gdk_cairo_set_source_pixbuf(cr, image.pixbuf(), 0, 0);
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
}

}  // namespace ovui

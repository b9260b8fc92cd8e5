/*
 * Shows an image in a GTK drawing area whose draw handler fits it according to the view's content
 * mode. The setters only store state and queue a redraw; the painting itself happens later in
 * ImageViewPainter::draw, which reads the image the view currently shows.
 */
#include "OVUIImageView.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "StretchedPainting.h"

namespace ovui {

struct ImageViewPainter {
    static gboolean draw(GtkWidget*, cairo_t* cr, gpointer data)
    {
        const ImageView* view = static_cast<const ImageView*>(data);
        ImagePtr image = view->shownImage();
        // A missing image or an empty size draws nothing; returning FALSE lets other draw handlers
        // run.
        if (!image)
            return FALSE;
        const Size size = image->size();
        const double w = view->frame().width();
        const double h = view->frame().height();
        if (size.width <= 0 || size.height <= 0 || w <= 0 || h <= 0)
            return FALSE;
        // A stretchable picture filling the view keeps its caps, as a button's background does.
        if (image->isStretchable() && view->m_mode == ContentMode::ScaleToFill) {
            paintStretched(cr, *image, w, h);
            return FALSE;
        }
        // The default scales stretch each axis to the view; modes other than the two below keep
        // them.
        double sx = w / size.width;
        double sy = h / size.height;
        double x = 0;
        double y = 0;
        // For example, a 100x50 image in a 200x200 view gets scale 2 and is placed 50 points down.
        if (view->m_mode == ContentMode::ScaleAspectFit) {
            sx = sy = std::min(sx, sy);
            x = (w - size.width * sx) / 2;
            y = (h - size.height * sy) / 2;
        } else if (view->m_mode == ContentMode::Center) {
            sx = sy = 1;
            // Offsets go negative when the image is larger than the view, cropping it evenly on
            // both sides.
            x = (w - size.width) / 2;
            y = (h - size.height) / 2;
        }
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Dividing by the image scale turns its pixels into points before the view scale applies.
        cairo_scale(cr, sx / image->scale(), sy / image->scale());
        gdk_cairo_set_source_pixbuf(cr, image->pixbuf(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr);
        cairo_restore(cr);
        return FALSE;
    }
};

std::shared_ptr<ImageView> ImageView::create(const Rect& frame)
{
    return std::shared_ptr<ImageView>(new ImageView(frame));
}

ImageView::ImageView(const Rect& frame) : View(frame)
{
    // Without a toolkit widget no drawing area is made, and the setters only store values.
    if (!widget())
        return;
    GtkWidget* area = gtk_drawing_area_new();
    g_signal_connect(area, "draw", G_CALLBACK(ImageViewPainter::draw), this);
    setContentWidget(area);
}

void ImageView::setImage(ImagePtr image)
{
    m_image = std::move(image);
    if (contentWidget())
        gtk_widget_queue_draw(contentWidget());
}

void ImageView::setHighlightedImage(ImagePtr image)
{
    m_highlightedImage = std::move(image);
    if (contentWidget())
        gtk_widget_queue_draw(contentWidget());
}

void ImageView::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    if (contentWidget())
        gtk_widget_queue_draw(contentWidget());
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    if (contentWidget())
        gtk_widget_queue_draw(contentWidget());
}

}  // namespace ovui

#include "WindowShape.h"

#include <algorithm>
#include <cmath>

#include "OVUIButton.h"
#include "OVUIImageView.h"

namespace ovui {

namespace {

// The toolkit places each widget in its parent's at whole points, rounding the frame's origin.
int wholePoints(float points)
{
    return static_cast<int>(std::lround(points));
}

// A size request of the toolkit: whole points, never negative.
int wholeSide(float points)
{
    return std::max(0, wholePoints(points));
}

// Where the toolkit puts a button's picture along one side: the picture with its margins is
// centred in the button, in whole points. The margins are the insets beyond the opposite ones,
// as the button sets them.
int pictureStart(float button, float picture, float inset, float opposite)
{
    const int before = wholeSide(inset - opposite);
    const int wanted = static_cast<int>(std::ceil(picture)) + before + wholeSide(opposite - inset);
    return std::max(0, (wholeSide(button) - wanted) / 2) + before;
}

void addMask(PictureMaskPtr mask, Size box, int x, int y, std::vector<ShapePart>& out)
{
    if (mask)
        out.push_back({{static_cast<float>(x), static_cast<float>(y), box.width, box.height}, std::move(mask)});
}

// The parts of a view whose only drawing is its pictures: an image view, or a button without a
// title, with no ground or border of its own. False for any other view.
bool addPictures(const View& view, int x, int y, std::vector<ShapePart>& out)
{
    if (!view.backgroundColor().isClear() || view.borderWidth() > 0 || view.subviewContainer() != view.widget())
        return false;
    const Size size = view.frame().size;
    if (const auto* image = dynamic_cast<const ImageView*>(&view)) {
        addMask(PictureMask::of(image->shownImage(), image->contentMode(), size), size, x, y, out);
        return true;
    }
    const auto* button = dynamic_cast<const Button*>(&view);
    if (!button || !button->currentTitle().empty())
        return false;
    addMask(PictureMask::of(button->currentBackgroundImage(), ContentMode::ScaleToFill, size), size, x, y, out);
    // The picture at its shown size: its own, or shrunk into the button keeping its shape.
    const Size shown = button->shownImageSize();
    const EdgeInsets& in = button->imageEdgeInsets();
    addMask(PictureMask::ofShown(button->currentImage(), shown), shown,
            x + pictureStart(size.width, shown.width, in.left, in.right),
            y + pictureStart(size.height, shown.height, in.top, in.bottom), out);
    return true;
}

// `exact` is the superview's content origin in root points; (x, y) the same where the toolkit
// puts it, rounded to whole points level by level as it places each widget.
void collectParts(const View& view, Point exact, int x, int y, std::vector<ShapePart>& out)
{
    if (view.isHidden() || view.alpha() <= 0.01f)
        return;
    const Rect& f = view.frame();
    const Point at{exact.x + f.x(), exact.y + f.y()};
    const int placedX = x + wholePoints(f.x());
    const int placedY = y + wholePoints(f.y());
    // A frame not laid out yet can have a negative side: it covers nothing, and a negative box
    // would put the whole region, and so the window's shape and drawing, in error.
    const bool covers = f.width() > 0 && f.height() > 0;
    if (covers && view.drawsSomething() && !addPictures(view, placedX, placedY, out))
        out.push_back({{at.x, at.y, f.width(), f.height()}, nullptr});
    const Point offset = view.subviewOffset();
    for (const ViewPtr& child : view.subviews())
        collectParts(*child, {at.x - offset.x, at.y - offset.y}, placedX + wholePoints(-offset.x),
                     placedY + wholePoints(-offset.y), out);
}

}  // namespace

std::vector<ShapePart> shapeParts(const View& topLevel)
{
    std::vector<ShapePart> parts;
    collectParts(topLevel, {}, 0, 0, parts);
    return parts;
}

cairo_region_t* shapeRegion(const std::vector<ShapePart>& parts, int dx, int dy)
{
    cairo_region_t* region = cairo_region_create();
    for (const ShapePart& part : parts) {
        const Rect& r = part.box;
        if (part.mask) {
            cairo_region_t* picture = cairo_region_copy(part.mask->region());
            cairo_region_translate(picture, static_cast<int>(r.x()) + dx, static_cast<int>(r.y()) + dy);
            cairo_region_union(region, picture);
            cairo_region_destroy(picture);
        } else {
            const cairo_rectangle_int_t box{static_cast<int>(std::floor(r.x())) + dx,
                                            static_cast<int>(std::floor(r.y())) + dy,
                                            static_cast<int>(std::ceil(r.width())),
                                            static_cast<int>(std::ceil(r.height()))};
            cairo_region_union_rectangle(region, &box);
        }
    }
    return region;
}

void ShapeCut::cut(GtkWidget* window, std::vector<ShapePart> parts, int dx, int dy)
{
    if (m_set && dx == m_dx && dy == m_dy && parts == m_parts)
        return;
    cairo_region_t* region = shapeRegion(parts, dx, dy);
    gtk_widget_shape_combine_region(window, region);
    gtk_widget_input_shape_combine_region(window, region);
    cairo_region_destroy(region);
    // The parts hold their masks: a mask compared next frame is never a new one made at a freed
    // one's address.
    m_parts = std::move(parts);
    m_dx = dx;
    m_dy = dy;
    m_set = true;
}

}  // namespace ovui

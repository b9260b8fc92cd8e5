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
        out.push_back({{static_cast<float>(x), static_cast<float>(y), box.width, box.height}, std::move(mask), {}});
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

// (x, y) is the superview's content origin in root points where the toolkit puts it, rounded to
// whole points level by level as it places each widget. `clips` are the bounds of the views
// around it that clip.
void collectParts(const View& view, int x, int y, std::vector<RoundedBox>& clips, std::vector<ShapePart>& out)
{
    if (view.isHidden() || view.alpha() <= 0.01f)
        return;
    const Rect& f = view.frame();
    const int placedX = x + wholePoints(f.x());
    const int placedY = y + wholePoints(f.y());
    // Grounds and clips are drawn at the frame's own size from where the widget lies.
    const Rect drawn{static_cast<float>(placedX), static_cast<float>(placedY), f.width(), f.height()};
    // A frame not laid out yet can have a negative side: it covers nothing, and a negative box
    // would put the whole region, and so the window's shape and drawing, in error.
    const bool covers = f.width() > 0 && f.height() > 0;
    const bool clipping = view.clipsToBounds();
    if (clipping)
        clips.push_back({{drawn.x(), drawn.y(), std::max(0.f, f.width()), std::max(0.f, f.height())}, view.cornerRadius()});
    const size_t first = out.size();
    if (covers && view.drawsSomething() && !addPictures(view, placedX, placedY, out))
        out.push_back({drawn, nullptr, {}});
    for (size_t i = first; i < out.size(); ++i)
        out[i].clips = clips;
    const Point offset = view.subviewOffset();
    for (const ViewPtr& child : view.subviews())
        collectParts(*child, placedX + wholePoints(-offset.x), placedY + wholePoints(-offset.y), clips, out);
    if (clipping)
        clips.pop_back();
}

// A frame's box in whole points, moved by (dx, dy): it takes in every point the frame touches.
cairo_rectangle_int_t wholeBox(const Rect& r, int dx, int dy)
{
    const int left = static_cast<int>(std::floor(r.x()));
    const int top = static_cast<int>(std::floor(r.y()));
    return {left + dx, top + dy, static_cast<int>(std::ceil(r.maxX())) - left, static_cast<int>(std::ceil(r.maxY())) - top};
}

// The points of a box with rounded corners: a point is in when any of it lies inside, as the
// toolkit's smoothed edge leaves something in it.
cairo_region_t* roundedRegion(const RoundedBox& rounded, int dx, int dy)
{
    const cairo_rectangle_int_t box = wholeBox(rounded.box, dx, dy);
    const double r = std::min({static_cast<double>(rounded.radius), box.width / 2.0, box.height / 2.0});
    if (r <= 0)
        return cairo_region_create_rectangle(&box);
    cairo_region_t* region = cairo_region_create();
    int row = 0;
    while (row < box.height) {
        // How far the curve lies in from the sides along the row's edge nearest the middle.
        const auto inset = [&](int y) {
            const double fromMiddle = std::max({0.0, r - (y + 1), r - (box.height - y)});
            return static_cast<int>(std::floor(r - std::sqrt(r * r - fromMiddle * fromMiddle)));
        };
        const int in = inset(row);
        int end = row + 1;
        while (end < box.height && inset(end) == in)
            ++end;
        const cairo_rectangle_int_t band{box.x + in, box.y + row, box.width - 2 * in, end - row};
        cairo_region_union_rectangle(region, &band);
        row = end;
    }
    return region;
}

}  // namespace

std::vector<ShapePart> shapeParts(const View& topLevel)
{
    std::vector<ShapePart> parts;
    std::vector<RoundedBox> clips;
    collectParts(topLevel, 0, 0, clips, parts);
    return parts;
}

cairo_region_t* shapeRegion(const std::vector<ShapePart>& parts, int dx, int dy)
{
    cairo_region_t* region = cairo_region_create();
    for (const ShapePart& part : parts) {
        const Rect& r = part.box;
        cairo_region_t* shown = nullptr;
        if (part.mask) {
            shown = cairo_region_copy(part.mask->region());
            cairo_region_translate(shown, static_cast<int>(r.x()) + dx, static_cast<int>(r.y()) + dy);
        } else {
            const cairo_rectangle_int_t box = wholeBox(r, dx, dy);
            shown = cairo_region_create_rectangle(&box);
        }
        for (const RoundedBox& clip : part.clips) {
            cairo_region_t* bounds = roundedRegion(clip, dx, dy);
            cairo_region_intersect(shown, bounds);
            cairo_region_destroy(bounds);
        }
        cairo_region_union(region, shown);
        cairo_region_destroy(shown);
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

// The windows' shape on a screen that does not composite (the fixture's Xvfb): a picture that lies
// over the game keeps only its drawn points, so that the game shows at the clear corners of a
// round or rounded picture, while a view with a ground (or a title) keeps its whole frame, cut to
// the rounded bounds of the views around it that clip.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "OVUIButton.h"
#include "OVUIFixture.h"
#include "OVUIImage.h"
#include "OVUIImageView.h"

namespace {

using namespace ovui;

// A red picture of side x side whose pixels outside the rounded box of that corner radius are
// clear (a disc for half the side).
ImagePtr roundedPicture(int side, float radius)
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The distance of the pixel's centre beyond the inner box that the corners round.
            const float dx = std::max({0.f, radius - (x + 0.5f), x + 0.5f - (side - radius)});
            const float dy = std::max({0.f, radius - (y + 0.5f), y + 0.5f - (side - radius)});
            const bool inside = dx * dx + dy * dy <= radius * radius;
            rgba.insert(rgba.end(), {255, 0, 0, static_cast<uint8_t>(inside ? 255 : 0)});
        }
    return Image::fromRGBA(side, side, rgba);
}

// A dark rounded panel that clips, holding a light subview at `inner` (which may reach past it).
ViewPtr clippingPanel(const Rect& frame, float radius, const Rect& inner)
{
    auto panel = View::create(frame);
    panel->setBackgroundColor(Color::rgb(40, 40, 40));
    panel->setCornerRadius(radius);
    panel->setClipsToBounds(true);
    auto child = View::create(inner);
    child->setBackgroundColor(Color::rgb(200, 200, 200));
    panel->addSubview(child);
    return panel;
}

bool covers(const std::vector<Rect>& rects, float x, float y)
{
    return std::any_of(rects.begin(), rects.end(), [&](const Rect& r) { return r.contains({x + 0.5f, y + 0.5f}); });
}

class OVWindowShapeTest : public vqtest::OVUIFixture {};

TEST_F(OVWindowShapeTest, PicturesKeepTheirDrawnPointsAndGroundsTheirFrames)
{
    const ImagePtr disc = roundedPicture(40, 20);
    Window* window = packageWindow();
    View* root = window->rootView();
    auto round = ImageView::create({100, 100, 40, 40});
    round->setImage(disc);
    root->addSubview(round);
    // Stretched between its caps, as the floating menu's panel is: the corners stay clear.
    auto panel = ImageView::create({200, 100, 120, 60});
    panel->setImage(roundedPicture(24, 8)->stretchable({10, 10, 10, 10}));
    root->addSubview(panel);
    auto imageButton = Button::create({350, 100, 60, 60});
    imageButton->setImage(disc);
    root->addSubview(imageButton);
    auto grounded = ImageView::create({450, 100, 40, 40});
    grounded->setImage(disc);
    grounded->setBackgroundColor(Color::rgb(10, 200, 30));
    root->addSubview(grounded);
    auto titled = Button::create({550, 100, 60, 60});
    titled->setImage(disc);
    titled->setTitle("x");
    root->addSubview(titled);
    pump(0.1);

    const std::vector<Rect> shape = window->coveredRects();
    // The disc: clear corners out, its middle and the middles of its sides in.
    EXPECT_FALSE(covers(shape, 100, 100));
    EXPECT_FALSE(covers(shape, 103, 103));
    EXPECT_FALSE(covers(shape, 139, 139));
    EXPECT_TRUE(covers(shape, 120, 120));
    EXPECT_TRUE(covers(shape, 101, 120));
    EXPECT_TRUE(covers(shape, 120, 138));
    // The stretched panel: corners out, its stretched edges and middle in.
    EXPECT_FALSE(covers(shape, 200, 100));
    EXPECT_FALSE(covers(shape, 319, 159));
    EXPECT_TRUE(covers(shape, 260, 100));
    EXPECT_TRUE(covers(shape, 260, 130));
    // The button's picture lies in its middle: the button's corners and the disc's are out.
    EXPECT_FALSE(covers(shape, 350, 100));
    EXPECT_FALSE(covers(shape, 361, 111));
    EXPECT_TRUE(covers(shape, 380, 130));
    // A ground or a title covers the whole frame.
    EXPECT_TRUE(covers(shape, 450, 100));
    EXPECT_TRUE(covers(shape, 489, 139));
    EXPECT_TRUE(covers(shape, 550, 100));
    EXPECT_TRUE(covers(shape, 609, 159));
}

// Wherever a picture lies in its view (fitted, centred on a half point, shrunk into a button,
// moved by a button's insets), the shape keeps every pixel the window draws.
TEST_F(OVWindowShapeTest, NoDrawnPixelIsCutAway)
{
    const ImagePtr disc = roundedPicture(20, 10);
    Window* window = packageWindow();
    View* root = window->rootView();
    auto fitted = ImageView::create({100, 100, 70, 40});
    fitted->setImage(roundedPicture(40, 20));
    fitted->setContentMode(ContentMode::ScaleAspectFit);
    auto centred = ImageView::create({200, 100, 45, 45});
    centred->setImage(disc);
    centred->setContentMode(ContentMode::Center);
    auto inset = Button::create({300, 100, 60, 40});
    inset->setImage(disc);
    inset->setImageEdgeInsets({3, 25, 0, 0});
    auto shrunk = Button::create({400, 100, 30, 30});
    shrunk->setImage(roundedPicture(40, 20));
    auto stretched = ImageView::create({500, 100, 90, 33});
    stretched->setImage(roundedPicture(24, 8)->stretchable({10, 10, 10, 10}));
    // A rounded ground that clips, on a half point, with a subview reaching past its corner.
    ViewPtr clipping = clippingPanel({600.5f, 100.5f, 45, 27}, 7.5f, {20, 15, 40, 20});
    for (const ViewPtr& view : std::vector<ViewPtr>{fitted, centred, inset, shrunk, stretched, clipping})
        root->addSubview(view);
    pump(0.1);

    const probe::Pixels drawn = draw(*root);
    std::vector<bool> kept(static_cast<size_t>(drawn.width) * drawn.height);
    for (const Rect& r : window->coveredRects())
        for (int y = static_cast<int>(r.y()); y < static_cast<int>(r.maxY()) && y < drawn.height; ++y)
            for (int x = static_cast<int>(r.x()); x < static_cast<int>(r.maxX()) && x < drawn.width; ++x)
                kept[static_cast<size_t>(y) * drawn.width + x] = true;
    int drawnPixels = 0;
    std::vector<std::pair<int, int>> cut;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x)
            if ((drawn.at(x, y) & 0xff) != 0) {
                ++drawnPixels;
                if (!kept[static_cast<size_t>(y) * drawn.width + x])
                    cut.push_back({x, y});
            }
    EXPECT_GT(drawnPixels, 0);
    EXPECT_TRUE(cut.empty()) << cut.size() << " drawn pixels cut away, the first at " << cut.front().first << ","
                             << cut.front().second;
    // Yet the pictures' clear corners are cut: the fitted disc's (it lies 15 points in).
    EXPECT_FALSE(covers(window->coveredRects(), 116, 101));
    EXPECT_TRUE(covers(window->coveredRects(), 135, 120));
}

// A view that clips, as the login toast and the notice strip do: its rounded corners and what
// its subviews reach past its bounds show what lies below; a rounded view that does not clip
// keeps its frame, as its subviews may draw up to its corners.
TEST_F(OVWindowShapeTest, AViewThatClipsKeepsItsRoundedBoundsAndCutsItsSubviews)
{
    Window* window = packageWindow();
    View* root = window->rootView();
    // With a row wider than the panel, along its bottom edge.
    root->addSubview(clippingPanel({100, 300, 80, 40}, 8, {10, 30, 90, 10}));
    auto open = View::create({300, 300, 80, 40});
    open->setBackgroundColor(Color::rgb(40, 40, 40));
    open->setCornerRadius(8);
    root->addSubview(open);
    pump(0.1);

    const std::vector<Rect> shape = window->coveredRects();
    for (const auto& [x, y] : std::vector<std::pair<float, float>>{{100, 300}, {179, 300}, {100, 339}, {179, 339}})
        EXPECT_FALSE(covers(shape, x, y)) << "rounded corner " << x << "," << y;
    for (const auto& [x, y] : std::vector<std::pair<float, float>>{{140, 320}, {140, 300}, {100, 320}, {150, 335}})
        EXPECT_TRUE(covers(shape, x, y)) << "inside " << x << "," << y;
    EXPECT_FALSE(covers(shape, 185, 335)) << "the row past the panel's side";
    EXPECT_TRUE(covers(shape, 300, 300));
    EXPECT_TRUE(covers(shape, 379, 339));
}

// The floating button's case: a button holding a round picture in a popup of the game's window.
// On the screen its corners show what lies below, its middle the picture; a coloured view beside
// it shows its colour to the corner.
TEST_F(OVWindowShapeTest, APopupsRoundPictureShowsWhatLiesBelowAtItsCorners)
{
    View* root = Window::gameWindow()->rootView();
    auto button = Button::create({880, 560, 40, 40});
    auto face = ImageView::create(button->bounds());
    face->setImage(roundedPicture(40, 20));
    face->setUserInteractionEnabled(false);
    button->addSubview(face);
    root->addSubview(button);
    auto grounded = View::create({800, 560, 40, 40});
    grounded->setBackgroundColor(Color::rgb(10, 200, 30));
    root->addSubview(grounded);

    // Nothing lies on the screen's far corner: what shows there lies below every window.
    const auto at = [](int x, int y) { return probe::screen(x, y, 1, 1).at(0, 0); };
    const uint32_t below = at(1270, 1010);
    constexpr uint32_t kRed = 0xff0000ffu, kGreen = 0x0ac81effu;
    std::vector<uint32_t> seen;
    const std::vector<uint32_t> wanted{kRed, below, below, kGreen, kGreen};
    const bool shown = pumpUntil([&] {
        seen = {at(900, 580), at(880, 560), at(919, 599), at(800, 560), at(839, 599)};
        return seen == wanted;
    });
    EXPECT_TRUE(shown) << std::hex << "middle " << seen[0] << ", corners " << seen[1] << " " << seen[2]
                       << " (below: " << below << "), coloured view's corners " << seen[3] << " " << seen[4];
    button->removeFromSuperview();
    grounded->removeFromSuperview();
}

}  // namespace

// What the screen layout tests check on a screen's views: texts that fit their frames, pictures
// that stay inside their buttons, views that the screen lays side by side kept apart; the content
// scale they draw at; and the screen's picture written out for a person to look at.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FixtureFile.h"
#include "OVUIButton.h"
#include "OVUIHost.h"
#include "OVUILabel.h"
#include "OVUIProbe.h"
#include "OVUIView.h"
#include "PngWriter.h"

namespace vqtest {

// Half a point of slack for rounding to device pixels.
constexpr float kLayoutSlack = 0.5f;

// The package draws at that many pixels per point from now on.
inline void useContentScale(int scale)
{
    ovui::HostConfig config = ovui::Host::config();
    config.scale = scale;
    ovui::Host::install(config);
}

inline bool overlap(const ovui::Rect& a, const ovui::Rect& b)
{
    const float w = std::min(a.maxX(), b.maxX()) - std::max(a.x(), b.x());
    const float h = std::min(a.maxY(), b.maxY()) - std::max(a.y(), b.y());
    return w > kLayoutSlack && h > kLayoutSlack;
}

inline std::string describe(const ovui::Rect& r)
{
    return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) + ", " +
           std::to_string(r.height()) + ")";
}

// Two views the screen lays side by side: their frames on screen share no area.
inline void expectApart(const ovui::View& a, const ovui::View& b, const std::string& what)
{
    EXPECT_FALSE(overlap(a.frameInRoot(), b.frameInRoot()))
        << what << ": " << describe(a.frameInRoot()) << " and " << describe(b.frameInRoot());
}

// One text line in that font: its natural size.
inline ovui::Size naturalText(const std::string& text, float points, bool bold = false)
{
    auto probe = ovui::Label::create();
    probe->setFontSize(points);
    probe->setBold(bold);
    probe->setText(text);
    return probe->sizeThatFits(0);
}

// Where a label lower than its line draws that line: a label does not clip, and the toolkit gives
// it its line's height from the frame's top down.
inline ovui::Rect drawnLine(const ovui::Label& label)
{
    const ovui::Rect f = label.frame();
    const float line = naturalText(label.text(), label.fontSize(), label.isBold()).height;
    return {f.x(), f.y(), f.width(), std::max(f.height(), line)};
}

// Every one-line label with text in the tree shows it whole; every button shows its title whole
// beside its picture, and its picture inside its frame. `lowByDesign` names labels that the
// screen's design makes lower than their line: their line shows whole all the same, as long as
// the part below the frame runs into no other view beside the label.
inline void expectContentFits(ovui::View& root, const std::vector<const ovui::Label*>& lowByDesign = {})
{
    if (root.isHidden())
        return;
    const ovui::Rect f = root.frame();
    if (auto* label = dynamic_cast<ovui::Label*>(&root); label && !label->text().empty() && label->numberOfLines() == 1) {
        const ovui::Size need = naturalText(label->text(), label->fontSize(), label->isBold());
        EXPECT_LE(need.width, f.width() + kLayoutSlack) << "label \"" << label->text() << "\" cut: " << describe(f);
        if (std::find(lowByDesign.begin(), lowByDesign.end(), label) == lowByDesign.end()) {
            EXPECT_LE(need.height, f.height() + kLayoutSlack)
                << "label \"" << label->text() << "\" cut: " << describe(f);
        } else if (const ovui::View* parent = label->superview()) {
            for (const ovui::ViewPtr& other : parent->subviews()) {
                if (other.get() != label && !other->isHidden() && other->drawsSomething()) {
                    EXPECT_FALSE(overlap(drawnLine(*label), other->frame()))
                        << "label \"" << label->text() << "\" runs into " << other->className() << " at "
                        << describe(other->frameInRoot());
                }
            }
        }
    }
    if (auto* button = dynamic_cast<ovui::Button*>(&root); button && f.width() > 0 && f.height() > 0) {
        const ovui::Size picture = button->shownImageSize();
        EXPECT_LE(picture.width, f.width() + kLayoutSlack) << "picture spills from " << describe(button->frameInRoot());
        EXPECT_LE(picture.height, f.height() + kLayoutSlack) << "picture spills from " << describe(button->frameInRoot());
        if (!button->currentTitle().empty()) {
            const ovui::Size need = naturalText(button->currentTitle(), button->fontSize());
            EXPECT_LE(need.width, f.width() + kLayoutSlack)
                << "title \"" << button->currentTitle() << "\" cut: " << describe(button->frameInRoot());
        }
    }
    for (const ovui::ViewPtr& child : root.subviews())
        expectContentFits(*child, lowByDesign);
}

// The view's picture at the host's scale, as PNG under the test build's screens/scaleN/.
inline void writeScreen(ovui::View& view, const std::string& name)
{
    const ovui::probe::Pixels pixels = ovui::probe::render(view);
    std::error_code error;
    const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path();
    const std::string folder = (build / "screens" / ("scale" + std::to_string(ovui::Host::scale()))).string();
    std::filesystem::create_directories(folder, error);
    EXPECT_TRUE(vqfixture::writeFile(folder, name + ".png",
                                     vqfixture::pngRGBA(static_cast<uint32_t>(pixels.width),
                                                        static_cast<uint32_t>(pixels.height), pixels.rgba)))
        << "cannot write " << folder << "/" << name << ".png";
}

// How many pixels of the rectangle (points, in the rendered view) have that colour (0xRRGGBB,
// each channel within `tolerance`).
inline int pixelsOf(const ovui::probe::Pixels& pixels, const ovui::Rect& r, uint32_t rgb, int tolerance = 6)
{
    const int s = ovui::Host::scale();
    int count = 0;
    for (int y = static_cast<int>(r.y() * s); y < static_cast<int>(r.maxY() * s); ++y)
        for (int x = static_cast<int>(r.x() * s); x < static_cast<int>(r.maxX() * s); ++x) {
            const uint32_t p = pixels.at(x, y) >> 8;
            bool near = true;
            for (int c = 0; c < 3; ++c) {
                const int a = static_cast<int>((p >> (8 * c)) & 0xff);
                const int b = static_cast<int>((rgb >> (8 * c)) & 0xff);
                near = near && std::abs(a - b) <= tolerance;
            }
            count += near;
        }
    return count;
}

}  // namespace vqtest

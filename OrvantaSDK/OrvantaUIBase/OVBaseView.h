// The plain panel under every package screen, and the factories of the package's shared controls
// (close and back buttons, the send-code button, the big action buttons, the back bar item, the
// title and description labels, the separator line), so that every screen looks alike. A touch
// on the panel hides the keyboard.
#pragma once

#include <memory>
#include <string>

#include "OVUIButton.h"
#include "OVUILabel.h"
#include "OVUIView.h"

// The package's hide-the-keyboard note (nil object); every live OVBaseTextField resigns on it.
inline constexpr const char OVPlatform_KeyBoardShoudHidden[] = "OVPlatform_KeyBoardShoudHidden";

class OVBaseView : public ovui::View {
public:
    static std::shared_ptr<OVBaseView> create(const ovui::Rect& frame = {});
    const char* className() const override { return "OVBaseView"; }

    // Posts the hide note and ends editing everywhere; the touch goes no further.
    void touchesBegan(ovui::Point point) override;

    // ---- buttons (no action attached) ----
    static std::shared_ptr<ovui::Button> closeButton();
    static std::shared_ptr<ovui::Button> goBackButton();
    static std::shared_ptr<ovui::Button> sendVerifyCodeButton();
    static std::shared_ptr<ovui::Button> bigOrangeButtonWithTitle(const std::string& title);
    static std::shared_ptr<ovui::Button> bigBlueButtonWithTitle(const std::string& title);
    static std::shared_ptr<ovui::Button> bigLoginButtonWithTitle(const std::string& title);
    static std::shared_ptr<ovui::Button> bigLightBlueButtonWithTitle(const std::string& title);
    static std::shared_ptr<ovui::Button> bigRedButtonWithTitle(const std::string& title);
    // The back item of a navigation bar: the return arrow and the title.
    static std::shared_ptr<ovui::Button> leftBarButtonItemWithTitle(const std::string& title);

    // ---- labels and the separator ----
    static std::shared_ptr<ovui::Label> labelWithTitle(const std::string& title);
    static std::shared_ptr<ovui::Label> labelWithDescription(const std::string& text);
    static ovui::ViewPtr splitView();

    // A bundle image that stretches between a left cap and a top cap (the middle is one pixel).
    static ovui::ImagePtr stretchableImage(const std::string& name, float leftCap, float topCap);
    // The platform's grey (half white), light grey (two-thirds white) and orange.
    static ovui::Color grayColor() { return {0.5f, 0.5f, 0.5f, 1}; }
    static ovui::Color lightGrayColor() { return {2 / 3.f, 2 / 3.f, 2 / 3.f, 1}; }
    static ovui::Color orangeColor() { return {1, 0.5f, 0, 1}; }

protected:
    explicit OVBaseView(const ovui::Rect& frame) : ovui::View(frame) {}
};

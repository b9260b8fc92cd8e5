// The progress overlay laid over a view: a dark rounded panel in the middle with a spinner
// (activity mode) or a text (text mode). It fades in and out; a timed hide removes it. It
// covers its view, so touches below it are held while it shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "OVUILabel.h"
#include "OVUIView.h"

namespace ovui {

class ProgressOverlay : public View {
public:
    enum class Mode { Activity, Text };
    static constexpr double kFadeSeconds = 0.3;

    // Adds a new overlay covering the view; null for a null view.
    static std::shared_ptr<ProgressOverlay> showOn(View* view, Mode mode, const std::string& text, bool animated);
    // The overlays on the view, back to front.
    static std::vector<std::shared_ptr<ProgressOverlay>> allOn(View* view);
    // Removes every overlay of the view; returns how many there were.
    static size_t hideAllOn(View* view, bool animated);

    const char* className() const override { return "ProgressOverlay"; }
    std::string displayedText() const override { return m_text; }
    Mode mode() const { return m_mode; }
    const std::string& text() const { return m_text; }
    // Fades out (or goes at once) and leaves its view. A second hide does nothing.
    void hide(bool animated);
    void hideAfter(double seconds, bool animated = true);
    bool isHiding() const { return m_hiding; }

protected:
    ProgressOverlay(const Rect& frame, Mode mode, const std::string& text);

private:
    void build();

    Mode m_mode;
    std::string m_text;
    bool m_hiding = false;
};

}  // namespace ovui

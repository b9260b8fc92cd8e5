// A button: per-state titles, title colours, images and background images (stretchable caps
// drawn as the toolkit's border image), and its touch events: down, up inside, up outside. The
// bounds may be grown for touches by margins on each side.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OVUIImage.h"
#include "OVUIView.h"

namespace ovui {

enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1,
    ControlStateDisabled = 2,
    ControlStateSelected = 4,
};

enum class ControlEvent { TouchDown, TouchUpInside, TouchUpOutside };

class Button : public View {
    friend struct ButtonEvents;

public:
    using Action = std::function<void(Button&)>;

    static std::shared_ptr<Button> create(const Rect& frame = {});
    ~Button() override;
    const char* className() const override { return "Button"; }
    std::string displayedText() const override { return currentTitle(); }

    void setTitle(const std::string& title, unsigned state = ControlStateNormal);
    void setTitleColor(const Color& color, unsigned state = ControlStateNormal);
    void setImage(ImagePtr image, unsigned state = ControlStateNormal);
    void setBackgroundImage(ImagePtr image, unsigned state = ControlStateNormal);
    // The value set for the state, falling back to the normal state's.
    std::string title(unsigned state) const;
    ImagePtr image(unsigned state) const;
    ImagePtr backgroundImage(unsigned state) const;
    Color titleColor(unsigned state) const;
    unsigned state() const;
    std::string currentTitle() const { return title(state()); }
    ImagePtr currentImage() const { return image(state()); }
    ImagePtr currentBackgroundImage() const { return backgroundImage(state()); }

    void setFontSize(float points);
    void setBold(bool bold);
    float fontSize() const { return m_fontSize; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }

    // The image stacked above the title, `gap` points apart (a menu entry's icon and caption).
    void setImageAboveTitle(float gap);
    // Room kept free beside the title; the title centres in what is left (negative sides: none).
    void setTitleEdgeInsets(const EdgeInsets& insets);
    // Room kept free beside the image; the image centres in what is left (a negative side gives
    // room beyond the button's edge, though the image never leaves the button).
    void setImageEdgeInsets(const EdgeInsets& insets);
    const EdgeInsets& imageEdgeInsets() const { return m_imageInsets; }
    // The image as shown: at its own size, shrunk to its room, keeping its shape, where it is larger.
    Size shownImageSize() const;

    // Touch margins beyond the bounds (top, right, bottom, left).
    void setEnlargeEdge(float top, float right, float bottom, float left);
    bool pointInside(Point point) const override;

    // Actions run in the order added; a handler may remove the button or add actions.
    void addTarget(ControlEvent event, Action action);
    void removeAllTargets();
    void sendActions(ControlEvent event);

    void touchesBegan(Point point) override;
    void touchesMoved(Point point) override;
    void touchesEnded(Point point) override;
    void touchesCancelled() override;

protected:
    explicit Button(const Rect& frame);
    void layoutContent() override;
    // While a touch handler runs for a pointer event of the toolkit: the pointer on the screen,
    // in points. Touches sent by code (tests, other views) have none.
    const std::optional<Point>& toolkitScreenPoint() const { return m_screenPoint; }

private:
    struct Look {
        std::string title;
        bool hasTitle = false;
        Color titleColor;
        bool hasTitleColor = false;
        ImagePtr image;
        ImagePtr background;
    };
    template <typename T>
    T pick(unsigned state, T Look::*field, bool (*has)(const Look&)) const;
    void refresh();
    void restyle();

    std::map<unsigned, Look> m_looks;
    std::vector<std::pair<ControlEvent, Action>> m_actions;
    float m_fontSize = 15;
    bool m_bold = false;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_tracking = false;
    float m_enlarge[4] = {0, 0, 0, 0};
    EdgeInsets m_titleInsets;
    EdgeInsets m_imageInsets;
    Size m_shownImageSize;
    std::optional<Point> m_screenPoint;
    _GtkWidget* m_label = nullptr;
    _GtkWidget* m_image = nullptr;
    void* m_css = nullptr;  // the button's own style provider
};

}  // namespace ovui

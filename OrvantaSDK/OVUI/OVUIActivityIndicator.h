// A small spinning busy indicator (the toolkit's own spinner on a display). Stopped, it hides
// itself unless told otherwise.
#pragma once

#include <memory>

#include "OVUIView.h"

namespace ovui {

class ActivityIndicator : public View {
public:
    static std::shared_ptr<ActivityIndicator> create(const Rect& frame = {});
    const char* className() const override { return "ActivityIndicator"; }

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    void setHidesWhenStopped(bool hides);

protected:
    explicit ActivityIndicator(const Rect& frame);

private:
    bool m_animating = false;
    bool m_hidesWhenStopped = true;
    _GtkWidget* m_spinner = nullptr;  // child of the view's widget
};

}  // namespace ovui

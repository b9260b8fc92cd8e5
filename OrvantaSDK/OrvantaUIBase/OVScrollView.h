// A scroll view that hides the package's keyboard when touched.
#pragma once

#include <memory>

#include "OVUIScrollView.h"

class OVScrollView : public ovui::ScrollView {
public:
    static std::shared_ptr<OVScrollView> create(const ovui::Rect& frame = {});
    const char* className() const override { return "OVScrollView"; }

    // The scroll view hears the touch first, then the fields are told to resign.
    void touchesBegan(ovui::Point point) override;

protected:
    explicit OVScrollView(const ovui::Rect& frame) : ovui::ScrollView(frame) {}
};

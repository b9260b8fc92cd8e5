// A tappable label: orange text that darkens while pressed and reports the tap, with its tag, to
// its delegate.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "OVUILabel.h"

class OVUILabel;
// myLabel:touchesWtihTag: of the label's delegate.
using OVUILabelDelegate = std::function<void(OVUILabel& label, int tag)>;

class OVUILabel : public ovui::Label {
public:
    static std::shared_ptr<OVUILabel> create(const ovui::Rect& frame = {});
    const char* className() const override { return "OVUILabel"; }

    OVUILabelDelegate delegate;
    std::string UrlString;

    void touchesBegan(ovui::Point point) override;
    void touchesEnded(ovui::Point point) override;

protected:
    explicit OVUILabel(const ovui::Rect& frame);
};

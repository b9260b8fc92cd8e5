/*
 * A label with orange, wrapping, 15-point text that accepts touches. It changes colour when
 * pressed and again when released, then calls its delegate with itself and its tag.
 */
#include "OVTappableLabel.h"

#include "OVBaseView.h"
#include "OVBundleResources.h"

std::shared_ptr<OVUILabel> OVUILabel::create(const ovui::Rect& frame)
{
    return std::shared_ptr<OVUILabel>(new OVUILabel(frame));
}

OVUILabel::OVUILabel(const ovui::Rect& frame) : ovui::Label(frame)
{
    setFontSize(15);
    setTextColor(OVBaseView::orangeColor());
    setNumberOfLines(0);
    setUserInteractionEnabled(true);
}

void OVUILabel::touchesBegan(ovui::Point)
{
    setTextColor(OVBundleResources::colorWithHex("de5f21"));
}

void OVUILabel::touchesEnded(ovui::Point)
{
    setTextColor(OVBundleResources::colorWithHex("ff6b22"));
    // With no delegate, a tap only changes the colour.
    if (delegate)
        delegate(*this, tag());
}

/*
 * Builds two-image check boxes: the checked flag decides which picture the button shows in its
 * normal state, and a tap inside flips the flag through the target added at creation.
 */
#include "OVCheckBox.h"
#include "OVBundleResources.h"


std::shared_ptr<OVCheckBox> OVCheckBox::initWithType(int type)
{
    auto box = std::shared_ptr<OVCheckBox>(new OVCheckBox(type));
    // The target holds the box weakly, so the handler stored on the button does not keep its own
    // box alive.
    std::weak_ptr<OVCheckBox> weak = box;
    box->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button&) {
        if (auto self = weak.lock())
            self->onButton();
    });
    return box;
}

OVCheckBox::OVCheckBox(int type) : ovui::Button({})
{
    const bool plain = type == 0;
    m_checkedImage = OVBundleResources::imageNamed(plain ? "userchoose_default_selected" : "ovt_cb_glossy_on.png");
    m_unCheckedImage = OVBundleResources::imageNamed(plain ? "userchoose_default_normal" : "ovt_cb_glossy_off.png");
    setImage(m_unCheckedImage, ovui::ControlStateNormal);
}

std::shared_ptr<OVCheckBox> OVCheckBox::checkBox(const std::string& title, bool checked, int type)
{
    auto box = initWithType(type);
    box->setFontSize(12);
    box->setTitleColor(OVBundleResources::colorWithHex("acacac"), ovui::ControlStateNormal);
    box->setTitle(title, ovui::ControlStateNormal);
    // The box starts unchecked with the unchecked picture already set, so passing false here
    // changes nothing.
    box->setIsChecked(checked);
    return box;
}

void OVCheckBox::setIsChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    setImage(checked ? m_checkedImage : m_unCheckedImage, ovui::ControlStateNormal);
}

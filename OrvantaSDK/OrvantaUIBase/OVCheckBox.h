// A two-image check box: a tap flips it; type 0 uses the account-list pictures, any other type the
// glossy ones.
#pragma once

#include <memory>
#include <string>

#include "OVUIButton.h"

class OVCheckBox : public ovui::Button {
public:
    static std::shared_ptr<OVCheckBox> checkBox(const std::string& title, bool checked, int type);
    static std::shared_ptr<OVCheckBox> initWithType(int type);
    const char* className() const override { return "OVCheckBox"; }

    void setIsChecked(bool checked);
    bool isChecked() const { return m_checked; }
    void onButton() { setIsChecked(!m_checked); }

    const ovui::ImagePtr& checkedImage() const { return m_checkedImage; }
    const ovui::ImagePtr& unCheckedImage() const { return m_unCheckedImage; }

protected:
    explicit OVCheckBox(int type);

private:
    ovui::ImagePtr m_checkedImage;
    ovui::ImagePtr m_unCheckedImage;
    bool m_checked = false;
};

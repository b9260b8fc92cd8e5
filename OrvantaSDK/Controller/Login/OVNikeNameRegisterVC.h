// The stand-alone page that registers by user name only, under a navigation bar. A registration
// it completes saves the account, makes it current and tells the game; the page stays open and
// automatic login goes off.
#pragma once

#include <memory>

#include "OVBaseTextField.h"
#include "OVBaseViewController.h"
#include "OVNotificationCenter.h"

class OVNikeNameRegisterVC : public OVBaseViewController {
public:
    ~OVNikeNameRegisterVC() override;

    ovui::View* inputView() const { return m_inputView.get(); }
    OVBaseTextField* fieldUserName() const { return m_fieldUserName.get(); }
    OVBaseTextField* fieldPasssword() const { return m_fieldPasssword.get(); }
    ovui::Button* btnRegist() const { return m_btnRegist.get(); }

    void tryToRigist();
    void regirsterWithResult(const OVNotification& note);

protected:
    void viewDidLoad() override;

private:
    ovui::ViewPtr m_inputView;
    std::shared_ptr<OVBaseTextField> m_fieldUserName;
    std::shared_ptr<OVBaseTextField> m_fieldPasssword;
    std::shared_ptr<ovui::Button> m_btnRegist;
};

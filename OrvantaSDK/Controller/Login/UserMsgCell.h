// One saved account in the account panel: a card with the account's name and member number, the
// game in which it was last used and when, and a strip with its remark, a button to edit the
// remark and the "默认登录" toggle. Tapping the card logs the account in; a remark is saved on
// the operator's server, after a captcha when the server demands one.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "OVNotificationCenter.h"
#include "OVUIButton.h"
#include "OVUIImageView.h"
#include "OVUILabel.h"
#include "OVUITextField.h"
#include "UserInfomation.h"

// Posted by a cell after a remark was saved; every live account panel asks for the remarks again.
inline constexpr const char OVUsersTableReloadData[] = "OVUsersTableReloadData";
// Posted by a cell after the default account changed; every live account panel redraws its rows.
inline constexpr const char OVUsersTableReloadCell[] = "OVUsersTableReloadCell";
// Posted when a remark field starts editing; object: the field's bottom in the switching
// screen's view, written "%f".
inline constexpr const char OVTextFieldShouldBeginEdit[] = "OVTextFieldShouldBeginEdit";

class UserMsgCell : public ovui::View {
public:
    static constexpr float kCardHeight = 77;

    // A cell of the given width (the card is 10 points narrower).
    static std::shared_ptr<UserMsgCell> create(float width);
    ~UserMsgCell() override;
    const char* className() const override { return "UserMsgCell"; }

    // Fills the row: the account's name and member id, and its remark record or none.
    void setusername(const std::string& userName, const std::string& mid, const OVEvenUsersInfo* otherInfo);

    void setDefaultUser();
    void editMsg();
    void cellTapped();
    void trySendMsg();
    void sendMsgResponse(const OVNotification& note);
    void pushVcodeView(const std::string& captchaAddress);

    const std::string& mid() const { return m_mid; }
    bool isEditing() const { return m_msgEditTextField && m_msgEditTextField->superview() != nullptr; }
    ovui::ImageView* container() const { return m_container.get(); }
    ovui::Label* userName() const { return m_userName.get(); }
    ovui::Label* ovrMid() const { return m_ovrMid.get(); }
    ovui::Label* gameName() const { return m_gameName.get(); }
    ovui::Label* time() const { return m_time.get(); }
    ovui::View* otherView() const { return m_otherView.get(); }
    ovui::Label* otherMsg() const { return m_otherMsg.get(); }
    ovui::Button* editButton() const { return m_editButton.get(); }
    ovui::Button* isDefaultButton() const { return m_isDefaultButton.get(); }
    ovui::TextField* msgEditTextField() const { return m_msgEditTextField.get(); }
    ovui::Button* confirmButton() const { return m_confirmButton.get(); }
    // Whether the default toggle shows its selected picture.
    bool showsDefault() const { return m_showsDefault; }

protected:
    explicit UserMsgCell(const ovui::Rect& frame) : ovui::View(frame) {}

private:
    void build(float width);
    void showStrip();
    void markDefault(bool selected);

    std::shared_ptr<ovui::ImageView> m_container;
    std::shared_ptr<ovui::Label> m_userName;
    std::shared_ptr<ovui::Label> m_ovrMid;
    std::shared_ptr<ovui::Label> m_gameName;
    std::shared_ptr<ovui::Label> m_time;
    ovui::ViewPtr m_otherView;
    std::shared_ptr<ovui::Label> m_otherMsg;
    std::shared_ptr<ovui::Button> m_editButton;
    std::shared_ptr<ovui::Button> m_isDefaultButton;
    std::shared_ptr<ovui::TextField> m_msgEditTextField;
    std::shared_ptr<ovui::Button> m_confirmButton;
    std::string m_mid;
    bool m_showsDefault = false;
};

// The base of every page of the account-security flow: a scroll view under the navigation bar
// with the tiled background and the back item, a focused field kept in sight on a phone in
// landscape, the flow's shared elements (page label, page field, action button, the lower
// field's lift) and the common ends of a request: the refusal toast and the return to the
// member centre after a successful change.
#pragma once

#include <memory>
#include <string>

#include "MemberTableItemViewController.h"
#include "OVBaseTextField.h"
#include "OVNotificationCenter.h"
#include "OVScrollView.h"
#include "OVUIDevice.h"
#include "OVUILabel.h"

// Posted on the default centre (no object) after a successful change; the member centre asks
// for the account's information again.
inline constexpr const char MCRefreshUserInformation[] = "MCRefreshUserInformation";

class AccountSafeTableViewController : public ovui::ViewController {
public:
    static constexpr float kLiftSeconds = 0.2f;
    static constexpr float kLift = 100;
    static constexpr const char* kNoNetwork = "亲，网络不给力，请稍后重试";

    ~AccountSafeTableViewController() override;
    virtual const char* className() const { return "AccountSafeTableViewController"; }

    // The page pushed once this page's verification succeeds (none on target pages).
    void setNextViewController(ovui::ViewControllerPtr next) { m_next = std::move(next); }
    const ovui::ViewControllerPtr& nextViewController() const { return m_next; }

    virtual void backButtonTaped();
    // A verification page's success: its target page is pushed.
    void pushNext();
    // Ends a flow after a successful change: toast "设置成功", back to the member centre, then
    // MCRefreshUserInformation.
    void goback();

    // A text field began editing (its origin is kept 20 points below the top in landscape).
    void keyboardDidShow(ovui::TextField& field);
    void keyboardDidHide();
    void didRotateFromInterfaceOrientation();
    void layoutViewToInterfaceOrientation(ovui::Orientation orientation);

    bool shouldAutorotateToInterfaceOrientation(int) const { return true; }
    bool shouldAutorotate() const { return true; }
    unsigned int supportedInterfaceOrientations() const override { return 30; }

    OVScrollView* scrollView() const;
    ovui::Button* leftBarButton() const { return m_back.button(); }
    // The page makes its fields resign (each page names its fields).
    virtual void touchesEnded() {}

    // The standard handling of a refused answer: its "error_msg" (else its "msg_desc") in a
    // toast, or the network text when the note carries no answer.
    static void showRefusal(const OVNotification& note);
    // A field's text as a toast shows it: any value, never markup.
    static std::string errorText(const Json::Value& answer);

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- the flow's shared elements ----
    std::shared_ptr<ovui::Label> addPageLabel(float y, const std::string& text);
    // With the phone pages' edit-box background, or the password box's.
    enum class FieldLook { Phone, Password };
    std::shared_ptr<OVBaseTextField> addPageField(float y, float height, const std::string& leftImage,
                                                  const std::string& placeholder, FieldLook look);
    // The button's width follows the page; the action runs on touch-up-inside.
    void addActionButton(const std::shared_ptr<ovui::Button>& button, float y, std::function<void()> action);
    // The field that lifts the page by kLift while it edits, when the page is 320 points high
    // (a phone in landscape).
    void setLowerField(const std::shared_ptr<ovui::TextField>& field) { m_lower = field; }
    // Runs the action while the page lives (buttons and timers hold it weakly).
    std::function<void()> weakly(std::function<void()> action);
    template <typename Page>
    std::weak_ptr<Page> weakSelf()
    {
        return std::static_pointer_cast<Page>(shared_from_this());
    }

    OVFlexibleWidths m_flexible;

private:
    ovui::ViewControllerPtr m_next;
    membercenter::BackItem m_back;
    void fieldDidBegin(ovui::TextField& field);
    void fieldDidEnd(ovui::TextField& field);
    void lift(float y);

    bool m_observingKeyboard = false;
    std::weak_ptr<ovui::TextField> m_lower;
};

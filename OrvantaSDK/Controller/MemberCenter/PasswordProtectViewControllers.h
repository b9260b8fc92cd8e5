// The security-question pages of the account-security flow: proving the player by the answer
// to the account's question, and setting a question (picked from a drop-down of four) and its
// answer. The identity-card question takes the last six characters of an identity-card number.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AccountSafeTableViewController.h"
#include "OVUIImageView.h"
#include "OVUITableView.h"

// The drop-down of the fixed questions: opens to 30 points a row and closes to nothing.
class ProblemMenu : public ovui::TableView {
public:
    static constexpr float kRowHeight = 30;
    static constexpr double kFoldSeconds = 0.3;

    static std::shared_ptr<ProblemMenu> create(const ovui::Rect& frame);
    const char* className() const override { return "ProblemMenu"; }

    static const std::vector<std::string>& questions();
    const std::vector<std::string>& ProblemArray() const { return questions(); }
    // Hears the chosen question (not owned).
    std::function<void(const std::string& question)> selectEvent;
    void unfold();
    void collapse();
    // The row last chosen, or -1.
    int selectedRow() const { return m_selected; }

protected:
    explicit ProblemMenu(const ovui::Rect& frame);

private:
    void animateHeight(float height, bool hideAtEnd);

    int m_selected = -1;
    uint64_t m_animation = 0;
};

class PasswordQuestionPage : public AccountSafeTableViewController {
public:
    static constexpr const char* kIdentityQuestionPrefix = "您的身份证";

    virtual void bindPasswordQuestion() = 0;
    void didChangeTextFeildValue();
    void BindFinished(const OVNotification& note);

    ovui::TextField* questionTextfield() const { return m_question.get(); }
    ovui::TextField* answerTextfield() const { return m_answer.get(); }
    ovui::Button* bindButton() const { return m_bind.get(); }

protected:
    void buildAnswer(std::shared_ptr<ovui::Button> button);
    // The identity-card rule on the trimmed answer; false (after its toast) when it fails.
    bool identityAnswerPasses(const std::string& trimmed);
    virtual void accepted() = 0;
    static bool isIdentityQuestion(const std::string& question);
    static std::string trimmed(const std::string& text);

    std::shared_ptr<OVBaseTextField> m_question;
    std::shared_ptr<OVBaseTextField> m_answer;
    std::shared_ptr<ovui::Button> m_bind;
};

class VerifyPsdAnswerViewController : public PasswordQuestionPage {
public:
    const char* className() const override { return "VerifyPsdAnswerViewController"; }
    void bindPasswordQuestion() override;
    void touchesEnded() override;

protected:
    void viewDidLoad() override;
    void accepted() override;
};

class SettingPwdAnswerViewController : public PasswordQuestionPage {
public:
    static constexpr size_t kLongestAnswer = 50;

    const char* className() const override { return "SettingPwdAnswerViewController"; }
    void bindPasswordQuestion() override;
    void touchesEnded() override;
    void chooseProblem();
    void selectEvent(const std::string& question);
    // UTF-8 bytes other than letters, digits and "-_.~" as "%XX".
    static std::string encodeToPercentEscapeString(const std::string& text);

    ProblemMenu* problemMenu() const { return m_menu.get(); }
    ovui::ImageView* selectProblemImage() const { return m_arrow.get(); }

protected:
    void viewDidLoad() override;
    void accepted() override;

private:
    void setArrow(const char* name);

    std::shared_ptr<ProblemMenu> m_menu;
    std::shared_ptr<ovui::ImageView> m_arrow;
    bool m_subscribed = false;
};

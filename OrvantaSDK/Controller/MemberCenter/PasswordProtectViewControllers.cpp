/*
 * Implements the question drop-down and the two security-question pages built on a shared base.
 * PasswordQuestionPage supplies the answer field, the action button, trimming, the identity-card
 * length and format checks, and BindFinished. BindFinished handles the server reply and calls the
 * page's accepted. The verify page shows the account's stored question read-only and subscribes to
 * the verify reply at load. The setting page lets the player pick from ProblemMenu, whose height
 * animation opens and closes it, and subscribes to the bind reply on its first send.
 */
#include "PasswordProtectViewControllers.h"

#include <cstdio>

#include "AccountSafeInfo.h"
#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVInputValidators.h"
#include "OVNotices.h"
#include "OVUIAnimation.h"
#include "OVUILabel.h"
#include "OVUIText.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"

// ---- the drop-down ----

std::shared_ptr<ProblemMenu> ProblemMenu::create(const ovui::Rect& frame)
{
    // The data-source closures capture a raw pointer rather than a shared one, so the table's own
    // callbacks do not keep the menu alive.
    std::shared_ptr<ProblemMenu> menu(new ProblemMenu(frame));
    ProblemMenu* raw = menu.get();
    menu->dataSource.numberOfRows = [](ovui::TableView&) { return questions().size(); };
    menu->dataSource.heightForRow = [](ovui::TableView&, size_t) { return kRowHeight; };
    menu->dataSource.cellForRow = [](ovui::TableView& table, size_t row) -> ovui::ViewPtr {
        auto cell = ovui::View::create({0, 0, table.frame().width(), kRowHeight});
        cell->setBackgroundColor(ovui::Color::clear());
        auto label = ovui::Label::create({15, 0, table.frame().width() - 15, kRowHeight});
        label->setText(questions()[row]);
        label->setFontSize(14);
        label->setTextColor(ovui::Color::white());
        label->setUserInteractionEnabled(false);
        cell->addSubview(label);
        return cell;
    };
    menu->dataSource.didSelectRow = [raw](ovui::TableView&, size_t row) {
        // keep holds the menu through selectEvent and collapse, in case the listener drops it.
        std::shared_ptr<ovui::View> keep = raw->self();
        // The row is recorded before selectEvent, so a listener reading selectedRow sees the new
        // row.
        raw->m_selected = static_cast<int>(row);
        if (raw->selectEvent)
            raw->selectEvent(questions()[row]);
        raw->collapse();
    };
    menu->reloadData();
    return menu;
}

ProblemMenu::ProblemMenu(const ovui::Rect& frame) : ovui::TableView(frame)
{
    setBackgroundColor(ovui::Color::black());
    setRowHeight(kRowHeight);
}

const std::vector<std::string>& ProblemMenu::questions()
{
    // Row order matters: row 0 is the identity-card question, which the setting page's answer
    // filter checks by index.
    static const std::vector<std::string> s_questions = {"您的身份证最后六位数字？", "您的爸爸叫什么名字？",
                                                         "您的妈妈叫什么名字？", "您的座右铭是什么？"};
    return s_questions;
}

void ProblemMenu::animateHeight(float height, bool hideAtEnd)
{
    // Any running fold is cancelled first. A reversal mid-way then starts from the current height,
    // instead of two animations fighting over the frame.
    ovui::Animation::cancel(m_animation);
    const ovui::Rect from = frame();
    std::weak_ptr<ovui::View> weak = self();
    m_animation = ovui::Animation::run(
        kFoldSeconds,
        [weak, from, height](float t) {
            if (auto v = weak.lock())
                v->setFrame({from.x(), from.y(), from.width(), from.height() + (height - from.height()) * t});
        },
        [weak, hideAtEnd](bool finished) {
            // The menu is hidden only when a collapse completes; a collapse cancelled by unfold
            // leaves it visible.
            if (auto v = weak.lock())
                if (hideAtEnd && finished)
                    v->setHidden(true);
        });
}

void ProblemMenu::unfold()
{
    setHidden(false);
    // Four questions at 30 points each open the menu to 120.
    animateHeight(kRowHeight * static_cast<float>(questions().size()), false);
}

void ProblemMenu::collapse()
{
    animateHeight(0, true);
}

// ---- what both pages share ----

bool PasswordQuestionPage::isIdentityQuestion(const std::string& question)
{
    // rfind from position 0 only tests whether the question starts with the prefix.
    return question.rfind(kIdentityQuestionPrefix, 0) == 0;
}

std::string PasswordQuestionPage::trimmed(const std::string& text)
{
    // Only spaces are removed; tabs and newlines stay. Example: "  ab c " becomes "ab c", and an
    // all-space string becomes empty.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void PasswordQuestionPage::buildAnswer(std::shared_ptr<ovui::Button> button)
{
    addPageLabel(100, "密保答案：");
    m_answer = addPageField(130, 46, "ovt_pwd_a", "输入密保答案", FieldLook::Password);
    m_bind = std::move(button);
    // The button starts disabled, and didChangeTextFeildValue enables it once both fields have
    // text.
    m_bind->setEnabled(false);
    addActionButton(m_bind, 190, [this] { bindPasswordQuestion(); });
    std::weak_ptr<PasswordQuestionPage> weak = weakSelf<PasswordQuestionPage>();
    m_answer->delegate.didChange = [weak](ovui::TextField&) {
        if (auto page = weak.lock())
            page->didChangeTextFeildValue();
    };
    // Return submits the answer and then drops the keyboard, even when the page is already gone.
    m_answer->delegate.shouldReturn = [weak](ovui::TextField& field) {
        if (auto page = weak.lock())
            page->bindPasswordQuestion();
        field.resignFirstResponder();
        return true;
    };
}

void PasswordQuestionPage::didChangeTextFeildValue()
{
    m_bind->setEnabled(!m_question->text().empty() && !m_answer->text().empty());
}

bool PasswordQuestionPage::identityAnswerPasses(const std::string& answer)
{
    // Questions other than the identity-card one pass without checks.
    if (!isIdentityQuestion(m_question->text()))
        return true;
    // utf8Length counts characters, not bytes. A wrong length clears the field and returns focus
    // to it, while a bad format keeps the text for correction.
    if (ovui::utf8Length(answer) != 6) {
        OVNotices::messageBox("密保长度不对");
        m_answer->becomeFirstResponder();
        m_answer->setText("");
        return false;
    }
    if (!OVInputValidators::validateNationalID(m_answer->text())) {
        OVNotices::messageBox("身份证号码格式不对");
        m_answer->becomeFirstResponder();
        return false;
    }
    return true;
}

void PasswordQuestionPage::BindFinished(const OVNotification& note)
{
    // The progress hub is hidden before any outcome is handled.
    OVNotices::hideHubForView(view());
    if (OrvantaAPI::isSuccessNotification(note)) {
        accepted();
        return;
    }
    const Json::Value& answer = OrvantaAPI::responseOf(note);
    // One specific server message gets its own toast; every other failure goes to showRefusal.
    if (answer.isObject() && answer.isMember("error_msg") && answer["error_msg"].isString() &&
        answer["error_msg"].asString() == "参数错误")
        OVNotices::messageBox("请输入有效问题答案");
    else
        showRefusal(note);
}

// ---- verification by the question ----

void VerifyPsdAnswerViewController::viewDidLoad()
{
    AccountSafeTableViewController::viewDidLoad();
    setTitle("密保验证");
    addPageLabel(20, "密保问题：");
    // The stored question is shown read-only, with its background removed.
    m_question = OVBaseTextField::textFieldWithLeftImage("ovt_pwd_q", "", {13, 50, view()->bounds().width() - 26, 46});
    m_question->setBackground(nullptr);
    m_question->setText(AccountSafeInfo::current().question);
    m_question->setEnabled(false);
    view()->addSubview(m_question);
    buildAnswer(OVBaseView::bigOrangeButtonWithTitle("下一步"));
    std::weak_ptr<VerifyPsdAnswerViewController> weak = weakSelf<VerifyPsdAnswerViewController>();
    // For the identity-card question, inserts are refused once the text has 6 characters, while
    // deletions (empty replacement) are always allowed. Other questions have no limit here.
    m_answer->delegate.shouldChangeCharacters = [weak](ovui::TextField& field, size_t, size_t,
                                                       const std::string& replacement) {
        auto page = weak.lock();
        if (!page || !isIdentityQuestion(page->m_question->text()))
            return true;
        return !(ovui::utf8Length(field.text()) > 5 && !replacement.empty());
    };
    // Subscribed once at load, so replies for this tag reach BindFinished through the base class.
    OVRequestBoxes::listenTag(OrvantaAPITagVerifyPasswordProtect, static_cast<PasswordQuestionPage*>(this),
                          &PasswordQuestionPage::BindFinished);
}

void VerifyPsdAnswerViewController::touchesEnded()
{
    m_answer->resignFirstResponder();
}

void VerifyPsdAnswerViewController::bindPasswordQuestion()
{
    // The empty check and the identity check both work on the trimmed text.
    const std::string answer = trimmed(m_answer->text());
    m_answer->resignFirstResponder();
    if (answer.empty()) {
        OVNotices::messageBox("请输入密保答案");
        return;
    }
    if (!identityAnswerPasses(answer))
        return;
    OrvantaAPI::VerifyPasswordProtect(m_answer->text());
    // The hub stays up until BindFinished hides it.
    OVNotices::showHubForView(view());
}

void VerifyPsdAnswerViewController::accepted()
{
    pushNext();
}

// ---- setting the question ----

std::string SettingPwdAnswerViewController::encodeToPercentEscapeString(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        // Unreserved characters pass through. Every other byte, including each byte of a
        // multi-byte UTF-8 character, becomes "%XX". Example: a space gives "%20", and a
        // three-byte character gives nine characters.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Four bytes hold the "%", two hex digits and the terminating null.
            char escaped[4];
            std::snprintf(escaped, sizeof(escaped), "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

void SettingPwdAnswerViewController::viewDidLoad()
{
    AccountSafeTableViewController::viewDidLoad();
    setTitle("设置密保");
    addPageLabel(20, "密保问题：");
    m_question = addPageField(50, 46, "ovt_pwd_q", "请选择密保问题", FieldLook::Password);
    ovui::ImagePtr arrow = OVBundleResources::imageNamed("ovt_xiala");
    // A missing image gives a zero size.
    const ovui::Size size = arrow ? arrow->size() : ovui::Size{};
    // The arrow view is 10 points wider than the image, with the image centred, which leaves a
    // margin at the field's right edge.
    m_arrow = ovui::ImageView::create({0, 0, size.width + 10, size.height});
    m_arrow->setImage(arrow);
    m_arrow->setContentMode(ovui::ContentMode::Center);
    m_question->setRightView(m_arrow);
    buildAnswer(OVBaseView::bigBlueButtonWithTitle("确认"));

    std::weak_ptr<SettingPwdAnswerViewController> weak = weakSelf<SettingPwdAnswerViewController>();
    // Returning false keeps the keyboard from opening on the question field, so a tap only toggles
    // the menu.
    m_question->delegate.shouldBeginEditing = [weak](ovui::TextField&) {
        if (auto page = weak.lock())
            page->chooseProblem();
        return false;
    };
    m_question->delegate.didChange = [weak](ovui::TextField&) {
        if (auto page = weak.lock())
            page->didChangeTextFeildValue();
    };
    m_answer->delegate.shouldChangeCharacters = [weak](ovui::TextField& field, size_t, size_t,
                                                       const std::string& replacement) {
        auto page = weak.lock();
        if (!page || replacement.empty())
            return true;
        const int row = page->m_menu->selectedRow();
        // Row 0 (identity card) and no choice yet (-1) both cap at 5. The test is on the text
        // before the insert: with cap 5, a 5-character text still accepts one more character and
        // reaches 6, while a 6-character text refuses. Deletions always pass.
        const size_t longest = row <= 0 ? 5 : kLongestAnswer;
        return ovui::utf8Length(field.text()) <= longest;
    };

    const ovui::Rect question = m_question->frame();
    // The menu hangs from the bottom of the question field, starting hidden and at zero height.
    m_menu = ProblemMenu::create({15, question.maxY(), question.width(), 0});
    m_menu->setHidden(true);
    m_menu->selectEvent = [weak](const std::string& chosen) {
        if (auto page = weak.lock())
            page->selectEvent(chosen);
    };
    view()->addSubview(m_menu);
    m_flexible.add(view(), m_menu);
}

void SettingPwdAnswerViewController::setArrow(const char* name)
{
    m_arrow->setImage(OVBundleResources::imageNamed(name));
}

void SettingPwdAnswerViewController::chooseProblem()
{
    m_answer->resignFirstResponder();
    // Any non-zero height counts as open, including a fold still running, so a tap mid-animation
    // reverses it.
    if (m_menu->frame().height() != 0) {
        setArrow("ovt_xiala");
        m_menu->collapse();
    } else {
        setArrow("ovt_shangla");
        m_menu->unfold();
    }
}

void SettingPwdAnswerViewController::selectEvent(const std::string& question)
{
    m_question->setText(question);
    setArrow("ovt_xiala");
    // The answer is cleared because a new question can bring different length rules.
    m_answer->setText("");
}

void SettingPwdAnswerViewController::touchesEnded()
{
    m_answer->resignFirstResponder();
    // A tap outside closes the menu as well as the keyboard.
    m_menu->collapse();
    setArrow("ovt_xiala");
}

void SettingPwdAnswerViewController::bindPasswordQuestion()
{
    // Closes the menu and keyboard before validating.
    touchesEnded();
    const std::string answer = trimmed(m_answer->text());
    if (m_question->text().empty()) {
        OVNotices::messageBox("请选择密保问题");
        return;
    }
    if (answer.empty()) {
        OVNotices::messageBox("请输入密保答案");
        return;
    }
    if (!identityAnswerPasses(answer))
        return;
    // Subscribing only on the first send keeps repeated taps from registering duplicate listeners.
    if (!m_subscribed) {
        m_subscribed = true;
        OVRequestBoxes::listenTag(OrvantaAPITagBindPasswordProtect, static_cast<PasswordQuestionPage*>(this),
                              &PasswordQuestionPage::BindFinished);
    }
    // Both texts are percent-escaped before the request is sent.
    OrvantaAPI::BindPasswordProtectQuestion(encodeToPercentEscapeString(m_question->text()),
                                            encodeToPercentEscapeString(m_answer->text()));
    OVNotices::showHubForView(view());
}

void SettingPwdAnswerViewController::accepted()
{
    goback();
}

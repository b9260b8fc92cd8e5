/*
 * Builds the captcha panel and its screen: the panel lays out the picture with a refresh button
 * over it, a field, a confirm button and a nine-key keypad, then listens for the captcha answer,
 * which sets the picture and the key titles. Keys append their titles to a UTF-8 buffer mirrored
 * into the field, the delete key removes its last character, and confirm checks for exactly four
 * characters before passing the text to the confirm block and calling the close block. The screen
 * creates the panel when its view loads, hands it the caller's blocks and keeps it centred.
 */
#include "VerifiCodeController.h"

#include <algorithm>

#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVNotices.h"
#include "OVUIDevice.h"
#include "OVUIImage.h"
#include "OVVcodeInfo.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"

namespace {

constexpr size_t kAnswerLength = 4;
constexpr float kRow = 35;

// Characters of a UTF-8 text, as the platform counts them (UTF-16 units).
size_t utf16Length(const std::string& text)
{
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Continuation bytes (10xxxxxx) are not counted; a lead byte of 0xF0 or more starts a
        // four-byte character, which is two UTF-16 units. Example: "ab" plus one three-byte
        // character counts 3.
        if ((c & 0xC0) != 0x80)
            n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}

// The last UTF-8 character removed.
void dropLastCharacter(std::string& text)
{
    if (text.empty())
        return;
    size_t i = text.size() - 1;
    // Walks back over continuation bytes to the character's lead byte; for "a" followed by a
    // three-byte character (4 bytes) it stops at index 1 and leaves "a".
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        --i;
    text.erase(i);
}

}  // namespace

// ---- panel ----

std::shared_ptr<VerifiCodeView> VerifiCodeView::create(const ovui::Rect& frame, const std::string& vcodeUrl)
{
    std::shared_ptr<VerifiCodeView> view(new VerifiCodeView(frame, vcodeUrl));
    view->build();
    return view;
}

VerifiCodeView::VerifiCodeView(const ovui::Rect& frame, std::string vcodeUrl) : ovui::View(frame), m_url(std::move(vcodeUrl))
{
    setBackgroundColor(OVBundleResources::backgroundColor());
    setCornerRadius(1.5f);
    setClipsToBounds(true);
}

VerifiCodeView::~VerifiCodeView()
{
    OrvantaAPI::clearListener(this);
}

void VerifiCodeView::build()
{
    const float width = frame().width();
    // For a 345-point panel the picture spans x 10 to 134, the field 139 to 263 and the confirm
    // button 271 to 338.
    const float pictureWidth = (width - 87) / 2 - 5;
    // Three keys and two 1-point gaps fill the keypad's width of width minus 20.
    const float keyWidth = (width - 22) / 3;
    std::weak_ptr<ovui::View> weak = self();
    // Wraps a member action in a button handler that runs only while the panel is alive, avoiding
    // a cycle through the buttons it owns.
    auto act = [weak](void (VerifiCodeView::*action)()) {
        return [weak, action](ovui::Button&) {
            if (auto self = weak.lock())
                (static_cast<VerifiCodeView*>(self.get())->*action)();
        };
    };

    m_tipMessage = ovui::Label::create({10, 0, width - 20, 35});
    m_tipMessage->setText("有安全风险，请先通过验证码检测");
    m_tipMessage->setTextColor(OVBundleResources::colorWithHex("909090"));
    m_tipMessage->setFontSize(12);
    addSubview(m_tipMessage);

    auto line = ovui::ImageView::create({5, 33, width - 10, 2});
    line->setImage(OVBundleResources::imageNamed("ovt_login_sepline"));
    addSubview(line);

    m_image = ovui::ImageView::create({10, 45, pictureWidth, kRow});
    m_image->setBackgroundColor(OVBaseView::lightGrayColor());
    addSubview(m_image);
    m_refresh = ovui::Button::create(m_image->bounds());
    m_refresh->setImage(OVBundleResources::imageNamed("ovt_vcode_refresh"));
    m_refresh->setImageEdgeInsets({0, pictureWidth - 20, 0, 0});  // the icon at the picture's right end
    m_refresh->addTarget(ovui::ControlEvent::TouchUpInside, act(&VerifiCodeView::refreshVerifiCode));
    m_image->addSubview(m_refresh);

    m_field = ovui::TextField::create({pictureWidth + 15, 45, pictureWidth, kRow});
    m_field->setPlaceholder("选择文字输入");
    m_field->setTextColor(ovui::Color::black());
    m_field->setFontSize(14);
    m_field->setLeftView(ovui::View::create({0, 0, 5, kRow}));
    m_field->setBackground(OVBaseView::stretchableImage("ovt_textfied_box_bg", 4, 4));
    // Only the keypad writes the answer: the system keyboard never opens.
    m_field->delegate.shouldBeginEditing = [](ovui::TextField& field) {
        field.resignFirstResponder();
        return false;
    };
    addSubview(m_field);

    m_confirm = OVBaseView::bigOrangeButtonWithTitle("确定");
    m_confirm->setFrame({width - 74, 45, 67, kRow});
    m_confirm->setFontSize(12);
    m_confirm->addTarget(ovui::ControlEvent::TouchUpInside, act(&VerifiCodeView::confirmTapped));
    addSubview(m_confirm);

    auto keypad = ovui::View::create({10, 95, width - 20, 3 * kRow + 12});
    addSubview(keypad);
    for (int k = 0; k < kKeys; ++k) {
        // Keys fill three rows of three, left to right; the delete key, index 2, is the top row's
        // right end.
        auto key = ovui::Button::create({(k % 3) * (keyWidth + 1), (k / 3) * (kRow + 1), keyWidth, kRow});
        const std::string look = k == kDeleteKey ? "ovt_vcode_delete_bg" : "ovt_vcode_keyboard_bg";
        key->setBackgroundImage(OVBaseView::stretchableImage(look, 8, 8), ovui::ControlStateNormal);
        key->setBackgroundImage(OVBaseView::stretchableImage(look + "_pressed", 8, 8), ovui::ControlStateHighlighted);
        if (k == kDeleteKey) {
            key->setImage(OVBundleResources::imageNamed("ovt_vcode_delete"));
            key->addTarget(ovui::ControlEvent::TouchUpInside, act(&VerifiCodeView::deleteText));
        } else {
            key->setTitleColor(ovui::Color::black());
            key->setFontSize(15);
            key->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button& button) {
                if (auto self = weak.lock())
                    static_cast<VerifiCodeView*>(self.get())->inputText(button);
            });
        }
        keypad->addSubview(key);
        m_keys.push_back(key);
    }

    // The listener stays registered so that answers to later refreshes also update the panel; the
    // destructor removes it.
    OVRequestBoxes::listenTag(OrvantaAPITagVerifiCode, this, &VerifiCodeView::setData);
}

void VerifiCodeView::setData(const OVNotification& note)
{
    if (!OrvantaAPI::isSuccessNotification(note))
        return;
    const std::optional<OVVcodeInfo> info = OVVcodeInfo::vcoeInfoWithDictionary(&OrvantaAPI::responseOf(note));
    if (!info)
        return;
    // A picture that is not Base64 or not an image leaves the grey square.
    const std::optional<std::string> bytes = info->imageBytes();
    m_image->setImage(bytes ? ovui::Image::fromData(*bytes) : nullptr);
    const std::optional<std::vector<std::string>> characters = info->keyCharacters();
    // With fewer than eight characters the keys keep their old titles, though the picture has
    // already changed.
    if (!characters || characters->size() < kKeys - 1)
        return;
    // c counts only character keys, so keys 0, 1 and 3 to 8 take characters 0 to 7.
    for (int k = 0, c = 0; k < kKeys; ++k) {
        if (k == kDeleteKey)
            continue;
        m_keys[k]->setTitle((*characters)[c++]);
    }
}

void VerifiCodeView::refreshVerifiCode()
{
    // Without an address nothing is requested and the typed text stays.
    if (m_url.empty())
        return;
    OrvantaAPI::getVerifiCode(m_url);
    m_field->setText("");
    m_text.clear();
}

void VerifiCodeView::deleteText()
{
    dropLastCharacter(m_text);
    m_field->setText(m_text);
}

void VerifiCodeView::inputText(ovui::Button& key)
{
    // The buffer holds the answer and the field shows a copy of it; the two change together.
    m_text += key.title(ovui::ControlStateNormal);
    m_field->setText(m_text);
}

void VerifiCodeView::confirmTapped()
{
    const std::string text = m_field->text();
    if (text.empty()) {
        OVNotices::messageBox(this, "请输入验证码");
        return;
    }
    // The check counts UTF-16 units, so four one-unit keypad titles pass and any other count is
    // refused.
    if (utf16Length(text) != kAnswerLength) {
        OVNotices::messageBox(this, "验证码格式错误");
        return;
    }
    // Holds the panel alive while the blocks run, in case the close block releases the screen that
    // owns it.
    auto keep = self();
    if (confirmBlock)
        confirmBlock(text);
    if (disappearBlock)
        disappearBlock();
}

// ---- screen ----

void VerifiCodeController::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    const ovui::Rect screen = ovui::Device::screenBounds();
    view()->setFrame(screen);
    view()->setBackgroundColor(ovui::Color::clear());
    const float shorter = std::min(screen.width(), screen.height());
    m_panel = VerifiCodeView::create({0, 0, shorter - 30, VerifiCodeView::kHeight}, m_url);
    // Blocks set after the view has loaded never reach the panel.
    if (dissapear)
        m_panel->disappearBlock = dissapear;
    if (vcodeConfirm)
        m_panel->confirmBlock = vcodeConfirm;
    view()->addSubview(m_panel);
    adjustSize();
}

void VerifiCodeController::viewDidAppear(bool animated)
{
    ovui::ViewController::viewDidAppear(animated);
    adjustSize();
}

void VerifiCodeController::adjustSize()
{
    // Before the view loads there is no panel to centre.
    if (!m_panel)
        return;
    const ovui::Rect bounds = view()->bounds();
    const ovui::Rect panel = m_panel->frame();
    // Example: a 375 by 667 view and a 345 by 212 panel put its origin at (15, 227.5).
    m_panel->setFrame({(bounds.width() - panel.width()) / 2, (bounds.height() - panel.height()) / 2, panel.width(),
                       panel.height()});
}

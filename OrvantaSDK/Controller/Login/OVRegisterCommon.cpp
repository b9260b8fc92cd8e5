/*
 * Helpers the registration screens share. Answers arrive as OVNotification. OVShowAnswerError and
 * OVSaveRegisteredAccount read the answer's JSON through OrvantaAPI::responseOf, and
 * OVAnswerIdentifier turns the "mid" and "emi" members into text, so an account is saved, made
 * current and announced only when both are usable. The rest are layout helpers: a frame animation
 * that holds its view weakly, centring, and the panel and title builders.
 */
#include "OVRegisterCommon.h"

#include <algorithm>
#include <memory>

#include "OVAccountStore.h"
#include "OVBundleResources.h"
#include "OVGameNotices.h"
#include "OVIdentifiers.h"
#include "OVNotices.h"
#include "OVUIAnimation.h"
#include "OVUIDevice.h"
#include "OrvantaAPI.h"
#include "UserInfomation.h"

void OVShowAnswerError(ovui::View* panel, const OVNotification& note)
{
    const Json::Value& answer = OrvantaAPI::responseOf(note);
    // A message that is not a string shows as an empty box.
    if (OrvantaAPI::codeOf(answer) != 0) {
        const Json::Value& message = answer[kErrorMsg];
        OVNotices::messageBox(panel, message.isString() ? message.asString() : std::string());
        return;
    }
    OVNotices::messageBox(kOVNetworkTrouble);
}

std::optional<std::string> OVAnswerIdentifier(const Json::Value& answer, const char* key)
{
    if (!answer.isObject() || !answer.isMember(key))
        return std::nullopt;
    const Json::Value& value = answer[key];
    if (value.isString()) {
        std::string text = value.asString();
        // An empty string names nothing, so "" and a missing member act alike.
        return text.empty() ? std::nullopt : std::optional<std::string>(std::move(text));
    }
    if (value.isBool())
        return std::nullopt;
    // Whole numbers that fit 64 bits (jsoncpp also takes 5.0 for one); fractions and larger
    // numbers name no account.
    if (value.isInt64())
        return std::to_string(value.asInt64());
    // Reached for numbers above the signed range, e.g. 18446744073709551615.
    if (value.isUInt64())
        return std::to_string(value.asUInt64());
    return std::nullopt;
}

std::optional<std::string> OVSaveRegisteredAccount(const Json::Value& answer)
{
    const std::optional<std::string> mid = OVAnswerIdentifier(answer, "mid");
    const std::optional<std::string> emi = OVAnswerIdentifier(answer, "emi");
    if (!mid || !emi)
        return std::nullopt;
    OVAccountStore::saveMidPassword(*mid, *emi);
    // An answer that doesn't parse as a user gives a default user; its mid is then set to the same
    // text that was saved.
    UserInfomation user = UserInfomation::userInfomationWithDictionary(&answer).value_or(UserInfomation());
    user.mid = *mid;
    OVIdentifiers::setUserInformation(user);
    OVGameNotices::sendRigisterNoticifaction(user);
    return mid;
}

float OVScreenShorterSide()
{
    const ovui::Rect screen = ovui::Device::screenBounds();
    return std::min(screen.width(), screen.height());
}

void OVAnimateFrame(ovui::View* view, const ovui::Rect& to, double seconds)
{
    if (!view)
        return;
    // Holding the view weakly lets it be freed during the animation; each later step then does
    // nothing.
    std::weak_ptr<ovui::View> weak = view->self();
    const ovui::Rect from = view->frame();
    ovui::Animation::run(seconds, [weak, from, to](float t) {
        auto held = weak.lock();
        if (!held)
            return;
        // A straight-line blend: from y 100 to y 40, t = 0.5 gives 70.
        const auto mix = [t](float a, float b) { return a + (b - a) * t; };
        held->setFrame({mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
                        mix(from.height(), to.height())});
    });
}

void OVCentreInSuperview(ovui::View* view)
{
    if (!view || !view->superview())
        return;
    const ovui::Rect bounds = view->superview()->bounds();
    ovui::Rect frame = view->frame();
    // A view larger than its superview gets a negative origin.
    frame.origin = {(bounds.width() - frame.width()) / 2, (bounds.height() - frame.height()) / 2};
    view->setFrame(frame);
}

ovui::ViewPtr OVMakePanel(const ovui::Rect& frame)
{
    ovui::ViewPtr panel = ovui::View::create(frame);
    panel->setBackgroundColor(OVBundleResources::backgroundColor());
    panel->setCornerRadius(1.5f);
    panel->setClipsToBounds(true);
    return panel;
}

std::shared_ptr<ovui::Label> OVPanelTitle(const ovui::Rect& frame, const std::string& text)
{
    auto title = ovui::Label::create(frame);
    title->setText(text);
    title->setTextColor(OVBundleResources::colorWithHex("6d808d"));
    title->setTextAlignment(ovui::TextAlignment::Center);
    title->setFontSize(17);
    title->setBackgroundColor(OVBundleResources::backgroundColor());
    return title;
}

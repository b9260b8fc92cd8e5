/*
 * Records each pay call, then either answers as set by setScripted or shows an alert whose chosen
 * button is sent back to the app as a return URL. handleOpenURL reads the status out of such a
 * URL, and installReturnRoute posts returned URLs as a notification.
 */
#include "AlixPay.h"

#include <cstdlib>

#include "OVNotificationCenter.h"
#include "OVUIAlertView.h"
#include "OVUIDevice.h"
#include "OVUIQueue.h"

namespace {

const char kReturnPath[] = "://safepay/?status=";

void returnToApplication(const std::string& scheme, int status)
{
    ovui::Application::openURL(scheme + kReturnPath + std::to_string(status));
}

}  // namespace

AlixPay* AlixPay::shared()
{
    static AlixPay client;
    return &client;
}

int AlixPay::pay(const std::string& order, const std::string& applicationScheme)
{
    m_calls.push_back({order, applicationScheme});
    if (m_scripted) {
        // A scripted status is posted to the main queue, so the return URL arrives after pay has
        // answered.
        if (m_payAnswer == kPayOpened && m_status) {
            const int status = *m_status;
            ovui::MainQueue::post([applicationScheme, status] { returnToApplication(applicationScheme, status); });
        }
        return m_payAnswer;
    }
    // The tapped button's title, parsed as a number, is the status sent back.
    ovui::AlertView::show("支付宝", order, "6001", {"9000", "4000"}, 0, [applicationScheme](ovui::AlertView& alert, int index) {
        returnToApplication(applicationScheme, std::atoi(alert.buttonTitles().at(static_cast<size_t>(index)).c_str()));
    });
    return kPayOpened;
}

std::optional<AlixPayResult> AlixPay::handleOpenURL(const std::string& url) const
{
    const size_t at = url.find(kReturnPath);
    // A position of 0 means there is no scheme before the path.
    if (at == std::string::npos || at == 0)
        return std::nullopt;
    const std::string digits = url.substr(at + sizeof kReturnPath - 1);
    // Only one to nine digits are accepted, so atoi cannot overflow an int.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return AlixPayResult{std::atoi(digits.c_str())};
}

void AlixPay::installReturnRoute(const std::string& applicationScheme)
{
    ovui::Application::setSchemeRoute(applicationScheme, [](const std::string& url) {
        OVNotificationCenter::defaultCenter()->postNotification({kOVPlatfromAlixQuickPayEnd, url});
    });
}

void AlixPay::setScripted(int payAnswer, std::optional<int> status)
{
    m_scripted = true;
    m_payAnswer = payAnswer;
    m_status = status;
}

void AlixPay::reset()
{
    m_scripted = false;
    m_payAnswer = kPayOpened;
    m_status.reset();
    m_calls.clear();
}

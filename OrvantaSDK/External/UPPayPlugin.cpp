/*
 * Records each payment call and answers the delegate either with a scripted result, posted to a
 * later main-queue turn, or with the title of the button pressed in an alert. The script and the
 * call log stay process-wide until reset.
 */
#include "UPPayPlugin.h"

#include "OVUIAlertView.h"
#include "OVUIQueue.h"

namespace {

std::optional<std::string> s_scripted;
std::vector<UPPayPlugin::Call> s_calls;

void answer(const std::weak_ptr<UPPayPluginDelegate>& delegate, const std::string& result)
{
    if (auto target = delegate.lock())
        target->UPPayPluginResult(result);
}

}  // namespace

bool UPPayPlugin::startPay(const std::string& transactionNumber, const std::string& mode, ovui::ViewController*,
                           std::weak_ptr<UPPayPluginDelegate> delegate)
{
    // Logged before the answer is chosen, so manual payments show up in calls() too.
    s_calls.push_back({transactionNumber, mode});
    if (s_scripted) {
        const std::string result = *s_scripted;
        // The client reports after its own screens have closed, never inside the call.
        ovui::MainQueue::post([delegate, result] { answer(delegate, result); });
        return true;
    }
    ovui::AlertView::show("银联支付", "交易流水号 " + transactionNumber, "cancel", {"success", "fail"}, 0,
                          [delegate](ovui::AlertView& alert, int index) {
                              // The button title itself is the answer, so "cancel", "success" and
                              // "fail" reach the delegate as written.
                              answer(delegate, alert.buttonTitles().at(static_cast<size_t>(index)));
                          });
    return true;
}

void UPPayPlugin::setScriptedResult(std::optional<std::string> result)
{
    s_scripted = std::move(result);
}

const std::vector<UPPayPlugin::Call>& UPPayPlugin::calls()
{
    return s_calls;
}

void UPPayPlugin::reset()
{
    s_scripted.reset();
    s_calls.clear();
}

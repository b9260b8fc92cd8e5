// The card payment client. No such client exists on this system: this stand-in takes the same
// calls and answers through the same delegate. In a manual run it asks with a small alert which
// answer to give; tests script the answer and read the calls back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ovui {
class ViewController;
}

class UPPayPluginDelegate {
public:
    virtual ~UPPayPluginDelegate() = default;
    // "success", "fail" or "cancel".
    virtual void UPPayPluginResult(const std::string& result) = 0;
};

class UPPayPlugin {
public:
    struct Call {
        std::string transactionNumber;
        std::string mode;
    };

    // Starts a payment of the transaction; the answer reaches the delegate later on the main
    // thread, unless the delegate has gone by then. True when the client took the payment.
    static bool startPay(const std::string& transactionNumber, const std::string& mode,
                         ovui::ViewController* controller, std::weak_ptr<UPPayPluginDelegate> delegate);

    // ---- tests ----
    // The answer every later payment gets (none: the manual alert asks).
    static void setScriptedResult(std::optional<std::string> result);
    static const std::vector<Call>& calls();
    static void reset();
};

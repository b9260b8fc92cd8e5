// The wallet payment client. No such client exists on this system: this stand-in takes the same
// calls. After a payment it returns to the application as the wallet does, by opening
// "<scheme>://safepay/?status=<status>" through the application (status 9000: paid), and it reads
// such an address back with handleOpenURL. In a manual run it asks with a small alert which status
// to return; tests script the install state, the answer of pay and the status.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct AlixPayResult {
    int statusCode = 0;
};

class AlixPay {
public:
    static constexpr int kPayOpened = 0;
    static constexpr int kNotInstalled = 1;
    static constexpr int kSignatureError = 2;
    static constexpr int kPaid = 9000;

    static AlixPay* shared();

    // Hands the order to the wallet, which comes back through the scheme: 0 opened, 1 not
    // installed, 2 the order's signature is wrong.
    int pay(const std::string& order, const std::string& applicationScheme);
    // The wallet's answer in the address that reopened the application, or none when the address
    // is not the wallet's.
    std::optional<AlixPayResult> handleOpenURL(const std::string& url) const;

    // The application's scheme: an address opened with it posts kOVPlatfromAlixQuickPayEnd with
    // the address as object, which is how the payment pages hear the wallet come back.
    static void installReturnRoute(const std::string& applicationScheme);

    // ---- tests ----
    struct Call {
        std::string order;
        std::string scheme;
    };
    // What pay answers (0, 1 or 2) and, after 0, the status the wallet returns (none: the manual
    // alert asks).
    void setScripted(int payAnswer, std::optional<int> status);
    const std::vector<Call>& calls() const { return m_calls; }
    void reset();

private:
    int m_payAnswer = kPayOpened;
    std::optional<int> m_status;
    bool m_scripted = false;
    std::vector<Call> m_calls;
};

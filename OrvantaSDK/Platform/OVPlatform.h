// The operator package's one game-facing object, as a stand-in: it keeps the identifiers and
// display settings the game hands it and writes down every call in order, so that the start-up,
// logins and payments can be checked; tests make it post its notifications. The package's own
// screens and requests are not here yet.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "OVNotificationCenter.h"

class OVPlatform {
public:
    // One call as the package received it; `value` is the argument as text ("" for none).
    struct Call {
        std::string op;
        std::string value;
        bool operator==(const Call& o) const { return op == o.op && value == o.value; }
    };

    // The shared instance, made on the first call.
    static OVPlatform* defaultOVPlatform();

    // Identifiers: opaque texts, copied.
    void setAppId(const std::string& appId);
    void setAppKey(const std::string& appKey);
    void setMerchantId(const std::string& merchantId);
    void setServerId(const std::string& serverId);
    void setAppScheme(const std::string& appScheme);
    const std::string& appId() const { return m_appId; }
    const std::string& appKey() const { return m_appKey; }
    const std::string& merchantId() const { return m_merchantId; }
    const std::string& serverId() const { return m_serverId; }
    const std::string& appScheme() const { return m_appScheme; }

    // Starts the package; may be called again.
    void submitInit();
    bool isInitSubmitted() const { return m_bInitSubmitted; }

    // Interface-orientation bit mask of the package's screens.
    void setOVScreenOrientation(unsigned int mask);
    unsigned int OVScreenOrientation() const { return m_uScreenOrientation; }
    // Start place of the floating button, 1 to 6 (6: bottom right).
    void setAssistivePosition(int position);
    int assistivePosition() const { return m_nAssistivePosition; }
    void setOVAssistiveTouchHidden(bool hidden);
    bool OVtouchShouldHidden() const { return m_bTouchShouldHidden; }

    // Logs in; the result comes as kOVPlatformLoginResultNotification (the stand-in always
    // reports localUser()).
    void OVLogin();
    // The user every login of the stand-in reports.
    static UserInfomation localUser();
    // The logged-in user, none while nobody is logged in. Main thread only.
    const std::optional<UserInfomation>& userInfomation() const { return m_user; }
    void setUserInformation(std::optional<UserInfomation> user) { m_user = std::move(user); }
    // Whether the remembered account logs in by itself.
    void setIsAutoLogin(bool on);
    bool isAutoLogin() const { return m_bAutoLogin; }

    // One purchase page opened: the amount in the currency's main unit and the order's texts.
    struct Payment {
        float amount;
        std::string productName;
        std::string productDescribe;
        std::string extInfo;
    };
    // Opens the purchase page; the result comes as kOVPlatformPaymentResultNotification.
    void OVPayment(float amount, const std::string& productName, const std::string& productDescribe,
                   const std::string& extInfo);
    const std::vector<Payment>& payments() const { return m_payments; }

    // Posts one of the package's notifications on the default centre, as the package does when
    // something happens (tests use it in place of the package's screens and requests).
    void postNotification(const std::string& name, OVNotification::Object object = {});

    // Every call since the instance was made or the log cleared, in order.
    const std::vector<Call>& calls() const { return m_calls; }
    // Forgets the calls and puts every setting back to its state at creation.
    void resetForTesting();

private:
    OVPlatform() = default;
    void record(const char* op, const std::string& value);

    std::string m_appId;
    std::string m_appKey;
    std::string m_merchantId;
    std::string m_serverId;
    std::string m_appScheme;
    bool m_bInitSubmitted = false;
    unsigned int m_uScreenOrientation = 2;  // portrait until the game says otherwise
    int m_nAssistivePosition = 0;
    bool m_bTouchShouldHidden = false;
    bool m_bAutoLogin = true;  // the package remembers its account until told otherwise
    std::optional<UserInfomation> m_user;
    std::vector<Payment> m_payments;
    std::vector<Call> m_calls;
};

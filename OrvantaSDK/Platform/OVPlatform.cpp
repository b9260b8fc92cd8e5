#include "OVPlatform.h"

#include "CCCommon.h"

OVPlatform* OVPlatform::defaultOVPlatform()
{
    static OVPlatform* s_platform = new OVPlatform();
    return s_platform;
}

void OVPlatform::record(const char* op, const std::string& value)
{
    m_calls.push_back({op, value});
}

void OVPlatform::setAppId(const std::string& appId)
{
    m_appId = appId;
    record("setAppId", appId);
}

void OVPlatform::setAppKey(const std::string& appKey)
{
    m_appKey = appKey;
    record("setAppKey", appKey);
}

void OVPlatform::setMerchantId(const std::string& merchantId)
{
    m_merchantId = merchantId;
    record("setMerchantId", merchantId);
}

void OVPlatform::setServerId(const std::string& serverId)
{
    m_serverId = serverId;
    record("setServerId", serverId);
}

void OVPlatform::setAppScheme(const std::string& appScheme)
{
    m_appScheme = appScheme;
    record("setAppScheme", appScheme);
}

void OVPlatform::submitInit()
{
    m_bInitSubmitted = true;
    record("submitInit", "");
    core2d::CCLog("operator package: started for application %s, server %s", m_appId.c_str(), m_serverId.c_str());
}

void OVPlatform::setOVScreenOrientation(unsigned int mask)
{
    m_uScreenOrientation = mask;
    record("setOVScreenOrientation", std::to_string(mask));
}

void OVPlatform::setAssistivePosition(int position)
{
    m_nAssistivePosition = position;
    record("setAssistivePosition", std::to_string(position));
}

void OVPlatform::setOVAssistiveTouchHidden(bool hidden)
{
    m_bTouchShouldHidden = hidden;
    record("setOVAssistiveTouchHidden", hidden ? "true" : "false");
}

void OVPlatform::OVLogin()
{
    record("OVLogin", "");
    // The package's login screens and account service are not here: the stand-in answers every
    // login with one fixed local user, as the package does for a remembered account.
    postNotification(kOVPlatformLoginResultNotification, localUser());
}

UserInfomation OVPlatform::localUser()
{
    return UserInfomation{"10001", "local-login-token", ""};
}

void OVPlatform::setIsAutoLogin(bool on)
{
    m_bAutoLogin = on;
    record("setIsAutoLogin", on ? "true" : "false");
}

void OVPlatform::OVPayment(float amount, const std::string& productName, const std::string& productDescribe,
                           const std::string& extInfo)
{
    m_payments.push_back({amount, productName, productDescribe, extInfo});
    record("OVPayment", productName);
}

void OVPlatform::postNotification(const std::string& name, OVNotification::Object object)
{
    OVNotificationCenter::defaultCenter()->postNotification({name, std::move(object)});
}

void OVPlatform::resetForTesting()
{
    *this = OVPlatform();
}

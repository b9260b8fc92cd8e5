#include "GotyeAPI.h"

GotyeAPI* GotyeAPI::getInstance()
{
    static GotyeAPI* s_api = new GotyeAPI();
    return s_api;
}

void GotyeAPI::registerRemoteNotificationWithDeviceToken(const std::vector<uint8_t>& deviceToken,
                                                         const std::string& certName)
{
    m_deviceToken = deviceToken;
    m_certName = certName;
}

// The messaging and voice client, as an in-process stand-in: it keeps what the game hands it so
// that the bridges can be checked without the service.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GotyeAPI {
public:
    static GotyeAPI* getInstance();

    // The device token for pushed messages, under the push certificate's name.
    void registerRemoteNotificationWithDeviceToken(const std::vector<uint8_t>& deviceToken,
                                                   const std::string& certName);
    const std::vector<uint8_t>& deviceToken() const { return m_deviceToken; }
    const std::string& certName() const { return m_certName; }

private:
    GotyeAPI() = default;

    std::vector<uint8_t> m_deviceToken;
    std::string m_certName;
};

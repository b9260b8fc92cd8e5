// The platform object's state: the identifiers, settings and login state that every request
// reads. Its screen flows live beside it (start-up, window and menu, pages).
#include "OVPlatform.h"

void OVPlatform::OVLogin()
{
    setUserInformation(localUser());
    OVNotificationCenter::defaultCenter()->postNotification({kOVPlatformLoginResultNotification, *m_user});
}

UserInfomation OVPlatform::localUser()
{
    return UserInfomation{"10001", "local-login-token", ""};
}

void OVPlatform::setUserInformation(std::optional<UserInfomation> user)
{
    m_user = std::move(user);
    m_isLogin = m_user.has_value();
}

std::optional<std::string> OVPlatform::currentMemberId() const
{
    return m_user ? std::optional<std::string>(m_user->mid) : std::nullopt;
}

std::optional<std::string> OVPlatform::currentToken() const
{
    return m_user ? std::optional<std::string>(m_user->token) : std::nullopt;
}

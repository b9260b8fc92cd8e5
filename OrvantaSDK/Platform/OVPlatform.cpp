// The platform object's state: the identifiers, settings and login state that every request
// reads. Its screen flows live beside it (start-up, window and menu, pages).
#include "OVPlatform.h"

void OVPlatform::setUserInformation(std::optional<UserInfomation> user)
{
    m_user = std::move(user);
    m_isLogin = m_user.has_value();
}

std::optional<std::string> OVPlatform::currentMemberId() const
{
    return m_user ? std::optional<std::string>(m_user->midText()) : std::nullopt;
}

std::optional<std::string> OVPlatform::currentToken() const
{
    return m_user ? std::optional<std::string>(m_user->tokenText()) : std::nullopt;
}

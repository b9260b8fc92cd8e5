// What the screens, the base controllers and the requests ask of the platform object: the
// game's identifiers, the logged-in user, the screen settings, and the few actions a screen
// hands back to it. They reach the platform through this and not through its whole class.
// Main thread only.
#pragma once

#include <optional>
#include <string>

#include "UserInfomation.h"

// Posted by a saved account to log that account in (object: its member id).
inline constexpr const char OVLoginOneUser[] = "OVLoginOneUser";

class OVPlatformServices {
public:
    // The platform object, made on the first call.
    static OVPlatformServices* shared();

    // ---- the game's identifiers: opaque texts ----
    virtual const std::string& appId() const = 0;
    virtual const std::string& appKey() const = 0;
    virtual const std::string& merchantId() const = 0;
    virtual const std::string& serverId() const = 0;
    virtual const std::string& appScheme() const = 0;

    // ---- the logged-in user ----
    virtual const std::optional<UserInfomation>& userInfomation() const = 0;
    virtual void setUserInformation(std::optional<UserInfomation> user) = 0;

    // ---- settings ----
    virtual unsigned int OVScreenOrientation() const = 0;
    virtual bool OVAutoRotate() const = 0;
    virtual void setOVAssistiveTouchHidden(bool hidden) = 0;

    // ---- what screens hand back ----
    virtual void OVLogin() = 0;
    virtual void OVLogout() = 0;
    virtual void disappearOVMemberCenterWithNotification() = 0;

protected:
    ~OVPlatformServices() = default;
};

// The application's bridge for the game's requests to the channel operator's package: each
// request goes to the root view controller, which holds the package's side.
#pragma once

#include "PlatformSDK.h"

namespace Platform {

class iOSPlatformSDK : public PlatformBridge {
public:
    // The one bridge; the launch hands it to PlatformSDK::setBridge.
    static iOSPlatformSDK* shared();

    void init(const std::string& text) override;
    void OnLogin() override;
    void OnLogout() override;
    void OnPay(int a, int b, int c, int num) override;
    void OnQuery() override;
    void OnUnsub() override;
    void OnClean() override;
};

}  // namespace Platform

/*
 * Forwards each of the game's platform requests, with its arguments unchanged, to the matching
 * method of the shared root view controller.
 */
#include "iOSPlatformSDK.h"

#include "RootViewController.h"

namespace Platform {

namespace {

RootViewController* root()
{
    return RootViewController::sharedRootViewCtrl();
}

}  // namespace

iOSPlatformSDK* iOSPlatformSDK::shared()
{
    // A function-local static: built on the first call, and every call returns the same address.
    static iOSPlatformSDK s_bridge;
    return &s_bridge;
}

void iOSPlatformSDK::init(const std::string& text)
{
    root()->initPlatformAPI(text);
}

void iOSPlatformSDK::OnLogin()
{
    root()->OnPlatformLogin();
}

void iOSPlatformSDK::OnLogout()
{
    root()->OnPlatformLogout();
}

void iOSPlatformSDK::OnPay(int a, int b, int c, int num)
{
    root()->OnPlatformPay(a, b, c, num);
}

void iOSPlatformSDK::OnQuery()
{
    root()->OnPlatformQuery();
}

void iOSPlatformSDK::OnUnsub()
{
    root()->OnPlatformUnsub();
}

void iOSPlatformSDK::OnClean()
{
    root()->OnPlatformClean();
}

}  // namespace Platform

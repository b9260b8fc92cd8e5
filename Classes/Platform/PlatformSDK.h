// The game's side of the channel operator's package: logins, logouts and payments go down
// through a bridge to the package, and the results that the scripts report come back here.
// The bridge belongs to the application, which installs it at launch; without one, requests
// are logged and dropped. One process-wide instance; main thread only.
#pragma once

#include <string>

#include "CCObject.h"
#include "PlatformMsg.h"

namespace Platform {

// What the application does with the game's requests to the operator's package.
class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;
    virtual void init(const std::string& text) = 0;
    virtual void OnLogin() = 0;
    virtual void OnLogout() = 0;
    virtual void OnPay(int a, int b, int c, int num) = 0;
    virtual void OnQuery() = 0;
    virtual void OnUnsub() = 0;
    virtual void OnClean() = 0;
};

class PlatformSDK : public core2d::CCObject {
public:
    static PlatformSDK* getSingleton();
    // The application's bridge; null removes it. Not owned.
    static void setBridge(PlatformBridge* bridge);
    static PlatformBridge* getBridge();

    // The label naming the channel in the game's requests: "velquor" until the bridge is
    // initialised, "orvanta" afterwards.
    static std::string getChannelLabel();
    static void setChannelLabel(std::string label);

    // Requests to the package (the texts are not used).
    static void init(std::string text);
    void OnLogin(std::string text);
    // Stops the package from logging in by itself; it stays logged in.
    void OnLogout();
    // Buys num units of the game's currency; a, b and c travel in the order's extra text.
    static void OnPay(int a, int b, int c, int num);
    static void OnRepay(int a, int b, int c, int num);
    static void OnQuery();
    static void OnUnsub();
    static void OnClean();

    // Results reported by the scripts. OnPaySuccess keeps the two ids and, on the next frame,
    // calls the script global "Recharge_sendRechargeResult".
    void OnPaySuccess(std::string orderId, std::string tradeId);
    void OnPaySuccessCall(float dt);
    void OnRepaySuccess() {}
    void OnQuerySuccess() {}
    void OnUnsubSuccess() {}
    void OnCleanSuccess() {}
    // The ids the last OnPaySuccess kept (two empty texts before any).
    static PlatformMsgCell getMsgCellInfo();

    // After a logout: every 0.1 s until it has run once, the return to the login window.
    void OnLoginoutSuccessEnd();
    // Ends a running stage battle, empties the game scene's UI node and opens the login window.
    void OnLoginoutSuccessEndCall(float dt);

private:
    PlatformSDK() = default;
};

}  // namespace Platform

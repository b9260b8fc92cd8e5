// The notifications the package sends the game about purchases, recharges and new accounts.
// Main thread only.
#pragma once

#include "OVDictionary.h"
#include "UserInfomation.h"

class OVGameNotices {
public:
    OVGameNotices() = delete;

    // {"orderNo": the dictionary's "order_no" or "", "code": the status}.
    static void sendPaymentResultNotificationWithDictionary(const OVDictionary* dictionary, int code);
    static void sendRechargeResultNotificationWithDictionary(const OVDictionary* dictionary, int code);
    // kOVPlatformRigisterNotification to the game, with the new account's user as object.
    static void sendRigisterNoticifaction(const UserInfomation& user);
};

/*
 * Posts the package's result notifications through the default notification center, each with a
 * small dictionary built from the caller's order data.
 */
#include "OVGameNotices.h"

#include "OVNotificationCenter.h"

namespace {

// A null dictionary, or one without "order_no", yields an empty order number; the code goes out as
// decimal text, so -1 becomes "-1".
void sendResult(const char* name, const OVDictionary* dictionary, int code)
{
    std::string orderNo;
    if (dictionary) {
        auto it = dictionary->find("order_no");
        if (it != dictionary->end())
            orderNo = it->second;
    }
    OVNotificationCenter::defaultCenter()->postNotification(
        {name, OVDictionary{{"orderNo", orderNo}, {"code", std::to_string(code)}}});
}

}  // namespace

void OVGameNotices::sendPaymentResultNotificationWithDictionary(const OVDictionary* dictionary, int code)
{
    sendResult(kOVPlatformPaymentResultNotification, dictionary, code);
}

void OVGameNotices::sendRechargeResultNotificationWithDictionary(const OVDictionary* dictionary, int code)
{
    sendResult(kOVPlatformRechargeResultNotification, dictionary, code);
}

void OVGameNotices::sendRigisterNoticifaction(const UserInfomation& user)
{
    OVNotificationCenter::defaultCenter()->postNotification({kOVPlatformRigisterNotification, user});
}

// The operator's API as the package speaks it: one call per server request, the signed
// addresses of the package's web pages, and the private result centre through which every
// request reports back. A caller listens for the request's tag, sends it, and gets exactly one
// note "API<tag>" on the main thread, carrying the tag and either the answer or the error, and
// the text of the standard box its outcome calls for, which the screen that hears it shows
// (OVRequestBoxes): nothing here shows anything. Main thread only, except sendServerErrorCodeNow.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

#include "OVConnectionManager.h"
#include "OVNotificationCenter.h"

// Keys of a result note's user info, and of an answer.
inline constexpr const char kInfoTag[] = "tag";
inline constexpr const char kInfoResponse[] = "response";
inline constexpr const char kInfoError[] = "error";
// The sequence number of the request a note answers (see lastRequestSequence).
inline constexpr const char kInfoSequence[] = "seq";
// The standard box the outcome calls for (absent when none): its text, and true under
// kInfoBoxAfter when it follows the screen's own handling of the note instead of preceding it.
inline constexpr const char kInfoBox[] = "box";
inline constexpr const char kInfoBoxAfter[] = "boxAfter";
inline constexpr const char kErrorCode[] = "msg_code";
inline constexpr const char kErrorMsg[] = "msg_desc";
// Posted on the default centre by the login requests; object: the account name, if any.
inline constexpr const char OVIsLoginingStatusAppearNotification[] = "OVIsLoginingStatusAppearNotification";

// The standard box of a request's outcome: its text ("" for none) and its place.
struct OVStandardBox {
    std::string text;
    bool afterHandling = false;
};

enum OrvantaAPITag : int {
    OrvantaAPITagLogin = 1000,  // also the QQ and Weibo logins
    OrvantaAPITagLogout = 1001,
    OrvantaAPITagRegisterByUserName = 1002,
    OrvantaAPITagVerifyRegister = 1003,  // also the first password-recovery step
    OrvantaAPITagFindPwdVerifyProtect = 1004,
    OrvantaAPITagFindPwdResetPassword = 1005,
    OrvantaAPITagFindPwdSendSMS = 1006,
    OrvantaAPITagFindPwdSendEmail = 1007,
    OrvantaAPITagFindPwdVerifySMS = 1008,
    OrvantaAPITagAccountInformation = 1009,
    OrvantaAPITagBindPhone = 1010,
    OrvantaAPITagBindPhoneCode = 1011,
    OrvantaAPITagModifyPassword = 1013,
    OrvantaAPITagSetPayPassword = 1014,
    OrvantaAPITagVerifyPasswordProtect = 1015,
    OrvantaAPITagBindPasswordProtect = 1016,
    OrvantaAPITagVerifyAccountDetail = 1017,
    OrvantaAPITagAccountProtectCode = 1018,
    OrvantaAPITagAccountOVMoney = 1019,
    OrvantaAPITagRegistPhoneCode = 1020,
    OrvantaAPITagListMessage = 1021,
    OrvantaAPITagRechargeHistory = 1022,
    OrvantaAPITagConsumeHistory = 1023,
    OrvantaAPITagPayAccountInformation = 1024,
    OrvantaAPITagPay = 1025,
    OrvantaAPITagVerifyPassword = 1026,
    OrvantaAPITagInit = 1027,
    OrvantaAPITagVerifiCode = 1028,
    OrvantaAPITagEvenUserInfo = 1029,
    OrvantaAPITagUserRemark = 1030,
    OrvantaAPITagCheckAccount = 1031,
    OrvantaAPITagRegistEmailCode = 1032,
    OrvantaAPITagSystemNotices = 1033,
    OrvantaAPITagCheckUpdate = 1034,
    OrvantaAPITagSystemMessages = 1035,
    OrvantaAPITagMessageReadStatus = 1036,
    OrvantaAPITagTestServer = 1037,
    OrvantaAPITagServerErrorCode = 1038,
};

class OrvantaAPI {
public:
    using Handler = std::function<void(const OVNotification&)>;

    // ---- result centre ----
    // Registers the observer's action for the notes of the tag. Listening again with the same
    // observer, tag and action changes nothing: the action runs once per note.
    static void listenTag(int tag, const void* observer, const std::string& action, Handler handler);
    template <typename T>
    static void listenTag(int tag, T* observer, void (T::*action)(const OVNotification&))
    {
        listenTag(tag, observer, actionKey(action), [observer, action](const OVNotification& note) {
            (observer->*action)(note);
        });
    }
    // With a sender filter: result notes carry no sender, so only a null filter ever hears one.
    static void listenTag(int tag, const void* observer, const std::string& action, const void* sender,
                          Handler handler);
    static void clearlistenTag(int tag, const void* observer);
    static void clearListener(const void* observer);
    static std::string nameWithOrvantaAPITag(int tag);
    // False without an answer; true for an answer without "msg_desc"; else "msg_code" is 2000.
    static bool isSuccessNotification(const OVNotification& note);
    // The answer of a note, or null.
    static const Json::Value& responseOf(const OVNotification& note);
    // Posts the note of a tag: {key: value, "tag": tag, "seq": sequence (when not 0), and the
    // box's entries when it has a text}.
    static void postResult(int tag, const char* key, Json::Value value, uint64_t sequence = 0,
                           const OVStandardBox& box = {});
    // The standard box a note calls for; an empty text when none.
    static OVStandardBox standardBoxOf(const OVNotification& note);
    // Every request gets the next number of one counter (from 1) when it is sent; its note
    // carries it, also after the repeat over http. Callers that share a tag with others read
    // this right after sending and take only the note of their own request.
    static uint64_t lastRequestSequence();
    // The number a note carries; 0 when it carries none.
    static uint64_t sequenceOf(const OVNotification& note);
    // "msg_code" read as an integer: numbers and numeric texts; anything else is 0 (no code).
    static int64_t codeOf(const Json::Value& answer);

    // ---- addresses (nothing is sent) ----
    static std::string urlStringWithMethod(const std::string& method, bool withToken = true);
    static std::string payurlStringWithMethod(const std::string& method, const OVParameters& parameters,
                                              bool withToken = true);
    static std::string weiboLoginUrl(const std::string& pageAddress);
    static std::string memberCenterForToken();
    static std::string rechargeWithStringWithMoney(const std::string& amount);
    static std::string rechargeWithString();
    static std::string getLeatestPaymentResult();
    // A page of the API server's payment pages on that base: the action, "?" (or "&" when the
    // action holds one), then app_id, mid, token, sig = MD5 of "<token>|<app key>", serverId,
    // platform 2, version 4.0, channel and key (the device id).
    static std::string paymentPageURL(const std::string& action, const std::string& base);
    // The common signature: MD5 of "<app id>|<app key>".
    static std::string commonSignature();
    // The salted signature of the common values followed by the given ones; an absent value
    // ends the signed list.
    static std::string parSig(const std::vector<std::optional<std::string>>& values);

    // ---- the wrappers every request goes through ----
    // A none base means the API server. They show nothing; the note names the standard box:
    // "请求超时!" for a time-out, "亲，网络不给力，请稍后重试" for another failure when
    // showErrorMessage is set (neither for a login POST), and the server's text of a refused
    // answer when showErrorMessage is set, except for a POST's captcha demand or a login answered
    // 3048. A POST answer's box follows the screen's handling; every other box precedes it.
    static void GET(const std::string& method, const OVParameters& parameters, const std::optional<std::string>& base,
                    int tag, bool showErrorMessage = true);
    static void POST(const std::string& method, const OVParameters& parameters, const std::optional<std::string>& base,
                     int tag, bool showErrorMessage);
    // What the wrappers do with an answer that arrived from the address: a missing answer (or one
    // that is not an object) becomes {"msg_code": "503", "msg_desc": "亲，请稍后重试，服务器正在努力加载..."}.
    static void answerArrived(int tag, bool post, bool showErrorMessage, std::optional<Json::Value> answer,
                              const std::string& address, uint64_t sequence = 0);

    // ---- API server: start-up, login, registration ----
    static void initSDKInfo();
    static void checkIpaUpdate();
    static void Login(const std::string& userName, const std::optional<std::string>& password,
                      const std::optional<std::string>& emi, const std::optional<std::string>& verifiCode);
    static void QQLogin(const std::string& accessToken, const std::string& openId, const std::string& nickName,
                        const std::string& gender);
    static void weiboLoginOpeniId(const std::string& openId, const std::string& nickName, const std::string& gender);
    // Accounts: dictionaries with "mid".
    static void getEvenUserInfo(const std::vector<OVDictionary>& accounts);
    static void sendUserMsg(const std::string& remark, const std::string& mid,
                            const std::optional<std::string>& verifiCode);
    static void checkAccountIsExist(const std::string& account, const std::string& accountType);
    static void RegisterAccountWithUserid(const std::string& userName, const std::string& password,
                                          const std::optional<std::string>& verifiCode);
    static void VerficationRegisterAccountWithMobile(const std::string& phone, const std::string& password,
                                                     const std::string& code);
    static void VerficationRegisterAccountWithEmail(const std::string& email, const std::string& password,
                                                    const std::string& code);
    static void VerficationCodeWithRegistPhone(const std::string& phone, const std::string& action);
    static void VerficationCodeWithRegistEmail(const std::string& email, const std::string& password,
                                               const std::string& action);
    static void OVLogout();
    static void doPayWithMoney(double money, const std::optional<std::string>& password,
                               const std::optional<std::string>& productName, const std::optional<std::string>& extInfo);
    // The pay request's time text, "YYYYMMddhhmmss" (week-based year, 12-hour clock) in local time.
    static std::string payTime(double wallSeconds);

    // ---- API server: member area and wallet ----
    static void AccountInformation();
    static void AccountOVMoney();
    static void payAccountInformation();
    static void accountRechargeHistoryWithStartPos(int startPos);
    static void accountConsumeHistoryWithStartPos(int startPos);
    static void GetListMessage(int pageNo);
    static void SetPayPassword(const std::string& password, const std::string& rePassword);
    static void ModifyPassword(const std::string& oldPassword, const std::string& password, const std::string& rePassword);
    static void VerifyPassword(const std::string& oldPassword, const std::string& password, const std::string& rePassword);
    static void VerficationCodeWithBindPhone(const std::string& phone);
    static void BindPhone(const std::string& code);
    static void getVerfifyAccountProtectcode(const std::string& phone);
    static void VerifyAccountDetail(const std::string& code);
    static void BindPasswordProtectQuestion(const std::string& question, const std::string& answer);
    static void VerifyPasswordProtect(const std::string& answer);
    static void findPwdVerifyAccount(const std::string& userName);
    static void findPwdVerifyProtect(const std::string& answer, const std::string& mid);
    static void findPwdVerifySMSCode(const std::string& code, const std::string& mid);
    static void findPwdResetPassword(const std::string& password, const std::string& mid);
    static void findPwdSendVerficationCodeToPhone(const std::string& phone, const std::string& mid);
    static void findPwdSendResetURLToEmail(const std::string& email, const std::string& mid);

    // ---- other servers ----
    static void systemNoticesList();
    static void systemMessagesListType(const std::string& type);
    static void systemMessageReadStatusChange(const std::vector<std::string>& ids);
    static void getVerifiCode(const std::string& captchaAddress);
    static void sendServerErrorCode(const std::string& code, const std::string& description);
    // The same request sent on the calling thread, waiting at most the given seconds and posting
    // no note (the crash report, from a dying process). True when an answer arrived.
    static bool sendServerErrorCodeNow(const std::string& code, const std::string& description, double seconds);
    static void testServer();
    void serverTestResponse(const OVNotification& note);

    // The kept login attempt {"username", "password", "emi"} (null before the first login with
    // a password or an emi).
    static const Json::Value& userEmiDic();
    // Empties the kept attempt's password (its answer or failure has come).
    static void forgetLoginPassword();
    // Forgets the kept login attempt and every result-centre registration (tests).
    static void resetForTesting();

    // What tells one action of an observer from another in the result centre.
    template <typename F>
    static std::string actionKey(F action)
    {
        return std::string(reinterpret_cast<const char*>(&action), sizeof(action));
    }

private:
    static OVNotificationCenter* resultCentre();
    static void rememberLoginAttempt(const std::string& userName, const std::optional<std::string>& password,
                                     const std::optional<std::string>& emi);
    friend struct OrvantaAPIState;
};

// The package's toolbox: bundle images and colours, input validators, the identifiers requests
// carry, the device's id and description, digests, message boxes and the activity overlay, two
// view helpers and the values kept for the process. Main thread only, except setUserInformation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

#include "OVInitInfo.h"
#include "OVNotificationCenter.h"
#include "OVUIGeometry.h"
#include "OVUIImage.h"
#include "UserInfomation.h"

namespace ovui {
class View;
class ViewController;
}  // namespace ovui

// Keychain services and accounts of the saved-account store.
inline constexpr const char kOVGameCenter[] = "OVGameCenter";
inline constexpr const char kDeviceUUID[] = "Device_UUID";
inline constexpr const char kOrvantaUsers[] = "OrvantaAllUsers";
inline constexpr const char kOrvantaLastUser[] = "OrvantaLastUser";
inline constexpr const char kOrvantaAutoLogin[] = "_OrvantaAutoLogin";
inline constexpr const char kOrvantaMidUsers[] = "OrvantaMidUsers";
inline constexpr const char kOrvantaLastMid[] = "OrvantaLastMid";

class OVUtil {
public:
    static constexpr int kMessageBoxTag = 110;
    static constexpr int kMessageBoxSeconds = 2;
    static constexpr const char* kBundleName = "OrvantaSDK.bundle";
    static constexpr const char* kDeviceUUIDService = kOVGameCenter;
    static constexpr const char* kDeviceUUIDAccount = kDeviceUUID;

    // Looks for the package's bundle once; without it one line goes to standard error.
    static void initialize();
    // The bundle's folder ("" when it is missing).
    static std::string bundlePath();

    // ---- resources and colours ----
    // "OrvantaSDK.bundle/<name>" (".png" may be left out; "@2x" on a retina screen); null for an
    // empty name or a missing image.
    static ovui::ImagePtr imageNamed(const std::string& name);
    // The cached picture of the address, else the named placeholder; the load goes on and fills
    // the cache. Null for an empty address.
    static ovui::ImagePtr imageUrlcache(const std::string& url, const std::string& placeholderName);
    // Six hex digits RRGGBB.
    static ovui::Color colorWithHex(const std::string& hex);
    static ovui::Color backgroundColor();

    // ---- validators ----
    static bool validateMobile(const std::string& text);
    static bool validateUserName(const std::string& text);
    static bool validateEmailAddress(const std::string& text);
    static bool validatePassword(const std::string& text);
    static bool validateNationalID(const std::string& text);
    // Digits, or groups of three after a comma, then an optional decimal point and one or two
    // digits: the whole text.
    static bool validateMoney(const std::string& text);

    // ---- identifiers ----
    static std::string AppId();
    static std::string MerchantId();
    static std::string AppKey();
    static std::string ServerId();
    static std::optional<UserInfomation> UserInformation();
    // From any thread: runs on the main thread and waits.
    static void setUserInformation(std::optional<UserInfomation> user);
    static std::optional<std::string> Token();
    static std::optional<std::string> Mid();
    static void setToken(const std::string& token);
    // "ChannelID" of the bundle's "ChannelID.plist", kept once found.
    static std::optional<std::string> ChannelId();

    // ---- device ----
    static std::string DeviceUUID();
    // "id&&&model&model&version&&" from the device id and uname.
    static std::string sInfo();
    // The game's build version and bundle identifier, which the application sets at launch.
    static std::string getCurrentVersion();
    static void setCurrentVersion(const std::string& version);
    static std::string bundleIdentifier();
    static void setBundleIdentifier(const std::string& identifier);
    static bool isEnabledNetwork();

    // ---- digests ----
    static std::string sha256(const std::string& text);
    static std::string hash(const std::vector<std::string>& texts);
    static std::string getEncriptString(const std::string& text);

    // ---- message boxes and the activity overlay ----
    static void messageBox(const std::string& text);
    static void messageBox(ovui::View* view, const std::string& text);
    static void messageBoxDetail(ovui::View* view, const std::string& text, int seconds, int tag);
    static void messageBoxHidden(ovui::View* view);
    static void messageBoxHidden(ovui::View* view, int tag);
    static void showHub();
    static void showHubForView(ovui::View* view);
    static void hideHub();
    static void hideHubForView(ovui::View* view);
    // The key window's root view, else the game window's.
    static ovui::View* keyWindowView();

    // ---- view helpers ----
    static void endAllEditting();
    static ovui::ViewController* viewPresentController(const ovui::View* view);

    // ---- values kept for the process ----
    static void setInitInfo(OVInitInfoPtr info);
    static OVInitInfoPtr getInInfo();
    static void setMemberCenterInfomation(const Json::Value& info);
    static const Json::Value& getMemberCenterInfomation();
    static void setVCodeTempUserPsd(const Json::Value& attempt);
    static const Json::Value& getVcodeTempUserPsd();
    static void setReadingMsgs(std::vector<OVSystemMsgInfoPtr> messages);
    static const std::vector<OVSystemMsgInfoPtr>& readingMsgs();
    static size_t readingMsgsCount();
    static void setSysMsgTypeShow(bool on);
    static bool sysMsgTypeShow();
    static void setActionMsgTypeShow(bool on);
    static bool actionMsgTypeShow();

    // ---- notifications to the game and advert timing (OVUtilPlatform.cpp) ----
    // {"orderNo": the dictionary's "order_no" or "", "code": the status}.
    static void sendPaymentResultNotificationWithDictionary(const OVDictionary* dictionary, int code);
    static void sendRechargeResultNotificationWithDictionary(const OVDictionary* dictionary, int code);
    // kOVPlatformRigisterNotification to the game, with the new account's user as object.
    static void sendRigisterNoticifaction(const UserInfomation& user);
    static bool isShowAd(const std::string& url, int position);
    static void updateLastTime(const std::optional<std::string>& time, int method, const std::string& url, int position);
    static void getFromLocal(int position);
    static void saveToLocal(int position);

    // ---- saved accounts (keychain file) and the default account (defaults file) ----
    // Entries: allUserInformations {"mid", "pass"}, allMidUsers {"mid", "user"},
    // lastUserInformation {"mid", "pass"}, defaultUser {"user", "pass"} (either may be missing).
    static std::optional<std::string> keychainValueForKey(const std::string& account);
    static void setKeychainValue(const std::string& value, const std::string& account);
    // Records an account's emi (or user name) and makes it the last account; an empty member id,
    // emi or user name writes nothing.
    static void saveMidPassword(const std::string& mid, const std::string& emi);
    static void saveMidUserName(const std::string& mid, const std::string& userName);
    static std::vector<OVDictionary> allUserInformations();
    static std::vector<OVDictionary> allMidUsers();
    static std::optional<OVDictionary> lastUserInformation();
    // Forgets the account's emi; when it was the last account, the last saved one takes its
    // place and auto-login goes off.
    static void removeMid(const std::string& mid);
    static void removeUserWithMid(const std::string& mid);
    // False at every launch; each change is also written to the keychain as a record.
    static bool isAutoLogin();
    static void setIsAutoLogin(bool on);
    static OVDictionary defaultUser();
    // Makes the account the default; with selected, later defaultUser calls keep it.
    static void setDefaultMid(const std::string& mid, bool selected);

    // Back to the state at launch: kept values, channel and device id forgotten, bundle looked
    // for again (tests).
    static void resetForTesting();

private:
    static void resetAccounts();
};

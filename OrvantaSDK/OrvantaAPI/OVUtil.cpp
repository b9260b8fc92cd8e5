/*
 * Builds the toolbox on one process-wide record, Kept, reached through kept(): the bundle path
 * that initialize finds once, the cached channel and device ids, and the values that screens hand
 * over. Images and the channel plist start from bundlePath, and the device id starts from the
 * keychain. Each caches what it finds in Kept, so later calls skip the lookup. Message boxes and
 * the activity overlay are progress overlays on a view, told apart by tag and by mode.
 * resetForTesting puts in a fresh Kept, so every cache and the bundle lookup start again.
 */
#include "OVUtil.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <regex>

#include "CCFileUtils.h"
#include "CCMutableDictionary.h"
#include "CCString.h"
#include "MD5Util.h"
#include "NSStringEncodeUtil.h"
#include "OVImageView.h"
#include "OVPlatform.h"
#include "OVUIDevice.h"
#include "OVUIProgressOverlay.h"
#include "OVUIQueue.h"
#include "OVUIViewController.h"
#include "OVUIWindow.h"

namespace {

// The state behind every getter here. initialize, ChannelId and DeviceUUID fill it lazily, or
// callers set it; resetForTesting replaces it whole.
struct Kept {
    bool initialized = false;
    std::string bundle;
    OVInitInfoPtr initInfo;
    Json::Value memberCenter;
    Json::Value vcodeAttempt;
    std::vector<OVSystemMsgInfoPtr> readingMsgs;
    bool sysMsgTypeShow = true;
    bool actionMsgTypeShow = true;
    // Stays unset until a value is found. ChannelId leaves it unset when the plist gives nothing,
    // so the lookup runs again on the next call.
    std::optional<std::string> channelId;
    std::optional<std::string> deviceId;
    std::string currentVersion;
    std::string bundleIdentifier;
};

// A function-local static, built on first use, so no call depends on the order in which globals
// are set up.
Kept& kept()
{
    static Kept s_kept;
    return s_kept;
}

// A path counts as a folder when "<path>/." opens for reading; for a missing path or a plain file
// fopen fails and the answer is false.
bool isDirectory(const std::string& path)
{
    FILE* probe = std::fopen((path + "/.").c_str(), "r");
    if (!probe)
        return false;
    std::fclose(probe);
    return true;
}

bool matches(const std::string& text, const std::regex& pattern)
{
    // Empty text is refused before the pattern runs, and regex_match must cover the whole text,
    // not just a part of it.
    return !text.empty() && std::regex_match(text, pattern);
}

std::string newUUID()
{
    // Seeds the 64-bit engine from two random_device draws. Two 64-bit outputs fill the 16 bytes,
    // copied in the host's byte order.
    std::random_device device;
    std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
    uint8_t bytes[16];
    for (size_t i = 0; i < 16; i += 8) {
        const uint64_t v = random();
        std::memcpy(bytes + i, &v, 8);
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 1
    char text[37];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

}  // namespace

// ---- resources and colours ----

void OVUtil::initialize()
{
    Kept& k = kept();
    if (k.initialized)
        return;
    // Set before the lookup, so a missing bundle is reported once per process. k.bundle then stays
    // empty, bundlePath returns "", and image and channel lookups give nothing.
    k.initialized = true;
    std::string root = core2d::CCFileUtils::getBundlePath();
    if (!root.empty() && root.back() != '/')
        root += '/';
    const std::string bundle = root + kBundleName;
    if (isDirectory(bundle)) {
        k.bundle = bundle;
        return;
    }
    const char* file = std::strrchr(__FILE__, '/');
    std::fprintf(stderr, "%s:%d\t%s\t%s\n", file ? file + 1 : __FILE__, __LINE__, "+[OVUtil initialize]",
                 "Load OrvantaSDk.bundle failed! Please add OrvantaSDK.bundle first.");
}

std::string OVUtil::bundlePath()
{
    initialize();
    return kept().bundle;
}

ovui::ImagePtr OVUtil::imageNamed(const std::string& name)
{
    const std::string bundle = bundlePath();
    // A name holding ".." is refused, so lookups stay under the bundle folder.
    if (name.empty() || bundle.empty() || name.find("..") != std::string::npos)
        return nullptr;
    return ovui::Image::named(bundle + "/" + name);
}

ovui::ImagePtr OVUtil::imageUrlcache(const std::string& url, const std::string& placeholderName)
{
    if (url.empty())
        return nullptr;
    // As an image view would: the cached picture at once, else the placeholder while the load
    // goes on into the cache (no view has to outlive this call for it).
    OVImageRequest request;
    request.url = url;
    if (ovui::ImagePtr cached = OVImageView::ovr_sharedImageCache().cachedImageForRequest(request))
        return cached;
    // This only fills the cache, and this call returns the placeholder. Once the load has filled
    // it, a later call with the same address returns the cached picture.
    OVImageView::loadIntoCache(request);
    return imageNamed(placeholderName);
}

ovui::Color OVUtil::colorWithHex(const std::string& hex)
{
    // Reads two hex digits at an offset; a missing pair gives 0, and any other character counts as
    // the digit 0. Example: "f7f7f7" gives 15*16+7 = 247 per channel, and 247/255 ≈ 0.969. A
    // leading "#" shifts every pair, so "#ff0000" reads red as "#f" = 15.
    auto channel = [&](size_t at) -> float {
        if (hex.size() < at + 2)
            return 0;
        unsigned value = 0;
        for (size_t i = at; i < at + 2; ++i) {
            const char c = hex[i];
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 0;
            value = value * 16 + static_cast<unsigned>(d);
        }
        return static_cast<float>(value) / 255.0f;
    };
    // Alpha is always 1, and characters after the sixth are ignored.
    return {channel(0), channel(2), channel(4), 1};
}

ovui::Color OVUtil::backgroundColor()
{
    return colorWithHex("f7f7f7");
}

// ---- validators ----

bool OVUtil::validateMobile(const std::string& text)
{
    static const std::regex p("1[0-9]{10}");
    return matches(text, p);
}

bool OVUtil::validateUserName(const std::string& text)
{
    // A letter, then one to nine letters or digits: 2 to 10 characters in all, so "a" and "1abc"
    // fail.
    static const std::regex p("[A-Za-z][A-Za-z0-9]{1,9}");
    return matches(text, p);
}

bool OVUtil::validateEmailAddress(const std::string& text)
{
    static const std::regex p(R"([a-zA-Z0-9_\-\.\+]+@\w+([-.]\w+)*\.\w+([-.]\w+)*)");
    return matches(text, p);
}

bool OVUtil::validatePassword(const std::string& text)
{
    static const std::regex p("[a-zA-Z0-9]{6,16}");
    return matches(text, p);
}

bool OVUtil::validateNationalID(const std::string& text)
{
    // Exactly six characters: five digits, then a last digit or letter.
    static const std::regex p("[0-9]{5}[a-zA-Z0-9]");
    return matches(text, p);
}

bool OVUtil::validateMoney(const std::string& text)
{
    // Digits, or one to three digits and groups of ",ddd"; then a decimal point (a point: "12a5"
    // is no amount) and one or two digits. Read by hand: a pattern matcher recurses once per
    // character and a long pasted text would exhaust the stack.
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Trace "1,234.56": the point at 5 leaves two decimals, both digits. whole is "1,234" with its
    // comma at 1; the loop checks ",234" at 1 and stops at 5. "1,23" fails because the group at 1
    // needs four characters.
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    if (point != std::string::npos) {
        const size_t decimals = text.size() - point - 1;
        // Only the first and last decimals are tested; with at most two decimals that covers each
        // one, so "1.5." and "1..5" fail.
        if (decimals < 1 || decimals > 2 || !digit(text[point + 1]) || !digit(text.back()))
            return false;
    }
    if (whole.empty())
        return false;
    const size_t comma = whole.find(',');
    if (comma == std::string::npos)
        return std::all_of(whole.begin(), whole.end(), digit);
    // The group before the first comma holds one to three digits, so "1234,567" fails with its
    // comma at 4.
    if (comma < 1 || comma > 3 || !std::all_of(whole.begin(), whole.begin() + comma, digit))
        return false;
    // Each later step of four must be a comma and three digits, and the groups must end exactly at
    // the end of whole.
    for (size_t i = comma; i < whole.size(); i += 4)
        if (i + 4 > whole.size() || whole[i] != ',' || !digit(whole[i + 1]) || !digit(whole[i + 2]) || !digit(whole[i + 3]))
            return false;
    return true;
}

// ---- identifiers ----

std::string OVUtil::AppId()
{
    return OVPlatform::defaultOVPlatform()->appId();
}

std::string OVUtil::MerchantId()
{
    return OVPlatform::defaultOVPlatform()->merchantId();
}

std::string OVUtil::AppKey()
{
    return OVPlatform::defaultOVPlatform()->appKey();
}

std::string OVUtil::ServerId()
{
    return OVPlatform::defaultOVPlatform()->serverId();
}

std::optional<UserInfomation> OVUtil::UserInformation()
{
    return OVPlatform::defaultOVPlatform()->userInfomation();
}

void OVUtil::setUserInformation(std::optional<UserInfomation> user)
{
    // user is captured by reference, so it must live until the lambda has run; runAndWait waits
    // for that.
    ovui::MainQueue::runAndWait([&] { OVPlatform::defaultOVPlatform()->setUserInformation(std::move(user)); });
}

std::optional<std::string> OVUtil::Token()
{
    const auto& user = OVPlatform::defaultOVPlatform()->userInfomation();
    // Token and Mid both give nullopt when the platform holds no user.
    return user ? std::optional<std::string>(user->tokenText()) : std::nullopt;
}

std::optional<std::string> OVUtil::Mid()
{
    const auto& user = OVPlatform::defaultOVPlatform()->userInfomation();
    return user ? std::optional<std::string>(user->midText()) : std::nullopt;
}

void OVUtil::setToken(const std::string& token)
{
    OVPlatform* platform = OVPlatform::defaultOVPlatform();
    // auto makes a copy of the optional, so the new token takes effect only through
    // setUserInformation. With no user nothing changes.
    if (auto user = platform->userInfomation()) {
        user->token = Json::Value(token);
        platform->setUserInformation(std::move(user));
    }
}

std::optional<std::string> OVUtil::ChannelId()
{
    Kept& k = kept();
    if (k.channelId)
        return k.channelId;
    const std::string bundle = bundlePath();
    if (bundle.empty())
        return std::nullopt;
    auto* plist = core2d::CCFileUtils::dictionaryWithContentsOfFile((bundle + "/ChannelID.plist").c_str());
    auto* value = plist ? dynamic_cast<core2d::CCString*>(plist->objectForKey("ChannelID")) : nullptr;
    if (value && !value->m_sString.empty())
        k.channelId = value->m_sString;
    return k.channelId;
}

// ---- device ----

std::string OVUtil::DeviceUUID()
{
    Kept& k = kept();
    if (k.deviceId)
        return *k.deviceId;
    // The order of lookup is the process copy, then the keychain entry under kDeviceUUID (an empty
    // one counts as absent), then a new random id.
    if (auto stored = keychainValueForKey(kDeviceUUID); stored && !stored->empty()) {
        k.deviceId = *stored;
        return *stored;
    }
    k.deviceId = newUUID();
    // A failed write still keeps the id for this process; the next launch makes another.
    setKeychainValue(*k.deviceId, kDeviceUUID);
    return *k.deviceId;
}

std::string OVUtil::sInfo()
{
    const std::string model = ovui::Device::machine();
    return DeviceUUID() + "&&&" + model + "&" + model + "&" + ovui::Device::systemVersion() + "&&";
}

std::string OVUtil::getCurrentVersion()
{
    return kept().currentVersion;
}

void OVUtil::setCurrentVersion(const std::string& version)
{
    kept().currentVersion = version;
}

std::string OVUtil::bundleIdentifier()
{
    return kept().bundleIdentifier;
}

void OVUtil::setBundleIdentifier(const std::string& identifier)
{
    kept().bundleIdentifier = identifier;
}

bool OVUtil::isEnabledNetwork()
{
    return ovui::Device::hasNetwork();
}

// ---- digests ----

std::string OVUtil::sha256(const std::string& text)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // length receives the digest size, 32 bytes for SHA-256, so only those bytes of out go to the
    // hex conversion.
    EVP_Digest(text.data(), text.size(), out, &length, EVP_sha256(), nullptr);
    return MD5Util::hex(std::string(reinterpret_cast<const char*>(out), length), false);
}

std::string OVUtil::hash(const std::vector<std::string>& texts)
{
    return NSStringEncodeUtil::hashParam(texts);
}

std::string OVUtil::getEncriptString(const std::string& text)
{
    return NSStringEncodeUtil::base64Encoding(text);
}

// ---- message boxes and the activity overlay ----

ovui::View* OVUtil::keyWindowView()
{
    ovui::Window* window = ovui::Window::keyWindow();
    return (window ? window : ovui::Window::gameWindow())->rootView();
}

void OVUtil::messageBox(const std::string& text)
{
    messageBox(keyWindowView(), text);
}

void OVUtil::messageBox(ovui::View* view, const std::string& text)
{
    messageBoxDetail(view, text, kMessageBoxSeconds, kMessageBoxTag);
}

void OVUtil::messageBoxDetail(ovui::View* view, const std::string& text, int seconds, int tag)
{
    if (!view)
        return;
    // Every overlay on the view is hidden first, so the new box takes the place of whatever box or
    // activity overlay was there.
    ovui::ProgressOverlay::hideAllOn(view, false);
    auto box = ovui::ProgressOverlay::showOn(view, ovui::ProgressOverlay::Mode::Text, text, true);
    box->setTag(tag);
    box->hideAfter(seconds, true);
}

void OVUtil::messageBoxHidden(ovui::View* view)
{
    messageBoxHidden(view, kMessageBoxTag);
}

void OVUtil::messageBoxHidden(ovui::View* view, int tag)
{
    // One still fading out is passed over: the box shown after it is the one to hide.
    for (auto& overlay : ovui::ProgressOverlay::allOn(view))
        if (overlay->tag() == tag && !overlay->isHiding()) {
            overlay->hide(true);
            return;
        }
}

void OVUtil::showHub()
{
    showHubForView(keyWindowView());
}

void OVUtil::showHubForView(ovui::View* view)
{
    ovui::ProgressOverlay::showOn(view, ovui::ProgressOverlay::Mode::Activity, "", true);
}

void OVUtil::hideHub()
{
    hideHubForView(keyWindowView());
}

void OVUtil::hideHubForView(ovui::View* view)
{
    auto all = ovui::ProgressOverlay::allOn(view);
    // Searches from the end of allOn's list and hides at most one activity overlay per call, so
    // each showHubForView needs its own hideHubForView. Text boxes are left alone.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->mode() == ovui::ProgressOverlay::Mode::Activity && !(*it)->isHiding()) {
            (*it)->hide(true);
            return;
        }
}

// ---- view helpers ----

void OVUtil::endAllEditting()
{
    for (ovui::Window* window : ovui::Window::windows())
        window->endEditing(true);
}

ovui::ViewController* OVUtil::viewPresentController(const ovui::View* view)
{
    // Starts at the superview, so the view's own controller is skipped. The nearest ancestor with
    // a controller wins, and a null view gives null.
    for (const ovui::View* v = view ? view->superview() : nullptr; v; v = v->superview())
        if (v->viewController())
            return v->viewController();
    return nullptr;
}

// ---- kept values ----

void OVUtil::setInitInfo(OVInitInfoPtr info)
{
    kept().initInfo = std::move(info);
}

OVInitInfoPtr OVUtil::getInInfo()
{
    return kept().initInfo;
}

void OVUtil::setMemberCenterInfomation(const Json::Value& info)
{
    kept().memberCenter = info;
}

const Json::Value& OVUtil::getMemberCenterInfomation()
{
    // The reference points into the process-wide record, so a later set or resetForTesting changes
    // what a caller holding it sees.
    return kept().memberCenter;
}

void OVUtil::setVCodeTempUserPsd(const Json::Value& attempt)
{
    kept().vcodeAttempt = attempt;
}

const Json::Value& OVUtil::getVcodeTempUserPsd()
{
    return kept().vcodeAttempt;
}

void OVUtil::setReadingMsgs(std::vector<OVSystemMsgInfoPtr> messages)
{
    kept().readingMsgs = std::move(messages);
}

const std::vector<OVSystemMsgInfoPtr>& OVUtil::readingMsgs()
{
    return kept().readingMsgs;
}

size_t OVUtil::readingMsgsCount()
{
    return kept().readingMsgs.size();
}

void OVUtil::setSysMsgTypeShow(bool on)
{
    kept().sysMsgTypeShow = on;
}

bool OVUtil::sysMsgTypeShow()
{
    return kept().sysMsgTypeShow;
}

void OVUtil::setActionMsgTypeShow(bool on)
{
    kept().actionMsgTypeShow = on;
}

bool OVUtil::actionMsgTypeShow()
{
    return kept().actionMsgTypeShow;
}

void OVUtil::resetForTesting()
{
    // A fresh Kept clears initialized too, so the next bundlePath call looks for the bundle again,
    // and the cached channel and device ids are gone.
    kept() = Kept();
    resetAccounts();
}

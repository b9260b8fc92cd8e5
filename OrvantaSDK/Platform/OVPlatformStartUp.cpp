// The platform object's start-up: the network check, the init and update answers with their tip
// screens, and the adverts of the two moments.
#include "CCCommon.h"
#include "OVADViewController.h"
#include "OVAdvertTiming.h"
#include "OVDeviceInfo.h"
#include "OVIdentifiers.h"
#include "OVInitTipViewController.h"
#include "OVKeptValues.h"
#include "OVNotices.h"
#include "OVPlatform.h"
#include "OVUIDevice.h"
#include "OVUncaughtExceptionHandler.h"
#include "OVVersionCompare.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"

namespace {

const char* const kNoNetwork = "网络不通，不能进行游戏，请检查你的设备联网情况。";
const char* const kNoAnswer = "服务器无响应，请稍后重试。";
// Answer code that, with readable init info, shows the maintenance tip with the server's
// description and no retry.
constexpr int kMaintenanceCode = 5000;

// The game window's root view hosts the init box, which is hidden later by kInitBoxTag.
ovui::View* gameWindowView()
{
    return ovui::Window::gameWindow()->rootView();
}

}  // namespace

// Sets the crash handler and shows the init box. Without network, the box is hidden and a tip is
// shown whose retry calls submitInit again. Without a channel id, the box text changes to the
// missing-file message for 2 seconds and nothing is sent. Otherwise the init request goes out and
// is answered in initInfoResponse.
void OVPlatform::submitInit()
{
    OVUncaughtExceptionHandler::setDefaultHandler();
    OVNotices::messageBoxDetail(gameWindowView(), "正在初始化...", kInitBoxSeconds, kInitBoxTag);
    if (!OVDeviceInfo::isEnabledNetwork()) {
        OVNotices::messageBoxHidden(gameWindowView(), kInitBoxTag);
        auto tip = std::make_shared<OVInitTipViewController>(OVInitTipViewController::kNetworkError, kNoNetwork);
        tip->setTryAgainBlock([this] { submitInit(); });
        navigationViewController(tip, false);
        return;
    }
    OVRequestBoxes::listenTag(OrvantaAPITagInit, this, &OVPlatform::initInfoResponse);
    if (!OVIdentifiers::ChannelId()) {
        OVNotices::messageBoxDetail(gameWindowView(), "SDK文件缺失，初始化失败", 2, kInitBoxTag);
        return;
    }
    OrvantaAPI::initSDKInfo();
}

void OVPlatform::initInfoResponse(const OVNotification& note)
{
    OrvantaAPI::clearlistenTag(OrvantaAPITagInit, this);
    OVInitInfoPtr info = OVInitInfo::InitInfoWithDictionary(OrvantaAPI::responseOf(note));
    if (OrvantaAPI::isSuccessNotification(note)) {
        // Stored init info is what showAdverts and the message poll read later.
        OVKeptValues::setInitInfo(info);
        OVRequestBoxes::listenTag(OrvantaAPITagCheckUpdate, this, &OVPlatform::checkIpaUpdateResponse);
        OrvantaAPI::checkIpaUpdate();
        return;
    }
    // Code 5000 with readable info shows the maintenance tip without retry. Any other failure
    // shows the no-answer tip with retry.
    if (info && OrvantaAPI::codeOf(OrvantaAPI::responseOf(note)) == kMaintenanceCode) {
        auto tip = std::make_shared<OVInitTipViewController>(OVInitTipViewController::kMaintenance,
                                                             info->msgDesc.value_or(""));
        navigationViewController(tip, false);
        return;
    }
    auto tip = std::make_shared<OVInitTipViewController>(OVInitTipViewController::kConnectionFailed, kNoAnswer);
    tip->setTryAgainBlock([this] { submitInit(); });
    navigationViewController(tip, false);
}

bool OVPlatform::offersUpdate(const OVNewVersionIPA* update, const std::string& currentVersion)
{
    // True only with a non-empty download address and a non-empty version code that
    // ovNumericCompare ranks above the running version.
    if (!update || !update->download_url || update->download_url->empty() || !update->version_code ||
        update->version_code->empty())
        return false;
    return ovNumericCompare(*update->version_code, currentVersion) > 0;
}

void OVPlatform::checkIpaUpdateResponse(const OVNotification& note)
{
    OrvantaAPI::clearlistenTag(OrvantaAPITagCheckUpdate, this);
    if (OrvantaAPI::isSuccessNotification(note)) {
        // The init box is hidden only on a successful answer.
        OVNotices::messageBoxHidden(gameWindowView(), kInitBoxTag);
        std::shared_ptr<OVNewVersionIPA> update = OVNewVersionIPA::newVersionWithDictionary(OrvantaAPI::responseOf(note));
        // When an update is offered, the tip's button opens its address and the adverts are
        // skipped. Otherwise, and after a failed answer, the first advert moment (0) runs.
        if (offersUpdate(update.get(), OVDeviceInfo::getCurrentVersion())) {
            auto tip = std::make_shared<OVInitTipViewController>(OVInitTipViewController::kUpdate, update);
            const std::string address = *update->download_url;
            tip->setTryAgainBlock([this, address] { plistInstallApp(address); });
            navigationViewController(tip, false);
            return;
        }
    }
    showAdverts(0);
}

void OVPlatform::plistInstallApp(const std::string& address)
{
    // The scheme is the text before the first colon. Only exactly "http" or "https" is opened. For
    // example, "ftp:x" gives "ftp" and is only logged, and an address without a colon is refused.
    const std::string scheme = address.substr(0, address.find(':'));
    if (address.find(':') == std::string::npos || (scheme != "http" && scheme != "https")) {
        core2d::CCLog("operator package: update address is not a web address, not opened: %s", address.c_str());
        return;
    }
    ovui::Application::openURL(address);
}

void OVPlatform::showAdverts(int position)
{
    OVInitInfoPtr info = OVKeptValues::getInInfo();
    if (!info)
        return;
    const std::vector<std::shared_ptr<adv>> adverts = info->advRecords();
    // Whether anything shows at all is decided once, from the first advert's url. Without init
    // info or adverts nothing shows.
    if (adverts.empty() || !OVAdvertTiming::isShowAd(adverts.front()->url.value_or(""), position))
        return;
    // Position 0 selects adverts with bit 1 in trigger_point and any other position bit 2. For
    // example, trigger_point 3 shows at both moments and 2 only after the welcome banner.
    const int32_t bit = position == 0 ? 1 : 2;
    for (const auto& advert : adverts)
        if (advert->trigger_point & bit)
            showAdView(advert, position);
}

void OVPlatform::showAdView(std::shared_ptr<adv> advert, int position)
{
    // Each advert gets its own popup, and closing any of them closes the package screens.
    auto popup = std::make_shared<OVADViewController>(position);
    popup->setData(std::move(advert));
    popup->setDissapearBlock([this] { closePackageScreens(false); });
    navigationViewController(popup, false);
}

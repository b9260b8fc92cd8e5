// The package's notifications of payment and recharge results, and the advert timing: one
// record per moment, kept for the process and saved in the Documents folder.
#include <filesystem>

#include "ADShowTime.h"
#include "CCCommon.h"
#include "CCFileUtils.h"
#include "OVUIClock.h"
#include "OVUtil.h"

namespace {

// Posts name with orderNo taken from the dictionary's "order_no" (empty when the dictionary is
// null or the key is missing) and code as decimal text, e.g. -1 becomes "-1".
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

// The folder of the record files, made when missing; "" when it cannot be.
std::string recordFolder()
{
    // The folder lives under Documents; the error_code overloads do not throw, and is_directory
    // decides the result, so a folder that already exists is fine.
    const std::string folder = core2d::CCFileUtils::getDocumentsPath() + "/AdShowTimeContent";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error) ? folder : "";
}

std::string recordFile(int position)
{
    const std::string folder = recordFolder();
    if (folder.empty())
        return "";
    // Position 0 has its own init file; every other position shares the login file.
    return folder + (position == 0 ? "/initTimeAndType.plist" : "/loginTimeAndType.plist");
}

}  // namespace

void OVUtil::sendPaymentResultNotificationWithDictionary(const OVDictionary* dictionary, int code)
{
    sendResult(kOVPlatformPaymentResultNotification, dictionary, code);
}

void OVUtil::sendRechargeResultNotificationWithDictionary(const OVDictionary* dictionary, int code)
{
    sendResult(kOVPlatformRechargeResultNotification, dictionary, code);
}

void OVUtil::sendRigisterNoticifaction(const UserInfomation& user)
{
    OVNotificationCenter::defaultCenter()->postNotification({kOVPlatformRigisterNotification, user});
}

bool OVUtil::isShowAd(const std::string& url, int position)
{
    // The saved record is read into the kept one before each check, so the decision uses the
    // file's latest content and the wall clock.
    getFromLocal(position);
    return ADShowTime::kept(position).allowsAdvert(url, ovui::Clock::wallNow());
}

void OVUtil::updateLastTime(const std::optional<std::string>& time, int method, const std::string& url, int position)
{
    // Without a time, nothing is recorded or saved.
    if (!time)
        return;
    // A fresh record fully replaces the kept one for that position and is then written out.
    ADShowTime record;
    record.lastTime = *time;
    record.method = method;
    record.adUrl = url;
    ADShowTime::kept(position) = record;
    saveToLocal(position);
}

void OVUtil::getFromLocal(int position)
{
    ADShowTime& record = ADShowTime::kept(position);
    const std::string path = recordFile(position);
    std::error_code error;
    // A missing folder or file leaves the kept record as it stands.
    if (path.empty() || !std::filesystem::exists(path, error))
        return;
    std::string why;
    if (std::optional<ADShowTime> read = ADShowTime::readFile(path, &why)) {
        record = *read;
        return;
    }
    // A damaged record must not hide adverts for good: the default record shows them.
    core2d::CCLog("operator package: advert record %s %s; adverts show again", path.c_str(), why.c_str());
    record = ADShowTime::defaultRecord();
}

void OVUtil::saveToLocal(int position)
{
    const std::string path = recordFile(position);
    // A failed write is only logged; the kept record in memory has already been updated.
    if (path.empty() || !ADShowTime::kept(position).writeFile(path))
        core2d::CCLog("operator package: advert record of position %d kept in memory only", position);
}

/*
 * Keeps the advert-timing record of each moment in ADShowTime::kept and mirrors it to one file per
 * moment under Documents/AdShowTimeContent. isShowAd reloads the moment's file before asking the
 * record whether the advert at url may show now. updateLastTime replaces the record and saves it
 * at once. A missing file leaves the in-memory record as it is, an unreadable one resets it to the
 * default, and a failed save only logs.
 */
#include "OVAdvertTiming.h"

#include <filesystem>

#include "ADShowTime.h"
#include "CCCommon.h"
#include "CCFileUtils.h"
#include "OVUIClock.h"

namespace {

// The folder of the record files, made when missing; "" when it cannot be.
std::string recordFolder()
{
    const std::string folder = core2d::CCFileUtils::getDocumentsPath() + "/AdShowTimeContent";
    std::error_code error;
    // create_directories reports failure through error instead of throwing. The is_directory check
    // then decides, so a folder that already exists counts as success.
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error) ? folder : "";
}

std::string recordFile(int position)
{
    const std::string folder = recordFolder();
    if (folder.empty())
        return "";
    // Position 0 has its own file; every other position shares the after-login file.
    return folder + (position == 0 ? "/initTimeAndType.plist" : "/loginTimeAndType.plist");
}

}  // namespace

bool OVAdvertTiming::isShowAd(const std::string& url, int position)
{
    // Reading first lets a record saved by an earlier run decide.
    getFromLocal(position);
    return ADShowTime::kept(position).allowsAdvert(url, ovui::Clock::wallNow());
}

void OVAdvertTiming::updateLastTime(const std::optional<std::string>& time, int method, const std::string& url, int position)
{
    if (!time)
        return;
    // The record is built fresh, so any field other than these three takes ADShowTime's default.
    ADShowTime record;
    record.lastTime = *time;
    record.method = method;
    record.adUrl = url;
    ADShowTime::kept(position) = record;
    saveToLocal(position);
}

void OVAdvertTiming::getFromLocal(int position)
{
    ADShowTime& record = ADShowTime::kept(position);
    const std::string path = recordFile(position);
    std::error_code error;
    // A missing folder or file keeps whatever record is already in memory.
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

void OVAdvertTiming::saveToLocal(int position)
{
    const std::string path = recordFile(position);
    // The caller is not told of a failed save; the in-memory record still holds for the rest of
    // the process.
    if (path.empty() || !ADShowTime::kept(position).writeFile(path))
        core2d::CCLog("operator package: advert record of position %d kept in memory only", position);
}

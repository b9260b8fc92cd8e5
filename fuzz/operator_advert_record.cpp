// Any bytes as an advert record file, then the show rule at a fixed Shanghai time: a record that
// reads back is whole (a readable time, an integer method), and a new advert always shows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ADShowTime.h"
#include "FuzzScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool zoned = [] {
        setenv("TZ", "Asia/Shanghai", 1);
        tzset();
        return true;
    }();
    (void)zoned;
    static const vqfuzz::ScratchFile scratch("advert-record");
    if (!vqfuzz::writeFile(scratch.path(), data, size))
        return 0;
    const double now = 1425225600;  // 2015-03-02 00:00:00 in Shanghai
    const std::optional<ADShowTime> record = ADShowTime::readFile(scratch.path());
    const ADShowTime& rule = record ? *record : ADShowTime::defaultRecord();
    if (record && (!record->lastTime || !ADShowTime::parseLocalTime(*record->lastTime)))
        std::abort();
    (void)rule.allowsAdvert(rule.adUrl.value_or(""), now);
    if (!rule.allowsAdvert(rule.adUrl.value_or("") + "#other", now))
        std::abort();
    if (!record && !rule.allowsAdvert("", now))
        std::abort();  // a damaged record lets the advert show
    return 0;
}

/*
 * Keeps, for each advert moment, when and how the last advert was closed, and decides from that
 * whether an advert may show. A new address always shows; one closed by its button shows again on
 * a later calendar day; one closed through its detail shows again after the pause. Records are
 * read from and written to small property-list files with a strict time format. A per-process map
 * holds one record per moment, copied from the default record on first access.
 */
#include "ADShowTime.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "CCFileUtils.h"
#include "CCString.h"

namespace {

// "yyyy-MM-dd" and, with time, " HH:mm:ss": exactly those digits and separators.
std::optional<std::tm> parseFields(const std::string& text, bool withTime)
{
    // Each 'd' must be a digit and every other character must match exactly, so "2015-3-01" or a
    // trailing space is refused.
    const std::string shape = withTime ? "dddd-dd-dd dd:dd:dd" : "dddd-dd-dd";
    if (text.size() != shape.size())
        return std::nullopt;
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == 'd' ? !digit : text[i] != shape[i])
            return std::nullopt;
    }
    // stoi cannot fail here, because the shape check allowed only digits.
    auto num = [&](size_t at, size_t n) { return std::stoi(text.substr(at, n)); };
    std::tm tm{};
    tm.tm_year = num(0, 4) - 1900;
    tm.tm_mon = num(5, 2) - 1;
    tm.tm_mday = num(8, 2);
    if (withTime) {
        tm.tm_hour = num(11, 2);
        tm.tm_min = num(14, 2);
        tm.tm_sec = num(17, 2);
    }
    // Only the ranges are checked: month 1 to 12, day 1 to 31, second up to 60. A day past the
    // month's end, such as 02-31, passes here and mktime normalises it.
    if (tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 60)
        return std::nullopt;
    // -1 lets mktime decide whether daylight saving applies.
    tm.tm_isdst = -1;
    return tm;
}

std::string xmlEscaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

// A whole decimal integer that fits 32 bits.
std::optional<int32_t> integerText(const std::string& text)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    // An empty or sign-only text fails, and more than 10 digits is refused before stoll could
    // overflow. "+2147483648" passes this step but fails the range test below.
    if (i == text.size() || text.size() - i > 10)
        return std::nullopt;
    for (size_t j = i; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9')
            return std::nullopt;
    const long long value = std::stoll(text);
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace

namespace {

std::map<int, ADShowTime>& keptRecords()
{
    static std::map<int, ADShowTime> s_records;
    return s_records;
}

}  // namespace

ADShowTime& ADShowTime::kept(int position)
{
    auto it = keptRecords().find(position);
    // The first access stores a copy of the default record, so changes made through the returned
    // reference last for the process.
    if (it == keptRecords().end())
        it = keptRecords().emplace(position, defaultRecord()).first;
    return it->second;
}

void ADShowTime::forgetKept()
{
    keptRecords().clear();
}

ADShowTime ADShowTime::defaultRecord()
{
    ADShowTime record;
    record.lastTime = "2014-12-14 09:00:00";
    record.method = kNeverClosed;
    record.adUrl = "";
    return record;
}

std::string ADShowTime::formatLocalTime(double wallSeconds)
{
    // The fraction of a second is dropped.
    const std::time_t t = static_cast<std::time_t>(wallSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

std::optional<int64_t> ADShowTime::parseLocalTime(const std::string& text)
{
    std::optional<std::tm> tm = parseFields(text, true);
    if (!tm)
        return std::nullopt;
    errno = 0;
    // mktime returns -1 both on failure and for the second before the epoch, so errno tells the
    // two apart.
    const std::time_t t = std::mktime(&*tm);
    if (t == static_cast<std::time_t>(-1) && errno != 0)
        return std::nullopt;
    return static_cast<int64_t>(t);
}

bool ADShowTime::allowsAdvert(const std::string& url, double wallSeconds) const
{
    // A missing address reads as "", so a record without one matches only an empty url.
    if (adUrl.value_or("") != url)
        return true;  // a new advert always shows
    const std::string now = formatLocalTime(wallSeconds);
    switch (method) {
    case kNeverClosed:
        return true;
    case kClosedByButton: {
        // At most once a calendar day, counted from midnight.
        const std::string last = lastTime.value_or("").substr(0, 10);
        std::optional<std::tm> lastDay = parseFields(last, false);
        std::optional<std::tm> today = parseFields(now.substr(0, 10), false);
        if (!lastDay || !today)
            return true;
        // Months take 13 slots and days 32, wider than their ranges, so a later year, month or day
        // always gives a larger key.
        auto key = [](const std::tm& tm) { return (tm.tm_year * 13 + tm.tm_mon) * 32 + tm.tm_mday; };
        return key(*lastDay) < key(*today);
    }
    case kClosedByDetail: {
        const std::optional<int64_t> last = parseLocalTime(lastTime.value_or(""));
        const std::optional<int64_t> current = parseLocalTime(now);
        if (!last || !current)
            return true;
        // Strictly more than the pause: exactly 172800 seconds after the close still refuses.
        return static_cast<double>(*current - *last) > kDetailPauseSeconds;
    }
    // An unknown method refuses the advert until its address changes.
    default:
        return false;
    }
}

std::optional<ADShowTime> ADShowTime::readFile(const std::string& path, std::string* why)
{
    auto fail = [why](const char* reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    std::error_code error;
    // The size is checked before parsing, so a huge file is never loaded.
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return fail("cannot be read");
    if (size > kMaxFileBytes)
        return fail("is larger than 64 KiB");
    auto* dict = core2d::CCFileUtils::dictionaryWithContentsOfFileThreadSafe(path.c_str());
    // An empty dictionary is refused like a missing one. From here on, every path releases the
    // dictionary.
    if (!dict || dict->count() == 0) {
        if (dict)
            dict->release();
        return fail("is not a dictionary");
    }
    auto text = [dict](const char* key) -> std::optional<std::string> {
        auto* value = dynamic_cast<core2d::CCString*>(dict->objectForKey(key));
        if (!value)
            return std::nullopt;
        return value->m_sString;
    };
    ADShowTime record;
    record.lastTime = text("lastTime");
    record.adUrl = text("detailUrl");
    const std::optional<std::string> method = text("method");
    // Tells a missing method, which stays never closed, from one that is present but is not a
    // string.
    const bool hasMethod = dict->objectForKey("method") != nullptr;
    dict->release();
    if (method) {
        std::optional<int32_t> value = integerText(*method);
        if (!value)
            return fail("holds a method that is not an integer");
        record.method = *value;
    } else if (hasMethod) {
        return fail("holds a method that is not an integer");
    }
    // lastTime must be present and in the exact format; a missing detailUrl is allowed.
    if (!record.lastTime || !parseLocalTime(*record.lastTime))
        return fail("holds no readable last time");
    return record;
}

bool ADShowTime::writeFile(const std::string& path) const
{
    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
             "<plist version=\"1.0\">\n<dict>\n";
    if (lastTime)
        plist << "\t<key>lastTime</key>\n\t<string>" << xmlEscaped(*lastTime) << "</string>\n";
    // The method is written as decimal text, the form integerText reads back.
    plist << "\t<key>method</key>\n\t<string>" << method << "</string>\n";
    if (adUrl)
        plist << "\t<key>detailUrl</key>\n\t<string>" << xmlEscaped(*adUrl) << "</string>\n";
    plist << "</dict>\n</plist>\n";
    // Writing to path.tmp and renaming means a reader sees either the old file or the whole new
    // one. The temporary file is removed when the rename fails.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // A failed open, write or flush returns false and leaves the old file untouched.
        if (!out || !(out << plist.str()) || !out.flush())
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

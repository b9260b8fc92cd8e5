// How the last advert of one moment (0 start-up, 1 after login) was closed, and when: the record
// the show rule reads. Each moment's record lives in a small property-list file of three texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class ADShowTime {
public:
    // The close methods.
    enum : int32_t { kNeverClosed = 0, kClosedByButton = 1, kClosedByDetail = 2 };
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    static constexpr double kDetailPauseSeconds = 172800;  // two days

    // "2014-12-14 09:00:00", never closed, no address: every advert shows.
    static ADShowTime defaultRecord();

    // The record in the file; none when the file is missing, too large, damaged, not a
    // dictionary, or holds a "method" that is not an integer or a "lastTime" that is not a time
    // (the reason, for the log, in `why`).
    static std::optional<ADShowTime> readFile(const std::string& path, std::string* why = nullptr);
    // Written whole to a temporary file renamed over the old one; false when that failed.
    bool writeFile(const std::string& path) const;

    // The record kept for the process per moment: the default record until one is read or set.
    static ADShowTime& kept(int position);
    // Forgets the kept records (a new process, for tests).
    static void forgetKept();

    // Whether an advert with that detail address may show at the wall time (local time zone).
    bool allowsAdvert(const std::string& url, double wallSeconds) const;

    // Wall seconds as "yyyy-MM-dd HH:mm:ss" in local time, and back (none for other texts).
    static std::string formatLocalTime(double wallSeconds);
    static std::optional<int64_t> parseLocalTime(const std::string& text);

    std::optional<std::string> lastTime;
    int32_t method = kNeverClosed;
    std::optional<std::string> adUrl;
};

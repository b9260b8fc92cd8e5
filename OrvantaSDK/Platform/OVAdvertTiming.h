// When an advert may show again: one record per moment (0 start-up, 1 after login), kept for the
// process and saved in the Documents folder. Main thread only.
#pragma once

#include <optional>
#include <string>

class OVAdvertTiming {
public:
    OVAdvertTiming() = delete;

    static bool isShowAd(const std::string& url, int position);
    static void updateLastTime(const std::optional<std::string>& time, int method, const std::string& url, int position);
    static void getFromLocal(int position);
    static void saveToLocal(int position);
};

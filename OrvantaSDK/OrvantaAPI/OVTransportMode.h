// Which base of the API server the next request uses, remembered across launches in the
// defaults file under "urlUserTag" (written through at once): 0 nothing known, 1 the last
// success went over https, 2 over http, 3 an https failure is being re-sent over http. Main
// thread only.
#pragma once

class OVTransportMode {
public:
    static constexpr const char* kKey = "urlUserTag";
    enum : int { kUnknown = 0, kHttps = 1, kHttp = 2, kRetryingOverHttp = 3 };

    static int current();
    static void set(int mode);
    // Modes 2 and 3 build on the http base; every other value on the https base.
    static bool usesHttp() { return current() == kHttp || current() == kRetryingOverHttp; }
};

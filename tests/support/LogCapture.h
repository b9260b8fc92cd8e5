// Records the engine's log lines (the CCLog sink) while it lives, for tests that check what was
// logged; the log goes back to its usual output when it ends. Lines may come from worker threads.
// One capture at a time: typically a member of the test fixture.
#pragma once

#include <string>
#include <vector>

namespace vqtest {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void clear();
    // The lines so far, each with the log's prefix.
    std::vector<std::string> lines() const;
    // Whether some line contains the text.
    bool contains(const std::string& text) const;
};

}  // namespace vqtest

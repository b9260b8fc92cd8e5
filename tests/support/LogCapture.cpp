#include "LogCapture.h"

#include <mutex>

#include "CCCommon.h"

namespace vqtest {
namespace {

// The sink is a plain function, so the record lives here rather than in the capture.
std::mutex g_lock;
std::vector<std::string> g_lines;

void record(const char* line)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_lines.emplace_back(line);
}

}  // namespace

LogCapture::LogCapture()
{
    clear();
    core2d::CCSetLogSink(record);
}

LogCapture::~LogCapture()
{
    core2d::CCSetLogSink(nullptr);
    clear();
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_lines.clear();
}

std::vector<std::string> LogCapture::lines() const
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_lines;
}

bool LogCapture::contains(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(g_lock);
    for (const std::string& line : g_lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

}  // namespace vqtest

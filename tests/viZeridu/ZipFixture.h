// Builds zip archives for the zip tests with minizip's writer, and drives an SCZip through
// scheduler ticks while recording what its delegate is told.
#pragma once

#include <zip.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CCScheduler.h"
#include "SCZip.h"
#include "WaitUntil.h"

namespace ziptest {

struct Entry {
    std::string name;
    std::string data;
    int level = 6;  // 0 stores the bytes as they are
};

inline bool writeZip(const std::string& path, const std::vector<Entry>& entries)
{
    zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!z)
        return false;
    bool ok = true;
    for (const Entry& e : entries) {
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip64(z, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                         e.level ? Z_DEFLATED : 0, e.level, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(z, e.data.data(), static_cast<unsigned>(e.data.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(z) == ZIP_OK;
    }
    return zipClose(z, nullptr) == ZIP_OK && ok;
}

// Bytes that do not compress, so that compressed sizes move the progress.
inline std::string noise(size_t size, uint32_t seed)
{
    std::string s(size, '\0');
    uint32_t x = seed | 1u;
    for (char& c : s) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x >> 24);
    }
    return s;
}

// Records every delegate call as text, with the frame it arrived in.
class Recorder : public VIZeridu::SCZipDelegate {
public:
    void onZipUncompressError(VIZeridu::SCZip*, const char* name) override { add("error:" + std::string(name)); }
    void onZipUncompressBegin(VIZeridu::SCZip*, const char* path) override { add("begin:" + std::string(path)); }
    void onZipUncompressing(VIZeridu::SCZip*, const char* path, int percent) override
    {
        add("progress:" + std::string(path) + ":" + std::to_string(percent));
    }
    void onZipUncompressCompleted(VIZeridu::SCZip*, const char* path) override
    {
        add("completed:" + std::string(path));
    }

    // Ticks the scheduler frame by frame until `ends` error or completed events arrived
    // (for at most 30 s); false on time-out.
    bool runUntilEnds(int ends)
    {
        return vqtest::stepUntil([&] { return this->ends >= ends; }, [this] { tick(); }, vqtest::kWaitMs, 0);
    }
    void tick()
    {
        ++frame;
        core2d::CCScheduler::sharedScheduler()->tick(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The events without their progress lines.
    std::vector<std::string> milestones() const
    {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e.rfind("progress:", 0) != 0)
                out.push_back(e);
        return out;
    }

    std::vector<std::string> events;
    std::vector<int> frames;  // the frame of each event
    int ends = 0;
    int frame = 0;

private:
    void add(const std::string& e)
    {
        events.push_back(e);
        frames.push_back(frame);
        if (e.rfind("error:", 0) == 0 || e.rfind("completed:", 0) == 0)
            ++ends;
    }
};

}  // namespace ziptest

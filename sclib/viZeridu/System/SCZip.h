// Unpacks zip archives into folders on a worker thread, so the main loop keeps drawing while
// a downloaded resource package is extracted. Requests are handled one at a time in the
// order queued; begin, progress, completed and error events reach the delegate on the main
// thread, at most one per frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CCObject.h"
#include "CCWorkerQueue.h"

namespace VIZeridu {

class SCZip;

// Receives a zip's events on the main thread. Success is reported only by
// onZipUncompressCompleted; after onZipUncompressError the archive is not (fully) unpacked.
class SCZipDelegate {
public:
    virtual ~SCZipDelegate() = default;
    // name: the archive path, or the entry's name when one entry failed.
    virtual void onZipUncompressError(SCZip* zip, const char* name) = 0;
    virtual void onZipUncompressBegin(SCZip* zip, const char* archivePath) = 0;
    // percent: compressed bytes done against the archive's size, so it may end below 100.
    virtual void onZipUncompressing(SCZip* zip, const char* archivePath, int percent) = 0;
    virtual void onZipUncompressCompleted(SCZip* zip, const char* archivePath) = 0;
};

// One queued record: a request (text = archive, text2 = destination) or an event.
struct SCZipUncompressDetail {
    enum Kind { kError = 0, kBegin = 1, kProgress = 2, kCompleted = 3 };
    int kind = kError;
    std::string text;
    std::string text2;
    int number = 0;
};

class SCZip : public core2d::CCObject {
public:
    SCZip();
    ~SCZip() override;

    virtual SCZipDelegate* getDelegate() { return m_pDelegate; }
    // Not retained.
    virtual void setDelegate(SCZipDelegate* delegate) { m_pDelegate = delegate; }

    // Queues the archive for unpacking into destinationFolder (a folder path ending in "/")
    // and returns at once.
    void uncompressFile(const char* archivePath, const char* destinationFolder);
    // Ends the worker after the entry it is writing, and forgets every queued request and
    // event; the archive being unpacked gets no completed event.
    void stopUncompress();
    // The main-thread poller: hands at most one event to the delegate.
    void processOfUncompress(float dt);

    // Extracts one archive on the calling thread, queuing its events. subFolder is unused.
    void doZipUncompress(const char* archivePath, const char* destinationFolder, const char* subFolder);
    // Writes one file (an empty one when size is 0) at folder + name; false on failure.
    bool createFile(const char* folder, const char* name, const unsigned char* data, uint32_t size);
    bool createDirectory(const char* folder, const char* name);
    // folder, a "/" when it lacks one, and name; creates the folder part of the result.
    std::string generatePath(const char* folder, const char* name);

    // What the file system holding a folder has free, in bytes (tests put a figure of their own).
    typedef uint64_t (*FreeSpaceProbe)(const std::string& folder);
    void setFreeSpaceProbe(FreeSpaceProbe probe) { m_freeSpace = probe; }
    // Room an archive needs beyond what it declares: the file system's own overhead, and space
    // left over for the user defaults, state files and other packages that share it.
    static uint64_t requiredRoom(uint64_t declared)
    {
        return declared > UINT64_MAX / 2 ? UINT64_MAX : declared + declared / 16 + (32u << 20);
    }

private:
    // The sum of the entries' declared sizes, walked from the central directory; false when
    // the directory cannot be read.
    static bool declaredTotal(void* zip, uint64_t& total);
    bool initUncompressThread();
    void schedulePoller();
    // Writes the current entry of the open archive; null on success, else the failure's log
    // text. name receives the entry's name as far as it was read.
    const char* extractEntry(void* zip, const std::string& folder, std::string& name, uint64_t& compressedSize,
                             std::vector<unsigned char>& chunk);
    void pushEvent(int kind, const std::string& text, int number = 0);
    void pushErrorOfUncompress(const std::string& name) { pushEvent(SCZipUncompressDetail::kError, name); }
    void pushBeginOfUncompress(const std::string& path) { pushEvent(SCZipUncompressDetail::kBegin, path); }
    void pushUncompressing(const std::string& path, int percent)
    {
        pushEvent(SCZipUncompressDetail::kProgress, path, percent);
    }
    void pushCompletedOfUncompress(const std::string& path) { pushEvent(SCZipUncompressDetail::kCompleted, path); }
    // True when nothing is queued or being unpacked and no event waits.
    bool isIdle();

    SCZipDelegate* m_pDelegate;
    // Archives to unpack in, events out.
    core2d::CCWorkerQueue<SCZipUncompressDetail, SCZipUncompressDetail> m_queue;
    std::string m_lastMadeFolder;  // worker only: skips re-checking the folder of the last entry
    FreeSpaceProbe m_freeSpace;
};

}  // namespace VIZeridu

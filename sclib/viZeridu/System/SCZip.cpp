#include "SCZip.h"

#include <unzip.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "CCCommon.h"
#include "CCRefPtr.h"
#include "CCScheduler.h"
#include "SCFile.h"
#include "SCString.h"

using core2d::CCLog;
using core2d::CCRefPtr;
using core2d::CCScheduler;

namespace VIZeridu {

namespace {

// Entries are copied through a buffer of this size, never read whole.
constexpr size_t kChunkSize = 64 * 1024;

// Names that could write outside the destination folder, or that no file can carry.
bool isUnsafeEntryName(const std::string& name)
{
    return name.empty() || name[0] == '/' || name.find("..") != std::string::npos ||
           name.find('\\') != std::string::npos || name.find('\0') != std::string::npos;
}

uint64_t freeSpaceOf(const std::string& folder)
{
    std::error_code ec;
    const std::filesystem::space_info space = std::filesystem::space(folder, ec);
    return ec ? 0 : static_cast<uint64_t>(space.available);
}

struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};

}  // namespace

SCZip::SCZip() : m_pDelegate(nullptr), m_freeSpace(&freeSpaceOf) {}

SCZip::~SCZip()
{
    if (m_queue.isRunning())
        stopUncompress();
}

void SCZip::schedulePoller()
{
    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    scheduler->unscheduleSelector(schedule_selector(SCZip::processOfUncompress), this);
    scheduler->scheduleSelector(schedule_selector(SCZip::processOfUncompress), this, 0, false);
}

bool SCZip::initUncompressThread()
{
    const bool started = m_queue.start([this](SCZipUncompressDetail& request) {
        doZipUncompress(request.text.c_str(), request.text2.c_str(), nullptr);
    });
    if (!started) {
        CCLog("--error of zip worker thread");
        return false;
    }
    schedulePoller();
    return true;
}

void SCZip::uncompressFile(const char* archivePath, const char* destinationFolder)
{
    SCZipUncompressDetail request;
    request.text = archivePath ? archivePath : "";
    request.text2 = destinationFolder ? destinationFolder : "";
    if (!initUncompressThread()) {
        // No worker can run: the delegate still learns that this archive was not unpacked.
        pushErrorOfUncompress(request.text);
        schedulePoller();
        return;
    }
    m_queue.push(std::move(request));
}

void SCZip::stopUncompress()
{
    if (m_queue.isRunning())
        CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCZip::processOfUncompress), this);
    // At once when idle; after the current entry when unpacking. What is left is dropped.
    m_queue.stop();
}

void SCZip::pushEvent(int kind, const std::string& text, int number)
{
    SCZipUncompressDetail event;
    event.kind = kind;
    event.text = text;
    event.number = number;
    m_queue.pushResult(std::move(event));
}

bool SCZip::isIdle()
{
    return m_queue.isIdle();
}

void SCZip::processOfUncompress(float)
{
    SCZipUncompressDetail event;
    const bool found = m_queue.popResult(event);
    // Decided before the delegate runs, so that a request it queues schedules the poller again.
    if ((!found || event.kind == SCZipUncompressDetail::kError || event.kind == SCZipUncompressDetail::kCompleted) &&
        isIdle())
        CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCZip::processOfUncompress), this);
    if (!found || !m_pDelegate)
        return;
    // The delegate may drop its reference to this zip.
    const CCRefPtr<SCZip> keepAlive(this);
    const char* text = event.text.c_str();
    switch (event.kind) {
    case SCZipUncompressDetail::kError: m_pDelegate->onZipUncompressError(this, text); break;
    case SCZipUncompressDetail::kBegin: m_pDelegate->onZipUncompressBegin(this, text); break;
    case SCZipUncompressDetail::kProgress: m_pDelegate->onZipUncompressing(this, text, event.number); break;
    case SCZipUncompressDetail::kCompleted: m_pDelegate->onZipUncompressCompleted(this, text); break;
    default: break;
    }
}

void SCZip::doZipUncompress(const char* archivePath, const char* destinationFolder, const char*)
{
    if (!archivePath || !*archivePath) {
        CCLog("--error of zip File");
        pushErrorOfUncompress(archivePath ? archivePath : "");
        return;
    }
    const std::string archive = archivePath;
    // An empty destination would unpack into whatever the working directory is.
    const std::string folder = destinationFolder ? destinationFolder : "";
    if (folder.empty() || (!SCDirectory::isDirectoryExists(folder) && !SCDirectory::createDirectory(folder))) {
        CCLog("--error of save director");
        pushErrorOfUncompress(archive);
        return;
    }
    pushBeginOfUncompress(archive);
    const uint64_t archiveSize = SCFile::getFileSize(archive);
    std::unique_ptr<void, ZipCloser> zip(unzOpen64(archive.c_str()));
    if (!zip) {
        CCLog("--error of open zip file!");
        pushErrorOfUncompress(archive);
        return;
    }
    // A package must never fill the disk it shares with the user's data: refuse it before
    // writing anything when what it declares does not fit. An entry that inflates past its
    // declared size is stopped while it is written, so the declared total is a true bound.
    uint64_t declared = 0;
    if (!declaredTotal(zip.get(), declared)) {
        CCLog("--error of get file info!");
        pushErrorOfUncompress(archive);
        return;
    }
    const uint64_t room = m_freeSpace(folder);
    if (requiredRoom(declared) > room) {
        CCLog("--error of no room for zip: %llu bytes declared, %llu free", static_cast<unsigned long long>(declared),
              static_cast<unsigned long long>(room));
        pushErrorOfUncompress(archive);
        return;
    }
    if (unzGoToFirstFile(zip.get()) != UNZ_OK) {
        CCLog("--error of none file in zip!");
        pushErrorOfUncompress(archive);
        return;
    }
    m_lastMadeFolder.clear();
    std::vector<unsigned char> chunk(kChunkSize);
    uint64_t compressedSum = 0;
    int lastPercent = 0;
    for (;;) {
        std::string name;
        uint64_t compressed = 0;
        if (const char* failure = extractEntry(zip.get(), folder, name, compressed, chunk)) {
            CCLog("%s", failure);
            pushErrorOfUncompress(name);
            return;
        }
        if (compressed > 0 && archiveSize > 0) {
            compressedSum += compressed;
            const int percent = static_cast<int>(static_cast<double>(compressedSum) / archiveSize * 100.0);
            if (percent != lastPercent) {
                lastPercent = percent;
                pushUncompressing(archive, percent);
            }
        }
        if (m_queue.isStopping())
            break;
        const int next = unzGoToNextFile(zip.get());
        if (next == UNZ_END_OF_LIST_OF_FILE)
            break;
        if (next != UNZ_OK) {
            CCLog("--error of get file info!");
            pushErrorOfUncompress("");
            return;
        }
    }
    if (m_queue.isStopping())
        return;
    const std::string leftover = generatePath(folder.c_str(), "common.zip");
    if (SCFile::isFileExists(leftover))
        SCFile::deleteFile(leftover);
    pushCompletedOfUncompress(archive);
}

bool SCZip::declaredTotal(void* zip, uint64_t& total)
{
    total = 0;
    int step = unzGoToFirstFile(zip);
    if (step == UNZ_END_OF_LIST_OF_FILE)
        return true;  // an empty archive is reported by the walk that follows
    for (; step == UNZ_OK; step = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        // Saturates: a sum past any disk is as much a refusal as an exact one.
        total = info.uncompressed_size > UINT64_MAX - total ? UINT64_MAX : total + info.uncompressed_size;
    }
    return step == UNZ_END_OF_LIST_OF_FILE;
}

const char* SCZip::extractEntry(void* zip, const std::string& folder, std::string& name, uint64_t& compressedSize,
                                std::vector<unsigned char>& chunk)
{
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return "--error of get file info!";
    // The name is as long as the archive says (at most 65535 bytes), never cut to a buffer.
    std::vector<char> nameBytes(info.size_filename + 1u);
    if (unzGetCurrentFileInfo64(zip, &info, nameBytes.data(), static_cast<uLong>(nameBytes.size()), nullptr, 0,
                                nullptr, 0) != UNZ_OK)
        return "--error of get file info!";
    name.assign(nameBytes.data(), info.size_filename);
    if (isUnsafeEntryName(name))
        return "--error of unsafe file name!";

    if (info.uncompressed_size == 0) {
        if (name.back() == '/')
            return createDirectory(folder.c_str(), name.c_str()) ? nullptr : "--create sub directory error 0";
        return createFile(folder.c_str(), name.c_str(), nullptr, 0) ? nullptr : "--error of write file 0";
    }

    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return "--error of open file!";
    // Written beside its place and renamed when whole, so a failed entry never leaves a cut
    // file where a good one may have been.
    const std::string path = generatePath(folder.c_str(), name.c_str());
    const std::string partial = path + ".sczip-part";
    std::FILE* out = std::fopen(partial.c_str(), "wb");
    if (!out) {
        CCLog("--unzip error:%s", path.c_str());
        unzCloseCurrentFile(zip);
        return "--error of write file";
    }
    const char* failure = nullptr;
    uint64_t written = 0;
    for (;;) {
        const int got = unzReadCurrentFile(zip, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (got < 0) {
            failure = "--error of read file!";
            break;
        }
        if (got == 0)
            break;
        // Never more than the entry declared, which the room check counted on.
        if (static_cast<uint64_t>(got) > info.uncompressed_size - written) {
            failure = "--error of read file!";
            break;
        }
        if (std::fwrite(chunk.data(), 1, static_cast<size_t>(got), out) != static_cast<size_t>(got)) {
            failure = "--error of write file";
            break;
        }
        written += static_cast<uint64_t>(got);
    }
    if (!failure && written != info.uncompressed_size)
        failure = "--error of read file!";
    if (std::fclose(out) != 0 && !failure)
        failure = "--error of write file";
    if (unzCloseCurrentFile(zip) != UNZ_OK && !failure)
        failure = "--error of close file!";  // also a checksum mismatch
    if (!failure && std::rename(partial.c_str(), path.c_str()) != 0)
        failure = "--error of write file";
    if (failure)
        std::remove(partial.c_str());
    else
        compressedSize = info.compressed_size;
    return failure;
}

std::string SCZip::generatePath(const char* folder, const char* name)
{
    if (!folder || !name)
        return std::string();
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    if (path.find('/') != std::string::npos) {
        const std::string parent = SCString(path).getFilePath().getData();
        if (parent != m_lastMadeFolder) {
            if (SCDirectory::isDirectoryExists(parent) || SCDirectory::createDirectory(parent))
                m_lastMadeFolder = parent;
        }
    }
    return path;
}

bool SCZip::createDirectory(const char* folder, const char* name)
{
    const std::string path = generatePath(folder, name);
    if (path.empty())
        return false;
    return SCDirectory::isDirectoryExists(path) || SCDirectory::createDirectory(path);
}

bool SCZip::createFile(const char* folder, const char* name, const unsigned char* data, uint32_t size)
{
    const std::string path = generatePath(folder, name);
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    if (!file) {
        CCLog("--unzip error:%s", path.c_str());
        return false;
    }
    bool written = size == 0 || (data && std::fwrite(data, 1, size, file) == size);
    if (std::fclose(file) != 0)
        written = false;
    return written;
}

}  // namespace VIZeridu

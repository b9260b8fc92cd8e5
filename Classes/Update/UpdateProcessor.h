// Decides what the resource update does once the version answer is in, unpacks downloaded
// packages into the writable folder and boots the game: the scripts of the boot list, the game
// singletons, the map scene, then the automatic login or the tutorial battle. It also owns the
// one download thread: the thread writes only the progress text and the downloaded file's
// checksum here, under one mutex, and is stopped and joined before the processor or the
// update window goes away.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "CCObject.h"
#include "SCString.h"
#include "SCZip.h"

class UpdateProcessor : public core2d::CCObject, public VIZeridu::SCZipDelegate {
public:
    // Created on first use and kept for the whole run.
    static UpdateProcessor* getSingleton();
    // Stops any download and deletes the processor; the next getSingleton makes a fresh one.
    static void purgeSingleton();

    ~UpdateProcessor() override;

    void setUpversion(bool unpack) { m_bUpversion = unpack; }
    bool getUpversion() const { return m_bUpversion; }
    void setUserConfirmed(bool confirmed) { m_bUserConfirmed = confirmed; }
    bool getUserConfirmed() const { return m_bUserConfirmed; }

    // Called by the update window once the answer is in and the bar is full.
    void startUpdateIfNeed();
    // skip: nothing. Otherwise unpacks the package (after a download) or boots the scripts.
    void startUpdate(bool skip);
    // Unpacks writable root + name into the writable root on the unpacking worker.
    bool unZip(const char* name);

    void onZipUncompressError(VIZeridu::SCZip* zip, const char* name) override;
    void onZipUncompressBegin(VIZeridu::SCZip* zip, const char* archivePath) override;
    void onZipUncompressing(VIZeridu::SCZip* zip, const char* archivePath, int percent) override;
    void onZipUncompressCompleted(VIZeridu::SCZip* zip, const char* archivePath) override;

    // The script boot: boot list, game singletons, map scene, login or tutorial.
    void updateCompleted();
    void loadLua();
    void loadLuaWithIniFile(const char* path);
    // Applies the stored sound switches.
    static void readGameSetting();
    // "ErrorFile": the step code, two blanks and the text, replacing the file.
    void saveErrorMsgToBuffer(int code, VIZeridu::SCString text);

    // The account-server override the game host keeps (host and port joined by "_"); empty
    // unless set.
    VIZeridu::SCString getRealIP() const;
    // Nothing in the game sets the override; tests do.
    void setRealIPForTesting(const VIZeridu::SCString& text);

    // ---- The download thread and what it shares ----------------------------------------------
    // Starts fetching url into path on the download thread (a running one is stopped first).
    void startDownload(const std::string& url, const std::string& path);
    // Asks a running transfer to stop and waits for its thread.
    void stopDownload();
    bool isDownloading() const { return m_bDownloading; }
    // The text the update window shows: "", the transfer in kilobytes, or the ready text.
    VIZeridu::SCString getProgress();
    void setProgress(const VIZeridu::SCString& text);
    // The checksum of the file the last successful transfer wrote ("" before that).
    VIZeridu::SCString getDownloadedMD5();
    // True once after a transfer failed (the flag is cleared by the call).
    bool takeDownloadFailure();
    // The transfer text for kilobytes done of total: "%0.0fkb / %0.0fkb".
    static std::string transferText(double nowBytes, double totalBytes);

private:
    UpdateProcessor() = default;
    void runDownload(std::string url, std::string path);

    static UpdateProcessor* s_instance;

    bool m_bUserConfirmed = false;
    bool m_bUpversion = false;
    VIZeridu::SCZip* m_pZip = nullptr;  // retained

    std::mutex m_mutex;  // guards the three members below
    VIZeridu::SCString m_strProgress;
    VIZeridu::SCString m_strDownloadedMD5;
    bool m_bDownloadFailed = false;
    // Set on the main thread before each thread starts; the thread only reads it.
    VIZeridu::SCString m_strReadyText;

    std::thread m_downloadThread;
    std::atomic<bool> m_bStopDownload{false};
    std::atomic<bool> m_bDownloading{false};
};

// Scripts call this: hands the flag to the processor and starts the update (unpacking a
// downloaded package, or booting the scripts when there is none).
void setUpversion(bool unpack);

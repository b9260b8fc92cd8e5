/*
 * Drives the resource update from the decision to fetch through download, unpacking and the script
 * boot. startUpdateIfNeed reads the server's update info and then boots at once, unpacks
 * common.zip from the writable path, lets the update window start a download, or shows the
 * window's package details. startDownload runs runDownload on a worker thread; the progress text,
 * the downloaded file's MD5 and a failure flag are shared under m_mutex and read through
 * getProgress, getDownloadedMD5 and takeDownloadFailure. When unpacking completes, the archive is
 * removed and the window checks again; updateCompleted loads the Lua scripts and opens login or
 * the opening plot.
 */
#include "UpdateProcessor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCScriptSupport.h"
#include "CMD5Checksum.h"
#include "CMapMgr.h"
#include "GameHost.h"
#include "GameLinkRecords.h"
#include "GameNetSend.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionSingletons.h"
#include "GlobalFunctionSound.h"
#include "LanguageTextParser.h"
#include "Novicebattle.h"
#include "PlatformSDK.h"
#include "ResourceDownload.h"
#include "SCInputStream.h"
#include "SCOutputStream.h"
#include "SCPath.h"
#include "ScriptGlobal.h"
#include "TableParser.h"
#include "UpdateScene.h"
#include "UpdateWindowControllor.h"

using VIZeridu::SCString;

namespace {

// Progress record codes of "ErrorFile".
constexpr int kBootBegun = 8;
constexpr int kBootFinished = 0;
constexpr int kUnzipWithoutScene = 4;

// Packages below this many bytes are fetched without asking the player.
constexpr int32_t kAskFromBytes = 10240;

// dynamic_cast yields null when the running scene is not an UpdateScene, so callers read null as
// no update window to drive.
VIZeridu::UpdateScene* runningUpdateScene()
{
    return dynamic_cast<VIZeridu::UpdateScene*>(core2d::CCDirector::sharedDirector()->getRunningScene());
}

UpdateWindowControllor* runningUpdateWindow()
{
    VIZeridu::UpdateScene* scene = runningUpdateScene();
    return scene ? scene->getUpdateWnd() : nullptr;
}

// atoi gives 0 for text without a leading number, so only a stored version reading exactly 1 takes
// the unpack-without-download path.
int storedVersion()
{
    return std::atoi(TableParser::getSingleton()->getCurVersionDetail().getData());
}

}  // namespace

UpdateProcessor* UpdateProcessor::s_instance = nullptr;

// Created on first use; after purgeSingleton the next call builds a fresh instance.
UpdateProcessor* UpdateProcessor::getSingleton()
{
    if (!s_instance)
        s_instance = new UpdateProcessor();
    return s_instance;
}

void UpdateProcessor::purgeSingleton()
{
    if (s_instance)
        s_instance->release();
    s_instance = nullptr;
}

VIZeridu::SCString UpdateProcessor::getRealIP() const
{
    return GameHost::current().accountOverride;
}

void UpdateProcessor::setRealIPForTesting(const VIZeridu::SCString& text)
{
    GameHost::current().accountOverride = text;
}

// Joins the download thread first, because runDownload writes this object's fields; the zip's
// delegate is cleared before release so it cannot report to a destroyed processor.
UpdateProcessor::~UpdateProcessor()
{
    stopDownload();
    if (m_pZip) {
        m_pZip->stopUncompress();
        m_pZip->setDelegate(nullptr);
        m_pZip->release();
    }
}

// ---- Deciding -------------------------------------------------------------------------------

void UpdateProcessor::startUpdateIfNeed()
{
    const _UPDATE_INFO_& info = GameLinkRecords::shared().updateInfo;
    // Any value other than 1 means nothing to fetch: m_bUpversion false sends startUpdate straight
    // to updateCompleted.
    if (info.needUpdate != 1) {
        m_bUpversion = false;
        startUpdate(false);
        return;
    }
    UpdateWindowControllor* window = runningUpdateWindow();
    if (!window)
        return;
    if (storedVersion() == 1 && !window->m_strMD5.isEmpty() && !info.packageMd5.isEmpty()) {
        // The package that came with the application is unpacked without a download.
        window->showFullBar();
        window->setDes(LTParser("str50004"), nullptr);
        m_bUpversion = true;
        startUpdate(false);
        return;
    }
    // Example: a 5000-byte package (below 10240) is fetched at once as if the player had tapped
    // update; a 20000-byte one waits unless m_bUserConfirmed is already set.
    if (info.packageSize < kAskFromBytes || m_bUserConfirmed) {
        window->onClickUpdate(nullptr);
        return;
    }
    // Otherwise nothing starts: the description is cleared and the package details are shown
    // instead.
    window->setDes("", nullptr);
    window->createUpdateInfoNode();
    window->hideFill();
}

void UpdateProcessor::startUpdate(bool skip)
{
    // With skip set nothing happens at all, not even stopping the music.
    if (skip)
        return;
    stopBackgroundMusic(true);
    if (!m_bUpversion) {
        updateCompleted();
        return;
    }
    // With an unpack requested, only updateKind 0 unpacks; any other kind returns without
    // unpacking or booting.
    if (GameLinkRecords::shared().updateInfo.updateKind != 0)
        return;
    unZip("common.zip");
}

// The archive is read from the writable path plus name and unpacked into that path; no separator
// is added, so name is appended as given. True only means unpacking was started: errors arrive
// later through onZipUncompressError.
bool UpdateProcessor::unZip(const char* name)
{
    if (!name)
        return false;
    // One SCZip is made on first use and reused for later archives, with this object as its
    // delegate.
    if (!m_pZip) {
        m_pZip = new VIZeridu::SCZip();
        m_pZip->setDelegate(this);
    }
    const SCString& root = VIZeridu::SCPath::getSingleton()->getWritablePath();
    const std::string archive = root.str() + name;
    m_pZip->uncompressFile(archive.c_str(), root.getData());
    return true;
}

// ---- Unpacking reports (main thread) ----------------------------------------------------------

void UpdateProcessor::onZipUncompressError(VIZeridu::SCZip*, const char* name)
{
    // A damaged package must not leave the player on a still bar: the window offers the update
    // again, and the recorded version stays as it was.
    core2d::CCLog("update: unpacking failed at %s", name ? name : "");
    if (UpdateWindowControllor* window = runningUpdateWindow()) {
        // The damaged package goes; the player fetches it afresh.
        std::remove(window->m_strZipPath.getData());
        window->showUpdateFailure();
    }
}

void UpdateProcessor::onZipUncompressBegin(VIZeridu::SCZip*, const char*)
{
}

void UpdateProcessor::onZipUncompressing(VIZeridu::SCZip*, const char*, int percent)
{
    // Without any running scene the fact is only recorded in ErrorFile with code 4.
    if (!core2d::CCDirector::sharedDirector()->getRunningScene()) {
        saveErrorMsgToBuffer(kUnzipWithoutScene, "fun [onZipUncompressing] scene null");
        return;
    }
    if (UpdateWindowControllor* window = runningUpdateWindow())
        window->setUnZipPer(percent, 100);
}

void UpdateProcessor::onZipUncompressCompleted(VIZeridu::SCZip*, const char*)
{
    if (!core2d::CCDirector::sharedDirector()->getRunningScene()) {
        saveErrorMsgToBuffer(kUnzipWithoutScene, "fun [onZipUncompressing] scene null");
        return;
    }
    UpdateWindowControllor* window = runningUpdateWindow();
    if (!window)
        return;
    // The bar is set full and the archive removed before checkOnceAgain, so the next check does
    // not find the spent package.
    window->setUnZipPer(100, 100);
    std::remove(window->m_strZipPath.getData());
    window->checkOnceAgain();
}

// ---- The script boot --------------------------------------------------------------------------

void UpdateProcessor::updateCompleted()
{
    VIZeridu::UpdateScene* scene = runningUpdateScene();
    // Code 8 is recorded before the scripts load and code 0 once they and the sound settings are
    // done, bracketing the boot.
    saveErrorMsgToBuffer(kBootBegun, "");
    loadLua();
    initialization();
    // The texts are read again from the updated files on next use.
    LanguageTextParser::purgeSingleton();
    stopBackgroundMusic(false);
    setEffectsVolume(1);
    setBackgroundMusicVolume(1);
    saveErrorMsgToBuffer(kBootFinished, "");
    if (scene && scene->getUINode()) {
        scene->getUINode()->removeChildByTag(120, true);
        scene->getUINode()->removeChildByTag(220, true);
    }
    CMapMgr::getSingleton()->init();
    core2d::CCLog("------登录接口--------");
    // An empty resPath means the file was not found; only with both a stored account and a chosen
    // server does the script login open, otherwise the opening plot starts.
    const bool account = !resPath(nullptr, "uidandpassword.ini").isEmpty();
    const bool server = !resPath(nullptr, "curServer.ini").isEmpty();
    if (account && server) {
        callScriptGlobal("login_setautologing");
        callScriptGlobal("login_openWnd");
        // Channel logins also go through the platform SDK after the login window opens.
        if (GameNetSend::getInstance()->getLoginPlatformType() == LoginPlatformChannel)
            Platform::PlatformSDK::getSingleton()->OnLogin("");
    } else {
        Novicebattle::getSingleton()->Opening_plot1();
    }
}

void UpdateProcessor::loadLua()
{
    // The list names script files one per line, relative to common/lua/, executed in the order
    // listed.
    const SCString path = resPath(nullptr, "lua/luacfg_res.ini");
    if (!path.isEmpty())
        loadLuaWithIniFile(path.getData());
}

void UpdateProcessor::loadLuaWithIniFile(const char* path)
{
    core2d::CCScriptEngineProtocol* engine = core2d::CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (!engine || !path)
        return;
    VIZeridu::SCInputStream* stream = VIZeridu::SCInputStream::streamWithFile(path);
    if (!stream)
        return;
    char line[1024];
    while (stream->readLine(line, sizeof line)) {
        // Lines under four characters are skipped, which drops blank ones.
        if (std::strlen(line) < 4)
            continue;
        std::string name = std::string("common/lua/") + line;
        // Line breaks are stripped anywhere in the name, so a line read as "login.lua\r\n"
        // resolves to common/lua/login.lua.
        name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n'; }),
                   name.end());
        const SCString resolved = resPath(nullptr, name.c_str());
        // A listed script that cannot be found is skipped without notice.
        if (!resolved.isEmpty())
            engine->executeScriptFile(resolved.getData());
    }
}

void UpdateProcessor::readGameSetting()
{
    const SCString setting = TableParser::getSingleton()->getGameSetting();
    if (setting.isEmpty()) {
        setBackGroundMusicEnable(true);
        setEffectMusicEnable(true);
        return;
    }
    // The second field switches both the music and the effects.
    const std::string text = setting.str();
    const size_t bar = text.find('|');
    // For a setting "x|1" both switch on; "x|0", no bar, or a non-number after the first bar turn
    // both off.
    const bool on = bar != std::string::npos && std::atoi(text.c_str() + bar + 1) != 0;
    setBackGroundMusicEnable(on);
    setEffectMusicEnable(on);
}

void UpdateProcessor::saveErrorMsgToBuffer(int code, SCString text)
{
    VIZeridu::SCOutputStream* stream = VIZeridu::SCOutputStream::stream();
    if (!stream)
        return;
    // One record per call, the code, two spaces and the text, e.g. "4  fun [onZipUncompressing]
    // scene null", saved from a new stream to ErrorFile in the document path.
    stream->writeString(SCString((std::to_string(code) + "  " + text.str()).c_str()));
    const std::string path = VIZeridu::SCPath::getSingleton()->getDocumentPath().str() + "ErrorFile";
    if (!stream->saveToFile(path.c_str()))
        core2d::CCLog("update: cannot write %s", path.c_str());
}

// ---- The download thread ----------------------------------------------------------------------

std::string UpdateProcessor::transferText(double nowBytes, double totalBytes)
{
    char text[49];
    // Example: 51200 bytes of 1048576 gives "50kb / 1024kb"; snprintf truncates anything beyond
    // the 48 characters.
    std::snprintf(text, sizeof text, "%0.0fkb / %0.0fkb", nowBytes / 1024, totalBytes / 1024);
    return text;
}

void UpdateProcessor::startDownload(const std::string& url, const std::string& path)
{
    // An earlier thread is joined first, so at most one transfer runs and a still-joinable
    // std::thread is never overwritten, which would terminate the program.
    stopDownload();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Cleared under the lock because the getters may be reading from another thread.
        m_strDownloadedMD5 = "";
        m_bDownloadFailed = false;
    }
    m_bStopDownload = false;
    m_bDownloading = true;
    // The ready text is looked up here: the thread touches nothing but this object.
    m_strReadyText = LTParser("str6233");
    // url and path go into the thread by value, so it owns its copies.
    m_downloadThread = std::thread(&UpdateProcessor::runDownload, this, url, path);
}

void UpdateProcessor::stopDownload()
{
    // The progress callback sees this flag and returns false, which aborts the transfer; join then
    // waits until runDownload has finished, including its file removal.
    m_bStopDownload = true;
    if (m_downloadThread.joinable())
        m_downloadThread.join();
    m_bDownloading = false;
}

void UpdateProcessor::runDownload(std::string url, std::string path)
{
    // Called from libcurl on the download thread; a total of 0 means the size is not yet known, so
    // no text is set then.
    const auto progress = [this](double total, double now) {
        if (m_bStopDownload)
            return false;
        if (now >= 0 && total != 0)
            setProgress(SCString(transferText(now, total).c_str()));
        return true;
    };
    std::string error;
    const bool ok = ResourceDownload::fetchToFile(url, path, progress, error);
    if (!ok) {
        core2d::CCLog("update: download of %s failed: %s", url.c_str(), error.c_str());
        // A cut or refused transfer leaves nothing that could pass for a package later.
        std::remove(path.c_str());
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bDownloadFailed = true;
    } else {
        // Hashed before the lock is taken, so readers never wait on it; empty when the file cannot
        // be reopened.
        const std::string md5 = CMD5Checksum::GetMD5(path);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_strDownloadedMD5 = md5.c_str();
        // The ready text replaces the byte counter only on success; after a failure the last
        // counter stays.
        m_strProgress = m_strReadyText;
    }
    // Cleared last, after the outcome has been stored.
    m_bDownloading = false;
}

SCString UpdateProcessor::getProgress()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strProgress;
}

void UpdateProcessor::setProgress(const SCString& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strProgress = text;
}

SCString UpdateProcessor::getDownloadedMD5()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strDownloadedMD5;
}

// Read and cleared in one locked step, so each failure is reported once.
bool UpdateProcessor::takeDownloadFailure()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool failed = m_bDownloadFailed;
    m_bDownloadFailed = false;
    return failed;
}

// Records whether to unpack and starts the update at once, never skipped.
void setUpversion(bool unpack)
{
    UpdateProcessor* processor = UpdateProcessor::getSingleton();
    processor->setUpversion(unpack);
    processor->startUpdate(false);
}

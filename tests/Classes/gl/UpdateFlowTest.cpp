// The start-up's resource update and script boot against stand-in servers on loopback: the
// version answer's decisions, the transfer with real libcurl, checksums, unpacking, the boot
// list, the state files and the failures that must leave the player a way on.
#include <SDL2/SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "../../engine/ImageTestFixtures.h"
#include "CCEGLView.h"
#include "CCPointExtension.h"
#include "CMD5Checksum.h"
#include "FakeHttpServer.h"
#include "GameNetFixture.h"
#include "GameScene.h"
#include "Novicebattle.h"
#include "PlatformSDK.h"
#include "RecordingAudioEngine.h"
#include "ResourceDownload.h"
#include "SCActivityIndicator.h"
#include "SCButton.h"
#include "SCInputStream.h"
#include "SCPath.h"
#include "SimpleAudioEngine.h"
#include "UpdateHooks.h"
#include "UpdateProcessor.h"
#include "UpdateScene.h"
#include "UpdateWindowControllor.h"
#include "ArmatureSamples.h"
#include "ZipWriter.h"

using namespace core2d;
using VIZeridu::UpdateScene;

namespace {

// Records what the game asks of the operator's package.
class BridgeRecorder : public Platform::PlatformBridge {
public:
    // Counts OnLogin calls. The saved-account boot expects 1, and the tutorial cases expect 0.
    int logins = 0;
    void init(const std::string&) override {}
    void OnLogin() override { ++logins; }
    void OnLogout() override {}
    void OnPay(int, int, int, int) override {}
    void OnQuery() override {}
    void OnUnsub() override {}
    void OnClean() override {}
};

// Each address handed to the open-URL hook that SetUp installs. SetUp clears it, and the
// store-page test compares it with the offered address.
std::vector<std::string> s_openedUrls;

// One 200 response carrying the body. The same Reply fields hold no pieces and true for the held
// version answer, and 100 and true for the trickled package.
fakehttp::Reply httpOk(const std::string& body)
{
    return fakehttp::Reply{{fakehttp::response(200, body)}, 0, false};
}

// Runs the real update scene against the fixture's TCP server and a local HTTP server that sends
// every request to answer(). Tests steer the run through offer, package, packageServed and
// holdVersion, then poll the scene with runUntil until the wanted state shows.
class UpdateFlow : public vqtest::GameNetFixture {
public:
    // The opening story's panel on the game scene's UI node, or null.
    static core2d::CCNode* storyPanel()
    {
        GameScene* scene = CMapMgr::getSingleton()->getGameScene();
        // Null while no game scene or UI node exists, which is the case throughout the update
        // scene.
        return scene && scene->getUINode() ? scene->getUINode()->getChildByTag(Novicebattle::kTagStoryPanel) : nullptr;
    }

    void SetUp() override
    {
        GameNetFixture::SetUp();
        // The first scene runs before any map scene exists.
        CMapMgr::purgeSingleton();
        // Drops any processor left by an earlier test, so no download state carries into this one.
        UpdateProcessor::purgeSingleton();
        // Resets the tutorial state, so the story-panel checks depend only on this test's state
        // files.
        Novicebattle::getSingleton()->resetForTesting();
        // Routes sound calls into the recording engine; the logo-sound test counts playEffect and
        // the volume setters there.
        SoundKit::RecordingAudioEngine::install();
        // The scene's login request reaches this recorder, which counts it.
        Platform::PlatformSDK::setBridge(&bridge);
        s_openedUrls.clear();
        UpdateHooks::setOpenUrl([](const char* url) { s_openedUrls.push_back(url); });
        // Writes the strings the scene looks up; the failure cases compare the progress label with
        // the str6103 text.
        roots->inBundle("common/zh-cn.ini", "\"str6103\"=\"连接失败\"\n\"str6233\"=\"下载完成\"\n"
                                            "\"str1000\"=\"解压\"\n\"str23020\"=\"检查更新\"\n");
        // Purged so the next lookup reads the ini just written, not strings from an earlier test.
        LanguageTextParser::purgeSingleton();
        writeBarArt();
        ASSERT_TRUE(server.start());
        http = std::make_unique<fakehttp::FakeHttpServer>([this](const fakehttp::Request& r) { return answer(r); });
        ASSERT_TRUE(http->start());
        // Both ports go into the current host, so the scene connects to these two servers.
        GameHost::current().tcpPort = server.port();
        GameHost::current().httpPort = http->port();
    }
    void TearDown() override
    {
        // The processor is purged first, while the HTTP server is still running; the hook and
        // bridge are cleared after.
        UpdateProcessor::purgeSingleton();
        http->stop();
        UpdateHooks::setOpenUrl(nullptr);
        Platform::PlatformSDK::setBridge(nullptr);
        SoundKit::SimpleAudioEngine::end();
        SoundKit::RecordingAudioEngine::uninstall();
        GameNetFixture::TearDown();
    }

    // The version service answers with versionReply; the package address serves `package`.
    fakehttp::Reply answer(const fakehttp::Request& request)
    {
        // With holdVersion the reply has no pieces and never answers, so the scene waits on its
        // bar.
        if (request.target == "/UpdateServer/update.php")
            return holdVersion ? fakehttp::Reply{{}, 0, true} : httpOk(versionAnswer(request.body));
        if (request.target == "/pkg" && packageServed)
            return httpOk(package);
        // Any other target, including /pkg before packageServed, gets this error page; the "error
        // page" failure case relies on it.
        return fakehttp::Reply{{fakehttp::response(404, "<html>no such page</html>")}, 0, false};
    }
    // "-1" once the client reports version 7, the update offer before.
    std::string versionAnswer(const std::string& body)
    {
        // The first check's body starts "1=1&". After an unpack stores version 7, the next check's
        // body starts "1=7&" and gets -1, which ends the update loop.
        if (body.rfind("1=7&", 0) == 0 || offer.empty())
            return "{\"2\":-1}";
        return offer;
    }
    // An offer of the package (size as given, kind 0 unless said) at url.
    void offerPackage(int size, const std::string& url, const std::string& md5, int kind = 0)
    {
        // Key 3 is the version stored after unpacking and key 5 the size tested against the 10240
        // threshold. Key 9 is the address, key 10 the expected MD5 and key 11 the kind; kind 2 is
        // the store page.
        offer = "{\"2\":1,\"3\":7,\"4\":\"1.0.7\",\"5\":" + std::to_string(size) +
                ",\"8\":\"new boats\",\"9\":\"" + url + "\",\"10\":\"" + md5 + "\",\"11\":" + std::to_string(kind) + "}";
    }
    // The bar's caps, fill and frame, 200 x 20 pixels each, and the two buttons, 40 x 20.
    void writeBarArt()
    {
        // Each bar piece is 200 x 20 RGBA, so 16000 bytes all set to 200.
        for (const char* name : kBarArt)
            roots->inBundle(std::string("common/") + name,
                            vqtest::makePng(200, 20, PNG_COLOR_TYPE_RGBA, 8, std::vector<unsigned char>(200 * 20 * 4, 200)));
        for (const char* name : {"tips/tips02.pn", "newimg/img1616.pn"})
            roots->inBundle(std::string("common/") + name,
                            vqtest::makePng(40, 20, PNG_COLOR_TYPE_RGBA, 8, std::vector<unsigned char>(40 * 20 * 4, 90)));
    }
    // Shared with the no-update test, which deletes these three to check the bar works without
    // art.
    static constexpr const char* kBarArt[] = {"img/img1037.pn", "img/img1038.pn", "img/img1039.pn"};
    std::string packageUrl() const { return http->url("/pkg"); }
    std::string bundleFile(const std::string& name, const std::string& bytes) { return roots->inBundle(name, bytes); }
    void servePackage(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        package = vqfixture::storedZip(entries);
        packageServed = true;
    }
    std::string packageMd5() const
    {
        // GetMD5 takes a path, so the package bytes go to a probe file first; each call overwrites
        // it.
        const std::string path = roots->inBundle("md5-probe", package);
        return CMD5Checksum::GetMD5(path);
    }

    UpdateScene* startScene()
    {
        UpdateScene* scene = new UpdateScene();
        scene->init();
        // Autoreleased after init so that replaceScene's retain is the one that keeps it alive.
        scene->autorelease();
        director()->replaceScene(scene);
        // One frame lets the replacement take effect before the caller inspects the running scene.
        frames(1);
        return scene;
    }
    // Frames until pred holds, letting the worker threads and the servers run in between.
    bool runUntil(const std::function<bool()>& pred, int wallMs = 30000)
    {
        // The limit is wall-clock time, not a frame count, because the servers and the transfer
        // run on their own threads.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
        while (std::chrono::steady_clock::now() < deadline) {
            if (pred())
                return true;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Checked once more after the deadline, so a state reached during the last frame still
        // counts.
        return pred();
    }
    // True once any other scene, such as the game scene, has replaced the update scene.
    bool booted() { return dynamic_cast<UpdateScene*>(director()->getRunningScene()) == nullptr; }
    UpdateWindowControllor* window()
    {
        auto* scene = dynamic_cast<UpdateScene*>(director()->getRunningScene());
        return scene ? scene->getUpdateWnd() : nullptr;
    }
    bool asking()
    {
        UpdateWindowControllor* w = window();
        CCNode* info = w ? w->getChildByTag(UpdateWindowControllor::kInfoNodeTag) : nullptr;
        // The info node is the panel that shows both the update question and the failure text.
        return info && info->getIsVisible();
    }
    std::string progressText()
    {
        UpdateWindowControllor* w = window();
        return w && w->getProgressLabel() ? w->getProgressLabel()->getText() : "";
    }
    // Since the last forgetRequests().
    bool packageRequested()
    {
        const auto all = http->requests();
        // Starts at requestsSeen, so requests made before forgetRequests are ignored.
        for (size_t i = requestsSeen; i < all.size(); ++i)
            if (all[i].target == "/pkg")
                return true;
        return false;
    }
    void forgetRequests() { requestsSeen = http->requests().size(); }
    size_t requestsSeen = 0;
    // The confirmation window's button of that tag, clicked through the view.
    void tapButton(int tag)
    {
        UpdateWindowControllor* w = window();
        ASSERT_NE(w, nullptr);
        CCNode* info = w->getChildByTag(UpdateWindowControllor::kInfoNodeTag);
        ASSERT_NE(info, nullptr);
        CCNode* button = nullptr;
        // Depth-first search for the first SCButton with the tag; once one is found, the remaining
        // calls return at once.
        std::function<void(CCNode*)> find = [&](CCNode* node) {
            if (!node || button)
                return;
            if (node->getTag() == tag && dynamic_cast<VIZeridu::SCButton*>(node))
                button = node;
            CCArray* children = node->getChildren();
            for (unsigned i = 0; children && i < children->count(); ++i)
                find(static_cast<CCNode*>(children->objectAtIndex(i)));
        };
        find(info);
        ASSERT_NE(button, nullptr);
        // The version check's waiting indicator takes every touch until it closes by itself.
        ASSERT_TRUE(runUntil([] { return !VIZeridu::SCActivityIndicator::getSingleton()->getParent(); }));
        // A left click at the button's middle, as SDL reports it in window pixels (origin at
        // the top left), through the view into the touch dispatcher.
        const CCSize size = button->getContentSize();
        const CCPoint middle = button->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
        const float pixelsPerPoint = view().getScreenScale();
        const CCSize points = view().getSize();
        SDL_Event e = {};
        e.button.button = SDL_BUTTON_LEFT;
        // Converts world points to SDL window pixels and flips y. For example, a 480-point-high
        // view at scale 2 puts a middle at y 100 on pixel row (480 - 100) * 2 = 760.
        e.button.x = static_cast<int>(middle.x * pixelsPerPoint);
        e.button.y = static_cast<int>((points.height - middle.y) * pixelsPerPoint);
        // Press and release each get a frame, so the dispatcher sees a complete click on the
        // button.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            e.type = type;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            view().handleEvent(e);
            frames(1);
        }
    }
    std::string errorFileRecord()
    {
        // The boot record file in the documents path. The no-update test expects "0  " once boot
        // has ended.
        const std::string path = VIZeridu::SCPath::getSingleton()->getDocumentPath().str() + "ErrorFile";
        VIZeridu::SCInputStream in(VIZeridu::SCString(path.c_str()));
        return in.readString().str();
    }
    // "1" before any update, and "7" after a package from offerPackage is unpacked.
    std::string storedVersion() { return TableParser::getSingleton()->getCurVersionDetail().str(); }

    BridgeRecorder bridge;
    std::unique_ptr<fakehttp::FakeHttpServer> http;
    std::string offer;
    std::string package;
    bool packageServed = false;
    bool holdVersion = false;  // the version answer never comes
};

TEST_F(UpdateFlow, NoUpdateBootsTheListedScriptsAndTheSavedAccountLogsIn)
{
    // No picture at all ships here: the bar still counts and decides, and the window opens
    // without its background.
    for (const char* name : kBarArt)
        std::remove(roots->bundle.file(std::string("common/") + name).c_str());
    // CRLF, a blank line, "abc" and a missing file are mixed in. The final order "first;writable
    // second;" shows that abc did not run, that the missing entry did not stop the list, and that
    // the writable copy of second.lua won over the bundled one.
    roots->inBundle("common/lua/luacfg_res.ini", "first.lua\r\n\r\nabc\nmissing.lua\nsecond.lua\n");
    roots->inBundle("common/lua/first.lua",
                    "order = (rawget(_G, 'order') or '') .. 'first;'\n"
                    "local f = io.open(errorFilePath, 'rb'); bootRecord = f:read('*a'):sub(3); f:close()\n");
    roots->inBundle("common/lua/second.lua", "order = (rawget(_G, 'order') or '') .. 'bundled second;'\n");
    roots->inWritable("common/lua/second.lua", "order = (rawget(_G, 'order') or '') .. 'writable second;'\n");
    roots->inBundle("common/lua/abc", "order = 'three letters ran'\n");
    // Both state files present mean a saved account: autologin, no tutorial.
    roots->inBundle("common/uidandpassword.ini", "x");
    roots->inBundle("common/curServer.ini", "x");
    const std::string errorFile = VIZeridu::SCPath::getSingleton()->getDocumentPath().str() + "ErrorFile";
    ok("errorFilePath = '" + errorFile + "'");
    GameNetSend::getInstance()->initLoginPlatformType(LoginPlatformChannel);

    startScene();
    EXPECT_TRUE(runUntil([&] { return window() != nullptr; }, 5000)) << "no splash, no logo: the window at once";
    luaCalls();
    ASSERT_TRUE(runUntil([&] { return booted(); }));

    EXPECT_EQ(global("order"), "first;writable second;");
    // The record says the boot has begun while the scripts run ("8  "), and ends at "0  ".
    EXPECT_EQ(global("bootRecord"), "8  ");
    EXPECT_EQ(errorFileRecord(), "0  ");
    const std::vector<std::string> calls = luaCalls();
    // Only the relative order of these two calls is checked; other Lua calls may fall around them.
    const std::vector<std::string> road = {"login_setautologing", "login_openWnd"};
    std::vector<std::string> seen;
    for (const std::string& c : calls)
        if (c == road[0] || c == road[1])
            seen.push_back(c);
    EXPECT_EQ(seen, road);
    EXPECT_EQ(bridge.logins, 1);
    EXPECT_EQ(storyPanel(), nullptr) << "no opening story for a saved login";
    EXPECT_NE(CMapMgr::getSingleton()->getGameScene(), nullptr);
    EXPECT_EQ(director()->getRunningScene(), CMapMgr::getSingleton()->getGameScene());
    ASSERT_FALSE(http->requests().empty());
    // The first version check reports version 1.
    EXPECT_EQ(http->requests()[0].body.rfind("1=1&2=1&3=", 0), 0u) << http->requests()[0].body;
}

TEST_F(UpdateFlow, WithoutBothStateFilesTheTutorialStarts)
{
    // Each file alone in turn; with only one of the two present, the tutorial still starts.
    for (const char* file : {"common/uidandpassword.ini", "common/curServer.ini"}) {
        SCOPED_TRACE(file);
        roots->inBundle(file, "x");
        Novicebattle::getSingleton()->resetForTesting();
        startScene();
        ASSERT_TRUE(runUntil([&] { return booted(); }));
        EXPECT_NE(storyPanel(), nullptr) << "the opening story shows";
        EXPECT_EQ(bridge.logins, 0);
        // Removes this file and resets the map scene and update info, so the next iteration starts
        // with none of it.
        std::remove(roots->bundle.file(file).c_str());
        CMapMgr::purgeSingleton();
        GameNetReceive::getInstance()->m_updateInfo = _UPDATE_INFO_();
    }
}

TEST_F(UpdateFlow, APackageIsFetchedCheckedUnpackedAndTheCheckRunsAgain)
{
    // Below 10240 bytes the package comes without asking; from 10240 on the player is asked.
    for (int size : {10239, 10240}) {
        SCOPED_TRACE(size);
        servePackage({{"common/lua/fresh.lua", "print('fresh')\n"}, {"common/note.txt", "new"}});
        offerPackage(size, packageUrl(), packageMd5());
        forgetRequests();
        startScene();
        // 10240 meets the threshold, so the player is asked first; 10239 fetches at once.
        if (size >= 10240) {
            ASSERT_TRUE(runUntil([&] { return asking(); }));
            frames(30);
            // A transfer started on this thread would still run, or have ended after its
            // request reached the stand-in: neither is so.
            EXPECT_FALSE(UpdateProcessor::getSingleton()->isDownloading()) << "nothing is fetched before the player agrees";
            EXPECT_FALSE(packageRequested()) << "nothing is fetched before the player agrees";
            tapButton(UpdateWindowControllor::kUpdateButtonTag);
        }
        ASSERT_TRUE(runUntil([&] { return booted(); }));
        EXPECT_TRUE(packageRequested());
        EXPECT_EQ(vqtest::readFile(roots->writable("common/note.txt")), "new");
        EXPECT_EQ(storedVersion(), "7");
        // An empty read means the downloaded zip is gone after unpacking.
        EXPECT_FALSE(vqtest::readFile(roots->writable("common.zip")).size() > 0) << "the package file is deleted";
        // The check ran again after unpacking and then found nothing more to do.
        int checks = 0;
        const auto all = http->requests();
        for (size_t i = requestsSeen; i < all.size(); ++i)
            checks += all[i].target == "/UpdateServer/update.php";
        // At least the first check plus the one after unpacking, which was answered with -1.
        EXPECT_GE(checks, 2);

        CMapMgr::purgeSingleton();
        // Back to version 1 so the next size's check gets the offer again rather than -1.
        TableParser::getSingleton()->setCurVersionDetail("1");
        UpdateProcessor::purgeSingleton();
        GameNetReceive::getInstance()->m_updateInfo = _UPDATE_INFO_();
    }
}

TEST_F(UpdateFlow, AFailedUpdateShowsTheConnectionFailureAndCanBeStartedAgain)
{
    fakehttp::RefusingPort refusing;
    const struct {
        const char* name;
        std::function<void(UpdateFlow&)> arrange;
    } cases[] = {
        {"an error page", [](UpdateFlow& t) { t.offerPackage(100, t.packageUrl(), "0123456789ABCDEF0123456789ABCDEF"); }},
        {"a refused connection",
         [&](UpdateFlow& t) {
             t.offerPackage(100, "http://127.0.0.1:" + std::to_string(refusing.port()) + "/pkg",
                            "0123456789ABCDEF0123456789ABCDEF");
         }},
        {"a local file address",
         [](UpdateFlow& t) {
             // A file address is refused even though its checksum matches.
             const std::string local = t.bundleFile("local.zip", vqfixture::storedZip({{"a", "b"}}));
             t.offerPackage(100, "file://" + local, CMD5Checksum::GetMD5(local));
         }},
        {"a checksum that does not match",
         [](UpdateFlow& t) {
             t.servePackage({{"common/a.txt", "a"}});
             t.offerPackage(100, t.packageUrl(), "0123456789ABCDEF0123456789ABCDEF");
         }},
        {"a package that is no zip",
         [](UpdateFlow& t) {
             // 300 'z' bytes with a matching MD5, so only the unpack step can fail.
             t.package = std::string(300, 'z');
             t.packageServed = true;
             t.offerPackage(100, t.packageUrl(), t.packageMd5());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        packageServed = false;
        c.arrange(*this);
        startScene();
        // Every case ends with the str6103 text on a visible panel, not in a boot.
        ASSERT_TRUE(runUntil([&] { return asking() && progressText() == "连接失败"; }));
        // A failed update keeps the old stored version.
        EXPECT_EQ(storedVersion(), "1");
        EXPECT_FALSE(booted());
        UpdateProcessor::purgeSingleton();
        GameNetReceive::getInstance()->m_updateInfo = _UPDATE_INFO_();
    }

    // Once the server serves the package, the update button starts it again and it goes on.
    servePackage({{"common/again.txt", "again"}});
    // The offer is made while /pkg still fails, so the first attempt fails and the update button
    // is what restarts the transfer.
    packageServed = false;
    offerPackage(100, packageUrl(), packageMd5());
    startScene();
    ASSERT_TRUE(runUntil([&] { return asking(); }));
    packageServed = true;
    tapButton(UpdateWindowControllor::kUpdateButtonTag);
    ASSERT_TRUE(runUntil([&] { return booted(); }));
    EXPECT_EQ(vqtest::readFile(roots->writable("common/again.txt")), "again");
    EXPECT_EQ(storedVersion(), "7");
}

TEST_F(UpdateFlow, PackageEntriesLeavingTheWritableRootWriteNothingOutsideIt)
{
    // An absolute path outside the writable root, offered as a zip entry name beside a "../" name.
    const std::string outside = roots->data.file("escaped.txt");
    servePackage({{"../escaped.txt", "out"}, {outside, "out"}, {"common/inside.txt", "in"}});
    offerPackage(100, packageUrl(), packageMd5());
    startScene();
    // Refusing the package or booting both pass; only the outside file is checked.
    ASSERT_TRUE(runUntil([&] { return booted() || (asking() && progressText() == "连接失败"); }));
    // Extra frames let any late write land before the file is read.
    frames(10);
    EXPECT_EQ(vqtest::readFile(outside), "");
    EXPECT_EQ(vqtest::readFile(roots->data.file("escaped.txt")), "");
}

TEST_F(UpdateFlow, TransferAndUnpackingProgressFillTheBar)
{
    // The version answer never comes: the window waits on its bar.
    holdVersion = true;
    // Byte counts are shown in kb: 2097152 bytes becomes 2048kb.
    EXPECT_EQ(UpdateProcessor::transferText(2048 * 1024.0, 4096 * 1024.0), "2048kb / 4096kb");
    // A total of 1e60 would make a far longer text; the result stops at 48 characters.
    EXPECT_EQ(UpdateProcessor::transferText(0, 1e60).size(), 48u) << "the text is cut, never overrun";
    startScene();
    ASSERT_TRUE(runUntil([&] { return window() && window()->getProgressLabel(); }));
    UpdateWindowControllor* w = window();
    // With the scheduled check stopped, only the explicit updateUI(0) below moves the bar and
    // label.
    w->unschedule(schedule_selector(UpdateWindowControllor::checkUpdateProgress));
    UpdateProcessor::getSingleton()->setProgress(UpdateProcessor::transferText(2048 * 1024.0, 4096 * 1024.0).c_str());
    w->updateUI(0);
    EXPECT_FLOAT_EQ(w->getFillUnits(), 86);
    EXPECT_EQ(progressText(), "2048kb / 4096kb");

    w->setUnZipPer(37, 100);
    EXPECT_EQ(progressText(), "解压 37/100");
    // A total of 0 is ignored, which also avoids dividing by it.
    w->setUnZipPer(5, 0);
    EXPECT_EQ(progressText(), "解压 37/100") << "a total of 0 changes nothing";
}

TEST_F(UpdateFlow, StorePagesOpenTheBrowserAndVersionOneUnpacksTheBundledPackage)
{
    const std::string bundled = vqfixture::storedZip({{"common/from_bundle.txt", "shipped"}});
    roots->inBundle("common.zip", bundled);
    // Version 1 with a checksum in the answer: the shipped package, even if its checksum differs.
    offerPackage(20000, "http://127.0.0.1:1/unused", "0123456789ABCDEF0123456789ABCDEF");
    startScene();
    ASSERT_TRUE(runUntil([&] { return booted(); }));
    EXPECT_EQ(vqtest::readFile(roots->writable("common/from_bundle.txt")), "shipped");
    EXPECT_FALSE(packageRequested());

    // A store page: the browser opens, the window stays as it is.
    CMapMgr::purgeSingleton();
    UpdateProcessor::purgeSingleton();
    GameNetReceive::getInstance()->m_updateInfo = _UPDATE_INFO_();
    // Version 3 is not 1, so the bundled path is not taken, and kind 2 makes it a store page.
    TableParser::getSingleton()->setCurVersionDetail("3");
    offerPackage(100, "https://store.example/velquorvusk", "AB", 2);
    startScene();
    ASSERT_TRUE(runUntil([&] { return !s_openedUrls.empty(); }));
    EXPECT_EQ(s_openedUrls, std::vector<std::string>{"https://store.example/velquorvusk"});
    // The page is opened as the decision's last step, on this thread: what follows it has
    // already happened. A transfer started then would still run or have failed (the store is
    // no server of ours); neither is so, so nothing is left to boot the game later.
    EXPECT_FALSE(UpdateProcessor::getSingleton()->isDownloading());
    // No failure either: no transfer started and failed quickly.
    EXPECT_FALSE(UpdateProcessor::getSingleton()->takeDownloadFailure());
    EXPECT_NE(window(), nullptr);
    EXPECT_FALSE(booted());
}

TEST_F(UpdateFlow, LeavingDuringASlowTransferStopsAndJoinsTheDownload)
{
    // The package trickles in, far slower than the test.
    http->stop();
    http = std::make_unique<fakehttp::FakeHttpServer>([this](const fakehttp::Request& r) {
        if (r.target == "/pkg") {
            // The header promises 100000 bytes but only 100 pieces of 100 bytes follow, with 100
            // between pieces, so the transfer is still running when the test leaves.
            std::vector<std::string> pieces = {"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n"};
            for (int i = 0; i < 100; ++i)
                pieces.push_back(std::string(100, 'p'));
            return fakehttp::Reply{pieces, 100, true};
        }
        return answer(r);
    });
    ASSERT_TRUE(http->start());
    GameHost::current().httpPort = http->port();
    // 20000 is at or above 10240, so the player is asked before the transfer.
    offerPackage(20000, packageUrl(), "0123456789ABCDEF0123456789ABCDEF");
    startScene();
    ASSERT_TRUE(runUntil([&] { return asking(); }));
    tapButton(UpdateWindowControllor::kUpdateButtonTag);
    // "kb / " in the label shows the transfer has begun reporting progress.
    ASSERT_TRUE(runUntil([&] { return progressText().find("kb / ") != std::string::npos; }));
    EXPECT_TRUE(UpdateProcessor::getSingleton()->isDownloading());
    UpdateScene* scene = dynamic_cast<UpdateScene*>(director()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    window()->onClickedExit(nullptr);
    // Checked right after onClickedExit returns: exit stops and joins the download before
    // returning.
    EXPECT_FALSE(UpdateProcessor::getSingleton()->isDownloading());
    EXPECT_EQ(scene->getUpdateWnd(), nullptr);
}

TEST(ResourceDownload, AnUnopenableTargetFailsWithoutTouchingTheNetwork)
{
    vqtest::TestDir dir;
    std::string error;
    // The target is a directory, so opening it fails before port 1 is ever contacted.
    EXPECT_FALSE(ResourceDownload::fetchToFile("http://127.0.0.1:1/x", dir.path(), nullptr, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

// Same fixture, grouped for the first scene's logo, sound and failure behaviour.
class FirstScene : public UpdateFlow {};

TEST_F(FirstScene, TheLogoGoesToTheSplashWhichOpensTheWindowHalfASecondLater)
{
    // The version answer never comes, so the window stays up for inspection.
    holdVersion = true;
    // 8 x 8 RGBA needs 256 bytes.
    roots->inBundle("common/LOGO.pn", vqtest::makePng(8, 8, PNG_COLOR_TYPE_RGBA, 8, std::vector<unsigned char>(256, 255)));
    ASSERT_TRUE(vqfixture::writeLogo(roots->bundle.path()));
    UpdateScene* scene = startScene();
    VIZeridu::SCNode* ui = scene->getUINode();
    const auto logoShown = [&] {
        CCNode* cover = ui->getChildByTag(UpdateScene::kCoverTag);
        return cover && cover->getChildByTag(UpdateScene::kLogoTag);
    };
    ASSERT_TRUE(logoShown());
    // Only completion events move on; START leaves the logo in place.
    scene->logoShade(nullptr, START, "LOGO");
    EXPECT_TRUE(logoShown()) << "a start event does nothing";
    // The logo's own movement ends it; the window follows half a second after the splash.
    ASSERT_TRUE(runUntil([&] { return !logoShown(); }, 10000));
    EXPECT_NE(ui->getChildByTag(UpdateScene::kCoverTag), nullptr) << "the splash has its own white cover";
    EXPECT_EQ(scene->getUpdateWnd(), nullptr);
    // The window appears between 25 and 35 frames after the logo ends, and the splash cover goes
    // with it.
    frames(25);
    EXPECT_EQ(scene->getUpdateWnd(), nullptr);
    frames(10);
    EXPECT_NE(scene->getUpdateWnd(), nullptr);
    EXPECT_EQ(ui->getChildByTag(UpdateScene::kCoverTag), nullptr);

    // A looping logo goes on at the end of its first loop.
    UpdateProcessor::purgeSingleton();
    scene = startScene();
    ui = scene->getUINode();
    ASSERT_TRUE(logoShown());
    // A LOOP_COMPLETE event moves on as COMPLETE does.
    scene->logoShade(nullptr, LOOP_COMPLETE, "LOGO");
    EXPECT_FALSE(logoShown());

    // Without the splash picture the window opens at once.
    std::remove(roots->bundle.file("common/LOGO.pn").c_str());
    UpdateProcessor::purgeSingleton();
    scene = startScene();
    // Without LOGO.pn, completion opens the window directly, with no splash.
    scene->logoShade(nullptr, COMPLETE, "LOGO");
    EXPECT_NE(scene->getUpdateWnd(), nullptr);
}

TEST_F(FirstScene, EffectsOffSilenceTheLogoSoundButTheVolumesAreStillSet)
{
    roots->inBundle("common/Audio/logo.mp3", "not really a sound");
    for (const char* setting : {"1|1", "1|0"}) {
        SCOPED_TRACE(setting);
        TableParser::getSingleton()->setGameSetting(setting);
        SoundKit::RecordingAudioEngine::clear();
        startScene();
        // The third character is the effects flag: "1|1" plays the logo sound once, while "1|0"
        // plays nothing.
        const bool on = setting[2] == '1';
        EXPECT_EQ(SoundKit::RecordingAudioEngine::callsOf("playEffect").size(), on ? 1u : 0u);
        const auto effects = SoundKit::RecordingAudioEngine::callsOf("setEffectsVolume");
        const auto music = SoundKit::RecordingAudioEngine::callsOf("setBackgroundMusicVolume");
        ASSERT_FALSE(effects.empty());
        ASSERT_FALSE(music.empty());
        // Both volumes end at 1 whether effects are on or off.
        EXPECT_EQ(effects.back().value, 1);
        EXPECT_EQ(music.back().value, 1);
    }
}

TEST_F(FirstScene, TheConnectionFailureIsShownOnTheFirstSceneBeforeAnyMapScene)
{
    fakehttp::RefusingPort refusing;
    // The refused TCP port makes the connection fail while only the update scene exists, so the
    // tip window goes on its UI node.
    GameHost::current().tcpPort = refusing.port();
    UpdateScene* scene = startScene();
    ASSERT_TRUE(runUntil([&] { return scene->getUINode()->getChildByTag(TipWindow::TIP_WINDOW_TAG) != nullptr; }));
    EXPECT_EQ(CMapMgr::getSingleton()->getGameScene(), nullptr);
}

}  // namespace

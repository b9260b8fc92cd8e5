// vq_sample_bundle <folder>
// Writes the sample resource bundle: the logo and waiting-indicator armatures, the update
// window's pictures, the splash, window skins, buttons, line-tip bars, the language and server
// files, a small first package, the tutorial's and a stage's battle resources and the scripts
// that lead a player from the login into the stage. Every picture is drawn here; nothing is
// copied from elsewhere.
// vq_sample_bundle --returning-player <data folder>
// Writes the saved account and server that the game leaves after a first login, so that a run
// on that data folder goes straight to the login and the stage.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ArmatureSamples.h"
#include "FixtureFile.h"
#include "OrvantaBundleWriter.h"
#include "PvpBundle.h"
#include "SampleArt.h"
#include "SampleBattle.h"
#include "SamplePictures.h"
#include "ZipWriter.h"

using namespace vqfixture;
using vqsample::Canvas;
using vqsample::Colour;

namespace {

const Colour kNavy{12, 30, 70, 255};
const Colour kDeep{4, 12, 32, 255};
const Colour kSteel{90, 110, 140, 255};
const Colour kGold{230, 180, 40, 255};
const Colour kGreen{40, 210, 90, 255};
const Colour kWhite{255, 255, 255, 255};
const Colour kRed{200, 50, 40, 255};
const Colour kTeal{20, 140, 160, 255};

std::string g_root;
bool g_ok = true;

void put(const std::string& name, const std::string& bytes)
{
    if (!writeFile(g_root, name, bytes)) {
        std::fprintf(stderr, "vq_sample_bundle: cannot write %s\n", name.c_str());
        g_ok = false;
    }
}

// Pictures are looked up under their ".png" name and ship with the last letter cut.
void picture(const std::string& name, const Canvas& canvas)
{
    put("common/" + name.substr(0, name.size() - 1), canvas.png());
}

// A picture of w x h pixels at content scale 1, drawn again k = 2 times as large as the "-hd"
// picture a scale-2 screen shows in its place.
void picture(const std::string& name, int w, int h, Colour fill, const std::function<void(Canvas&, int k)>& draw)
{
    for (int k = 1; k <= 2; ++k) {
        Canvas c(w * k, h * k, fill);
        draw(c, k);
        picture(k == 1 ? name : name.substr(0, name.rfind('.')) + "-hd.png", c);
    }
}

// Nine rectangles of a square skin cut into thirds, column by column.
std::string nineRects(int cell)
{
    std::string text;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            text += "{{" + std::to_string(x * cell) + "," + std::to_string(y * cell) + "},{" + std::to_string(cell) +
                    "," + std::to_string(cell) + "}}\n";
    return text;
}

void skin(const std::string& name, Colour inside, Colour border)
{
    constexpr int kCell = 8;
    Canvas c(3 * kCell, 3 * kCell, inside);
    c.frameRect(0, 0, 3 * kCell, 3 * kCell, 3, border);
    picture("kernal/" + name + ".png", c);
    put("common/kernal/" + name + ".txt", nineRects(kCell));
}

void updatePictures()
{
    picture("img/img1035.png", 480, 320, kNavy, [](Canvas& c, int k) {
        c.gradient(0, 0, 480 * k, 320 * k, kNavy, kDeep);
        c.text("VELQUORVUSK", 240 * k, 60 * k, 4 * k, kSteel);
    });
    // The bar as the update window lays it out on a 480 x 320 point screen: the fill shows at
    // most 86 x 7.5 points (172 x 15 layout units) from 2 points inside the frame, so the frame
    // holds it with a 2-point border and the caps (steel, apart from the gold frame) are as tall
    // as the frame.
    picture("img/img1037.png", 12, 12, kSteel, [](Canvas& c, int k) { c.frameRect(0, 0, 12 * k, 12 * k, 2 * k, kNavy); });
    // The fill is cut from the left of this picture as the bar advances.
    picture("img/img1038.png", 86, 8, kGreen,
            [](Canvas& c, int k) { c.gradient(0, 0, 86 * k, 8 * k, Colour{120, 250, 150, 255}, kGreen); });
    picture("img/img1039.png", 90, 12, kDeep, [](Canvas& c, int k) { c.frameRect(0, 0, 90 * k, 12 * k, 2 * k, kGold); });
    picture("LOGO.png", 240, 120, kWhite, [](Canvas& c, int k) {
        c.frameRect(0, 0, 240 * k, 120 * k, 6 * k, kTeal);
        c.text("VELQUORVUSK", 120 * k, 60 * k, 3 * k, kTeal);
    });

    skin("Window", kDeep, kGold);
    skin("window1", kNavy, kSteel);
    skin("window5", kDeep, kSteel);
    skin("window6", kNavy, kSteel);

    picture("tips/tips02.png", 120, 44, kGreen, [](Canvas& c, int k) {
        c.frameRect(0, 0, 120 * k, 44 * k, 3 * k, kWhite);
        c.text("UPDATE", 60 * k, 22 * k, 3 * k, kWhite);
    });
    picture("newimg/img1616.png", 120, 44, kRed, [](Canvas& c, int k) {
        c.frameRect(0, 0, 120 * k, 44 * k, 3 * k, kWhite);
        c.text("EXIT", 60 * k, 22 * k, 3 * k, kWhite);
    });

    // The line tip's two bars and its icon.
    picture("kernal/tipline.png", 16, 6, Colour{0, 0, 0, 180}, [](Canvas&, int) {});
    picture("kernal/tipline2.png", 16, 6, Colour{0, 0, 0, 180}, [](Canvas&, int) {});
    picture("kernal/tipimg.png", 16, 20, kGold, [](Canvas& c, int k) { c.frameRect(0, 0, 16 * k, 20 * k, k, kSteel); });
}

void armatures()
{
    if (!writeLogo(g_root) || !writeWaitingIndicator(g_root)) {
        std::fprintf(stderr, "vq_sample_bundle: cannot write the armatures\n");
        g_ok = false;
    }
}

std::string battleTexts()
{
    std::string lines;
    for (const auto& [key, text] : vqsample::sampleBattleTexts())
        lines += "\"" + key + "\"=\"" + text + "\"\n";
    return lines;
}

void texts()
{
    put("common/zh-cn.ini",
        std::string("// 启动与资源更新的文字\n"
        "\"str23020\"=\"正在检查更新…\"\n"
        "\"str23022\"=\"资源更新\"\n"
        "\"str50000\"=\"当前版本：\"\n"
        "\"str50001\"=\"最新版本：\"\n"
        "\"str50002\"=\"本次更新共\"\n"
        "\"str50003\"=\"KB，是否现在更新？\"\n"
        "\"str50004\"=\"更新包已就绪\"\n"
        "\"str6233\"=\"下载完成\"\n"
        "\"str1000\"=\"正在解压\"\n"
        "\"str6103\"=\"无法连接服务器，请检查网络\"\n"
        "\"installing program error\"=\"程序安装出错\"\n"
        "\"sorry\"=\"抱歉\"\n" +
            battleTexts()));
    put("common/newSrv.ini",
        "/* 账号服务器 */\n"
        "\"MirlokAddr\"=\"127.0.0.1\"\n"
        "\"MirlokPort\"=\"9480\"\n");
}

// A saved account (mark 9999, id, password) and a saved server, as the game writes them after
// a player's first login: a data folder holding them is a returning player's.
void stateFiles()
{
    std::string account;
    putU32BE(account, 9999);
    putU32BE(account, 10001);
    const std::string password = "sdk";
    putU16BE(account, static_cast<uint16_t>(password.size()));
    account += password;
    put("MyGameRes/common/uidandpassword.ini", account);

    std::string server;
    const std::string name = "本地服务器";
    putU16BE(server, static_cast<uint16_t>(name.size()));
    server += name;
    put("MyGameRes/common/curServer.ini", server);
}

void package()
{
    put("common.zip", storedZip({{"common/update/first_package.txt", "first package of the sample bundle\n"}}));
}

// Each script prints its name when it runs, and each global of the login road prints its own
// name when the client calls it, so that a run's output shows the road in order. The steps a
// player would see (the login's waits, a won or lost stage) also put a panel with a line of
// text on the running scene, standing in for the game's own windows.
void scripts()
{
    put("common/lua/luacfg_res.ini", "boot_globals.lua\r\nboot_login.lua\r\nboot_stage.lua\r\n");
    put("common/lua/boot_globals.lua",
        "print('boot_globals.lua')\n"
        "local function say(name) return function() print(name) end end\n"
        "-- A panel of text in the middle of the running scene; with `backdrop`, over a screen of\n"
        "-- its own (a window that replaces a released map).\n"
        "function sample_showPanel(text, backdrop)\n"
        "  local director = CCDirector:sharedDirector()\n"
        "  local scene = director:getRunningScene()\n"
        "  if not scene then return end\n"
        "  local old = scene:getChildByTag(7001)\n"
        "  if old then scene:removeChild(old, true) end\n"
        "  local oldBack = scene:getChildByTag(7002)\n"
        "  if oldBack then scene:removeChild(oldBack, true) end\n"
        "  local size = director:getWinSize()\n"
        "  if backdrop then\n"
        "    local back = CCLayerColor:layerWithColorWidthHeight(ccc4(10, 36, 70, 255), size.width, size.height)\n"
        "    scene:addChild(back, 99, 7002)\n"
        "  end\n"
        "  local panel = CCLayerColor:layerWithColorWidthHeight(ccc4(24, 64, 112, 255), size.width * 0.6, size.height * 0.3)\n"
        "  panel:setPosition(CCPoint(size.width * 0.2, size.height * 0.35))\n"
        "  local label = CCLabelTTF:create(text, 'Arial', 20)\n"
        "  label:setPosition(CCPoint(size.width * 0.3, size.height * 0.15))\n"
        "  panel:addChild(label)\n"
        "  scene:addChild(panel, 100, 7001)\n"
        "end\n"
        "function sample_hidePanel()\n"
        "  local scene = CCDirector:sharedDirector():getRunningScene()\n"
        "  local old = scene and scene:getChildByTag(7001)\n"
        "  if old then scene:removeChild(old, true) end\n"
        "  local back = scene and scene:getChildByTag(7002)\n"
        "  if back then scene:removeChild(back, true) end\n"
        "end\n"
        "choose_no = function() end\n"
        "login_setautologing = say('login_setautologing')\n"
        "loginInterface_setnotAutologin = say('loginInterface_setnotAutologin')\n"
        "Announcement_AnnouncementWindow = say('Announcement_AnnouncementWindow')\n"
        "stopGame_openWnd = say('stopGame_openWnd')\n");
    // In the game: enter the sample stage. The monsters' list opens its map, and the battle's
    // turns start once the monsters stand on it: the server's grant of torpedoes (1026) also
    // calls copyGameOpenGame, and one that comes before the map is not the start. A lost
    // battle's windows show a panel with the defeat, a won one's reward the stars and coins.
    put("common/lua/boot_stage.lua",
        "print('boot_stage.lua')\n"
        "sample_stage = " + std::to_string(vqsample::kSampleStage) + "\n"
        "local entered = false\n"
        "local started = false\n"
        "loginInterfaceStartCloud = function()\n"
        "  print('loginInterfaceStartCloud')\n"
        "  sample_showPanel('已进入游戏：本地服务器')\n"
        "  GameNetSend:getInstance():send_entercopy(sample_stage)\n"
        "end\n"
        "EntercopyCallBack = function()\n"
        "  print('EntercopyCallBack')\n"
        "  entered = true\n"
        "  started = false\n"
        "  CMapMgr:getSingleton():gotoMapScreen(sample_stage)\n"
        "end\n"
        "copyGameOpenGame = function()\n"
        "  print('copyGameOpenGame')\n"
        "  if started or not entered then return end\n"
        "  started = true\n"
        "  sample_hidePanel()\n"
        "  CMapMgr:getSingleton():statecopyMap()\n"
        "  print('statecopyMap')\n"
        "end\n"
        "local function defeat(name)\n"
        "  return function()\n"
        "    print(name)\n"
        "    sample_showPanel('战斗失败')\n"
        "  end\n"
        "end\n"
        "defeat_battle_openWnd = defeat('defeat_battle_openWnd')\n"
        "defeat_battle_yl_openWnd = defeat('defeat_battle_yl_openWnd')\n"
        "AchievementWnd_fasle = defeat('AchievementWnd_fasle')\n"
        "-- The server's reward of a won stage: its stars and coins (entry type 1). A stage gives\n"
        "-- three stars at most; a count beyond them is the server's, not one to draw.\n"
        "WinCopyAchievementnew = function()\n"
        "  print('WinCopyAchievementnew')\n"
        "  local items = ItemProcessor:getSingleton()\n"
        "  local stars = math.max(0, math.min(3, items:getwincopyStatnum()))\n"
        "  sample_showPanel('战斗胜利 ' .. string.rep('★', stars) .. '  金币 +' .. items:getCopyRewardTypeData(1), true)\n"
        "end\n");
    // A new player (one who has never chosen a server) plays the tutorial battle when the
    // opening story ends, while the operator package's login box waits above the game; the
    // server is entered once the tutorial has handed over and the server list has come, in
    // whichever order the two happen. A returning player goes straight on to the server.
    put("common/lua/boot_login.lua",
        "print('boot_login.lua')\n"
        "local tutorial = 'none'  -- none, running, done\n"
        "local serverList = false\n"
        "local function newPlayer()\n"
        "  return TableParser:getSingleton():getcurServerinfo():length() == 0\n"
        "end\n"
        "local function enterServer()\n"
        "  sample_showPanel('正在进入服务器……')\n"
        "  GameNetSend:getInstance():sendGameServe(0)\n"
        "end\n"
        "login_openWnd = function()\n"
        "  print('login_openWnd')\n"
        "  if tutorial == 'none' and newPlayer() then\n"
        "    tutorial = 'running'\n"
        "    sample_hidePanel()\n"
        "    Novicebattle:getSingleton():MapCreation()\n"
        "    return\n"
        "  end\n"
        "  if tutorial ~= 'running' then sample_showPanel('正在登录……') end\n"
        "end\n"
        "-- The server list has come after the operator's login.\n"
        "EnterGameNode_openWnd = function()\n"
        "  print('EnterGameNode_openWnd')\n"
        "  serverList = true\n"
        "  if tutorial ~= 'running' then enterServer() end\n"
        "end\n"
        "-- The tutorial battle's hand-over.\n"
        "openloginInterfaceServerList = function()\n"
        "  print('openloginInterfaceServerList')\n"
        "  tutorial = 'done'\n"
        "  -- The tutorial leaves its white cover up for the next screen to replace.\n"
        "  local ui = CMapMgr:getSingleton():getGameScene():getUINode()\n"
        "  if ui then ui:removeAllChildrenWithCleanup(true) end\n"
        "  if serverList then enterServer() else sample_showPanel('正在登录……') end\n"
        "end\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--returning-player") {
        g_root = argv[2];
        stateFiles();
        return g_ok ? 0 : 1;
    }
    // --pvp FOLDER: the bundle whose scripts ask for a one-against-one match after the login.
    const bool pvp = argc == 3 && std::string(argv[1]) == "--pvp";
    if (argc != 2 && !pvp) {
        std::fprintf(stderr, "usage: vq_sample_bundle [--pvp] FOLDER | --returning-player DATA_DIR\n");
        return 2;
    }
    g_root = argv[argc - 1];
    updatePictures();
    armatures();
    // The tutorial writes a language file of its own: the sample's replaces it.
    if (!vqsample::writeSampleTutorial(g_root) || !vqsample::writeSampleStage(g_root)) {
        std::fprintf(stderr, "vq_sample_bundle: cannot write the battles\n");
        g_ok = false;
    }
    // The battles' pictures drawn over the fixtures' flat blocks, at both content scales.
    if (!vqsample::writeSamplePictures(g_root)) {
        std::fprintf(stderr, "vq_sample_bundle: cannot write the pictures\n");
        g_ok = false;
    }
    texts();
    package();
    scripts();
    if (pvp && !vqsample::writePvpBundle(g_root)) {
        std::fprintf(stderr, "vq_sample_bundle: cannot write the match\n");
        g_ok = false;
    }
    // The operator package's pictures and channel file.
    if (!writeOrvantaBundle(g_root)) {
        std::fprintf(stderr, "vq_sample_bundle: cannot write OrvantaSDK.bundle\n");
        g_ok = false;
    }
    return g_ok ? 0 : 1;
}

#include "PvpBundle.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

#include "BattleFixtureWriter.h"
#include "FixtureFile.h"
#include "PngWriter.h"
#include "SampleArt.h"
#include "SampleBattle.h"
#include "TileMapWriter.h"

using namespace vqfixture;

namespace vqsample {

namespace {

// The match's own sea: 98 x 66 cells of 14 pixels. Shown at 0.7 it covers the window, so that
// the view stays put between the players' turns, and the two start cells of a match, 32
// columns apart, lie within a torpedo's flight. Its background is the sample stage's open sea.
constexpr int kCols = 98, kRows = 66, kCell = 14;
constexpr int kMapRow = 202, kTmx = 17, kBackground = 70;
// The sea floor: sand on this row, rock below (a match's units float a few rows above it).
constexpr int kFloorRow = 24;

// The shield tool's icon and its item-type columns 0-14: id, effect type (a shield), name, icon,
// tip, animation, prices, value and the rest unused.
constexpr int kShieldIcon = 10601;
constexpr int kShieldEffect = 10600000;

std::string readAll(const std::string& path, bool& ok)
{
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Template columns 0-30: id, name, map row, 3, 4, text, cost, icon, start cell x and y, the
// map-object layout and the flow settings, all 0 for a match (the players' cells come with it).
std::string matchTemplateRow()
{
    std::string text = std::to_string(kPvpCopy) + "|对决|" + std::to_string(kMapRow) + "|0|0|一对一|0|6|8|20";
    for (int c = 10; c <= 30; ++c)
        text += "|0";
    return text + "\n";
}

bool writeMap(const std::string& root)
{
    enum : uint32_t { kEmpty = 0, kWater = 1, kSand = 2, kRock = 3 };
    const Colour clear{0, 0, 0, 0};
    Canvas tiles(3 * kCell, kCell, clear);
    tiles.fillRect(0, 0, kCell, kCell, Colour{22, 78, 128, 255});
    tiles.gradient(kCell, 0, kCell, kCell, Colour{214, 190, 120, 255}, Colour{170, 140, 80, 255});
    tiles.gradient(2 * kCell, 0, kCell, kCell, Colour{110, 110, 120, 255}, Colour{60, 60, 70, 255});

    const size_t cells = static_cast<size_t>(kCols) * kRows;
    std::vector<uint32_t> water(cells, kWater), floor(cells, kEmpty);
    for (int c = 0; c < kCols; ++c)
        for (int r = kFloorRow; r < kRows; ++r)
            floor[static_cast<size_t>(r * kCols + c)] = r == kFloorRow ? kSand : kRock;
    // The match is laid out in the shipped window's pixels (its sea at 0.7 covers 960 x 640):
    // no "-hd" copy, which would draw it twice as large in points.
    return writeSampleTileMap(root, kTmx, "duel", tiles, 3, kCell,
                              {{"background1", kCols, kRows, water, {}}, {"floor1", kCols, kRows, floor, {}}}, false);
}

// After the login the player asks for a match; the match opens its map, whose launch starts the
// match's flow once (the map is launched again by that flow). Each step prints its name, so that
// a run's output shows the road.
const char kPvpScript[] =
    "print('boot_pvp.lua')\n"
    "local asked = false\n"
    "loginInterfaceStartCloud = function()\n"
    "  print('loginInterfaceStartCloud')\n"
    "  if asked then return end\n"
    "  asked = true\n"
    "  sample_showPanel('正在寻找对手……')\n"
    "  GameNetSend:getInstance():send_pvp_1v1_match()\n"
    "end\n"
    "local started = false\n"
    "local function startMatch()\n"
    "  if started then return end\n"
    "  started = true\n"
    "  print('pvp match starts')\n"
    "  CMapMgr:getSingleton():statecopyMap()\n"
    "end\n"
    "pvp1v1_pkbattleInfo = function()\n"
    "  print('pvp1v1_pkbattleInfo')\n"
    "  sample_hidePanel()\n"
    "  started = false\n"
    "  local maps = CMapMgr:getSingleton()\n"
    "  maps:luaSetSelectorOnLaunchMapFinish(startMatch)\n"
    "  maps:getPvP_1v1_MapScreen()\n"
    "end\n"
    "-- The map's units are placed: the match's flow, not a stage's, starts from its launch.\n"
    "copyGameOpenGame = function() print('copyGameOpenGame') end\n"
    "pvpReward_FailureWnd = function() print('pvpReward_FailureWnd') end\n"
    "-- The move tip's window: once it has been offered, a turn's time runs out.\n"
    "nbRole_openWnd = function()\n"
    "  print('nbRole_openWnd')\n"
    "  BattleMge:getSingleton():setsubattackmoveTip(1)\n"
    "end\n";

// The turn timer's dial: the countdown it carries is what runs a turn out.
bool writeTurnTimer(const std::string& root)
{
    BattleUnitArmature timer;
    timer.name = "object_1002";
    timer.movements = {"object_1002_01", "object_1002_02"};
    timer.size = 24;
    const uint8_t violet[4] = {200, 0, 200, 255};
    std::copy(violet, violet + 4, timer.rgba);
    return writeBattleUnitArmature(root, timer);
}

bool writeShieldTool(const std::string& root)
{
    bool ok = false;
    const std::string items = readAll(root + "/common/table/itemtype.txt", ok);  // none yet is fine
    const std::string row = std::to_string(kPvpShieldTool) + "|" + std::to_string(kShieldEffect) + "|护盾|" +
                            std::to_string(kShieldIcon) + "|挡住一次攻击|0|0|0|0|0|0|0|0|0|0\n";
    const uint8_t blue[4] = {60, 160, 240, 255};
    return writeFile(root, "common/table/itemtype.txt", items + row) &&
           writeFile(root, "common/item/" + std::to_string(kShieldIcon) + ".pn", pngSolid(34, 41, blue));
}

}  // namespace

bool writePvpBundle(const std::string& root)
{
    bool ok = false;
    const std::string templates = readAll(root + "/common/table/instance_template.txt", ok);
    if (!ok)
        return false;
    const std::string scripts = readAll(root + "/common/lua/luacfg_res.ini", ok);
    if (!ok)
        return false;
    const std::string maps = readAll(root + "/common/table/s_map.txt", ok);
    if (!ok)
        return false;
    const std::string mapRow = std::to_string(kMapRow) + "|对决海域|一对一|" + std::to_string(kTmx) + "|0|duel|" +
                               std::to_string(kBackground) + "\n";
    // The match's script comes last, so that its globals replace the stage road's.
    return writeMap(root) && writeShieldTool(root) && writeTurnTimer(root) &&
           writeFile(root, "common/table/s_map.txt", maps + mapRow) &&
           writeFile(root, "common/table/instance_template.txt", templates + matchTemplateRow()) &&
           writeFile(root, "common/lua/boot_pvp.lua", kPvpScript) &&
           writeFile(root, "common/lua/luacfg_res.ini", scripts + "boot_pvp.lua\r\n");
}

}  // namespace vqsample

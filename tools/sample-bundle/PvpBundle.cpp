#include "PvpBundle.h"

#include <fstream>
#include <sstream>

#include "FixtureFile.h"

using namespace vqfixture;

namespace vqsample {

namespace {

// The sample stage's map row: the match is fought on the same reef.
constexpr int kStageMapRow = 102;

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
    std::string text = std::to_string(kPvpCopy) + "|对决|" + std::to_string(kStageMapRow) + "|0|0|一对一|0|6|8|20";
    for (int c = 10; c <= 30; ++c)
        text += "|0";
    return text + "\n";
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
    "pvpReward_FailureWnd = function() print('pvpReward_FailureWnd') end\n";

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
    // The match's script comes last, so that its globals replace the stage road's.
    return writeFile(root, "common/table/instance_template.txt", templates + matchTemplateRow()) &&
           writeFile(root, "common/lua/boot_pvp.lua", kPvpScript) &&
           writeFile(root, "common/lua/luacfg_res.ini", scripts + "boot_pvp.lua\r\n");
}

}  // namespace vqsample

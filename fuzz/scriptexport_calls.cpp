// Scripts calling the entries of the game's script module, and those of the engine modules, with
// whatever they hold (see LuaCallsDriver.h): later classes and global functions of the module
// join by themselves. Strings of 0 and 65536 bytes, NaN and +-2^63 are among the values, and the
// parts of widget trees built first (a scene, a list, a table, a text box, pages and a role, and
// the game's windows and controls), and a map launched with a stage battle started on it, the
// battle managers, the script actions and the messaging facade.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BattleFixtureWriter.h"
#include "CCFileUtils.h"
#include "CoreGotyeSDK.h"
#include "FuzzView.h"
#include "LuaCallsDriver.h"
#include "lua_scriptexport.h"

namespace {

// Beside the engine's skips: singletons that scripts drop and make again (purge*), the game's
// start and end (the update that boots the scripts among them), requests to the game server
// and the account link, sound, and the slider's value, which is written to the file the script
// names.
constexpr char kSkips[] =
    "^purge ^initialization$ ^finalization$ ^exitGame$ ^setUpversion$ [sS]end Tcp Link [sS]ound ^setValue$ ^getValue$";

// Widget trees as scripts build them before they call: a base scene whose UI node holds a list
// of two items, a table box of a laid-out table, a text box with two lines, a page box of two
// pages and a multi-page, a rich text, a check box, an image map and a window controller, and a
// role; each part joins the values (those that could not be made leave no gap).
constexpr char kWidgetTrees[] = R"(
local values = ...
local function keep(...) for _, v in ipairs({ ... }) do values[#values + 1] = v end end
local scene = SCBaseScene:scene()
local ui = scene:getUINode()
local list = SCListBox:boxWithWidthHeight(120, 80)
for i = 1, 2 do local item = SCNode:node() item:setContentSize(CCSizeMake(120, 30)) list:addItem(item) end
ui:addChild(list, 1, 11)
local grid = SCTable:table()
grid:setNumberOfRows(2) grid:setNumberOfColumns(2)
for i = 0, 1 do grid:setHeightForRow(20, i) grid:setWidthForColumn(30, i) end
grid:reflashData()
local tables = SCTableBox:boxWithWidthHeight(60, 40)
tables:addTable(grid)
ui:addChild(tables, 2, 12)
local text = SCTextBox:boxWithWidthHeight(100, 40)
text:setText('one') text:addLine('two')
ui:addChild(text, 3, 13)
local pages = SCPageScrollBox:boxWithWidthHeight(50, 50)
for i = 0, 1 do local page = SCNode:node() page:setPosition(50 * i, 0) pages:addChild(page) end
local tabs = SCMultiPage:pageWithType(EnumMultiPageTypeSmall)
tabs:addPage(SCNode:node())
ui:addChild(pages, 4, 14) ui:addChild(tabs, 5, 15)
local role = SCRole:role() role:setTag(16)
keep(scene, ui, list, list:getItems():objectAtIndex(0), grid, grid:cellForRowAndColumn(1, 1), tables, text,
     pages, tabs, role, SCRoleNode:nodeWithRole(role), SCButton:button(), SCEdit:edit(), SCDragNode:node(),
     scene:getNavigationController())
local rich = SCText:textWithWidth(100) rich:addNormalText('rich', colorWhite())
local map = SCScrollNode:newSCScrollNode(100, 100)
ui:addChild(rich, 6, 17) ui:addChild(map, 7, 18)
keep(rich, text:getTextControl(), map, colorRed(), CCPointMake(50, 50), SCString('x'))
local box, window = SCCheckBox:box(), SCWindow:window()
if box then keep(box) end
if window then keep(window, SCWindowController:controllerWithWindow(window)) end
local function kept(v) if v then keep(v) end return v end
local tip = kept(TipWindow:newWindow())
if tip then tip:setTitle('title') tip:setContent('*2one_two') tip:setBtnList('a_b_c', 2) ui:addChild(tip, 8, 888888) end
local line = kept(TipWindow:newLineTipWindow('line', 2))
ui:addChild(line, 9, 888889)
local typing = kept(VerbatimDisplay:newVerbatimDisplay(80, 30, 'MarkerFelt-Wide', 12))
if typing then typing:setVerbatimText('*3typed', true) end
kept(ParsedNode:getParsedNode('a_b', 1)) kept(TextParser:getSingleton()) kept(LuaReCall:getSingleton())
local frame = kept(FrameWindow:frameWnd())
if frame then ui:addChild(frame, 10, 19) end
local edit = kept(EditWindow:editWnd())
if edit then edit:addToCurWnd() end
local menu = kept(menuList:newStringList())
if menu then menu:createMenu('', 2, 'a_b') end
local form = kept(SCForm:formWithRowAndCol(2, 2)) form:setText('cell', 0, 1)
local bar = kept(ProgressBarEx:newProgressBarEx(1, 100))
local count = kept(CountDownNode:newCountDownNode(1, 12))
if count then count:setTime(3) ui:addChild(count, 11, 20) end
local drag = kept(DragButton:newDragButton())
if drag then drag:setText('drag') drag:setCount(3) ui:addChild(drag, 12, 21) end
local skill = kept(AttackSkillButton:button())
if skill then ui:addChild(skill, 13, 22) end
local actions = kept(ActionNode:newActionNode())
if actions then ui:addChild(actions, 14, 23) keep(actions:Bezier(1, CCPointMake(0, 1), CCPointMake(1, 1), CCPointMake(1, 0))) end
local radios = kept(SCRadioGroup:newSCRadioGroup())
if radios then radios:setRowAndColumnCount(1, 2) ui:addChild(radios, 15, 24) end
local message = kept(MessageWindow:windowWithContentType('message', 2))
if message then ui:addChild(message, 16, 25) end
local money = kept(MoneyNode:newMoneyNode())
kept(ChatProcessor:getSingleton())
local maps = kept(CMapMgr:getSingleton())
if maps:lualaunchMap(1, 7, 'bay', 5) then maps:initMapInfo() end
local battle = kept(BattleMge:getSingleton())
kept(battle:getcurPlay()) kept(battle:getBattleitemRewardinfo())
kept(PVPBattle:getSingleton()) kept(Novicebattle:getSingleton()) kept(shopProcessor:getSingleton())
kept(shopProcessor:getSingleton():getSellItem(0)) kept(maps:getMainScene()) kept(maps:getGameScene())
kept(SCPreLoadImage:getSingleton()) kept(SCProgressTimer:newProgressTimer())
kept(CCLuaCallFus:create(function(tag) end)) kept(CCDelayTime:actionWithDuration(0.1))
kept(gotyeFacade) kept(gotye.CoreGotyeSDK:getMsgCellByIndex(0)) kept(CCBezier(1, CCPointMake(1, 1), CCPointMake(0, 1), CCPointMake(1, 0)))
)";

void pushSeedValues(lua_State* L)
{
    const int table = lua_gettop(L);
    luaL_loadstring(L, kWidgetTrees);
    lua_pushvalue(L, table);
    lua_pcall(L, 1, 0, 0);
    lua_settop(L, table);
    const std::string large(65536, 'a');
    lua_pushlstring(L, large.data(), large.size());
    lua_rawseti(L, table, static_cast<int>(lua_objlen(L, table)) + 1);
    for (double number : {9223372036854775808.0, -9223372036854775808.0, -(0.0 / 0.0)}) {
        lua_pushnumber(L, number);
        lua_rawseti(L, table, static_cast<int>(lua_objlen(L, table)) + 1);
    }
}

// Entries that save settings or state write under the data folder: a folder of this run's own,
// removed at exit.
void useOwnDataFolder()
{
    std::string folder = (std::filesystem::temp_directory_path() / "vq_fuzz_scriptexport_XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    static std::string removeAtExit;
    removeAtExit = folder;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(removeAtExit, ec);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static core2d::CCLuaEngine* engine = [] {
        useOwnDataFolder();
        vqfuzz::openHiddenView();
        core2d::CCLuaEngine* e = core2d::CCLuaEngine::engine();
        core2d::CCScriptEngineManager::sharedManager()->setScriptEngine(e);
        tolua_scriptexport_open(e->getLuaState());
        // A map for the seeds' launch (7.tmx in the writable root), and a messaging facade.
        vqfixture::BattleMap map;
        map.name = "7";
        vqfixture::writeBattleMap(core2d::CCFileUtils::getDocumentsPath() + "/MyGameRes", map);
        gotye::CoreGotyeSDK* sdk = gotye::CoreGotyeSDK::create();
        sdk->retain();
        toluafix_push<gotye::CoreGotyeSDK>(e->getLuaState(), sdk, "gotye::CoreGotyeSDK");
        lua_setglobal(e->getLuaState(), "gotyeFacade");
        return e;
    }();
    vqfuzz::runBindingCalls(engine->getLuaState(), data, size, kSkips, pushSeedValues);
    return 0;
}

// The receiver's own native steps and its message table: the login and account answers, the
// records kept for the scripts, server texts, heart-beats, and the ids only the scripts read.
// Each step reads its body in a fixed order from where the script handler stopped, updates the
// models and calls script globals to refresh the windows. Counts come from the server: every
// count loop also ends when the body is used up.
#include <algorithm>
#include <string>

#include "CCCommon.h"
#include "GameLinkRecords.h"
#include "GameNetReceive.h"
#include "GameNetSend.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionTips.h"
#include "Hero.h"
#include "LanguageTextParser.h"
#include "LuaReCall.h"
#include "SCActivityIndicator.h"
#include "SCBaseScene.h"
#include "ScriptGlobal.h"
#include "TableParser.h"
#include "WSDataTransThread.h"
#include "WSTransData.h"

using HttpDataTrans::WSDataTransThread;
using HttpDataTrans::WSTransData;

namespace {

// Compares the read position with the length, so a step that has read exactly the whole body sees
// false.
bool bodyLeft(const WSTransData& msg)
{
    return msg.getReadPos() < msg.getLength();
}

void closeIndicator()
{
    VIZeridu::SCActivityIndicator::getSingleton()->close();
}

void showKey(const char* key)
{
    showMessage(LTParser(key), 3);
}

void setLoggedIn()
{
    // Sets the transfer thread's logged-in flag, which the new-role, player-login and new-account
    // steps all raise.
    WSDataTransThread::DefaultThread()->m_bLoggedIn = true;
}

void reopenLogin()
{
    // Both the refused login and the matching server text return to the login window through this
    // pair of calls.
    callScriptGlobal("loginInterface_setnotAutologin");
    callScriptGlobal("login_openWnd");
}

// ---- Steps that keep nothing here ----

void onStrengthenAnswer(WSMsgObject*, unsigned short, WSTransData& msg)
{
    // Reads one int; only the value 1 calls the script global, and any other value ends the step.
    if (msg.ReadInt() == 1)
        callScriptGlobal("newstreng_zv_info");
}

void onEmptyLogLine(WSMsgObject*, unsigned short, WSTransData&)
{
    core2d::CCLog(" ");
}

void onPvpExit(WSMsgObject*, unsigned short, WSTransData& msg)
{
    // The id is placed in LuaReCall's nID so that the script global called next can read it.
    LuaReCall::getSingleton()->nID = msg.ReadInt();
    callScriptGlobal("pvp_exit_battle");
}

void onNewRoleOpening(WSMsgObject*, unsigned short, WSTransData&)
{
    setLoggedIn();
    callScriptGlobal("NewroleOpening_openwnd2");
}

void onRandomName(WSMsgObject*, unsigned short, WSTransData& msg)
{
    // The name text is handed to LuaReCall before updateRandName runs, so the script finds it
    // there.
    LuaReCall::getSingleton()->setText(msg.ReadString().c_str());
    callScriptGlobal("updateRandName");
}

void onLoginRefused(WSMsgObject*, unsigned short, WSTransData& msg)
{
    // Only -1 reopens the login and shows a text; any other value does nothing.
    if (msg.ReadInt() == -1) {
        reopenLogin();
        showKey("str6103");
    }
}

void onHeartBeat(WSMsgObject*, unsigned short id, WSTransData&)
{
    // Each heart-beat is answered with its own id: 10000 with 10000 and 10001 with 10001.
    GameNetSend::getInstance()->send_heart_beat(id);
}

void onLinkLost(WSMsgObject*, unsigned short, WSTransData&)
{
    callScriptGlobal("stopGame_openWnd");
}

}  // namespace

WSMsgTable GameNetReceive::messageTable()
{
    constexpr WSMsgClaim kStartUp = WSMsgClaim::AtStartUp;
    // Every row is claimed at start-up, so initNetReceive registers this receiver for all of them.
    // A row with a null action leaves its message to the script handler alone, because process
    // runs no native step for it.
    static const WSMsgRow rows[] = {
        // Read by the scripts alone.
        {1000, nullptr, kStartUp},
        {1001, nullptr, kStartUp},
        {1032, nullptr, kStartUp},
        {1120, nullptr, kStartUp},
        {2006, nullptr, kStartUp},
        {2008, nullptr, kStartUp},
        {2035, nullptr, kStartUp},
        {2039, nullptr, kStartUp},

        {1003, own<&GameNetReceive::onPlayerLogin>, kStartUp},
        {1004, own<&GameNetReceive::onRoleCreated>, kStartUp},
        {1013, onStrengthenAnswer, kStartUp},
        {1015, own<&GameNetReceive::onCopyEntry>, kStartUp},
        {1024, own<&GameNetReceive::onTaskInfo>, kStartUp},
        {1027, own<&GameNetReceive::onStrengthenInfo>, kStartUp},
        {1028, own<&GameNetReceive::onStrengthenCount>, kStartUp},
        {1037, prizes, kStartUp},
        {1043, prizes, kStartUp},
        {1044, prizes, kStartUp},
        {1055, onEmptyLogLine, kStartUp},
        {1084, onPvpExit, kStartUp},
        {1095, onNewRoleOpening, kStartUp},
        {1096, onRandomName, kStartUp},
        {2014, own<&GameNetReceive::onPlayerValue>, kStartUp},
        {5001, own<&GameNetReceive::onServerList>, kStartUp},
        {5002, own<&GameNetReceive::onNewAccount>, kStartUp},
        {5003, own<&GameNetReceive::onAccountLogin>, kStartUp},
        {5004, own<&GameNetReceive::onUpdateInfo>, kStartUp},
        {5007, onLoginRefused, kStartUp},
        {9999, own<&GameNetReceive::onServerText>, kStartUp},
        {10000, onHeartBeat, kStartUp},
        {10001, onHeartBeat, kStartUp},
        {HttpDataTrans::kLinkLostMessageId, onLinkLost, kStartUp},
    };
    // The rows array is static, so it outlives this call.
    return rows;
}

void GameNetReceive::prizes(WSMsgObject* receiver, unsigned short id, WSTransData& msg)
{
    // Ids 1037, 1043 and 1044 share one step that needs the id. own<> drops the id, so this
    // forwarder passes it on instead.
    static_cast<GameNetReceive*>(receiver)->onPrizeList(msg, id);
}

void GameNetReceive::onStrengthenInfo(WSTransData& msg)
{
    // Reads four ints in this fixed order; owe_time set here is overwritten later by a 1028 count.
    m_strengInfo.defense = msg.ReadInt();
    m_strengInfo.x_distance = msg.ReadInt();
    m_strengInfo.y_distance = msg.ReadInt();
    m_strengInfo.owe_time = msg.ReadInt();
    callScriptGlobal("newstreng_zv_info");
}

void GameNetReceive::onStrengthenCount(WSTransData& msg)
{
    m_strengCount = msg.ReadInt();
    // The count is also copied into owe_time, so after a 1028 the strengthening record shows the
    // count in that field.
    m_strengInfo.owe_time = m_strengCount;
    callScriptGlobal("set_now_count");
}

void GameNetReceive::onPlayerLogin(WSTransData& msg)
{
    // A fresh record is made for each login and handed to Hero; this step keeps no pointer to it.
    // Level and VIP level are cut to 8 bits, so 300 arrives as 44.
    SRV_USER_INFO* info = new SRV_USER_INFO();
    info->nID = msg.ReadInt();
    info->strName = msg.ReadString();
    info->ucLevel = static_cast<uint8_t>(msg.ReadInt());
    info->dwExp = static_cast<uint32_t>(msg.ReadInt());
    info->dwMoney = static_cast<uint32_t>(msg.ReadInt());
    info->dwEMoney = static_cast<uint32_t>(msg.ReadInt());
    info->dwGodExp = static_cast<uint32_t>(msg.ReadInt());
    info->guide = msg.ReadInt();
    info->worldMap = msg.ReadInt();
    info->ucVipLevel = static_cast<uint8_t>(msg.ReadInt());
    Hero::getSingleton()->setHeroInfo(info);
    Hero::getSingleton()->init_Levalunlock();
    VIZeridu::SCBaseScene* scene = getRunningScene();
    // Empties the running scene's UI node before the login script continues; this is skipped when
    // there is no scene or no node.
    if (scene && scene->getUINode())
        scene->getUINode()->removeAllChildrenWithCleanup(true);
    callScriptGlobal("loginInterfaceStartCloud");
    GameNetSend::getInstance()->seveUserName();
    // The indicator closes and the logged-in flag is set only after the user name is saved.
    closeIndicator();
    setLoggedIn();
}

void GameNetReceive::onRoleCreated(WSTransData& msg)
{
    // Both ints are read before the result is tested, so the body is consumed the same way on
    // failure. -2 and -1 each show their own text. Any other result becomes the account id, and
    // the second int becomes its password text, so 12345 becomes "12345".
    const int result = msg.ReadInt();
    const int value = msg.ReadInt();
    if (result == -2) {
        showKey("str2022");
    } else if (result == -1) {
        showKey("str2021");
    } else {
        m_accountId = result;
        TableParser::getSingleton()->setUidAndPassword(result, std::to_string(value));
    }
}

void GameNetReceive::onCopyEntry(WSTransData& msg)
{
    battleSubData data;
    // Seven ints fill the battle data in order, and an eighth then goes to LuaReCall's nID.
    data.nAtk = msg.ReadInt();
    data.nDef = msg.ReadInt();
    data.lucky = msg.ReadInt();
    data.nLife = msg.ReadInt();
    data.distance = msg.ReadInt();
    data.yDistance = msg.ReadInt();
    data.torpedoBonus = msg.ReadInt();
    Hero::getSingleton()->setSkilldata(data);
    LuaReCall::getSingleton()->nID = msg.ReadInt();
    closeIndicator();
}

void GameNetReceive::readTaskAward(WSTransData& msg)
{
    m_taskAward.itemtype_id = msg.ReadInt();
    m_taskAward.drop_num = msg.ReadInt();
    m_taskAward.awardtype = msg.ReadInt();
    callScriptGlobal("task_get_award");
}

void GameNetReceive::onTaskInfo(WSTransData& msg)
{
    // The record is reset first, so an answer of kind 4 or -1 leaves it empty.
    m_taskInfo = TSAK_SHUAXIN();
    const int kind = msg.ReadInt();
    // Kinds 4 and -1 carry no further body: the step sends send_task_open with the hero's id, 3
    // and 0, then stops.
    if (kind == 4 || kind == -1) {
        GameNetSend::getInstance()->send_task_open(Hero::getSingleton()->getID(), 3, 0);
        return;
    }
    const int a = msg.ReadInt();
    const int b = msg.ReadInt();
    const int n = msg.ReadInt();
    int awards;
    // Only kind 3 with a not equal to 2 carries the extra ints c and d and a separate award count.
    // Otherwise the fourth int is itself the award count. For example, kind 2, a 1, b 5, n 2 gives
    // the record {2,1,5,0,0,0,2}, and two awards follow.
    if (kind == 3 && a != 2) {
        const int c = msg.ReadInt();
        const int d = msg.ReadInt();
        awards = msg.ReadInt();
        m_taskInfo = {3, a, b, n, c, d, awards};
    } else {
        awards = n;
        m_taskInfo = {kind, a, b, 0, 0, 0, n};
    }
    // Each award overwrites m_taskAward and runs task_get_award at once, so the script sees one
    // award at a time.
    for (int i = 0; i < awards && bodyLeft(msg); ++i)
        readTaskAward(msg);
    callScriptGlobal("task_get_info");
    callScriptGlobal("task_init");
    closeIndicator();
    // Kind 1 sends the task request again after the task window is set up, then calls
    // task_del_table.
    if (kind == 1) {
        GameNetSend::getInstance()->send_task_open(Hero::getSingleton()->getID(), 3, 0);
        callScriptGlobal("task_del_table");
    }
}

void GameNetReceive::onPrizeList(WSTransData& msg, unsigned short id)
{
    // For 1044 a status int comes first; anything other than 1 calls send_getprize_yulei and reads
    // nothing more.
    if (id == 1044) {
        if (msg.ReadInt() != 1) {
            callScriptGlobal("send_getprize_yulei");
            return;
        }
    }
    const int n = msg.ReadInt();
    // 1037 and 1043 clear the script's entries before the list arrives; 1044 does not.
    if (id != 1044)
        callScriptGlobal("del_enter_info");
    for (int i = 0; i < n && bodyLeft(msg); ++i) {
        m_prize.type_id = msg.ReadInt();
        m_prize.sub_prize = msg.ReadInt();
        // Only 1037 entries carry a third int; for 1043 and 1044, sub_Money keeps whatever it held
        // before.
        if (id == 1037)
            m_prize.sub_Money = msg.ReadInt();
        callScriptGlobal("newstreng_inter_info");
    }
    // 1044 ends after its entries without opening a window; process still closes the indicator
    // after this step.
    if (id == 1044)
        return;
    closeIndicator();
    callScriptGlobal(id == 1037 ? "open_yulei_streng" : "change_getui_zv");
}

void GameNetReceive::onPlayerValue(WSTransData& msg)
{
    // Reads two ints, a kind and its new value. Kinds not handled below return without refreshing
    // the screen.
    const int kind = msg.ReadInt();
    const int v = msg.ReadInt();
    SRV_USER_INFO* info = Hero::getSingleton()->getHeroInfo();
    switch (kind) {
    case 1:
        if (info)
            info->dwMoney = static_cast<uint32_t>(v);
        break;
    case 2:
        if (info)
            info->dwEMoney = static_cast<uint32_t>(v);
        break;
    case 3:
        // The level-unlock step receives the value as 16 bits, while the record keeps only 8.
        Hero::getSingleton()->up_Levalunlock(static_cast<uint16_t>(v));
        if (info)
            info->ucLevel = static_cast<uint8_t>(v);
        break;
    case 4:
        if (info)
            info->dwExp = static_cast<uint32_t>(v);
        break;
    case 5:
        if (info)
            info->dwGodExp = static_cast<uint32_t>(v);
        break;
    case 6:
        // The world map reads the old stage from the mailbox before the record moves on; with
        // no record there is no old stage, which reads as 0.
        LuaReCall::getSingleton()->nID = v;
        LuaReCall::getSingleton()->uID = static_cast<uint32_t>(info ? info->worldMap : 0);
        callScriptGlobal("WorldMap_update");
        if (info)
            info->worldMap = v;
        // Kind 6 returns here, so WorldMap_update is its only refresh and updateGameScreen is not
        // called.
        return;
    case 11:
        if (info)
            info->ucVipLevel = static_cast<uint8_t>(v);
        break;
    default:
        return;
    }
    callScriptGlobal("updateGameScreen");
}

void GameNetReceive::onServerList(WSTransData& msg)
{
    const int n = msg.ReadInt();
    GameLinkRecords& records = GameLinkRecords::shared();
    records.clearServers();
    // An entry takes at least 19 bytes, so the body bounds what is worth reserving.
    const size_t fits = (msg.getLength() - msg.getReadPos()) / 19u;
    // For example, a count of 500 with 190 bytes left reserves 10 entries; a zero or negative
    // count reserves nothing.
    records.reserveServers(n > 0 ? std::min(static_cast<size_t>(n), fits) : 0);
    for (int i = 0; i < n && bodyLeft(msg); ++i) {
        // Each entry reads an int, the name, the address, the port as text and a state int. The
        // port goes through atoi, so text without leading digits gives 0.
        records.addServer([&msg](SERVE_LISTDATA& entry) {
            entry.ID = msg.ReadInt();
            entry.name = msg.ReadString().c_str();
            entry.address = msg.ReadString().c_str();
            entry.port = std::atoi(msg.ReadString().c_str());
            entry.serve_state = msg.ReadInt();
        });
    }
    // The server window opens before the announcement is requested.
    callScriptGlobal("EnterGameNode_openWnd");
    GameNetSend::getInstance()->send_announcement();
}

void GameNetReceive::onNewAccount(WSTransData& msg)
{
    const int uid = msg.ReadInt();
    // The password arrives as an int and is kept as its decimal text, together with the uid, in
    // both the sender and TableParser.
    const std::string password = std::to_string(msg.ReadInt());
    GameNetSend* sender = GameNetSend::getInstance();
    sender->m_password = password;
    sender->m_uid = uid;
    m_accountId = uid;
    TableParser::getSingleton()->setUidAndPassword(uid, password);
    setLoggedIn();
}

void GameNetReceive::onAccountLogin(WSTransData& msg)
{
    const int id = msg.ReadInt();
    m_Serve_Account_id = id;
    m_loginKey = msg.ReadString();
    core2d::CCLog("m_Serve_Account_id  == %d", id);
    // The id and the key are kept in both cases. With -1 the step sends the create request; any
    // other id becomes m_accountId and the account list is requested.
    if (id != -1) {
        m_accountId = id;
        GameNetSend::getInstance()->sendServeAccountList();
    } else {
        GameNetSend::getInstance()->sendCreateServeAccount();
    }
}

void GameNetReceive::onUpdateInfo(WSTransData& msg)
{
    _UPDATE_INFO_& info = GameLinkRecords::shared().updateInfo;
    // Fills the same fields in the same order as JSON keys 2 to 11 in onAnalysis_Version_Info, but
    // reads them in sequence from the body and does not stop early on -1.
    info.needUpdate = msg.ReadInt();
    info.newVersion = msg.ReadInt();
    info.versionText = msg.ReadString();
    info.packageSize = msg.ReadInt();
    info.reserved6 = msg.ReadInt();
    info.reserved7 = msg.ReadInt();
    info.updateText = msg.ReadString();
    info.downloadUrl = msg.ReadString();
    info.packageMd5 = msg.ReadString();
    info.updateKind = msg.ReadInt();
}

void GameNetReceive::onServerText(WSTransData& msg)
{
    const std::string text = msg.ReadString();
    // A text equal to the language table's str6180 entry also sends the user back to the login;
    // every text is shown either way.
    if (text == LanguageTextParser::getSingleton()->valueOfKey("str6180"))
        reopenLogin();
    showMessage(text.c_str(), 3);
}

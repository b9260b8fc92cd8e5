// The native action of each game message. Each reads its body in a fixed order from where the
// script handler stopped, updates the models and calls script globals to refresh the windows.
// Counts come from the server: every count loop also ends when the body is used up.
#include <algorithm>
#include <string>

#include "BattleMge.h"
#include "CCCommon.h"
#include "CMonsterMgr.h"
#include "GameNetReceive.h"
#include "GameNetSend.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionTips.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "LanguageTextParser.h"
#include "LuaReCall.h"
#include "PVPBattle.h"
#include "SCActivityIndicator.h"
#include "SCBaseScene.h"
#include "ScriptGlobal.h"
#include "TableParser.h"
#include "WSDataTransThread.h"
#include "WSTransData.h"

using HttpDataTrans::WSDataTransThread;
using HttpDataTrans::WSTransData;

namespace {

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
    WSDataTransThread::DefaultThread()->m_bLoggedIn = true;
}

ItemProcessor* itemService()
{
    return ItemProcessor::getSingleton();
}

void reopenLogin()
{
    callScriptGlobal("loginInterface_setnotAutologin");
    callScriptGlobal("login_openWnd");
}

}  // namespace

void GameNetReceive::runNativeAction(unsigned short id, WSTransData& msg)
{
    PVPBattle* pvp = PVPBattle::getSingleton();
    switch (id) {
    case 1003: onPlayerLogin(msg); break;
    case 1004: onRoleCreated(msg); break;
    case 1006: itemService()->itemDataMessage(&msg); break;
    case 1007: itemService()->SubDataMessage(&msg); break;
    case 1008: itemService()->BombinfoInfoMessage(&msg); break;
    case 1011: itemService()->prepareInfoMessage(&msg); break;
    case 1012:
    case 1017:
        itemService()->Update_uninstallprepareItemMessage(&msg);
        callScriptGlobal("updata_beizhan");
        break;
    case 1013:
        if (msg.ReadInt() == 1)
            callScriptGlobal("newstreng_zv_info");
        break;
    case 1014: itemService()->Update_changeprepareItemMessage(&msg); break;
    case 1015: onCopyEntry(msg); break;
    case 1016: itemService()->copyRewardCallBack(&msg, 2); break;
    case 1018: itemService()->Update_uninstallprepareItemMessage(&msg); break;
    case 1019: itemService()->Update_Forcedata(&msg); break;
    case 1022: itemService()->copyListCallBack(&msg); break;
    case 1023: itemService()->copyRewardCallBack(&msg, 1); break;
    case 1024: onTaskInfo(msg); break;
    case 1026: BattleMge::getSingleton()->useMapitemSendData(&msg); break;
    case 1027:
        m_strengInfo.defense = msg.ReadInt();
        m_strengInfo.x_distance = msg.ReadInt();
        m_strengInfo.y_distance = msg.ReadInt();
        m_strengInfo.owe_time = msg.ReadInt();
        callScriptGlobal("newstreng_zv_info");
        break;
    case 1028:
        m_strengCount = msg.ReadInt();
        m_strengInfo.owe_time = m_strengCount;
        callScriptGlobal("set_now_count");
        break;
    case 1031:
        CMonsterMgr::getSingleton()->copyMonsterInfo(&msg);
        callScriptGlobal("openGameScreen_Flage");
        break;
    case 1033:
        pvp->getPvPData(&msg);
        closeIndicator();
        break;
    case 1036: itemService()->getBattle_UseItemInfo(&msg); break;
    case 1037:
    case 1043:
    case 1044: onPrizeList(msg, id); break;
    case 1038: itemService()->UpdateAllSub(&msg); break;
    case 1039: itemService()->useItemCallBack(&msg); break;
    case 1040: itemService()->UpdateAllItem(&msg); break;
    case 1042: itemService()->UpdateAllBomb(&msg); break;
    case 1050: pvp->getNewPvP_Ai_PK_Data(&msg); break;
    case 1051: itemService()->copyRewardCallBack(&msg, 3); break;
    case 1052: pvp->pvp_1v1_CallAction(&msg); break;
    case 1053: pvp->pvp_1v1_CallHurt(&msg); break;
    case 1054: pvp->pvp_1v1_CallNextBattleObj(&msg); break;
    case 1055: core2d::CCLog(" "); break;
    case 1056: pvp->pvp_1v1_CallBack(&msg); break;
    case 1057: pvp->pvp_1v1_CallBattleEnd(&msg); break;
    case 1058: pvp->pvp_1v1_CallBattleMove(&msg); break;
    case 1059: pvp->pvp_1v1_CallBattle_ct_hurt(&msg); break;
    case 1062: BattleMge::getSingleton()->Copy_Resurgenceobj(); break;
    case 1073: pvp->pvp_1v1_Broadcast_Status(&msg); break;
    case 1074: pvp->pvp_1v1_useTool(&msg); break;
    case 1075: pvp->pvp_1v1_addHp(&msg); break;
    case 1082: pvp->pvp_1v1_useSkillTool(&msg); break;
    case 1083: pvp->pvp_1v1_flow(&msg); break;
    case 1084:
        LuaReCall::getSingleton()->nID = msg.ReadInt();
        callScriptGlobal("pvp_exit_battle");
        break;
    case 1095:
        setLoggedIn();
        callScriptGlobal("NewroleOpening_openwnd2");
        break;
    case 1096:
        LuaReCall::getSingleton()->setText(msg.ReadString().c_str());
        callScriptGlobal("updateRandName");
        break;
    case 1240: BattleMge::getSingleton()->Copy_BuyYuleiobj(); break;
    case 2007: itemService()->Update_prepareInfo(&msg); break;
    case 2009: pvp->pvp_1v1_broadcast_pvp_status(&msg); break;
    case 2010: pvp->pvp_1v1_status_flagObj(&msg); break;
    case 2011: pvp->pvp_1v1_ai_behahaveObj(&msg); break;
    case 2012: pvp->pvp_1v1_setHomeowners(&msg); break;
    case 2014: onPlayerValue(msg); break;
    case 2019: pvp->pvp_1v1_chat_status(&msg); break;
    case 2020: pvp->pvp_1v1_useTorpedo_tools(&msg); break;
    case 2034:
        switch (msg.ReadInt()) {
        case 1: pvp->getCreateRoomData(&msg); break;
        case 3: pvp->getenterRoom(&msg); break;
        case 4: pvp->getRoomPlayData(&msg); break;
        default: break;
        }
        break;
    case 2036:
        switch (msg.ReadInt()) {
        case 3: pvp->CallBackPVPAttackEnd(); break;
        case 4: pvp->getpvpAttackplayData(&msg); break;
        case 6: pvp->getpvp_1v1_playData(&msg); break;
        case 7: pvp->statePvpsendTime(); break;
        default: break;
        }
        break;
    case 2100: Profitbattle::getSingleton()->getprofitbattleData(&msg); break;
    case 2101: itemService()->profitbattleEarnings(&msg); break;
    case 5001: onServerList(msg); break;
    case 5002: onNewAccount(msg); break;
    case 5003: onAccountLogin(msg); break;
    case 5004: onUpdateInfo(msg); break;
    case 5007:
        if (msg.ReadInt() == -1) {
            reopenLogin();
            showKey("str6103");
        }
        break;
    case 9999: onServerText(msg); break;
    case 10000:
    case 10001: GameNetSend::getInstance()->send_heart_beat(id); break;
    case HttpDataTrans::kLinkLostMessageId: callScriptGlobal("stopGame_openWnd"); break;
    default: break;  // the scripts' own messages
    }
}

void GameNetReceive::onPlayerLogin(WSTransData& msg)
{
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
    if (scene && scene->getUINode())
        scene->getUINode()->removeAllChildrenWithCleanup(true);
    callScriptGlobal("loginInterfaceStartCloud");
    GameNetSend::getInstance()->seveUserName();
    closeIndicator();
    setLoggedIn();
}

void GameNetReceive::onRoleCreated(WSTransData& msg)
{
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
    m_taskInfo = TSAK_SHUAXIN();
    const int kind = msg.ReadInt();
    if (kind == 4 || kind == -1) {
        GameNetSend::getInstance()->send_task_open(Hero::getSingleton()->getID(), 3, 0);
        return;
    }
    const int a = msg.ReadInt();
    const int b = msg.ReadInt();
    const int n = msg.ReadInt();
    int awards;
    if (kind == 3 && a != 2) {
        const int c = msg.ReadInt();
        const int d = msg.ReadInt();
        awards = msg.ReadInt();
        m_taskInfo = {3, a, b, n, c, d, awards};
    } else {
        awards = n;
        m_taskInfo = {kind, a, b, 0, 0, 0, n};
    }
    for (int i = 0; i < awards && bodyLeft(msg); ++i)
        readTaskAward(msg);
    callScriptGlobal("task_get_info");
    callScriptGlobal("task_init");
    closeIndicator();
    if (kind == 1) {
        GameNetSend::getInstance()->send_task_open(Hero::getSingleton()->getID(), 3, 0);
        callScriptGlobal("task_del_table");
    }
}

void GameNetReceive::onPrizeList(WSTransData& msg, unsigned short id)
{
    if (id == 1044) {
        if (msg.ReadInt() != 1) {
            callScriptGlobal("send_getprize_yulei");
            return;
        }
    }
    const int n = msg.ReadInt();
    if (id != 1044)
        callScriptGlobal("del_enter_info");
    for (int i = 0; i < n && bodyLeft(msg); ++i) {
        m_prize.type_id = msg.ReadInt();
        m_prize.sub_prize = msg.ReadInt();
        if (id == 1037)
            m_prize.sub_Money = msg.ReadInt();
        callScriptGlobal("newstreng_inter_info");
    }
    if (id == 1044)
        return;
    closeIndicator();
    callScriptGlobal(id == 1037 ? "open_yulei_streng" : "change_getui_zv");
}

void GameNetReceive::onPlayerValue(WSTransData& msg)
{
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
    m_serverListInfo.num = 0;
    m_serverList.clear();
    // An entry takes at least 19 bytes, so the body bounds what is worth reserving.
    const size_t fits = (msg.getLength() - msg.getReadPos()) / 19u;
    m_serverList.reserve(n > 0 ? std::min(static_cast<size_t>(n), fits) : 0);
    for (int i = 0; i < n && bodyLeft(msg); ++i) {
        m_serverList.emplace_back();
        SERVE_LISTDATA& entry = m_serverList.back();
        entry.ID = msg.ReadInt();
        entry.name = msg.ReadString().c_str();
        entry.address = msg.ReadString().c_str();
        entry.port = std::atoi(msg.ReadString().c_str());
        entry.serve_state = msg.ReadInt();
        // The fixed array holds the first entries; the vector keeps them all.
        if (m_serverListInfo.num < SERVE_LIST_INFO::kCapacity)
            m_serverListInfo.list[m_serverListInfo.num++] = entry;
    }
    callScriptGlobal("EnterGameNode_openWnd");
    GameNetSend::getInstance()->send_announcement();
}

void GameNetReceive::onNewAccount(WSTransData& msg)
{
    const int uid = msg.ReadInt();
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
    if (id != -1) {
        m_accountId = id;
        GameNetSend::getInstance()->sendServeAccountList();
    } else {
        GameNetSend::getInstance()->sendCreateServeAccount();
    }
}

void GameNetReceive::onUpdateInfo(WSTransData& msg)
{
    _UPDATE_INFO_& info = m_updateInfo;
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
    if (text == LanguageTextParser::getSingleton()->valueOfKey("str6180"))
        reopenLogin();
    showMessage(text.c_str(), 3);
}

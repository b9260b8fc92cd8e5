// The client's one handler of game messages: scripts see each message first (a fixed global,
// then the handler a script registered for the id), then the native step of the id updates
// the models, and last the waiting indicator closes. The native steps come from the message
// tables the game's modules keep beside them (WSNetMsgPool), one row per id; this receiver
// claims every id whose row says so when it starts. Also keeps the records that the scripts
// read: tasks, prizes, upgrades and the announcement; the server list and the update check
// live in GameLinkRecords, where their other readers find them.
// One process-wide instance; main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "CCObject.h"
#include "GameLinkRecords.h"
#include "GameNetRecords.h"
#include "SCString.h"
#include "WSNetMsgPool.h"

class GameNetReceive : public core2d::CCObject, public WSMsgObject {
public:
    // The receiver's own rows: the login and account answers, the records kept here, server
    // texts, heart-beats and the ids only the scripts read.
    static WSMsgTable messageTable();

    static GameNetReceive* getInstance();
    // Takes the receiver's ids out of the registry, then destroys it.
    static void purgeInstance();

    // Registers its own message table and the modules' tables, then claims every id whose row
    // is claimed at start-up.
    void initNetReceive();
    // Keeps the script's handler for the id (replacing an earlier one) and claims the id for
    // this receiver when nobody has it yet.
    void luaRegistration(int id, int handler);
    void process(unsigned short id, HttpDataTrans::WSTransData* msg) override;

    // ---- Records, each a copy ---------------------------------------------------------------
    SHOP_SHUAXIN sendshopinfo() const { return m_shopRefresh; }
    int sendshopinfotime() const { return m_shopTime; }
    int sendshopinfobuy() const { return m_shopBuy; }
    TSAK_SHUAXIN send_task_info() const { return m_taskInfo; }
    TSAK_AWARD send_task_award() const { return m_taskAward; }
    STRENG_INFO onSendstrengtime() const { return m_strengInfo; }
    BUY_SUBMAR onSendsubmarineprize() const { return m_prize; }
    int seng_streng_count() const { return m_strengCount; }
    int getAccountID() const { return m_accountId; }
    SERVE_LIST_INFO getserverList() const { return GameLinkRecords::shared().serverListInfo(); }
    int getserverlistSize() const { return GameLinkRecords::shared().serverCount(); }
    // Entry n, or an empty entry outside the list.
    SERVE_LISTDATA getServerlistIndexData(int n) const { return GameLinkRecords::shared().server(n); }
    void CreateRoleSuccess(int) {}

    // ---- Readers of the message being handled, for script handlers --------------------------
    // Numbers are cut to the reader's width; 0 (or "") with no message, past its end or for a
    // value of another kind.
    unsigned char LuaWSDataReadByte();
    unsigned short LuaWSDataReadShort();
    int LuaWSDataReadInt();
    std::string LuaWSDataReadString();

    // ---- Update check and announcement ------------------------------------------------------
    // Read a reply text whose outer two characters stand for braces.
    void onAnalysis_Version_Info(VIZeridu::SCString text);
    void onAnnouncement_Info(VIZeridu::SCString text);
    VIZeridu::SCString getCurrentVersionString() const { return m_updateInfo.versionText; }
    VIZeridu::SCString getAnnouncementTitle() const { return m_announcementTitle; }
    VIZeridu::SCString getAnnouncementStr() const { return m_announcementText; }
    const _UPDATE_INFO_& getUpdateInfo() const { return m_updateInfo; }

    // ---- Login state shared with the sender -------------------------------------------------
    int m_accountId = 0;
    int m_Serve_Account_id = 0;      // sent in 1001
    std::string m_loginKey;          // sent in 1001 for own accounts
    // The update check's record, kept in GameLinkRecords.
    _UPDATE_INFO_& m_updateInfo = GameLinkRecords::shared().updateInfo;

private:
    GameNetReceive() = default;
    ~GameNetReceive() override;

    // A row's step running one of the members below on the receiver.
    template <void (GameNetReceive::*step)(HttpDataTrans::WSTransData&)>
    static void own(WSMsgObject* receiver, unsigned short, HttpDataTrans::WSTransData& msg)
    {
        (static_cast<GameNetReceive*>(receiver)->*step)(msg);
    }
    static void prizes(WSMsgObject* receiver, unsigned short id, HttpDataTrans::WSTransData& msg);

    // The native steps; each reads on from where the script handler stopped.
    void onPlayerLogin(HttpDataTrans::WSTransData& msg);       // 1003
    void onRoleCreated(HttpDataTrans::WSTransData& msg);       // 1004
    void onCopyEntry(HttpDataTrans::WSTransData& msg);         // 1015
    void onTaskInfo(HttpDataTrans::WSTransData& msg);          // 1024
    void onStrengthenInfo(HttpDataTrans::WSTransData& msg);    // 1027
    void onStrengthenCount(HttpDataTrans::WSTransData& msg);   // 1028
    void onPrizeList(HttpDataTrans::WSTransData& msg, unsigned short id);  // 1037, 1043, 1044
    void onPlayerValue(HttpDataTrans::WSTransData& msg);       // 2014
    void onServerList(HttpDataTrans::WSTransData& msg);        // 5001
    void onNewAccount(HttpDataTrans::WSTransData& msg);        // 5002
    void onAccountLogin(HttpDataTrans::WSTransData& msg);      // 5003
    void onUpdateInfo(HttpDataTrans::WSTransData& msg);        // 5004
    void onServerText(HttpDataTrans::WSTransData& msg);        // 9999
    // One task award read into the record, then its script call.
    void readTaskAward(HttpDataTrans::WSTransData& msg);

    static GameNetReceive* s_instance;

    SHOP_SHUAXIN m_shopRefresh;
    TSAK_SHUAXIN m_taskInfo;
    TSAK_AWARD m_taskAward;
    BUY_SUBMAR m_prize;
    int m_shopTime = 0;
    int m_strengCount = 0;
    int m_shopBuy = 0;
    STRENG_INFO m_strengInfo;
    std::map<int, int> m_luaHandlers;               // message id -> script handler id
    HttpDataTrans::WSTransData* m_current = nullptr;  // only while a message is handled
    VIZeridu::SCString m_announcementText, m_announcementTitle;
    std::vector<unsigned short> m_claimed;          // ids the registry hands to this receiver
};

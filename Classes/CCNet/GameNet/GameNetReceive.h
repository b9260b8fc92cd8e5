// The client's one handler of game messages: scripts see each message first (a fixed global,
// then the handler a script registered for the id), then the native action of the id updates
// the models, and last the waiting indicator closes. Also keeps the records that the scripts
// read: tasks, prizes, upgrades, the server list, the update check and the announcement.
// One process-wide instance; main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "CCObject.h"
#include "GameNetRecords.h"
#include "SCString.h"
#include "WSNetMsgPool.h"

class GameNetReceive : public core2d::CCObject, public WSMsgObject {
public:
    // The ids registered at start-up, 1033 twice as the game always did.
    static const std::vector<unsigned short>& registeredIds();

    static GameNetReceive* getInstance();
    // Takes the receiver's ids out of the registry, then destroys it.
    static void purgeInstance();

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
    SERVE_LIST_INFO getserverList() const { return m_serverListInfo; }
    int getserverlistSize() const { return static_cast<int>(m_serverList.size()); }
    // Entry n, or an empty entry outside the list.
    SERVE_LISTDATA getServerlistIndexData(int n) const;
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
    _UPDATE_INFO_ m_updateInfo;

private:
    GameNetReceive() = default;
    ~GameNetReceive() override;

    // The native step of each id; reads on from where the script handler stopped.
    void runNativeAction(unsigned short id, HttpDataTrans::WSTransData& msg);
    void onPlayerLogin(HttpDataTrans::WSTransData& msg);       // 1003
    void onRoleCreated(HttpDataTrans::WSTransData& msg);       // 1004
    void onCopyEntry(HttpDataTrans::WSTransData& msg);         // 1015
    void onTaskInfo(HttpDataTrans::WSTransData& msg);          // 1024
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
    SERVE_LIST_INFO m_serverListInfo;
    std::vector<SERVE_LISTDATA> m_serverList;
    VIZeridu::SCString m_announcementText, m_announcementTitle;
    std::vector<unsigned short> m_claimed;          // ids the registry hands to this receiver
};

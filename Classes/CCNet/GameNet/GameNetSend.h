// The client's one sender of game requests. Each send operation builds one tagged message, its
// body values in a fixed order, often shows the waiting indicator, and writes the message to
// the game link. The same object holds the client's login state, which the connection flow and
// the game's HTTP services share. One process-wide instance; main thread only.
#pragma once

#include <string>
#include <vector>

#include "CCGeometry.h"
#include "CCHttpRequest.h"
#include "CCObject.h"
#include "GameNetBody.h"
#include "SCString.h"

struct PlatformLoginMsg;
struct hurtInfo;
struct sendboxData;

namespace HttpDataTrans {
class WSTransData;
}  // namespace HttpDataTrans

namespace core2d {
class CCHttpClient;
class CCHttpResponse;
}  // namespace core2d

enum LoginPlatformType {
    LoginPlatformOwnAccounts = 0,
    LoginPlatformChannel = 1,
};

class GameNetSend : public core2d::CCObject {
public:
    // Made on first call; resolves the game host then (a blocking lookup when it has a name).
    static GameNetSend* getInstance();
    static void purgeInstance();

    // ---- Login state ------------------------------------------------------------------------
    int getLoginPlatformType() const { return m_loginPlatformType; }
    void initLoginPlatformType(int type) { m_loginPlatformType = type; }
    // Reads the saved account into account_id and m_localPassword and hands both back.
    void getLocalUidAndPassword(int& uid, std::string& password);
    int getLocalUid() const { return account_id; }
    std::string getLocalPassword() const { return m_localPassword; }
    void setaccount_id(int id) { account_id = id; }
    int getaccount_id() const { return account_id; }
    // The ID of the server-list entry last chosen with sendGameServe; 0 when there is none.
    int getGameServerId() const;
    // Saves (m_uid, m_password) as the account when the id is at least 1 and the password set.
    void seveUserName();
    // Asks the channel operator to stop logging in by itself.
    void SDKOnLogout();
    // Switch the game host to one of the two test servers.
    void setlinkstr();
    void setlinkstr2();
    bool getlinkstr() const { return true; }

    // ---- Connection polls: each replaces the game link and steps until it has connected ----
    // The password scripts pass with uid 0 for a player who has no account yet.
    static constexpr const char* kNewPlayerMark = "#";
    // The game host: on connect, the HTTP version check.
    void send_check_version_update();
    // The game host: on connect, the account login (or a new account, or the operator's login).
    void send_isexist_account(int uid, std::string password);
    // Entry n of the server list: on connect, the player's login (1001).
    void sendGameServe(int n);
    void updateSoketState3(float dt);
    void updateSoketState(float dt);
    void updateserverListSoketState(float dt);

    // ---- The game's HTTP services ------------------------------------------------------------
    // The password stored and sent for every channel account.
    static constexpr const char* kChannelAccountPassword = "sdk";
    void send_check_update_new();
    // Once per run.
    void send_announcement();
    // Keeps the texts of a channel login ("0" for an empty user id) and posts the login check.
    void Mirror_Player_Login(PlatformLoginMsg msg);
    void onUpdateCheckCompleted(core2d::CCHttpClient* client, core2d::CCHttpResponse* response);
    void onAnnouncementCompleted(core2d::CCHttpClient* client, core2d::CCHttpResponse* response);
    void onLoginCheckCompleted(core2d::CCHttpClient* client, core2d::CCHttpResponse* response);
    // The login check succeeded: the account goes to the receiver and the server list is asked
    // for on the open link.
    void Mirror_Player_CheckSuccess();

    // ---- The message a script builds, value by value, within one call -----------------------
    // A message still pending is dropped unsent.
    void LuaWSData_Create(unsigned short id);
    // Each appends one value; nothing without a pending message.
    void LuaWSDataWriteByte(unsigned char value);
    void LuaWSDataWriteShort(unsigned short value);
    void LuaWSDataWriteInt(int value);
    void LuaWSDataWriteString(const std::string& value);
    // Sends the pending message and shows the indicator; a message that lost a value because
    // it grew too long is dropped with a log line instead.
    void LuaWSDataSendMsg();

    // ---- Requests (see the .cpp files for the body of each) ---------------------------------
    void send_heart_beat(int id);
    void send_phpLogin(int id, std::string text);
    void send_phpCreaterole(std::string& name, int unused, std::string unusedText);
    void send_phpRandomName(bool unused);
    void sendServeAccountList();
    void sendCreateServeAccount();

    void send_getPlay_prepare();
    void send_setPlay_prepare(int a1, int a2, int a3);
    void send_strengthen_yul(int a1, int a2, int a3, int a4);
    void send_change_prepareItem(int a1, int a2, int a3);
    void send_entercopy(int copyId);
    void send_winCopy(int a1, int a2, int a3, int a4);
    void send_Uninstall_prepareItem(int a1);
    void send_prepareSubToBomb_Force(int a1, int a2, int a3);
    void send_CopyList(int a1, int a2);
    void send_CopyReward(int a1);
    void send_task_open(int a1, int a2, int a3);
    void send_strengthen(int a1, int a2, int a3, int a4);
    void send_strengthen_add(int a1);
    void send_strengthen_save(int a1, int a2, int a3, int a4);
    void send_strengthen_refesh(int a1);
    void send_buy_Bombinfo(int a1, int a2);
    void send_guide_over();
    void send_get_Bombinfo(int a1, int a2);
    void send_useItem(int itemId);
    void send_get_yuleiinfo();
    void send_buy_yulei(int a1, int a2);
    // Nothing is sent for these.
    void send_Player_shop_Open(int) {}
    void send_Player_shop_Refresh(int) {}
    void send_Player_shop_Buy(int, int, int) {}
    void send_GameHurt(int, int, int, int, int) {}

    void send_dastmodepvp();
    void send_pvpReward(int a1, VIZeridu::SCString text);
    void send_pvpData(core2d::CCPoint pos, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8,
                      int a9, int a10, int a11);
    void send_pvp_hurtdata(std::vector<hurtInfo> hurts);
    void send_pvp_Move(int a1, int a2, int a3);
    void send_pvp_ct_hurtdata(hurtInfo hurt);
    void send_pvp_state(int a1);
    void send_pvp_usetool(int a1, std::vector<int> tools);
    void send_pvp_Exskill(int a1);
    void send_pvp_exit();
    void send_pvp_exitPrepare();
    void sendPvPAttackEnd();
    void send_pvpchat(int a1);
    void send_pvp_useTorpedoItem(int a1);
    void send_createRoompvp(int a1, int a2);
    void send_getRoomPlayInfo(int a1);
    void send_colseRoom(int a1);
    void send_Prepare(int a1, int a2, int a3);
    void send_pvp_1v1_match();
    void send_pvp_1v1_roominfo();
    void send_pvp_1v1_ready();
    void send_pvp_1v1_end();
    void send_ProfitbattleData(int a1, int a2, std::vector<sendboxData> boxes);

    // The common sending step: builds the message, shows the indicator as wait says and writes
    // the message to the game link. A body that does not fit in one message is not sent at
    // all (false, with a log line); without a link nothing is written.
    bool post(unsigned short id, const GameNetBody& body, GameNetWait wait);

    // ---- State shared with the connection flow and the HTTP services -----------------------
    int account_id = 0;                  // account id kept for scripts
    std::string m_localPassword;         // the saved password, as last read
    int m_serverIndex = 0;               // chosen entry of the server list
    int m_announcementAsked = 0;         // 1 once the announcement was asked for
    int m_loginPlatformType = LoginPlatformOwnAccounts;
    HttpDataTrans::WSTransData* m_luaMsg = nullptr;  // the message a script is building; retained
    bool m_luaMsgBroken = false;         // a value of m_luaMsg could not be written
    VIZeridu::SCString m_channelLabel;   // names the channel in account and login requests
    int m_uid = 0;                       // account of the account messages
    VIZeridu::SCString m_password;
    VIZeridu::SCString m_gameHost;       // dotted IPv4 text of the game host
    float m_elapsed = 0;                 // seconds of the running connection poll
    float m_stopWait = 0;                // 99 while a poll waits for a stopped link to end
    // The texts of the last channel login.
    std::string m_loginUserId, m_loginToken, m_loginAccountId, m_loginExtraInfo, m_loginChannelLabel;

private:
    GameNetSend();
    ~GameNetSend() override;

    // The label from the channel bridge, "velquor" when it has none.
    void refreshChannelLabel();
    // The stored client version as a number.
    static int clientVersion();
    // Posts a form body to a path of the game host's HTTP port.
    void postHttp(const char* path, const std::string& body, core2d::SEL_HttpResponse completion);
    void noteWriteResult(bool written);

    static GameNetSend* s_instance;
};

// Requests of the player-versus-player battles, their rooms and matches, and of the treasure
// battle.
#include <cmath>
#include <limits>

#include "BattleRecords.h"
#include "GameNetSend.h"
#include "GlobalFunctionClock.h"
#include "Hero.h"

using Wait = GameNetWait;

namespace {

// The id of the Hero singleton, which most room and match bodies below place right after their
// sub-command.
int playerId()
{
    return Hero::getSingleton()->getID();
}

// A position toward zero as a whole number; out of range it stops at the nearest end (NaN 0).
int truncated(float v)
{
    // Every comparison with NaN is false, so NaN is caught before the range checks, and converting
    // NaN to int is undefined.
    if (std::isnan(v))
        return 0;
    // 2147483647.0f rounds to 2^31 as a float, so >= catches every value the cast would overflow:
    // 3e9 gives the int maximum.
    if (v >= 2147483647.0f)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    // Inside the range the cast drops the fraction toward zero, so -3.7 gives -3 and 3.7 gives 3.
    return static_cast<int>(v);
}

}  // namespace

void GameNetSend::send_dastmodepvp()
{
    post(1033, {playerId()}, Wait::after(5));
}

void GameNetSend::send_pvpReward(int a1, VIZeridu::SCString text)
{
    // A non-zero a1 posts with Wait::after(20), and zero posts with no wait.
    post(1051, {a1, Hero::getSingleton()->attackCount, text.str()}, a1 != 0 ? Wait::after(20) : Wait::none());
}

void GameNetSend::send_pvpData(core2d::CCPoint pos, int a1, int, int a3, int a4, int a5, int a6, int, int, int,
                               int a10, int a11)
{
    // The body does not follow the parameter order: a11 comes before a10, the truncated position
    // follows, and a1 goes last. The unnamed parameters are never sent.
    post(1052, {a3, a4, a5, a6, a11, a10, truncated(pos.x), truncated(pos.y), a1}, Wait::none());
}

void GameNetSend::send_pvp_hurtdata(std::vector<hurtInfo> hurts)
{
    luaLog("send---hurt---");
    // The count leads the body, then three values for each entry, so two hurts give {2, id, value,
    // flag, id, value, flag}.
    GameNetBody body{static_cast<int>(hurts.size())};
    for (const hurtInfo& h : hurts)
        body.insert(body.end(), {h.id, h.value, h.flag});
    post(1053, body, Wait::none());
}

void GameNetSend::send_pvp_Move(int a1, int a2, int a3)
{
    post(1058, {a1, a2, a3}, Wait::none());
}

void GameNetSend::send_pvp_ct_hurtdata(hurtInfo hurt)
{
    post(1059, {hurt.id, hurt.value}, Wait::none());
}

void GameNetSend::send_pvp_state(int a1)
{
    post(1073, {a1}, Wait::none());
}

void GameNetSend::send_pvp_usetool(int a1, std::vector<int> tools)
{
    // a1 comes first, then the count, then each tool, so two tools give {a1, 2, t0, t1}.
    GameNetBody body{a1, static_cast<int>(tools.size())};
    body.insert(body.end(), tools.begin(), tools.end());
    post(1074, body, Wait::none());
}

void GameNetSend::send_pvp_Exskill(int a1)
{
    post(1082, {a1}, Wait::none());
}

void GameNetSend::send_pvp_exit()
{
    // Message 1084 is shared with send_pvp_exitPrepare, and the first value (1 here, 2 there)
    // tells them apart.
    post(1084, {1}, Wait::after(5));
}

void GameNetSend::send_pvp_exitPrepare()
{
    post(1084, {2}, Wait::after(5));
}

void GameNetSend::sendPvPAttackEnd()
{
    post(2008, {}, Wait::after(5));
}

void GameNetSend::send_pvpchat(int a1)
{
    post(2019, {a1}, Wait::none());
}

void GameNetSend::send_pvp_useTorpedoItem(int a1)
{
    post(2020, {a1}, Wait::none());
}

void GameNetSend::send_createRoompvp(int a1, int a2)
{
    // a1 is the room sub-command; only creating (1) carries the second value.
    GameNetBody body{a1, playerId()};
    if (a1 == 1)
        body.emplace_back(a2);
    post(2034, body, Wait::after(5));
}

void GameNetSend::send_getRoomPlayInfo(int a1)
{
    // This is the same message 2034 that send_createRoompvp sends with a caller-chosen
    // sub-command. Here it is fixed at 4, and send_colseRoom uses 2.
    post(2034, {4, playerId(), a1}, Wait::none());
}

void GameNetSend::send_colseRoom(int a1)
{
    post(2034, {2, playerId(), a1}, Wait::none());
}

void GameNetSend::send_Prepare(int a1, int a2, int a3)
{
    GameNetBody body{a1, playerId(), a2};
    // a3 is sent only when a2 is 1, so the body has three or four values.
    if (a2 == 1)
        body.emplace_back(a3);
    post(2036, body, Wait::none());
}

void GameNetSend::send_pvp_1v1_match()
{
    // All four 1v1 requests share message 2039 with sub-commands 1 to 4. Match and ready post with
    // a wait, while roominfo and end do not.
    post(2039, {1, playerId()}, Wait::after(5));
}

void GameNetSend::send_pvp_1v1_roominfo()
{
    post(2039, {2, playerId()}, Wait::none());
}

void GameNetSend::send_pvp_1v1_ready()
{
    post(2039, {3, playerId()}, Wait::after(5));
}

void GameNetSend::send_pvp_1v1_end()
{
    post(2039, {4, playerId()}, Wait::none());
}

void GameNetSend::send_ProfitbattleData(int a1, int, std::vector<sendboxData> boxes)
{
    // The second parameter is not sent. Each box adds wave, boxId and count after the leading a1
    // and count.
    GameNetBody body{a1, static_cast<int>(boxes.size())};
    for (const sendboxData& b : boxes)
        body.insert(body.end(), {b.wave, b.boxId, b.count});
    post(2101, body, Wait::after(15));
}

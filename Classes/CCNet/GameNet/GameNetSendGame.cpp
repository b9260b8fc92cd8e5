// Requests of the game proper: battle preparation, stages, tasks, upgrades and the shop of
// torpedoes. Arguments that a request does not send are the scripts' own.
#include "CCCommon.h"
#include "GameNetSend.h"
#include "Hero.h"
#include "ScriptGlobal.h"

using Wait = GameNetWait;

void GameNetSend::send_getPlay_prepare()
{
    // Nothing goes to the server: the script global opens the preparation window instead.
    callScriptGlobal("openPrepareforwarNodeWnd");
}

void GameNetSend::send_setPlay_prepare(int a1, int a2, int a3)
{
    // before(5) shows the indicator for five seconds ahead of the write; the upgrade requests
    // below use after(5) instead.
    post(1012, {a1, a2, a3}, Wait::before(5));
}

void GameNetSend::send_strengthen_yul(int, int, int a3, int)
{
    // Of the four arguments only a3 reaches message 1013; send_strengthen sends the same single
    // value as 1027.
    post(1013, {a3}, Wait::after(5));
}

void GameNetSend::send_change_prepareItem(int a1, int a2, int a3)
{
    post(1014, {a1, a2, a3}, Wait::before(5));
}

void GameNetSend::send_entercopy(int copyId)
{
    post(1015, {copyId}, Wait::before(5));
}

void GameNetSend::send_winCopy(int, int a2, int a3, int a4)
{
    // a1 is not sent; 1016 carries a2, a3, a4.
    post(1016, {a2, a3, a4}, Wait::before(5));
}

void GameNetSend::send_Uninstall_prepareItem(int a1)
{
    post(1017, {a1}, Wait::before(5));
}

void GameNetSend::send_prepareSubToBomb_Force(int a1, int a2, int a3)
{
    // The order on the wire is a3, a1, a2: for (1, 2, 3) the body is {3, 1, 2}.
    post(1019, {a3, a1, a2}, Wait::before(5));
}

void GameNetSend::send_CopyList(int a1, int a2)
{
    post(1022, {a1, a2}, Wait::before(5));
}

void GameNetSend::send_CopyReward(int a1)
{
    post(1023, {a1}, Wait::before(5));
}

void GameNetSend::send_task_open(int, int a2, int a3)
{
    // The first argument is dropped; 1024 carries a2 then a3.
    post(1024, {a2, a3}, Wait::after(5));
}

void GameNetSend::send_strengthen(int, int, int a3, int)
{
    post(1027, {a3}, Wait::after(5));
}

void GameNetSend::send_strengthen_add(int a1)
{
    post(1028, {a1}, Wait::after(5));
}

void GameNetSend::send_strengthen_save(int a1, int a2, int a3, int a4)
{
    post(1029, {a1, a2, a3, a4}, Wait::after(5));
}

void GameNetSend::send_strengthen_refesh(int a1)
{
    post(1030, {a1}, Wait::after(5));
}

void GameNetSend::send_buy_Bombinfo(int a1, int a2)
{
    post(1032, {a1, a2}, Wait::before(5));
}

void GameNetSend::send_guide_over()
{
    // The value sent is the guide field of the player record, not an argument.
    const SRV_USER_INFO* info = Hero::getSingleton()->getHeroInfo();
    if (!info) {
        // The tutorial's progress belongs to a logged-in player.
        core2d::CCLog("game message 1033: no player record, the tutorial's end is not sent");
        return;
    }
    post(1033, {info->guide}, Wait::none());
}

void GameNetSend::send_get_Bombinfo(int, int)
{
    // Both arguments are dropped; 1037 goes with an empty body.
    post(1037, {}, Wait::after(5));
}

void GameNetSend::send_useItem(int itemId)
{
    post(1039, {itemId}, Wait::none());
}

void GameNetSend::send_get_yuleiinfo()
{
    post(1043, {}, Wait::after(5));
}

void GameNetSend::send_buy_yulei(int, int a2)
{
    post(1044, {a2}, Wait::after(5));
}

/*
 * Routes game message 1031, claimed at start-up, to a handler that copies the stage's monster list
 * into the monster manager, then calls the script function openGameScreen_Flage.
 */
#include "RoleMessageTable.h"

#include "CMonsterMgr.h"
#include "ScriptGlobal.h"

namespace {

void onStageMonsters(WSMsgObject*, unsigned short, HttpDataTrans::WSTransData& msg)
{
    CMonsterMgr::getSingleton()->copyMonsterInfo(&msg);
    // Called after the copy, so the script runs with this message's monsters already stored.
    callScriptGlobal("openGameScreen_Flage");
}

}  // namespace

WSMsgTable roleMessageTable()
{
    static const WSMsgRow rows[] = {
        {1031, onStageMonsters, WSMsgClaim::AtStartUp},
    };
    return rows;
}

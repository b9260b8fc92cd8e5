/*
 * Maps the item codes of game messages to ItemProcessor handlers, and each row is claimed at
 * startup. Most rows call a member through WSModuleStep. Codes 1012 and 1017 share a wrapper that
 * also refreshes the preparation script, and three reward codes pass a fixed kind to one reward
 * handler.
 */
#include "ItemMessageTable.h"

#include "ItemProcessor.h"
#include "ScriptGlobal.h"

namespace {

// 1012 and 1017 also refresh the preparation window's list.
void onPreparationChanged(WSMsgObject*, unsigned short, HttpDataTrans::WSTransData& msg)
{
    // The update runs first, so the script reads the new preparation.
    ItemProcessor::getSingleton()->Update_uninstallprepareItemMessage(&msg);
    callScriptGlobal("updata_beizhan");
}

// Rewards of three kinds of battle end.
template <int kind>
void onReward(WSMsgObject*, unsigned short, HttpDataTrans::WSTransData& msg)
{
    // kind is 2 for 1016, 1 for 1023 and 3 for 1051.
    ItemProcessor::getSingleton()->copyRewardCallBack(&msg, kind);
}

}  // namespace

WSMsgTable itemMessageTable()
{
    constexpr WSMsgClaim kStartUp = WSMsgClaim::AtStartUp;
    using P = ItemProcessor;
    // Static, so the rows outlive this call once they are returned as the table.
    static const WSMsgRow rows[] = {
        {1006, WSModuleStep<&P::itemDataMessage>, kStartUp},
        {1007, WSModuleStep<&P::SubDataMessage>, kStartUp},
        {1008, WSModuleStep<&P::BombinfoInfoMessage>, kStartUp},
        {1011, WSModuleStep<&P::prepareInfoMessage>, kStartUp},
        {1012, onPreparationChanged, kStartUp},
        {1014, WSModuleStep<&P::Update_changeprepareItemMessage>, kStartUp},
        {1016, onReward<2>, kStartUp},
        {1017, onPreparationChanged, kStartUp},
        {1018, WSModuleStep<&P::Update_uninstallprepareItemMessage>, kStartUp},
        {1019, WSModuleStep<&P::Update_Forcedata>, kStartUp},
        {1022, WSModuleStep<&P::copyListCallBack>, kStartUp},
        {1023, onReward<1>, kStartUp},
        {1036, WSModuleStep<&P::getBattle_UseItemInfo>, kStartUp},
        {1038, WSModuleStep<&P::UpdateAllSub>, kStartUp},
        {1039, WSModuleStep<&P::useItemCallBack>, kStartUp},
        {1040, WSModuleStep<&P::UpdateAllItem>, kStartUp},
        {1042, WSModuleStep<&P::UpdateAllBomb>, kStartUp},
        {1051, onReward<3>, kStartUp},
        {2007, WSModuleStep<&P::Update_prepareInfo>, kStartUp},
        {2101, WSModuleStep<&P::profitbattleEarnings>, kStartUp},
    };
    return rows;
}

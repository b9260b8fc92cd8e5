// The item service's battle preparation: the chosen submarine, torpedo, tools and kill skill
// as the server confirms them, and the items used for the player in battle.
#include "BattleMge.h"
#include "GameNetSend.h"
#include "Hero.h"
#include "ItemMessageSupport.h"
#include "ItemProcessor.h"
#include "WSTransData.h"

using HttpDataTrans::WSTransData;

using namespace itemmessages;

namespace {

// The force request's own kind of ask.
constexpr int kForceOfPreparation = 2;

}  // namespace

// Reads six ints in this fixed order with no null check, so callers must test data first.
void ItemProcessor::readPreparation(WSTransData* data)
{
    prepare.submarineid = data->ReadInt();
    prepare.bombid = data->ReadInt();
    prepare.tool1id = data->ReadInt();
    prepare.tool2id = data->ReadInt();
    prepare.tool3id = data->ReadInt();
    prepare.unique_skill = data->ReadInt();
}

void ItemProcessor::askForceOfPreparation()
{
    // A submarine or torpedo id of 0 or below sends no request.
    if (prepare.submarineid > 0 && prepare.bombid > 0)
        GameNetSend::getInstance()->send_prepareSubToBomb_Force(prepare.submarineid, prepare.bombid,
                                                               kForceOfPreparation);
}

void ItemProcessor::prepareInfoMessage(WSTransData* data)
{
    if (data) {
        readPreparation(data);
        // The hero's face icon follows the icon in the chosen submarine's mode data.
        Hero::getSingleton()->setFaceIconID(getSubModeDataInfo(static_cast<uint32_t>(prepare.submarineid)).icon);
        callScriptGlobal("openPrepareforwarNodeWnd");
        askForceOfPreparation();
    }
    // The indicator closes even when data is null.
    closeIndicator();
}

void ItemProcessor::Update_uninstallprepareItemMessage(WSTransData* data)
{
    if (data) {
        readPreparation(data);
        Hero::getSingleton()->setFaceIconID(getSubModeDataInfo(static_cast<uint32_t>(prepare.submarineid)).icon);
        callScriptGlobal("PrepareforwarNode_UpDatePrepareData");
        callScriptGlobal("GameScreen_UpIcon");
        askForceOfPreparation();
    }
    closeIndicator();
}

void ItemProcessor::Update_prepareInfo(WSTransData* data)
{
    // Unlike its neighbours, this handler leaves the indicator open.
    if (!data)
        return;
    // A leading int comes before the six preparation fields and is skipped.
    data->ReadInt();
    readPreparation(data);
}

void ItemProcessor::Update_changeprepareItemMessage(WSTransData* data)
{
    if (data) {
        // Only the three tool slots change; the submarine, torpedo and kill skill stay.
        prepare.tool1id = data->ReadInt();
        prepare.tool2id = data->ReadInt();
        prepare.tool3id = data->ReadInt();
        callScriptGlobal("ReloBag_receivePrepareItem");
    }
    closeIndicator();
}

void ItemProcessor::Update_Forcedata(WSTransData* data)
{
    const int force = data ? data->ReadInt() : 0;
    // A null body or a force of 0 or below leaves rorcenum and the script untouched.
    if (force > 0) {
        prepare.rorcenum = force;
        callScriptGlobal("PrepareforwarNode_up_Force");
    }
    closeIndicator();
}

// ---- items used in battle ----------------------------------------------------------------------

void ItemProcessor::getBattle_UseItemInfo(WSTransData* data)
{
    // Cleared first, so a null body leaves an empty list. The loop stops early when the body runs
    // out before n values.
    battleUseItems.clear();
    if (!data)
        return;
    const int n = data->ReadInt();
    for (int i = 0; i < n && bodyLeft(data); ++i)
        battleUseItems.push_back(data->ReadInt());
}

void ItemProcessor::_UseItemInfo()
{
    // Taken first: an item's skill may end the battle and come back here.
    const std::vector<int32_t> used = std::move(battleUseItems);
    // A moved-from vector is valid but unspecified, so it is cleared to be sure it is empty before
    // the loop.
    battleUseItems.clear();
    BattleMge* battle = BattleMge::getSingleton();
    // Each type id becomes a record from the item table and is used for the current player.
    for (int32_t typeId : used)
        battle->useItemSkill(getSkillItem(typeId), battle->getcurPlay());
}

void ItemProcessor::useItemCallBack(WSTransData* data)
{
    // A body without the value names no item, not item 0.
    if (!data || !bodyLeft(data))
        return;
    // Only the preparation's kill skill triggers; any other id is ignored.
    if (data->ReadInt() == prepare.unique_skill)
        BattleMge::getSingleton()->Killskills(prepare.unique_skill);
}

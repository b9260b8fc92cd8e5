// The rewards of finished battles: the reward message read into the last reward, the way back
// from the battle, and the reward window that opens once the map's battle is torn down.
#include "BattleMge.h"
#include "CCScheduler.h"
#include "CMapMgr.h"
#include "ItemMessageSupport.h"
#include "ItemProcessor.h"

using core2d::CCScheduler;
using HttpDataTrans::WSTransData;
using namespace itemmessages;

namespace {

// The reward window opens this long after the reward arrives.
constexpr float kRewardWindowDelay = 0.2f;

// The first three entries are what the reward window shows.
constexpr int kShownEntries = 3;

bool isShown(int i)
{
    return i >= 0 && i < kShownEntries;
}

}  // namespace

void ItemProcessor::copyRewardCallBack(WSTransData* data, int kind)
{
    if (!data)
        return;
    __copyRewardInfo__ reward;
    const int n = data->ReadInt();
    int value = data->ReadInt();
    // Each entry is followed by the next entry's value, the last one by the win value. Entries
    // beyond the five slots are read and dropped, so the win value is still the last int.
    // An entry cut off by the end of the body is not taken.
    for (int i = 0; i < n && bodyLeft(data); ++i) {
        const int amount = data->ReadInt();
        if (!bodyLeft(data))
            break;
        const int type = data->ReadInt();
        if (reward.rewardCount < __copyRewardInfo__::kSlots) {
            const int slot = reward.rewardCount++;
            reward.rewardValue[slot] = value;
            reward.rewardAmount[slot] = amount;
            reward.rewardType[slot] = type;
            if (type == 0) {
                reward.itemId[reward.itemCount] = value;
                reward.itemNum[reward.itemCount] = amount;
                ++reward.itemCount;
            }
        }
        value = data->ReadInt();
    }
    winStars = value;
    reward.kind = kind;
    copyReward = reward;

    closeIndicator();
    BattleMge::getSingleton()->stopWatBattleGotoGameScreen();
    switch (kind) {
    case 1: callScriptGlobal("Settlement_openWnd"); return;
    case 2: copyReward.stars = winStars; break;
    case 3:
    case 4: break;
    default: return;
    }
    // A second reward before the window opened starts the wait again.
    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    scheduler->unscheduleSelector(schedule_selector(ItemProcessor::wincopyOpen), this);
    scheduler->scheduleSelector(schedule_selector(ItemProcessor::wincopyOpen), this, kRewardWindowDelay, false);
}

void ItemProcessor::profitbattleEarnings(WSTransData* data)
{
    copyRewardCallBack(data, 4);
}

void ItemProcessor::wincopyOpen(float)
{
    CMapMgr::getSingleton()->releaseObj();
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(ItemProcessor::wincopyOpen), this);
    switch (copyReward.kind) {
    case 4: callScriptGlobal("profitReward_openWnd"); break;
    case 3: callScriptGlobal("pvpReward_openWnd"); break;
    case 2: callScriptGlobal("WinCopyAchievementnew"); break;
    default: break;
    }
}

int ItemProcessor::getcopyRewardIteminfo(int i) const
{
    return isShown(i) ? copyReward.itemId[i] : 0;
}

int ItemProcessor::getcopyRewardIteminfoNum(int i) const
{
    return isShown(i) ? copyReward.itemNum[i] : 0;
}

int ItemProcessor::getCopyReawardItemIndexData(int i) const
{
    return i >= 0 && i < copyReward.itemCount ? copyReward.itemId[i] : -1;
}

int ItemProcessor::getCopyReawardItemIndexNum(int i) const
{
    return i >= 0 && i < copyReward.itemCount ? copyReward.itemNum[i] : -1;
}

int ItemProcessor::getcopyRewardTypeinfo(int which, int i) const
{
    if (!isShown(i))
        return 0;
    switch (which) {
    case 1: return copyReward.rewardValue[i];
    case 2: return copyReward.rewardType[i];
    case 3: return copyReward.rewardAmount[i];
    default: return 0;
    }
}

int ItemProcessor::getCopyRewardTypeData(int type) const
{
    for (int i = 0; i < kShownEntries; ++i)
        if (copyReward.rewardType[i] == type)
            return copyReward.rewardAmount[i];
    return 0;
}

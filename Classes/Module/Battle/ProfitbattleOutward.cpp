// What the treasure battle reaches outside the battle: the game's sender for its end report and
// the game's digit pictures. Kept apart from the manager's own unit, which the map manager
// includes, so that neither reaches back into the battle through the platform layer or the
// game's screens.
#include <algorithm>
#include <string>

#include "GameNetSend.h"
#include "GlobalFunctionPictures.h"
#include "Profitbattle.h"

void Profitbattle::EndBattle(core2d::CCNode*)
{
    battleOver = true;
    GameNetSend::getInstance()->send_ProfitbattleData(money - kStartMoney, 0, brokenList);
    brokenList.clear();
}

VIZeridu::SCNode* Profitbattle::numberNode(const char* strip, int value, float w, float h)
{
    std::string file(strip);
    return getNumImage(file.data(), static_cast<unsigned>(std::max(value, 0)), w, h, -1);
}

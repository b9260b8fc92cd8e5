#include "GuidedLevelBattleMode.h"

namespace {

// The guide's steps that wait for the player (the battle's result codes while a guided level
// runs): the first level's opening step, whose pointer the player must follow before any tap
// aims, and the second level's step whose end-turn button moves the guide on.
constexpr int kFirstLevelOpening = 100;
constexpr int kSecondLevelEndTurn = 202;
// The flow step of the first level that ends once the player's walk spent the move points.
constexpr int kWalkLessonStep = 36;

}  // namespace

bool GuidedLevelBattleMode::holdsAim(int result) const
{
    return result == kFirstLevelOpening;
}

bool GuidedLevelBattleMode::turnEndAdvancesGuide(int result) const
{
    return result == kSecondLevelEndTurn;
}

bool GuidedLevelBattleMode::walkEndsGuideStep(int nextStep) const
{
    return nextStep == kWalkLessonStep;
}

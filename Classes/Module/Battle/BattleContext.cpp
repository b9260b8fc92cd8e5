#include "BattleContext.h"

#include "BattleRandom.h"

BattleContext& BattleContext::running()
{
    // Lives for the process (never destroyed): the managers' facades may be called while the
    // program's statics are torn down.
    static BattleContext* const context = new BattleContext();
    return *context;
}

int32_t BattleContext::decisionRandom()
{
    return battleDecisionRandom();
}

int32_t BattleContext::visualRandom()
{
    return battleVisualRandom();
}

/*
 * Hands the item, battle and role modules' message tables to the shared message pool in one pass.
 */
#include "GameMessageTables.h"

#include "BattleMessageTable.h"
#include "ItemMessageTable.h"
#include "RoleMessageTable.h"
#include "WSNetMsgPool.h"

void registerModuleMessageTables()
{
    WSNetMsgPool* pool = WSNetMsgPool::GetNetMsgPool();
    for (WSMsgTable table : {itemMessageTable(), battleMessageTable(), roleMessageTable()})
        pool->RegTable(table);
}

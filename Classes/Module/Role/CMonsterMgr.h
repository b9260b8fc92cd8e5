// The monster manager as the game link sees it until battle units are built: it takes the
// monsters of a stage (1031), reading the whole body, and writes down that it did.
#pragma once

#include "BattleBodyReader.h"
#include "CCObject.h"

class CMonsterMgr : public core2d::CCObject, public BattleCallLog {
public:
    static CMonsterMgr* getSingleton();
    static void purgeSingleton();
    void init() {}
    void copyMonsterInfo(HttpDataTrans::WSTransData* msg) { record("copyMonsterInfo", msg); }

private:
    CMonsterMgr() = default;
    static CMonsterMgr* s_singleton;
};

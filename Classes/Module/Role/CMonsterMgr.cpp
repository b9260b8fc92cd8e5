#include "CMonsterMgr.h"

CMonsterMgr* CMonsterMgr::s_singleton = nullptr;

CMonsterMgr* CMonsterMgr::getSingleton()
{
    if (!s_singleton)
        s_singleton = new CMonsterMgr();
    return s_singleton;
}

void CMonsterMgr::purgeSingleton()
{
    CMonsterMgr* old = s_singleton;
    s_singleton = nullptr;
    if (old)
        old->release();
}

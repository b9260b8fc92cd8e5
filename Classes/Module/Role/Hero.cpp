#include "Hero.h"

Hero* Hero::s_singleton = nullptr;

Hero* Hero::getSingleton()
{
    if (!s_singleton)
        s_singleton = new Hero();
    return s_singleton;
}

void Hero::purgeSingleton()
{
    delete s_singleton;
    s_singleton = nullptr;
}

Hero::~Hero()
{
    delete heroInfo;
}

void Hero::setHeroInfo(SRV_USER_INFO* info)
{
    if (info == heroInfo)
        return;
    delete heroInfo;
    heroInfo = info;
}

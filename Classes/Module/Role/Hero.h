// The local player's model: the server's user record received at login and what the battle
// counts for the player. One instance per process.
#pragma once

#include <cstdint>

#include "CCObject.h"

// The server's user record (scripts: SRV_USER_INFO).
struct SRV_USER_INFO {
    int32_t nID = 0;    // player id
    int32_t guide = 0;  // tutorial progress
};

class Hero : public core2d::CCObject {
public:
    // Made on first use; purgeSingleton deletes it and the next call makes a fresh one.
    static Hero* getSingleton();
    static void purgeSingleton();

    ~Hero() override;

    // Installs a record, which the model then owns; the one held before is deleted.
    void setHeroInfo(SRV_USER_INFO* info);
    SRV_USER_INFO* getHeroInfo() const { return heroInfo; }
    // The player id; -1 while there is no record.
    int getID() const { return heroInfo ? heroInfo->nID : -1; }

    // Attacks made by the player's battle unit; nothing resets it.
    int32_t attackCount = 0;

private:
    Hero() = default;

    static Hero* s_singleton;
    SRV_USER_INFO* heroInfo = nullptr;  // owned; null until the login answer
};

// Global functions that scripts still call and that have nothing left to do.
#include "GlobalFunctionNoOps.h"

// Every body from here through onOpenClickHero is empty and ignores its arguments.
void gluaLookOtherPlayerInfo(unsigned int, const char*) {}
void gaddFriend(unsigned int, const char*) {}
void gaddBlackFriend(unsigned int, const char*) {}
void gLookItemWithItemId(unsigned int) {}
void gsendFlowerTo(unsigned int) {}
void gTitleMsg(int) {}
void gAchievementMsg(int) {}
void gPartnerMsg(int, int) {}
void sendActionPacket(short, int, short, short, short, int) {}
void sendItemCmdPacket(short, int, int, unsigned char, short, short, int) {}
void setTcpAddress(const char*, unsigned short, int) {}
void colseTcpLink() {}
void CacheImg(const char*) {}
void delAllCacheImg() {}
void onOpenClickHero(int, VIZeridu::SCBaseScene*) {}
// Hands its argument straight back, null included.
core2d::CCObject* getRepoItemDatainfo(core2d::CCObject* o) { return o; }
// Gives 0 for any argument.
int isUnLock(int) { return 0; }

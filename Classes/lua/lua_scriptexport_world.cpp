#include "lua_scriptexport_world.h"

#include <limits>

#include "CMapMgr.h"
#include "GameScene.h"

namespace CMapMgrScript {

VIZeridu::SCBaseScene* getGameScene(CMapMgr* manager)
{
    return manager->getGameScene();
}

bool lualaunchMap(CMapMgr* manager, unsigned int mapId, unsigned int mapFile, const char* mapName,
                  unsigned int param4)
{
    return manager->lualaunchMap(static_cast<int>(mapId), static_cast<int>(mapFile), mapName,
                                 static_cast<int>(param4), 0) != 0;
}

void luaOnTouchAtMap(CMapMgr* manager, unsigned int x, unsigned int y, const char* text)
{
    constexpr unsigned int kMax = static_cast<unsigned int>(std::numeric_limits<int>::max());
    if (x > kMax || y > kMax || !manager->getMainScene() ||
        manager->isMapSizePos(static_cast<float>(x), static_cast<float>(y)))
        return;
    manager->luaOnTouchAtMap(static_cast<int>(x), static_cast<int>(y), text);
}

}  // namespace CMapMgrScript

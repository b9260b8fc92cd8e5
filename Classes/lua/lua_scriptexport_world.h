// The game module's entries of the world map and its interface that are not one native call
// with the script's arguments: the game scene handed out as the scene class scripts know, the
// launch with no background picture, and the scripts' tap, which reaches the battle only on
// the map.
#pragma once

class CMapMgr;

namespace VIZeridu {
class SCBaseScene;
}  // namespace VIZeridu

namespace CMapMgrScript {
VIZeridu::SCBaseScene* getGameScene(CMapMgr* manager);
// The fifth value, the background picture, is always 0 (none); true when the launch was made.
bool lualaunchMap(CMapMgr* manager, unsigned int mapId, unsigned int mapFile, const char* mapName,
                  unsigned int param4);
// A tap outside the map, or with no map scene, does nothing.
void luaOnTouchAtMap(CMapMgr* manager, unsigned int x, unsigned int y, const char* text);
}  // namespace CMapMgrScript

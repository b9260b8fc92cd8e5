// Where the battle manager finds the map scene, its units and the UI node.
#pragma once

#include <vector>

class CFighter;

namespace VIZeridu {
class SCMainScene;
class SCNode;
}  // namespace VIZeridu

namespace battlescene {

// The running scene's map scene (its child MAP_SCENE_TAG), or null.
VIZeridu::SCMainScene* mapScene();
// The battle units of the map scene, in element order. A copy: callers may change the scene.
std::vector<CFighter*> unitsOnMap();
// The first battle unit of the map scene with that id, or null. No copy: for lookups that run
// on every touch move and frame.
CFighter* unitWithId(int id);
// The same on a map scene already looked up (a finger move looks it up once for all its users).
CFighter* unitWithId(VIZeridu::SCMainScene* scene, int id);
// The running scene's UI node, or null.
VIZeridu::SCNode* uiNode();

}  // namespace battlescene

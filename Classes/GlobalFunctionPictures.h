// Pictures cut from atlases, number pictures, guide and effect nodes, particles, Bézier actions
// and the chat shortcuts.
#pragma once

#include "CCGeometry.h"
#include "ccTypes.h"

class ParsedNode;

namespace core2d {
class CCBezierBy;
class CCBezierTo;
class CCParticleSystemQuad;
}  // namespace core2d

namespace VIZeridu {
class SCAnimation;
class SCAnimationNode;
class SCBaseScene;
class SCDragNode;
class SCNode;
}  // namespace VIZeridu

// Null for a null text; markup rows in a grid (style, font size).
ParsedNode* getItemTextNode(const char* text, int a, int b);
// Only for buttons: the item icon's picture as the title.
void setItemBtnTitle(int iconId, VIZeridu::SCNode* node);
// A number drawn from a digit strip (cells 0-9, then two signs); null when the file does not
// resolve. sign 1 or 2 puts that sign in front.
VIZeridu::SCNode* getNumImage(char* file, unsigned int number, float w, float h, int sign);
// The level badge animation for levels 1-100; null otherwise or when it is missing.
VIZeridu::SCAnimationNode* getWizardAniNodeWithLevel(int level);
// The guide arrow pointing by kind (1-8), in a 20 x 20 drag node.
VIZeridu::SCDragNode* getGuide_node(int, const char*, int kind);
// A picture (kind 1) or an animation (kind 0) in a drag node; the empty drag node when
// nothing could be made.
VIZeridu::SCDragNode* systemEffectNode(int kind, const char* file, int handler, int group, int id);
core2d::CCParticleSystemQuad* createParticleMeteor(const char*, const char* file);
void setLuaAnimationColor(VIZeridu::SCAnimation* animation, core2d::ccColor4B& colour);
void setSCAnimationTag(VIZeridu::SCAnimation* animation, int tag);
// Bézier actions: end point p1, control points p2 and p3; relative and absolute.
core2d::CCBezierBy* CCBezier(float t, const core2d::CCPoint& p1, const core2d::CCPoint& p2, const core2d::CCPoint& p3);
core2d::CCBezierTo* CCBezierT(float t, const core2d::CCPoint& p1, const core2d::CCPoint& p2, const core2d::CCPoint& p3);

// ---- Chat shortcuts ----
void gTalkTo(const char* name);
void updatFriendChat_();
// The sender names of a chat line go to the cache's name list.
void friendChatName(char* line);
// Pushes a new chat window on the scene's stack.
void onOpenClickChat(int, VIZeridu::SCBaseScene* scene);
void sendChatinfo(int channel, char* a, char* b, char* c);

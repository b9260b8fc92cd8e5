// Engine preconditions that scripts can break through the Core2d entries of objects and
// nodes. The engine stops the program when one is broken; the entries test them first and
// raise a Lua error instead (tolua_hook.lua calls toluafix_guard_<Class>_<entry> when defined).
#pragma once

#include <string>

#include "CCNode.h"

namespace core2d {
class CCAction;
class CCTouch;
}  // namespace core2d

namespace core2d_script {

void checkAutorelease(const char* entry, core2d::CCObject* object);
// Refuses an instance the engine shares (see toluafix::markShared).
void checkNotShared(const char* entry, core2d::CCObject* object);
void checkScale(const char* entry, core2d::CCNode* node);
void checkRotation(const char* entry, core2d::CCNode* node);
void checkNodeTag(const char* entry, int tag);
void checkActionTag(const char* entry, int tag);
void checkChildToAdd(const char* entry, core2d::CCNode* parent, core2d::CCNode* child);
void checkChildOf(const char* entry, core2d::CCNode* parent, core2d::CCNode* child);
void checkActionToRun(const char* entry, core2d::CCNode* node, core2d::CCAction* action);
void checkParent(const char* entry, core2d::CCNode* node, core2d::CCNode* parent);
void checkNotNull(const char* entry, const void* argument);

// Entries whose extra arguments do not change what must hold.
template <class... Rest>
void checkChildToAdd(const char* entry, core2d::CCNode* parent, core2d::CCNode* child, Rest...)
{
    checkChildToAdd(entry, parent, child);
}
template <class... Rest>
void checkNodeTag(const char* entry, core2d::CCNode*, int tag, Rest...)
{
    checkNodeTag(entry, tag);
}
template <class... Rest>
void checkActionTag(const char* entry, core2d::CCNode*, int tag, Rest...)
{
    checkActionTag(entry, tag);
}
inline void checkTouch(const char* entry, core2d::CCNode*, core2d::CCTouch* touch)
{
    checkNotNull(entry, touch);
}

}  // namespace core2d_script

namespace CCObjectScript {
// The copy scripts get: null (nil) for an object whose class cannot copy itself.
core2d::CCObject* copy(core2d::CCObject* object);
}  // namespace CCObjectScript

namespace CCNodeScript {
// The node's description as text (the engine's buffer is the caller's to free).
std::string description(core2d::CCNode* node);
}  // namespace CCNodeScript

#define toluafix_guard_CCObject_autorelease(...) core2d_script::checkAutorelease("autorelease", __VA_ARGS__)
#define toluafix_guard_CCObject_release(...) core2d_script::checkNotShared("release", __VA_ARGS__)
#define toluafix_guard_CCNode_getScale(...) core2d_script::checkScale("getScale", __VA_ARGS__)
#define toluafix_guard_get_CCNode_scale(...) core2d_script::checkScale("scale", __VA_ARGS__)
#define toluafix_guard_CCNode_getRotation(...) core2d_script::checkRotation("getRotation", __VA_ARGS__)
#define toluafix_guard_get_CCNode_rotation(...) core2d_script::checkRotation("rotation", __VA_ARGS__)
#define toluafix_guard_CCNode_addChild(...) core2d_script::checkChildToAdd("addChild", __VA_ARGS__)
#define toluafix_guard_CCNode_reorderChild(node, child, z) core2d_script::checkChildOf("reorderChild", node, child)
#define toluafix_guard_CCNode_getChildByTag(...) core2d_script::checkNodeTag("getChildByTag", __VA_ARGS__)
#define toluafix_guard_CCNode_removeChildByTag(...) core2d_script::checkNodeTag("removeChildByTag", __VA_ARGS__)
#define toluafix_guard_CCNode_getActionByTag(...) core2d_script::checkActionTag("getActionByTag", __VA_ARGS__)
#define toluafix_guard_CCNode_stopActionByTag(...) core2d_script::checkActionTag("stopActionByTag", __VA_ARGS__)
#define toluafix_guard_CCNode_runAction(...) core2d_script::checkActionToRun("runAction", __VA_ARGS__)
#define toluafix_guard_CCNode_setParent(...) core2d_script::checkParent("setParent", __VA_ARGS__)
#define toluafix_guard_CCNode_convertTouchToNodeSpace(...) core2d_script::checkTouch("convertTouchToNodeSpace", __VA_ARGS__)
#define toluafix_guard_CCNode_convertTouchToNodeSpaceAR(...) core2d_script::checkTouch("convertTouchToNodeSpaceAR", __VA_ARGS__)

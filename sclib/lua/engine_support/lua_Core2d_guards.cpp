/*
 * Tests node and object preconditions before their script entries run, each failure throwing a
 * ScriptError that names the entry. ActionManagerView reads the shared action manager's protected
 * target table to tell whether an action already runs on a node. The child and action tests hand
 * over to the sprite tests last. CCObjectScript::copy and CCNodeScript::description give scripts a
 * copy limited to classes that can copy themselves, and the description as an owned string.
 */
#include "lua_Core2d_guards.h"

#include <memory>

#include "CCAction.h"
#include "CCActionManager.h"
#include "CCSpriteFrame.h"
#include "SCSortArray.h"
#include "lua_Core2d_sprites.h"
#include "tolua_entry.h"

using namespace core2d;

namespace core2d_script {

namespace {

[[noreturn]] void refuse(const char* entry, const char* reason)
{
    throw toluafix::ScriptError(std::string("error in function '") + entry + "': " + reason);
}

// The action manager answers no question about a target's actions; a derived class may look.
struct ActionManagerView : CCActionManager {
    static bool runs(CCActionManager* manager, CCAction* action, CCObject* target)
    {
        const auto& targets = manager->*(&ActionManagerView::m_pTargets);
        const auto found = targets.find(target);
        // A target absent from the table, or one with no actions array, has no running action.
        return found != targets.end() && found->second->actions &&
               ccArrayContainsObject(found->second->actions, action);
    }
};

}  // namespace

void checkAutorelease(const char* entry, CCObject* object)
{
    // Sharing is tested first, so a shared object is refused for that reason even when it is
    // already pooled.
    checkNotShared(entry, object);
    if (object->m_bManaged)
        refuse(entry, "object already in a pool");
}

void checkNotShared(const char* entry, CCObject* object)
{
    // The engine goes on handing the instance out: freeing it would leave everyone dangling.
    if (toluafix::isShared(object))
        refuse(entry, "the engine shares this object");
}

void checkScale(const char* entry, CCNode* node)
{
    // The test is exact: any difference between the two scales refuses, since one getter value
    // cannot stand for both.
    if (node->getScaleX() != node->getScaleY())
        refuse(entry, "CCNode#scale. ScaleX != ScaleY. Don't know which one to return");
}

void checkRotation(const char* entry, CCNode* node)
{
    if (node->getRotationX() != node->getRotationY())
        refuse(entry, "CCNode#rotation. RotationX != RotationY. Don't know which one to return");
}

void checkNodeTag(const char* entry, int tag)
{
    if (tag == kCCNodeTagInvalid)
        refuse(entry, "Invalid tag");
}

void checkActionTag(const char* entry, int tag)
{
    if (tag == kCCActionTagInvalid)
        refuse(entry, "Invalid tag");
}

void checkChildToAdd(const char* entry, CCNode* parent, CCNode* child)
{
    if (!child)
        refuse(entry, "Argument must be non-nil");
    if (child->getParent())
        refuse(entry, "child already added. It can't be added again");
    // Walks from the parent up to the root: adding A to its grandchild C visits C, B, then A, and
    // is refused.
    for (CCNode* ancestor = parent; ancestor; ancestor = ancestor->getParent()) {
        if (ancestor == child)
            refuse(entry, "a node cannot be added to itself or to one of its children");
    }
    checkSpriteChildToAdd(entry, parent, child);
}

void checkChildOf(const char* entry, CCNode* parent, CCNode* child)
{
    if (!child || child->getParent() != parent)
        refuse(entry, "Child must be non-nil and a child of this node");
}

void checkActionToRun(const char* entry, CCNode* node, CCAction* action)
{
    if (!action)
        refuse(entry, "Argument must be non-nil");
    // Only the shared manager is consulted, with the node as the target.
    if (ActionManagerView::runs(CCActionManager::sharedManager(), action, node))
        refuse(entry, "the action already runs on this node");
    if (auto* sprite = dynamic_cast<CCSprite*>(node))
        checkAnimationsToRun(entry, sprite, action);
}

void checkParent(const char* entry, CCNode* node, CCNode* parent)
{
    // The parent pointer is not a reference: only a node that holds this one may be named.
    if (parent && !(parent->getChildren() && parent->getChildren()->containsObject(node)))
        refuse(entry, "the parent must hold this node as a child");
}

void checkNotNull(const char* entry, const void* argument)
{
    if (!argument)
        refuse(entry, "Argument must be non-nil");
}

}  // namespace core2d_script

namespace CCObjectScript {

CCObject* copy(CCObject* object)
{
    // Only these classes implement copying; the others would stop the program.
    const bool copyable = dynamic_cast<CCAction*>(object) || dynamic_cast<CCSpriteFrame*>(object) ||
                          dynamic_cast<VIZeridu::SCSortArray*>(object);
    // Any other class yields null, which scripts see as nil.
    return copyable ? object->copy() : nullptr;
}

}  // namespace CCObjectScript

namespace CCNodeScript {

std::string description(CCNode* node)
{
    // The unique_ptr frees the engine's buffer with delete[] once it has been copied; a null
    // description yields an empty string.
    std::unique_ptr<char[]> text(node->description());
    return text ? std::string(text.get()) : std::string();
}

}  // namespace CCNodeScript

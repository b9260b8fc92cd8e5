/*
 * Gathers the CCAnimation of each CCAnimate reachable inside an action, descending through
 * sequences, spawns, repeats, reverse-time, speed and ease wrappers. The view structs derive from
 * the composites only so that member pointers to their protected children can be formed and
 * applied to an existing object; none is ever constructed. collect walks depth first and appends
 * in visit order, and animationsIn starts it at depth 0 with an empty vector.
 */
#include "lua_Core2d_animations.h"

#include "CCAction.h"
#include "CCActionComposite.h"
#include "CCActionEase.h"
#include "CCAnimate.h"

using namespace core2d;

namespace core2d_script {

namespace {

// The composites keep their parts to themselves; a derived view reads them.
struct SequenceView : CCSequence {
    static CCAction* part(CCSequence* s, int i) { return (s->*(&SequenceView::m_pActions))[i]; }
};
struct SpawnView : CCSpawn {
    static CCAction* one(CCSpawn* s) { return s->*(&SpawnView::m_pOne); }
    static CCAction* two(CCSpawn* s) { return s->*(&SpawnView::m_pTwo); }
};
struct RepeatView : CCRepeat {
    static CCAction* inner(CCRepeat* r) { return r->*(&RepeatView::m_pInnerAction); }
};
struct ReverseView : CCReverseTime {
    static CCAction* inner(CCReverseTime* r) { return r->*(&ReverseView::m_pOther); }
};

// Scripts nest actions as deep as they like; no real chain comes near this.
constexpr int kMaxDepth = 256;

void collect(CCAction* action, std::vector<CCAnimation*>& out, int depth)
{
    // A null part ends its branch; past depth 256 the rest of the branch is skipped without error,
    // which bounds the recursion.
    if (!action || depth > kMaxDepth)
        return;
    if (auto* animate = dynamic_cast<CCAnimate*>(action)) {
        if (animate->getAnimation())
            out.push_back(animate->getAnimation());
    } else if (auto* sequence = dynamic_cast<CCSequence*>(action)) {
        // The first part is walked before the second, so its animations come first in the result.
        collect(SequenceView::part(sequence, 0), out, depth + 1);
        collect(SequenceView::part(sequence, 1), out, depth + 1);
    } else if (auto* spawn = dynamic_cast<CCSpawn*>(action)) {
        collect(SpawnView::one(spawn), out, depth + 1);
        collect(SpawnView::two(spawn), out, depth + 1);
    } else if (auto* repeat = dynamic_cast<CCRepeat*>(action)) {
        collect(RepeatView::inner(repeat), out, depth + 1);
    } else if (auto* forever = dynamic_cast<CCRepeatForever*>(action)) {
        collect(forever->getInnerAction(), out, depth + 1);
    } else if (auto* reverse = dynamic_cast<CCReverseTime*>(action)) {
        collect(ReverseView::inner(reverse), out, depth + 1);
    } else if (auto* speed = dynamic_cast<CCSpeed*>(action)) {
        collect(speed->getInnerAction(), out, depth + 1);
    } else if (auto* ease = dynamic_cast<CCActionEase*>(action)) {
        collect(ease->getInnerAction(), out, depth + 1);
    }
}

}  // namespace

std::vector<CCAnimation*> animationsIn(CCAction* action)
{
    std::vector<CCAnimation*> found;
    collect(action, found, 0);
    return found;
}

}  // namespace core2d_script

/*
 * Composite battle actions. A sequence walks its children by index. Quiet children are driven
 * through stepQuiet and passed over as soon as they report done, so several can finish in one
 * step. The first child that is not quiet gets the step and ends it. A spawn starts all its
 * children at once, steps each one every tick and deletes each as soon as it reports done. Both
 * own their children: they delete them when destroyed and pass stop on to them.
 */
#include "CNBActionSequence.h"

#include "CNBActionPlayLayerAnimation.h"
#include "QuietStep.h"

namespace {

// Adds the children up to the first null through `add`; deletes the ones after it.
template <class Add>
void takeChildren(std::initializer_list<CNBActionInterval*> given, Add add)
{
    // Once a null is met, `ended` stays true, so for {a, nullptr, c} only a is added and c is
    // deleted.
    bool ended = false;
    for (CNBActionInterval* child : given) {
        ended = ended || !child;
        if (ended)
            deleteBattleAction(child);
        else
            add(child);
    }
}

}  // namespace

// ---- sequence ----

CNBActionSequence::~CNBActionSequence()
{
    // childAt reads whichever storage is current, so this covers both the inline and the spilled
    // children.
    for (size_t i = 0; i < count; ++i)
        deleteBattleAction(childAt(i));
}

CNBActionSequence* CNBActionSequence::create(CNBActionInterval* a1, CNBActionInterval* a2, CNBActionInterval* a3,
                                             CNBActionInterval* a4, CNBActionInterval* a5)
{
    auto* sequence = new CNBActionSequence();
    sequence->initWithActions(a1, a2, a3, a4, a5);
    return sequence;
}

bool CNBActionSequence::initWithActions(CNBActionInterval* a1, CNBActionInterval* a2, CNBActionInterval* a3,
                                        CNBActionInterval* a4, CNBActionInterval* a5)
{
    takeChildren({a1, a2, a3, a4, a5}, [this](CNBActionInterval* child) { addAction(child); });
    return true;
}

void CNBActionSequence::addAction(CNBActionInterval* child)
{
    if (!child)
        return;
    child->setParent(this);
    // The first five children go into `local`. The sixth copies those five into `spilled`, and
    // every later child goes there too. childAt then reads only `spilled`.
    if (count < kLocalChildren && spilled.empty()) {
        local[count++] = child;
        return;
    }
    if (spilled.empty())
        spilled.assign(local, local + count);
    spilled.push_back(child);
    ++count;
}

void CNBActionSequence::step(float dt)
{
    // A child that is not quiet may let go of this sequence from isDone or startWithTarget (its
    // unit's queue emptied): the sequence then holds itself to the end of the step. Nothing of
    // it is touched once the child has stepped.
    bool held = false;
    // Several children can be passed over in one step: a done quiet child, or a done child that is
    // not quiet, hands the same dt to the next.
    while (target && index < count) {
        CNBActionInterval* child = childAt(index);
        // A null entry is passed over but still uses up this step.
        if (!child) {
            ++index;
            break;
        }
        if (child->isQuiet()) {
            // true means the quiet child was already done, so the index moves on. false means it
            // has just stepped, and this step ends.
            if (!child->stepQuiet(target, dt, false))
                break;
            ++index;
            continue;
        }
        // Retained once per step at most, however many children are asked, and released once at
        // the end.
        if (!held) {
            retain();
            held = true;
        }
        if (child->isDone()) {
            ++index;
            continue;
        }
        // A child is started on the first step that reaches it, not when it is added.
        if (!child->getTarget())
            child->startWithTarget(target);
        child->step(dt);
        break;
    }
    if (held)
        release();
}

bool CNBActionSequence::stepQuiet(CFighter* unit, float dt, bool traced)
{
    // Going through the template makes this sequence's isDone and step direct calls.
    return stepQuietly(this, unit, dt, traced);
}

void CNBActionSequence::stop()
{
    // Every child gets stop, including finished ones and ones that never started.
    for (size_t i = 0; i < count; ++i)
        if (CNBActionInterval* child = childAt(i))
            child->stop();
    CNBActionInterval::stop();
}

// ---- spawn ----

CNBActionSpawn::~CNBActionSpawn()
{
    for (CNBActionInterval* child : children)
        deleteBattleAction(child);
}

CNBActionSpawn* CNBActionSpawn::create()
{
    return new CNBActionSpawn();
}

CNBActionSpawn* CNBActionSpawn::create(CNBActionInterval* a1, CNBActionInterval* a2, CNBActionInterval* a3,
                                       CNBActionInterval* a4, CNBActionInterval* a5)
{
    auto* spawn = new CNBActionSpawn();
    spawn->initWithActions(a1, a2, a3, a4, a5);
    return spawn;
}

bool CNBActionSpawn::initWithActions(CNBActionInterval* a1, CNBActionInterval* a2, CNBActionInterval* a3,
                                     CNBActionInterval* a4, CNBActionInterval* a5)
{
    takeChildren({a1, a2, a3, a4, a5}, [this](CNBActionInterval* child) { addAction(child); });
    return true;
}

void CNBActionSpawn::addAction(CNBActionInterval* child)
{
    if (!child)
        return;
    child->setParent(this);
    // Such a child never reports done, so it counts toward `endlessCount`: a spawn of one looping
    // animation and one armature is done once the armature is deleted.
    if (child->getType() == kPlayLayerAnimation && static_cast<CNBActionPlayLayerAnimation*>(child)->getLoop())
        ++endlessCount;
    children.push_back(child);
}

void CNBActionSpawn::startWithTarget(CFighter* unit)
{
    // Every child gets the same unit, including a null one.
    for (CNBActionInterval* child : children)
        child->startWithTarget(unit);
    CNBActionInterval::startWithTarget(unit);
}

void CNBActionSpawn::step(float dt)
{
    // A done spawn steps nothing, so its endless children also stop advancing once all the others
    // are gone.
    if (!target || isDone())
        return;
    for (size_t i = 0; i < children.size(); ++i) {
        // Removing at i slides the next child into place, and the while loop tests it too: with [A
        // done, B done, C], A and B are deleted and C is stepped at index 0.
        while (i < children.size() && children[i]->isDone()) {
            CNBActionInterval* done = children[i];
            children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
            deleteBattleAction(done);
        }
        if (i < children.size())
            children[i]->step(dt);
    }
}

void CNBActionSpawn::stop()
{
    // Only children still held get stop; the finished ones were already deleted in step.
    for (CNBActionInterval* child : children)
        child->stop();
    CNBActionInterval::stop();
}

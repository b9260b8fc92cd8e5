// Battle actions made of battle actions: a sequence runs its children one after the other, a
// spawn runs them side by side. Each owns its children; adding one makes it the child's parent.
#pragma once

#include <cstddef>
#include <vector>

#include "CNBAction.h"

class CNBActionSequence final : public CNBActionInterval {
public:
    // Quiet: it holds itself whenever it asks or starts a child that is not.
    CNBActionSequence()
    {
        type = kSequence;
        quiet = true;
    }
    ~CNBActionSequence() override;

    // A new sequence of up to five children; the list ends at the first null (children given
    // after it are deleted, nothing would ever run them).
    static CNBActionSequence* create(CNBActionInterval* a1, CNBActionInterval* a2 = nullptr,
                                     CNBActionInterval* a3 = nullptr, CNBActionInterval* a4 = nullptr,
                                     CNBActionInterval* a5 = nullptr);
    virtual bool initWithActions(CNBActionInterval* a1, CNBActionInterval* a2 = nullptr,
                                 CNBActionInterval* a3 = nullptr, CNBActionInterval* a4 = nullptr,
                                 CNBActionInterval* a5 = nullptr);
    // Appends a non-null child.
    virtual void addAction(CNBActionInterval* child);

    bool isDone() override { return index >= count; }
    // A child found done hands the same dt to the next one at once; a null child takes a tick.
    void step(float dt) override;
    bool stepQuiet(CFighter* unit, float dt, bool traced) override;
    void stop() override;

private:
    static constexpr size_t kLocalChildren = 5;

    CNBActionInterval* childAt(size_t i) const { return spilled.empty() ? local[i] : spilled[i]; }

    // The children, owned. The first five stay in the sequence itself, so that a step finds its
    // current child with no further fetch; a sixth moves them all to `spilled`.
    size_t count = 0;
    size_t index = 0;
    CNBActionInterval* local[kLocalChildren] = {};
    std::vector<CNBActionInterval*> spilled;
};

class CNBActionSpawn : public CNBActionInterval {
public:
    CNBActionSpawn() { type = kSpawn; }
    ~CNBActionSpawn() override;

    static CNBActionSpawn* create();
    static CNBActionSpawn* create(CNBActionInterval* a1, CNBActionInterval* a2 = nullptr,
                                  CNBActionInterval* a3 = nullptr, CNBActionInterval* a4 = nullptr,
                                  CNBActionInterval* a5 = nullptr);
    virtual bool initWithActions(CNBActionInterval* a1, CNBActionInterval* a2 = nullptr,
                                 CNBActionInterval* a3 = nullptr, CNBActionInterval* a4 = nullptr,
                                 CNBActionInterval* a5 = nullptr);
    // Appends a non-null child; a looping layered animation never ends and is counted apart.
    virtual void addAction(CNBActionInterval* child);

    // Every child starts with the spawn.
    void startWithTarget(CFighter* unit) override;
    // Done when only never-ending children are left.
    bool isDone() override { return endlessCount == children.size(); }
    // Deletes the children found done and steps the others.
    void step(float dt) override;
    void stop() override;

private:
    std::vector<CNBActionInterval*> children;  // owned
    size_t endlessCount = 0;
};

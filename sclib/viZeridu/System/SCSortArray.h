// Elements that are processed in an order the program computes, and the retaining list that
// holds them. The list keeps arrival order; its owner sorts it by key when it needs the order.
#pragma once

#include <vector>

#include "CCObject.h"

namespace VIZeridu {

class SCSortObject : public core2d::CCObject {
public:
    SCSortObject() = default;
    static SCSortObject* object();

    virtual int getSortKey() { return m_nSortKey; }
    virtual void setSortKey(int key) { m_nSortKey = key; }
    virtual int getTag() { return m_nTag; }
    virtual void setTag(int tag) { m_nTag = tag; }

    // Fills the zone's object when there is one, else returns a new object (count 1).
    core2d::CCObject* copyWithZone(core2d::CCZone* zone) override;

private:
    int m_nSortKey = 0;
    int m_nTag = -1;  // -1: no tag
};

// The tag the last tag search looked for.
extern int Current_Find_Object_Tag;

class SCSortArray : public core2d::CCObject {
public:
    SCSortArray() = default;
    ~SCSortArray() override;
    static SCSortArray* array();

    // Appends and retains; the first form keeps the object's own tag. Null is ignored.
    void addObject(SCSortObject* obj);
    void addObject(SCSortObject* obj, int tag);
    void removeObject(SCSortObject* obj);
    // Tag -1 never matches; the first element with the tag is taken.
    void removeObjectWithTag(int tag);
    bool isContainObject(SCSortObject* obj) const;
    SCSortObject* findObjectWithTag(int tag);
    void removeAllObjects();

    std::vector<SCSortObject*>& getVector() { return m_objects; }
    std::vector<SCSortObject*>& unsafeGetVector() { return m_objects; }

    // Ascending sort key; equal keys end in no defined order.
    void quickSork();
    // Ascending sort key; equal keys keep their arrival order.
    void stableSort();

private:
    std::vector<SCSortObject*>::iterator findTag(int tag);

    std::vector<SCSortObject*> m_objects;  // each holds one reference
};

}  // namespace VIZeridu

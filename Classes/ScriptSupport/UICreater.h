// Builds the widget tree of one UI layout file: reads the records, then makes their widgets
// breadth first from the top-level records down, parents before children and siblings in
// file order, and attaches each widget to the widget of its parent record the way that
// parent's class takes children. One creater serves one load.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "UILayoutFile.h"

namespace VIZeridu {
class SCInputStream;
class SCNode;
class SCPageScrollBox;
class SCTableBox;
}  // namespace VIZeridu

class UICreater {
public:
    // Layouts name other layouts; one that names itself, directly or through others, would
    // recurse without end. Loads nested deeper than this give nothing.
    static const int kMaxNestedLoads = 16;

    UICreater() = default;
    ~UICreater();
    UICreater(const UICreater&) = delete;
    UICreater& operator=(const UICreater&) = delete;

    // The result node of a whole file (autoreleased; the caller attaches or retains it within
    // the frame), or null when no record made one. set numbers the layouts it names.
    VIZeridu::SCNode* createUI(VIZeridu::SCInputStream& stream, int set);
    // The widget of one record, by its type field, with its tag, anchor, position and size;
    // null for types outside 2-17 and when the widget cannot be made.
    VIZeridu::SCNode* createUI(UIBaseType* record);

    // The three steps of createUI(stream, set).
    // Reads the count and the records; stops at the first record cut short, which is dropped.
    void readFile(VIZeridu::SCInputStream& stream);
    void parseUIDataAndCreate();
    void releaseData();

    // The records in the order they are built: breadth first from the top-level ones, each
    // parent's children in file order. Records whose parent is never reached are left out.
    std::vector<UIBaseType*> buildOrder() const;

    // What readFile kept (records in file order) and how many type bytes it passed over.
    const std::vector<std::unique_ptr<UIBaseType>>& getRecords() const { return m_records; }
    int getSkippedCount() const { return m_skipped; }
    int getSet() const { return m_set; }

private:
    void bulid(UIBaseType* record);
    void addNodeToParent(VIZeridu::SCNode* parent, VIZeridu::SCNode* widget);
    void addNodeToScrollPageBox(VIZeridu::SCPageScrollBox* box, VIZeridu::SCNode* widget);
    void addNodeToSCTableBox(VIZeridu::SCTableBox* box, VIZeridu::SCNode* widget);
    UIBaseType* recordOf(int id) const;
    VIZeridu::SCNode* nodeOf(int id) const;

    std::vector<std::unique_ptr<UIBaseType>> m_records;  // file order; owns every record
    std::map<int, UIBaseType*> m_recordsById;            // a later record of an id replaces an earlier
    std::map<int, VIZeridu::SCNode*> m_nodesById;        // not retained: they live through the frame
    VIZeridu::SCNode* m_result = nullptr;
    int m_set = 0;
    int m_skipped = 0;
};

// The design-unit offset of a record from its anchor texts: (x, y) for anchor (0, 0),
// (x - width/2, y - height/2) for (0.5, 0.5), (0, 0) for any other.
void getOffset(const UIBaseType& record, int& x, int& y);

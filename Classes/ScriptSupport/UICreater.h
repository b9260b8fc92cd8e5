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
    static constexpr int kMaxNestedLoads = 16;
    // Breadth multiplies too: a layout naming itself twice would make 2^16 loads. One load
    // with everything nested in it makes at most this many nested loads.
    static constexpr int kMaxLoadsPerBuild = 1024;
    // Table boxes (tables x rows x columns) and radio groups (rows x columns) with more cells
    // than this, or with any one count above it, are refused: their 16-bit counts multiply to
    // a billion widgets, and a zero count leaves the others' loops as long.
    static constexpr int kMaxCells = 4096;
    // And all of them together in one load with everything nested in it.
    static constexpr int kMaxCellsPerBuild = 16384;
    // Font sizes of titles, labels and text boxes, in design units, are cut to this: one label
    // of a damaged file could otherwise ask for a text texture of hundreds of megabytes.
    static constexpr int kMaxFontSize = 256;

    UICreater() = default;
    ~UICreater();
    UICreater(const UICreater&) = delete;
    UICreater& operator=(const UICreater&) = delete;

    // The result node of a whole file (autoreleased; the caller attaches or retains it within
    // the frame), or null when no record made one. set numbers the layouts it names.
    VIZeridu::SCNode* createUI(VIZeridu::SCInputStream& stream, int set);
    // The widget of one record, by its type field, configured from the record's fields, with
    // the nested layouts it names loaded from the same set and the script listener as its
    // delegate or click target; null for types outside 2-17, when the widget cannot be made
    // and for tables or radio groups of more than kMaxCells cells.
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
    // Layout id of the set being read, or null (also for id 0).
    VIZeridu::SCNode* loadNested(int id);
    VIZeridu::SCNode* makeButton(UIButtonType& r);
    VIZeridu::SCNode* makeEdit(UIEditType& r);
    VIZeridu::SCNode* makeTableBox(UIFormSetType& r);
    VIZeridu::SCNode* makeList(UIListType& r);
    VIZeridu::SCNode* makePageScrollBox(UIPageScrollBoxType& r);
    VIZeridu::SCNode* makeRadioGroup(UIRadioGroupType& r);
    VIZeridu::SCNode* makeScrollBox(UISlideCtrType& r);
    VIZeridu::SCNode* makeImage(UIImageBoxType& r);
    VIZeridu::SCNode* makeMultiPage(UIPageType& r);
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

// A layout or UI-script font size in the screen's pixels per design unit: n itself on the
// smallest screens, else int(content scale x n x horizontal UI scale).
float scaledFontSize(int size);

// The design-unit offset of a record from its anchor texts: (x, y) for anchor (0, 0),
// (x - width/2, y - height/2) for (0.5, 0.5), (0, 0) for any other.
void getOffset(const UIBaseType& record, int& x, int& y);

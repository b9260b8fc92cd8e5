// Seeds for the UI layout fuzz target: a layout with a record of every type, trees linked in
// awkward orders, and the damaged shapes the reader must survive (cut short, stray type bytes,
// counts beyond the data, shared ids, parents that never come).
#include <cstdio>
#include <string>
#include <vector>

#include "FixtureFile.h"
#include "UILayoutWriter.h"

using namespace vqfixture;

namespace {

UIRecord record(int id, int type, int parentId)
{
    UIRecord r;
    r.id = id;
    r.type = uint8_t(type);
    r.parentId = parentId;
    r.width = 120;
    r.height = 60;
    return r;
}

// One record of each type 2-17 under a drag node, with their fields filled.
std::vector<UIRecord> everyType()
{
    std::vector<UIRecord> records{record(1, 4, 0)};
    for (int type = 2; type <= 17; ++type) {
        UIRecord r = record(100 + type, type, type == 10 ? 111 : 1);
        r.anchorX = type % 2 ? "0.5" : "0";
        r.anchorY = type % 3 ? "0.5" : "1";
        r.x = int16_t(type * 7);
        r.y = int16_t(-type);
        r.normalImage = "btn0120.png", r.selectedImage = "x.png", r.hasImages = 1, r.title = "OK";
        r.fontName = "MarkerFelt-Wide", r.fontSize = 14, r.describe = "tick", r.selected = 1;
        r.dragEnabled = 1, r.content = "null", r.placeholder = "name", r.maxChars = 8, r.raiseFlag = 1;
        r.raiseOffset = 40, r.tableCount = 2, r.rows = 2, r.columns = 3, r.columnWidth = 40, r.rowHeight = 20;
        r.cellIds = {5, 6}, r.closeButton = 1, r.text = "text", r.itemIds = {3, 4}, r.hintType = 1;
        r.pageCount = 3, r.pageIds = {7, 9}, r.maxValue = 100, r.value = 30;
        r.radioRows = {2}, r.radioColumns = {2}, r.radioRowWidths = {40}, r.radioColumnHeights = {20};
        r.describes = {"a", "b", "c"}, r.selectIndex = 1, r.childId = 12, r.image = "icon.png", r.useRect = 1;
        r.rect = {0, 0, 8, 8}, r.pageType = 1, r.titles = {"one"};
        records.push_back(r);
    }
    records.push_back(record(7, 4, 111));
    records.push_back(record(9, 8, 111));
    return records;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <fuzz corpus folder>\n", argv[0]);
        return 2;
    }
    const std::string corpus = argv[1];
    bool ok = true;

    const std::string all = uiLayoutBytes(everyType());
    ok &= writeFile(corpus, "ui_layout/every_type.ui", all);
    ok &= writeFile(corpus, "ui_layout/every_type_cut.ui", all.substr(0, all.size() * 2 / 3));
    ok &= writeFile(corpus, "ui_layout/count_only.ui", all.substr(0, 1));

    ok &= writeFile(corpus, "ui_layout/child_first.ui",
                    uiLayoutBytes({record(3, 8, 1), record(1, 4, 0), record(2, 4, 1), record(4, 8, 2)}));
    UIRecord stray = record(0, 0, 0);
    stray.recordType = 0;
    UIRecord high = record(0, 0, 0);
    high.recordType = 200;
    ok &= writeFile(corpus, "ui_layout/stray_bytes.ui",
                    uiLayoutBytes({stray, record(1, 4, 0), high, record(2, 8, 1)}));
    ok &= writeFile(corpus, "ui_layout/shared_ids.ui",
                    uiLayoutBytes({record(1, 4, 0), record(5, 4, 1), record(5, 4, 1), record(6, 8, 5)}));
    ok &= writeFile(corpus, "ui_layout/no_parent.ui",
                    uiLayoutBytes({record(1, 4, 0), record(2, 4, 99), record(3, 4, 2), record(4, 4, 4)}));
    ok &= writeFile(corpus, "ui_layout/count_beyond.ui", uiLayoutBytes({record(1, 4, 0)}, 255));
    UIRecord odd = record(1, 4, 0);
    odd.anchorX = "nan";
    odd.anchorY = "1e300";
    odd.width = -32768;
    odd.x = 32767;
    ok &= writeFile(corpus, "ui_layout/odd_numbers.ui", uiLayoutBytes({odd, record(2, 11, 1), record(3, 10, 2)}));
    UIRecord mismatch = record(1, 11, 0);
    mismatch.recordType = 7;  // the record's type byte and its widget type disagree
    ok &= writeFile(corpus, "ui_layout/type_mismatch.ui", uiLayoutBytes({mismatch, record(2, 4, 1)}));
    return ok ? 0 : 1;
}

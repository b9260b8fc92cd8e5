// Seeds for the UI layout fuzz target: a layout with a record of every type, one layout per
// record type, trees linked in awkward orders, and the damaged shapes the reader must survive
// (cut short, stray type bytes, counts beyond the data, shared ids, parents that never come).
// And seeds for the UI-script fuzz target: text-form and stream-form scripts for every
// control type of its fixture layout (window 1200 holding widget <type> for each record type).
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

// Record of one type with its fields filled, under a drag node: a seed per type.
std::vector<UIRecord> oneType(int type)
{
    std::vector<UIRecord> records = everyType();
    std::vector<UIRecord> layout{records[0], records[size_t(type - 1)]};
    if (type == 10)
        layout[1].parentId = 1;
    return layout;
}

// The UI-script fuzz input of a text-form script: an even first byte, then the text.
std::string textScript(const std::string& text)
{
    return std::string(1, '\0') + text;
}

// The UI-script fuzz input of stream-form records: an odd first byte, the command, then the
// tagged count and records (path, control type, method, argument).
struct ScriptRecord {
    std::string path;
    int type, method;
    std::string argument;
};
std::string streamScript(const std::vector<ScriptRecord>& records)
{
    std::string out(1, '\1');
    out += std::string("\x06\x48", 2);  // command 1608
    auto byte = [&out](int v) {
        out += '\x02';
        out += char(v);
    };
    auto text = [&out](const std::string& t) {
        out += '\x06';
        out += char(t.size() >> 8);
        out += char(t.size() & 255);
        out += t;
    };
    byte(int(records.size()));
    for (const ScriptRecord& r : records) {
        text(r.path);
        byte(r.type);
        byte(r.method);
        text(r.argument);
    }
    return out;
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
    for (int type = 2; type <= 17; ++type) {
        const std::string name = "ui_layout/type_" + std::to_string(type) + ".ui";
        ok &= writeFile(corpus, name, uiLayoutBytes(oneType(type)));
    }

    // Control types of the fixture: widget <record type> under window 1200.
    const struct {
        const char* name;
        const char* script;
    } texts[] = {
        {"window", "0,1200,0,0,100-80|0,1200,0,3,Title|0,1200,0,4,16711680"},
        {"button", "0,1200-2,2,0,OK-1-2-255|0,1200-2,2,2,pic.png|0,1200-2,2,3,pic.png-0-0-2-2|"
                   "0,1200-2,2,5,pic.png-1-1-2-2|0,1200-2,2,6,1|0,1200-2,2,7,0|0,1200-2,2,8,1001"},
        {"edit", "0,1200-5,3,0,abc|0,1200-5,3,1,hint|0,1200-5,3,50"},
        {"image", "0,1200-16,4,0,pic.png|0,1200-16,4,1,pic.png|0,1200-16,4,2,1001"},
        {"label", "0,1200-8,5,0,Hello|0,1200-8,5,1,65280|0,1200-8,5,50"},
        {"list", "0,1200-9,6,0|0,1200-9,6,4,7-20|0,1200-9,6,1,0|0,1200-9,6,5,«a_b»|0,1200-9,6,50|0,1200-9,6,51|"
                 "0,1200-9,6,2,1|0,1200-9,6,3"},
        {"pages", "0,1200-11,10,50|0,1200-11,10,51|0,1200-11,10,0|0,1200-11,10,102,0"},
        {"table", "0,1200-6,11,0|0,1200-6,11,1|0,1200-6,11,50|0,1200-6,11,51"},
        {"text_box", "0,1200-15,13,0,one|0,1200-15,13,1,two|0,1200-15,13,2,three|0,1200-15,13,3,255"},
        {"animation", "0,1200-4,14,0,1-2|0,1200-4,15,2,1-2"},
        {"radio", "0,1200-13,16,0,1-text|0,1200-13,16,1,1|0,1200-13,16,50"},
        {"check", "0,1200-3,17,0,tick|0,1200-3,17,1,1|0,1200-3,17,50|0,1200-3,17,51"},
        {"common", "0,1200-8,5,100,10-20|0,1200-8,5,102,0|0,1200,0,104,#abc#-$12$|0,1200,0,105,7-20|"
                   "0,1200,0,106,1|0,1200,0,107,5-7|0,1200-12,12,103"},
        {"stored_content", "0,1200-2,2,101,0;1200-8;5;0;x|0,1200-9,6,101,abc|0,1200-5,3,101,ab"},
        {"odd_numbers", "0,1200-8,261,256,wrap|0,1200-8,5,100,4294967306-99999999999999999999|x,1200,0|,,,|"},
    };
    for (const auto& t : texts)
        ok &= writeFile(corpus, std::string("ui_script/text_") + t.name + ".txt", textScript(t.script));
    ok &= writeFile(corpus, "ui_script/stream_records.bin",
                    streamScript({{"1200-8", 5, 0, "streamed"},
                                  {"1200-2", 2, 101, "0,1200-8,5,50"},
                                  {"9999", 5, 0, "x"},
                                  {"1200-13", 16, 50, ""}}));
    const std::string cut = streamScript({{"1200-8", 5, 0, "cut"}, {"1200-9", 6, 4, "7-20"}});
    ok &= writeFile(corpus, "ui_script/stream_cut.bin", cut.substr(0, cut.size() - 5));
    return ok ? 0 : 1;
}

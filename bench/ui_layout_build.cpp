// Building a 200-record layout into widgets (drag nodes, buttons with a background image,
// labels, images, and a list of 10 items each loaded from a nested layout file), 100 times an
// iteration, against the same widgets made and configured directly in code. Offscreen OpenGL
// ES 1.1 (textures and text are made as in the game), 1024 x 768 pixels, content scale 1.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCAutoreleasePool.h"
#include "CCScheduler.h"
#include "GlobalFunction.h"
#include "SCAnimationHelp.h"
#include "SCButton.h"
#include "SCDevice.h"
#include "SCDragNode.h"
#include "SCImage.h"
#include "SCInputStream.h"
#include "SCLabel.h"
#include "SCListBox.h"
#include "ScriptEventListener.h"
#include "UICreater.h"
#include "UILayoutWriter.h"
#include "support/BenchWidgets.h"

using core2d::CCPoint;
using core2d::CCSize;
using core2d::ccColor4B;
using vqfixture::UIRecord;
using namespace VIZeridu;

namespace {

// Builds per timed iteration, so one reported iteration covers 100 whole layouts and their
// teardown.
constexpr int kBuilds = 100;
// Records take ids 1 to 200; byId in BM_Widgets_made_in_code has one extra slot so that id 0, the
// root's parent, indexes a null entry.
constexpr int kRecords = 200;
constexpr int kListItems = 10;
constexpr int kSet = 1;
// Both the file name of the nested item layout under set kSet (common/ui/1/50.ui) and the tag each
// list item gets in the code-made list.
constexpr int kItemLayout = 50;
// Record 2 is the only list; typeOf and recordOf both single it out.
constexpr int kListId = 2;
const char* const kLabelText = "label text";
// Title colour given to the code-made buttons through setTitle.
const ccColor4B kTitleColour = {253, 230, 171, 255};

// The widget kind of record i (ids from 1): the list at 2, else by i % 4.
int typeOf(int i)
{
    // Indexed by i % 4: remainder 0 gives a drag node (4), 1 a button (2), 2 a label (8), 3 an
    // image (16). For example, record 7 gives 7 % 4 = 3, an image. Record 1 would be a button by
    // this table, so it is forced to a drag node to serve as the root, and record 2 is forced to
    // the list (9).
    static const int kinds[4] = {4, 2, 8, 16};
    return i == 1 ? 4 : i == kListId ? 9 : kinds[i % 4];
}

// Parents are drag nodes (ids 1 and multiples of 4) listed before their children.
int parentOf(int i)
{
    // Record 1 is the root; 0 means no parent.
    if (i == 1)
        return 0;
    // Records 2 to 4 hang off the root, including drag node 4.
    if (i <= 4)
        return 1;
    // From record 5 on, the parent is 4 * (i / 8), at least 4. This is always a multiple of 4 and
    // so a drag node, and it is at most i / 2, so it is always an earlier id. For example, record
    // 13 gives 4 * 1 = 4, and record 20 gives 4 * 2 = 8.
    return std::max(4, 4 * (i / 8));
}

UIRecord recordOf(int i)
{
    // Every record carries the image, text and size fields whatever its type; the reader takes
    // what its kind needs.
    UIRecord r;
    r.id = i;
    r.type = uint8_t(typeOf(i));
    r.parentId = parentOf(i);
    r.x = int16_t(i % 50), r.y = int16_t(i % 30), r.width = 40, r.height = 20;
    r.normalImage = "btn.png", r.selectedImage = "btn.png", r.hasImages = 1;
    r.text = kLabelText, r.fontSize = 10, r.image = "icon.png";
    // Only the list gets item references: ten copies of layout 50.
    if (i == kListId)
        r.itemIds.assign(kListItems, int16_t(kItemLayout));
    return r;
}

// The nested list item: a drag node holding a label.
std::vector<UIRecord> itemLayout()
{
    // Mirrors what makeInCode builds for each list item: a 100 x 20 drag node (type 4) with a
    // label (type 8, parent 1).
    UIRecord node;
    node.id = 1, node.type = 4, node.width = 100, node.height = 20;
    UIRecord label;
    label.id = 2, label.type = 8, label.parentId = 1, label.text = kLabelText, label.fontSize = 10;
    return {node, label};
}

// Writes the images and the nested item layout to disk once and keeps the main layout's bytes in
// memory. ready stays false when buttonImages gives nothing, and both benchmarks then skip.
struct Fixture {
    std::string layout;
    bool ready = false;
    Fixture()
    {
        const vqbench::ButtonImages* images = vqbench::buttonImages();
        if (!images)
            return;
        const std::filesystem::path bundle = images->root / "bundle";
        const unsigned char grey[3] = {128, 128, 128};
        // A 32-pixel button image and a 16-pixel icon, both grey, under img/ in the bundle.
        vqbench::saveButtonImage(bundle, "img/btn.png", 32, grey);
        vqbench::saveButtonImage(bundle, "img/icon.png", 16, grey);
        // For example, bundle/common/ui/1/50.ui, the nested file at set kSet and id kItemLayout.
        const std::filesystem::path item =
            bundle / "common" / "ui" / std::to_string(kSet) / (std::to_string(kItemLayout) + ".ui");
        std::filesystem::create_directories(item.parent_path());
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before any build reads it.
        std::ofstream(item, std::ios::binary) << vqfixture::uiLayoutBytes(itemLayout());
        std::vector<UIRecord> records;
        for (int i = 1; i <= kRecords; ++i)
            records.push_back(recordOf(i));
        // Every build reads these same bytes.
        layout = vqfixture::uiLayoutBytes(records);
        ready = true;
    }
};

const Fixture& fixture()
{
    // A function-local static, built on first use and shared by both benchmarks.
    static Fixture f;
    return f;
}

// Each build's widgets go with the pool and the scheduler's check of unattached widgets.
void settle()
{
    // Popping releases what this build autoreleased, and the tick runs the scheduler once. Pushing
    // again leaves a pool open for the next build, so the push and pop around the loop stay
    // paired.
    core2d::CCPoolManager::getInstance()->pop();
    core2d::CCScheduler::sharedScheduler()->tick(1.0f / 60);
    core2d::CCPoolManager::getInstance()->push();
}

// Counts the node and all its descendants; a null children array means a leaf. For example, a drag
// node holding one label counts 2.
int countTree(core2d::CCNode* node)
{
    int n = 1;
    core2d::CCArray* children = node->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        n += countTree(static_cast<core2d::CCNode*>(children->objectAtIndex(i)));
    return n;
}

void BM_UICreater_build_widgets(benchmark::State& state)
{
    const Fixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    // Outer pool matched by the pop after the loop; settle swaps the pool inside it on each build.
    core2d::CCPoolManager::getInstance()->push();
    int nodes = 0;
    for (auto _ : state) {
        for (int n = 0; n < kBuilds; ++n) {
            // A fresh stream and creator for each build, both over the same in-memory layout.
            SCInputStream stream(f.layout.data(), uint32_t(f.layout.size()));
            UICreater creater;
            SCNode* root = creater.createUI(stream, kSet);
            benchmark::DoNotOptimize(root);
            // Counted on the first build only. A null root leaves nodes at 0, which shows in the
            // counter.
            if (n == 0 && root)
                nodes = countTree(root);
            // Teardown is inside the timed loop, as it is for the code-made widgets.
            settle();
        }
    }
    core2d::CCPoolManager::getInstance()->pop();
    // Comparing this counter with the other benchmark's confirms both built trees of the same
    // size.
    state.counters["nodes"] = nodes;
}

// -- the reference: the same widgets, configured by the same calls, made in code --

void place(SCNode* w, int id, int x, int y)
{
    // The tag is the record id, and the anchor is at the bottom left corner.
    w->setTag(id);
    w->setAnchorPoint(CCPoint(0, 0));
    setNodePostion(w, CCPoint(float(x), float(y)));
}

SCDragNode* dragNode(int id, int x, int y, int w, int h)
{
    // Dragging is turned off on both flags; events go to the script listener.
    SCDragNode* node = SCDragNode::node();
    node->setDelegate(ScriptEventListener::getSingleton());
    node->setDragEnabled(false, false);
    node->setTag(id);
    node->setAnchorPoint(CCPoint(0, 0));
    setNodeContentSize(node, CCSize(float(w), float(h)));
    setNodePostion(node, CCPoint(float(x), float(y)));
    return node;
}

SCLabel* label(int id, int x, int y)
{
    // An empty font name and scaledFontSize(10), matching the records' fontSize of 10.
    SCLabel* l = SCLabel::labelWithStringFont(kLabelText, "", scaledFontSize(10));
    place(l, id, x, y);
    return l;
}

SCNode* makeInCode(int i)
{
    const int x = i % 50, y = i % 30;
    SCAnimationHelp* lookup = SCAnimationHelp::getSingleton();
    // Switches on the same typeOf as the records, so each id becomes the same kind of widget in
    // both benchmarks.
    switch (typeOf(i)) {
    case 4:
        return dragNode(i, x, y, 40, 20);
    case 2: {
        SCButton* b = SCButton::button(0);
        place(b, i, x, y);
        b->setTitle("", "", scaledFontSize(10), kTitleColour);
        // The path is looked up once for each image, as for two separate records.
        const SCString* path = lookup->getRealUIResourcePath("img/btn.png", true, false);
        b->setBackgroundImage(path->getData(), false);
        path = lookup->getRealUIResourcePath("img/btn.png", true, false);
        b->setSelectedImage(path->getData(), false);
        b->setSelectorOnButtonClicked(ScriptEventListener::getSingleton(),
                                      callfuncN_selector(ScriptEventListener::onButtonClicked));
        return b;
    }
    case 8:
        return label(i, x, y);
    case 16: {
        const SCString* path = lookup->getRealUIResourcePath("img/icon.png", true, false);
        SCImage* image = SCImage::imageWithFile(path->getData(), false);
        place(image, i, x, y);
        return image;
    }
    case 9: {
        const CCPoint& s = uiScale();
        // Unlike the other widgets, the list's 40 x 20 size is scaled by uiScale before it is
        // made.
        SCListBox* list = SCListBox::boxWithWidthHeight(unsigned(40 * s.x), unsigned(20 * s.y));
        list->setTag(i);
        list->setAnchorPoint(CCPoint(0, 0));
        list->setDelegate(ScriptEventListener::getSingleton());
        setNodePostion(list, CCPoint(float(x), float(y)));
        for (int k = 0; k < kListItems; ++k) {
            SCDragNode* item = dragNode(1, 0, 0, 100, 20);
            item->addChild(label(2, 0, 0));
            // Each item is tagged with the layout id and moved back to the origin before it is
            // added.
            item->setTag(kItemLayout);
            item->setPosition(CCPoint(0, 0));
            list->addItem(item, 0);
        }
        return list;
    }
    }
    // typeOf yields only the five kinds handled above, so this line is not reached.
    return nullptr;
}

void BM_Widgets_made_in_code(benchmark::State& state)
{
    if (!fixture().ready) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    core2d::CCPoolManager::getInstance()->push();
    int nodes = 0;
    // Indexed by id and reused across builds; each build overwrites entries 1 to 200.
    std::vector<SCNode*> byId(kRecords + 1, nullptr);
    for (auto _ : state) {
        for (int n = 0; n < kBuilds; ++n) {
            for (int i = 1; i <= kRecords; ++i) {
                byId[size_t(i)] = makeInCode(i);
                // The i > 1 test keeps the root from being added to anything. Because parentOf
                // always gives a smaller id, the parent already exists.
                if (SCNode* parent = byId[size_t(parentOf(i))]; parent && i > 1)
                    parent->addChild(byId[size_t(i)]);
            }
            benchmark::DoNotOptimize(byId[1]);
            // As in the other benchmark, the tree is counted only on the first build.
            if (n == 0)
                nodes = countTree(byId[1]);
            settle();
        }
    }
    core2d::CCPoolManager::getInstance()->pop();
    state.counters["nodes"] = nodes;
}

}  // namespace

BENCHMARK(BM_UICreater_build_widgets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Widgets_made_in_code)->Unit(benchmark::kMillisecond);

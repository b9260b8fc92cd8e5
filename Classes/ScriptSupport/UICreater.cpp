#include "UICreater.h"

#include <cmath>
#include <cstdlib>
#include <deque>

#include "CCDirector.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionWidgets.h"
#include "SCAnimationHelp.h"
#include "SCButton.h"
#include "SCCheckBox.h"
#include "SCDevice.h"
#include "SCDragNode.h"
#include "SCEdit.h"
#include "SCImage.h"
#include "SCInputStream.h"
#include "SCLabel.h"
#include "SCListBox.h"
#include "SCMultiPage.h"
#include "SCPageHint.h"
#include "SCPageScrollBox.h"
#include "SCProgressBar.h"
#include "SCRadioGroup.h"
#include "SCScrollBox.h"
#include "SCTableBox.h"
#include "SCTextBox.h"
#include "SCFile.h"
#include "SCTable.h"
#include "SCWindow.h"
#include "ScriptEventListener.h"
#include "TextParser.h"
#include "UIEditorParser.h"
#include "UIScriptContent.h"
#include "scLog.h"

using core2d::CCPoint;
using core2d::CCRect;
using core2d::CCSize;
using core2d::ccColor4B;
using namespace VIZeridu;

namespace {

// How deep createUI(stream, set) calls are nested right now, and how many nested loads the
// outermost one has made so far (main thread only).
int s_nestedLoads = 0;
int s_loadsInBuild = 0;
int s_cellsInBuild = 0;

// Takes cells from the budget of the load under way; false (with a log line) when they would
// pass it. Records made outside a load are not counted.
bool takeCells(int64_t cells, int id)
{
    if (s_nestedLoads == 0)
        return true;
    if (s_cellsInBuild + cells > UICreater::kMaxCellsPerBuild) {
        scLog("UICreater: record %d refused, more than %d cells in one load", id, UICreater::kMaxCellsPerBuild);
        return false;
    }
    s_cellsInBuild += int(cells);
    return true;
}

struct NestedLoad {
    NestedLoad() { ++s_nestedLoads; }
    ~NestedLoad() { --s_nestedLoads; }
};

// A design length times a UI scale, as the unsigned pixel count the box factories take.
unsigned int scaled(int length, float scale)
{
    const float v = float(length) * scale;
    return v > 0 ? static_cast<unsigned int>(v) : 0u;
}

// The anchor of a record: its texts read as decimals; a text that reads as no finite number
// counts as 0, so that no later step computes with it.
float anchorValue(const std::string& text)
{
    const float v = float(std::atof(text.c_str()));
    return std::isfinite(v) ? v : 0.0f;
}

bool isClass(SCNode* node, const SCRuntimeClass* record)
{
    return node && node->getRuntimeClass() == record;
}

}  // namespace

float scaledFontSize(int size)
{
    if (currentDeviceType() == SC_DEVICE_TYPE_MIN)
        return float(size);
    return float(int(core2d::CCDirector::sharedDirector()->getContentScaleFactor() * size * uiScale().x));
}

void getOffset(const UIBaseType& record, int& x, int& y)
{
    const double ax = std::atof(record.anchorX.c_str());
    const double ay = std::atof(record.anchorY.c_str());
    if (ax == 0 && ay == 0) {
        x = record.x;
        y = record.y;
    } else if (ax == 0.5 && ay == 0.5) {
        x = record.x - record.width / 2;
        y = record.y - record.height / 2;
    } else {
        x = y = 0;
    }
}

UICreater::~UICreater()
{
    releaseData();
}

SCNode* UICreater::createUI(SCInputStream& stream, int set)
{
    if (s_nestedLoads == 0) {
        s_loadsInBuild = 0;
        s_cellsInBuild = 0;
    } else if (s_loadsInBuild >= kMaxLoadsPerBuild) {
        if (s_loadsInBuild == kMaxLoadsPerBuild && ++s_loadsInBuild)
            scLog("UICreater: more than %d nested layouts in one load (set %d), the rest are not loaded",
                  kMaxLoadsPerBuild, set);
        return nullptr;
    } else {
        ++s_loadsInBuild;
    }
    if (s_nestedLoads >= kMaxNestedLoads) {
        scLog("UICreater: layouts nested deeper than %d (set %d), the inner one is not loaded", kMaxNestedLoads, set);
        return nullptr;
    }
    const NestedLoad nested;
    m_set = set;
    m_result = nullptr;
    readFile(stream);
    parseUIDataAndCreate();
    releaseData();
    return m_result;
}

void UICreater::readFile(SCInputStream& stream)
{
    UIRecordReader in(stream);
    const unsigned count = in.u8();
    for (unsigned i = 0; i < count && !in.failed(); ++i) {
        const uint8_t recordType = in.u8();
        if (in.failed())
            break;
        std::unique_ptr<UIBaseType> record = readUIRecord(recordType, in);
        if (!record) {
            ++m_skipped;  // a type byte with no body still counts as one record
            continue;
        }
        if (in.failed())
            break;  // cut short: its fields are not in the file
        m_recordsById[record->id] = record.get();
        m_records.push_back(std::move(record));
    }
}

std::vector<UIBaseType*> UICreater::buildOrder() const
{
    // Children of each parent id in file order, so that each queued id costs only its own
    // children rather than a walk over every record.
    std::map<int, std::vector<UIBaseType*>> children;
    for (const auto& record : m_records)
        children[record->parentId].push_back(record.get());

    std::vector<UIBaseType*> order;
    order.reserve(m_records.size());
    std::deque<int> queue{0};
    while (!queue.empty()) {
        const int parent = queue.front();
        queue.pop_front();
        auto it = children.find(parent);
        if (it == children.end())
            continue;
        // Each record is built once: taking the list out means a parent id queued again
        // (records sharing an id) finds nothing left.
        std::vector<UIBaseType*> taken;
        taken.swap(it->second);
        children.erase(it);
        for (UIBaseType* record : taken) {
            order.push_back(record);
            queue.push_back(record->id);
        }
    }
    return order;
}

void UICreater::parseUIDataAndCreate()
{
    for (UIBaseType* record : buildOrder())
        bulid(record);
}

void UICreater::bulid(UIBaseType* record)
{
    record->isBuilt = true;
    SCNode* widget = createUI(record);
    if (!widget)
        return;
    // The parent is looked up before the widget takes its id: a record naming itself as parent
    // (id 0 under 0) would otherwise be added to itself, a cycle that is never freed.
    SCNode* parent = nodeOf(record->parentId);
    // A later record of the same id takes the id here too; the earlier widget stays where it
    // was attached.
    m_nodesById[record->id] = widget;
    if (parent)
        addNodeToParent(parent, widget);
    else
        m_result = widget;
}

void UICreater::releaseData()
{
    m_recordsById.clear();
    m_nodesById.clear();
    m_records.clear();
}

UIBaseType* UICreater::recordOf(int id) const
{
    auto it = m_recordsById.find(id);
    return it == m_recordsById.end() ? nullptr : it->second;
}

SCNode* UICreater::nodeOf(int id) const
{
    auto it = m_nodesById.find(id);
    return it == m_nodesById.end() ? nullptr : it->second;
}

void UICreater::addNodeToParent(SCNode* parent, SCNode* widget)
{
    if (isClass(parent, SC_RUNTIME_CLASS(SCListBox))) {
        static_cast<SCListBox*>(parent)->addItem(widget, 0);
    } else if (isClass(parent, SC_RUNTIME_CLASS(SCPageScrollBox))) {
        addNodeToScrollPageBox(static_cast<SCPageScrollBox*>(parent), widget);
    } else if (isClass(parent, SC_RUNTIME_CLASS(SCTableBox))) {
        addNodeToSCTableBox(static_cast<SCTableBox*>(parent), widget);
    } else if (isClass(parent, SC_RUNTIME_CLASS(SCMultiPage))) {
        widget->setAnchorPoint(CCPoint(0, 0));
        setNodePostion(widget, CCPoint(0, 0));
        static_cast<SCMultiPage*>(parent)->addPage(widget);
    } else {
        parent->addChild(widget);
    }
}

void UICreater::addNodeToScrollPageBox(SCPageScrollBox* box, SCNode* widget)
{
    UIBaseType* record = recordOf(box->getTag());
    if (isClass(widget, SC_RUNTIME_CLASS(SCPageHint))) {
        static_cast<SCPageHint*>(widget)->setBoundPageScrollBox(box);
        // The hint sits beside the box, not inside it.
        if (SCNode* beside = record ? nodeOf(record->parentId) : nullptr)
            beside->addChild(widget);
        return;
    }
    // The box's id may have been taken by a later record of another type: no pages then.
    if (auto* pages = dynamic_cast<UIPageScrollBoxType*>(record)) {
        for (size_t i = 0; i < pages->pageIds.size(); ++i) {
            widget->setAnchorPoint(CCPoint(0, 0));
            if (pages->pageIds[i] == widget->getTag())
                setNodePostion(widget, CCPoint(float(int(float(i) * box->getPageSize().width)), 0));
        }
    }
    box->addChild(widget);
}

void UICreater::addNodeToSCTableBox(SCTableBox* box, SCNode* widget)
{
    UIBaseType* record = recordOf(box->getTag());
    if (isClass(widget, SC_RUNTIME_CLASS(SCPageHint))) {
        static_cast<SCPageHint*>(widget)->setBoundPageScrollBox(box);
        if (record) {
            int dx = 0, dy = 0;
            getOffset(*record, dx, dy);
            const CCPoint at = getNodePostion(widget);
            setNodePostion(widget, CCPoint(at.x + dx, at.y + dy));
            if (SCNode* beside = nodeOf(record->parentId))
                beside->addChild(widget);
        }
        return;
    }
    box->addChild(widget);
}

SCNode* UICreater::loadNested(int id)
{
    return id == 0 ? nullptr : UIEditorParser::getSingleton()->getUIWithFile(m_set, id);
}

namespace {

const char* const kDescribeFont = "MarkerFelt-Wide";
const ccColor4B kWhite = {255, 255, 255, 255};
const ccColor4B kTitleColour = {253, 230, 171, 255};

// Value i of a list the file may have left short: 0 past its end.
int valueAt(const std::vector<int16_t>& list, size_t i)
{
    return i < list.size() ? list[i] : 0;
}

// A font size of the file, within 0 and the cap, scaled.
float layoutFontSize(int size)
{
    return scaledFontSize(size < 0 ? 0 : size > UICreater::kMaxFontSize ? UICreater::kMaxFontSize : size);
}

// A count from the file; a negative one counts as none.
int countOf(int value)
{
    return value > 0 ? value : 0;
}

// Whether a grid of these dimensions is beyond kMaxCells: by its cells, and by each dimension
// alone, since a zero in another still costs a loop (and a list) as long as the dimension.
bool tooManyCells(int64_t a, int64_t b, int64_t c = 1)
{
    const int64_t most = UICreater::kMaxCells;
    return a > most || b > most || c > most || a * b * c > most;
}

// Tag, anchor and position, the steps every record takes.
void placeCommon(SCNode* widget, const UIBaseType& r)
{
    widget->setTag(r.id);
    widget->setAnchorPoint(CCPoint(anchorValue(r.anchorX), anchorValue(r.anchorY)));
    setNodePostion(widget, CCPoint(r.x, r.y));
}

void setRecordSize(SCNode* widget, const UIBaseType& r)
{
    setNodeContentSize(widget, CCSize(r.width, r.height));
}

// A nested layout put at a container's origin with its layout id as tag.
void placeNested(SCNode* nested, int id)
{
    nested->setTag(id);
    nested->setAnchorPoint(CCPoint(0, 0));
    nested->setPosition(CCPoint(0, 0));
}

bool oneOf(const std::string& a, const std::string& b, const char* x, const char* y)
{
    return a == x || a == y || b == x || b == y;
}

// The skin and size of a button record that has images; the first rule that matches wins.
void applyButtonSkin(SCButton* button, const UIButtonType& r)
{
    const std::string& n = r.normalImage;
    const std::string& s = r.selectedImage;
    const CCSize own(r.width, r.height);
    if (oneOf(n, s, "btn0120.png", "btn0121.png")) {
        button->setButtonType(1);
        setNodeContentSize(button, CCSize(60, 26));
    } else if (oneOf(n, s, "btn0240.png", "btn0241.png") || oneOf(n, s, "img0008.png", "img0009.png")) {
        button->setButtonType(1);
        setNodeContentSize(button, CCSize(90, 32));
    } else if (n.size() <= 2 && s.size() <= 2) {
        button->setButtonType(1);
        setNodeContentSize(button, own);
    } else if (n == "form" || s == "form") {
        button->setButtonType(2);
        setNodeContentSize(button, own);
    } else {
        // Image names of three characters or fewer stand for no image.
        auto resolved = [](const std::string& name) -> SCString* {
            if (name.size() <= 3)
                return nullptr;
            return SCAnimationHelp::getSingleton()->getRealUIResourcePath(("img/" + name).c_str(), true, false);
        };
        if (SCString* path = resolved(n))
            button->setBackgroundImage(path->getData(), false);
        if (SCString* path = resolved(s))
            button->setSelectedImage(path->getData(), false);
        if (SCString* path = resolved(r.titleImage))
            button->setTitle(path->getData(), false);
    }
}

}  // namespace

SCNode* UICreater::makeButton(UIButtonType& r)
{
    SCButton* button = SCButton::button(0);
    if (!button)
        return nullptr;
    placeCommon(button, r);
    button->setTitle(r.title.c_str(), r.fontName.c_str(), layoutFontSize(r.fontSize), kTitleColour);
    if (r.hasImages != 0)
        applyButtonSkin(button, r);
    if (r.title.empty() && r.hasImages == 0)
        setRecordSize(button, r);
    button->setSelectorOnButtonClicked(ScriptEventListener::getSingleton(),
                                       callfuncN_selector(ScriptEventListener::onButtonClicked));
    return button;
}

SCNode* UICreater::makeEdit(UIEditType& r)
{
    SCEdit* edit = SCEdit::editWithFont("", scaledFontSize(15));
    if (!edit)
        return nullptr;
    edit->setTag(r.id);
    if (r.raiseFlag != 0)
        edit->setDelegate(ScriptEventListener::getSingleton());
    edit->setAnchorPoint(CCPoint(anchorValue(r.anchorX), anchorValue(r.anchorY)));
    setRecordSize(edit, r);
    edit->setPlaceHolder(r.placeholder.c_str());
    setNodePostion(edit, CCPoint(r.x, r.y));
    edit->setIsPasswordText(r.password != 0);
    setEditRaiseInfo(edit, r.raiseFlag != 0, r.raiseOffset);
    // The editor writes "null" for an edit without preset text.
    if (!r.content.empty() && r.content != "null")
        edit->setContentText(r.content.c_str());
    edit->setMaxCharCount(unsigned(countOf(r.maxChars)));
    edit->setMinCharCount(unsigned(countOf(r.minChars)));
    return edit;
}

SCNode* UICreater::makeTableBox(UIFormSetType& r)
{
    const int tables = countOf(r.tableCount), rows = countOf(r.rows), columns = countOf(r.columns);
    if (tooManyCells(tables, rows, columns)) {
        scLog("UICreater: table box %d of %d x %d x %d cells refused (at most %d)", r.id, tables, rows, columns,
              kMaxCells);
        return nullptr;
    }
    if (!takeCells(int64_t(tables) * rows * columns, r.id))
        return nullptr;
    const CCPoint& s = uiScale();
    SCTableBox* box = SCTableBox::boxWithWidthHeight(scaled(r.width, s.x), scaled(r.height, s.y));
    if (!box)
        return nullptr;
    placeCommon(box, r);
    for (int t = 0; t < tables; ++t) {
        SCTable* table = SCTable::table();
        if (!table)
            continue;
        box->addTable(table);
        table->setNumberOfColumns(unsigned(columns));
        table->setNumberOfRows(unsigned(rows));
        for (int c = 0; c < columns; ++c)
            setNodeWidthForColumn(table, r.columnWidth, c);
        for (int row = 0; row < rows; ++row)
            setNodeHeightForRow(table, r.rowHeight, row);
        table->reflashData();
        for (int c = 0; c < columns; ++c) {
            for (int row = 0; row < rows; ++row) {
                const int index = row + rows * c;
                // The cell tagged index, by its place rather than by a search of the table.
                SCNode* cell = table->cellForRowAndColumn(unsigned(index / columns), unsigned(index % columns));
                if (!cell)
                    continue;
                const int id = size_t(index) < r.cellIds.size() ? r.cellIds[size_t(index)] : valueAt(r.cellIds, 0);
                SCNode* nested = loadNested(id);
                if (!nested)
                    continue;
                nested->setTag(id);
                nested->setAnchorPoint(CCPoint(0.5f, 0.5f));
                const CCSize cellSize = getNodeContentSize(cell);
                setNodePostion(nested, CCPoint(cellSize.width / 2, cellSize.height / 2));
                cell->addChild(nested);
            }
        }
    }
    if (!r.cellIds.empty())
        setSetContent(box, m_set, r.cellIds[0]);
    return box;
}

SCNode* UICreater::makeList(UIListType& r)
{
    const CCPoint& s = uiScale();
    SCListBox* list = SCListBox::boxWithWidthHeight(scaled(r.width, s.x), scaled(r.height, s.y));
    if (!list)
        return nullptr;
    list->setTag(r.id);
    list->setAnchorPoint(CCPoint(anchorValue(r.anchorX), anchorValue(r.anchorY)));
    list->setDelegate(ScriptEventListener::getSingleton());
    setNodePostion(list, CCPoint(r.x, r.y));
    for (int id : r.itemIds) {
        if (SCNode* item = loadNested(id)) {
            placeNested(item, id);
            list->addItem(item, 0);
        }
    }
    return list;
}

SCNode* UICreater::makePageScrollBox(UIPageScrollBoxType& r)
{
    const CCPoint& s = uiScale();
    const int pages = r.pageCount != 0 ? r.pageCount : 1;
    SCPageScrollBox* box = SCPageScrollBox::boxWithWidthHeight(scaled(r.width / pages, s.x), scaled(r.height, s.y));
    if (!box)
        return nullptr;
    setRecordSize(box, r);
    placeCommon(box, r);
    box->setScrollVertical(false);
    for (size_t i = 0; i < r.pageIds.size(); ++i) {
        const int id = r.pageIds[i];
        SCNode* page = loadNested(id);
        if (!page)
            continue;
        page->setTag(id);
        page->setAnchorPoint(CCPoint(0, 0));
        setNodePostion(page, CCPoint(float(int(i) * r.width / pages), 0));
        box->addChild(page);
    }
    if (!r.pageIds.empty())
        setSetContent(box, m_set, r.pageIds[0]);
    return box;
}

SCNode* UICreater::makeRadioGroup(UIRadioGroupType& r)
{
    // Only the first value of each size list is used; a list the file left empty gives 0.
    const int rows = countOf(valueAt(r.rows, 0)), columns = countOf(valueAt(r.columns, 0));
    if (tooManyCells(rows, columns)) {
        scLog("UICreater: radio group %d of %d x %d buttons refused (at most %d)", r.id, rows, columns, kMaxCells);
        return nullptr;
    }
    if (!takeCells(int64_t(rows) * columns, r.id))
        return nullptr;
    SCRadioGroup* group = SCRadioGroup::newSCRadioGroup();
    if (!group)
        return nullptr;
    group->setAnchorPoint(CCPoint(anchorValue(r.anchorX), anchorValue(r.anchorY)));
    setNodePostion(group, CCPoint(r.x, r.y));
    group->setRowAndColumnCount(rows, columns);
    group->setRowWidthAncColumnHeight(valueAt(r.rowWidth, 0), valueAt(r.columnHeight, 0));
    group->setDelegate(ScriptEventListener::getSingleton());
    group->setTag(r.id);
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < columns; ++c) {
            const size_t index = size_t(row * columns + c);
            const char* text = index < r.describes.size() ? r.describes[index].c_str() : " ";
            group->setDescribe(int(index), text, kDescribeFont, scaledFontSize(12), kWhite);
        }
    }
    group->setSelectIndex(r.selectIndex);
    return group;
}

SCNode* UICreater::makeScrollBox(UISlideCtrType& r)
{
    // Scroll boxes keep their size in points on every screen.
    SCScrollBox* box = SCScrollBox::boxWithWidthHeight(unsigned(countOf(r.width)), unsigned(countOf(r.height)));
    if (!box)
        return nullptr;
    placeCommon(box, r);
    if (SCNode* child = loadNested(r.childId)) {
        placeNested(child, r.childId);
        box->addChild(child);
    }
    return box;
}

SCNode* UICreater::makeImage(UIImageBoxType& r)
{
    SCString* path = SCAnimationHelp::getSingleton()->getRealUIResourcePath(("img/" + r.image).c_str(), true, false);
    if (!path)
        return nullptr;
    SCImage* image = nullptr;
    if (r.useRect != 0) {
        if (!SCFile::isFileExists(*path) || r.image.size() <= 3)
            return nullptr;
        // The four rectangle values; those the file left out count as 0.
        const CCRect rect = setRealRect(CCRect(float(valueAt(r.rect, 0)), float(valueAt(r.rect, 1)),
                                               float(valueAt(r.rect, 2)), float(valueAt(r.rect, 3))));
        image = SCImage::imageWithFile(path->getData(), rect, false);
    } else {
        image = SCImage::imageWithFile(path->getData(), false);
    }
    if (!image)
        return nullptr;
    placeCommon(image, r);
    return image;
}

SCNode* UICreater::makeMultiPage(UIPageType& r)
{
    SCMultiPage* pages = SCMultiPage::pageWithType(EnumMultiPageType(r.pageType ? 1 : 0));
    if (!pages)
        return nullptr;
    setRecordSize(pages, r);
    placeCommon(pages, r);
    // The title index counts pages that did not load.
    for (size_t i = 0; i < r.pageIds.size(); ++i) {
        const int id = r.pageIds[i];
        SCNode* page = loadNested(id);
        if (!page)
            continue;
        placeNested(page, id);
        pages->addPage(page);
        const char* title = i < r.titles.size() ? r.titles[i].c_str() : " ";
        pages->setTitleAtPage(title, kDescribeFont, scaledFontSize(12), unsigned(i));
    }
    return pages;
}

SCNode* UICreater::createUI(UIBaseType* record)
{
    if (!record)
        return nullptr;
    const CCPoint& s = uiScale();
    UIBaseType& r = *record;
    // The type field picks the widget; the record class comes from the type byte, which a
    // damaged file may set differently, so each type checks it has the fields it reads.
    switch (r.type) {
    case 2:
        if (auto* b = dynamic_cast<UIButtonType*>(record))
            return makeButton(*b);
        return nullptr;
    case 3: {
        auto* c = dynamic_cast<UICheckBoxType*>(record);
        SCCheckBox* box = c ? SCCheckBox::box() : nullptr;
        if (!box)
            return nullptr;
        box->setTag(r.id);
        box->setAnchorPoint(CCPoint(anchorValue(r.anchorX), anchorValue(r.anchorY)));
        box->setSelectorOnButtonClicked(ScriptEventListener::getSingleton(),
                                        callfuncN_selector(ScriptEventListener::onCheckBoxClicked));
        box->setDescribe(c->describe.c_str(), kDescribeFont, scaledFontSize(12), kWhite);
        box->setSelect(c->selected != 0);
        setNodePostion(box, CCPoint(r.x, r.y));
        return box;
    }
    case 4: {
        auto* n = dynamic_cast<UINodeType*>(record);
        SCDragNode* node = n ? SCDragNode::node() : nullptr;
        if (!node)
            return nullptr;
        node->setDelegate(ScriptEventListener::getSingleton());
        node->setDragEnabled(n->dragEnabled != 0, false);
        node->setTag(r.id);
        node->setAnchorPoint(CCPoint(anchorValue(r.anchorX), anchorValue(r.anchorY)));
        setRecordSize(node, r);
        setNodePostion(node, CCPoint(r.x, r.y));
        return node;
    }
    case 5:
        if (auto* e = dynamic_cast<UIEditType*>(record))
            return makeEdit(*e);
        return nullptr;
    case 6:
        if (auto* t = dynamic_cast<UIFormSetType*>(record))
            return makeTableBox(*t);
        return nullptr;
    case 7: {
        auto* w = dynamic_cast<UIWindowType*>(record);
        SCWindow* window = w ? SCWindow::window() : nullptr;
        if (!window)
            return nullptr;
        window->setTag(r.id);
        setRecordSize(window, r);
        window->setAnchorPoint(CCPoint(anchorValue(r.anchorX), anchorValue(r.anchorY)));
        setNodePostion(window, CCPoint(r.x, r.y));
        window->setCloseButtonVisibled(w->closeButton != 0);
        return window;
    }
    case 8: {
        auto* l = dynamic_cast<UILabelType*>(record);
        SCLabel* label =
            l ? SCLabel::labelWithStringFont(l->text.c_str(), l->fontName.c_str(), layoutFontSize(l->fontSize)) : nullptr;
        if (!label)
            return nullptr;
        placeCommon(label, r);
        return label;
    }
    case 9:
        if (auto* l = dynamic_cast<UIListType*>(record))
            return makeList(*l);
        return nullptr;
    case 10: {
        auto* h = dynamic_cast<UIPageHintType*>(record);
        SCPageHint* hint = h ? SCPageHint::hintWithType(EnumPageHintType(h->hintType ? 1 : 0)) : nullptr;
        if (!hint)
            return nullptr;
        setRecordSize(hint, r);
        placeCommon(hint, r);
        return hint;
    }
    case 11:
        if (auto* p = dynamic_cast<UIPageScrollBoxType*>(record))
            return makePageScrollBox(*p);
        return nullptr;
    case 12: {
        auto* p = dynamic_cast<UIProGressType*>(record);
        SCProgressBar* bar = p ? SCProgressBar::barWithType(EnumProgressBarType(0)) : nullptr;
        if (!bar)
            return nullptr;
        bar->setAnchorPoint(CCPoint(anchorValue(r.anchorX), anchorValue(r.anchorY)));
        bar->setTag(r.id);
        setNodePostion(bar, CCPoint(r.x, r.y));
        bar->setValue(uint32_t(countOf(p->value)));
        bar->setMaxValue(uint32_t(countOf(p->maxValue)));
        return bar;
    }
    case 13:
        if (auto* g = dynamic_cast<UIRadioGroupType*>(record))
            return makeRadioGroup(*g);
        return nullptr;
    case 14:
        if (auto* c = dynamic_cast<UISlideCtrType*>(record))
            return makeScrollBox(*c);
        return nullptr;
    case 15: {
        auto* t = dynamic_cast<UITextType*>(record);
        SCTextBox* box = t ? SCTextBox::boxWithWidthHeightFont(scaled(r.width, s.x), scaled(r.height, s.y),
                                                               t->fontName.c_str(), layoutFontSize(t->fontSize))
                           : nullptr;
        if (!box)
            return nullptr;
        box->setParserDelegate(TextParser::getSingleton());
        box->setScrollHorizontal(false);
        box->setTag(r.id);
        box->setText(t->text.c_str(), kWhite);
        box->setAnchorPoint(CCPoint(anchorValue(r.anchorX), anchorValue(r.anchorY)));
        setNodePostion(box, CCPoint(r.x, r.y));
        return box;
    }
    case 16:
        if (auto* i = dynamic_cast<UIImageBoxType*>(record))
            return makeImage(*i);
        return nullptr;
    case 17:
        if (auto* p = dynamic_cast<UIPageType*>(record))
            return makeMultiPage(*p);
        return nullptr;
    default:
        return nullptr;
    }
}

#include "UICreater.h"

#include <cmath>
#include <cstdlib>
#include <deque>

#include "CCDirector.h"
#include "GlobalFunction.h"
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
#include "SCWindow.h"
#include "scLog.h"

using core2d::CCPoint;
using core2d::CCSize;
using namespace VIZeridu;

namespace {

// How deep createUI(stream, set) calls are nested right now (main thread only).
int s_nestedLoads = 0;

struct NestedLoad {
    NestedLoad() { ++s_nestedLoads; }
    ~NestedLoad() { --s_nestedLoads; }
};

// A font size of the layout in the screen's pixels-per-design-unit.
float scaledFontSize(int size)
{
    if (currentDeviceType() == SC_DEVICE_TYPE_MIN)
        return float(size);
    return float(int(core2d::CCDirector::sharedDirector()->getContentScaleFactor() * size * uiScale().x));
}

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
    // A later record of the same id takes the id here too; the earlier widget stays where it
    // was attached.
    m_nodesById[record->id] = widget;
    if (SCNode* parent = nodeOf(record->parentId))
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

SCNode* UICreater::createUI(UIBaseType* record)
{
    if (!record)
        return nullptr;
    const CCPoint& s = uiScale();
    const CCSize size(record->width, record->height);
    SCNode* widget = nullptr;
    bool sized = true;  // whether the record's size is given to the widget afterwards
    switch (record->type) {
    case 2: {
        auto* r = dynamic_cast<UIButtonType*>(record);
        widget = SCButton::button(0);
        sized = r && r->title.empty() && r->hasImages == 0;
        break;
    }
    case 3:
        widget = SCCheckBox::box();
        sized = false;
        break;
    case 4:
        widget = SCDragNode::node();
        break;
    case 5:
        widget = SCEdit::editWithFont("", scaledFontSize(15));
        break;
    case 6:
        widget = SCTableBox::boxWithWidthHeight(scaled(record->width, s.x), scaled(record->height, s.y));
        sized = false;
        break;
    case 7:
        widget = SCWindow::window();
        break;
    case 8: {
        auto* r = dynamic_cast<UILabelType*>(record);
        widget = r ? SCLabel::labelWithStringFont(r->text.c_str(), r->fontName.c_str(), scaledFontSize(r->fontSize))
                   : nullptr;
        sized = false;
        break;
    }
    case 9:
        widget = SCListBox::boxWithWidthHeight(scaled(record->width, s.x), scaled(record->height, s.y));
        sized = false;
        break;
    case 10: {
        auto* r = dynamic_cast<UIPageHintType*>(record);
        widget = SCPageHint::hintWithType(EnumPageHintType(r && r->hintType ? 1 : 0));
        break;
    }
    case 11: {
        auto* r = dynamic_cast<UIPageScrollBoxType*>(record);
        const int pages = r && r->pageCount != 0 ? r->pageCount : 1;
        auto* box = SCPageScrollBox::boxWithWidthHeight(scaled(record->width / pages, s.x), scaled(record->height, s.y));
        if (box)
            box->setScrollVertical(false);
        widget = box;
        break;
    }
    case 12:
        widget = SCProgressBar::barWithType(EnumProgressBarType(0));
        sized = false;
        break;
    case 13:
        widget = SCRadioGroup::newSCRadioGroup();
        sized = false;
        break;
    case 14:
        // Scroll boxes keep their size in points on every screen.
        widget = SCScrollBox::boxWithWidthHeight(record->width > 0 ? record->width : 0,
                                                 record->height > 0 ? record->height : 0);
        sized = false;
        break;
    case 15: {
        auto* r = dynamic_cast<UITextType*>(record);
        widget = r ? SCTextBox::boxWithWidthHeightFont(scaled(record->width, s.x), scaled(record->height, s.y),
                                                       r->fontName.c_str(), scaledFontSize(r->fontSize))
                   : nullptr;
        sized = false;
        break;
    }
    case 16: {
        auto* r = dynamic_cast<UIImageBoxType*>(record);
        SCString* path = r ? SCAnimationHelp::getSingleton()->getRealUIResourcePath(("img/" + r->image).c_str(), true,
                                                                                     false)
                           : nullptr;
        widget = path ? SCImage::imageWithFile(path->getData(), false) : nullptr;
        sized = false;
        break;
    }
    case 17: {
        auto* r = dynamic_cast<UIPageType*>(record);
        widget = SCMultiPage::pageWithType(EnumMultiPageType(r && r->pageType ? 1 : 0));
        break;
    }
    default:
        return nullptr;
    }
    if (!widget)
        return nullptr;
    widget->setTag(record->id);
    widget->setAnchorPoint(CCPoint(anchorValue(record->anchorX), anchorValue(record->anchorY)));
    if (sized)
        setNodeContentSize(widget, size);
    setNodePostion(widget, CCPoint(record->x, record->y));
    return widget;
}

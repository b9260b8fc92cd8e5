/*
 * Applies UI commands sent by the server to widgets found by node-ID path. Records arrive either
 * as a binary stream or as text, with '|' between records and ',' between fields; each becomes a
 * runRecord call. runRecord finds the node and hands it to processMethod. processMethod first
 * tries the methods shared by every widget. Then, by widget type, it picks a setter for methods
 * below UiScriptGetterFirst or a getter for methods in the getter range. Setters cast the node to
 * the named widget kind and split the argument into pieces. Getters, and the method that reports
 * values, push their results to the UI script event receiver.
 */
#include "ScriptDataParser.h"

#include <cstring>
#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "ItemProcessor.h"
#include "ParsedNode.h"
#include "SCAnimationFactory.h"
#include "SCAnimationNode.h"
#include "SCBaseScene.h"
#include "SCButton.h"
#include "SCCheckBox.h"
#include "SCDataTransStream.h"
#include "SCEdit.h"
#include "SCFile.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "SCListBox.h"
#include "SCPageScrollBox.h"
#include "SCRadioGroup.h"
#include "SCRole.h"
#include "SCRoleNode.h"
#include "SCTable.h"
#include "SCTableBox.h"
#include "SCTextBox.h"
#include "SCWindow.h"
#include "UICreater.h"
#include "UIEditorParser.h"
#include "UIScriptContent.h"
#include "UIScriptEvents.h"

using core2d::CCPoint;
using core2d::CCRect;
using core2d::CCSize;
using core2d::ccColor4B;
using namespace VIZeridu;

namespace {

// The font for button titles and for radio-group and check-box descriptions set by script.
const char* const kScriptFont = "MarkerFelt-Wide";
const ccColor4B kWhite = {255, 255, 255, 255};

// A decimal number (leading blanks, an optional sign, digits) as a 32-bit integer: digits
// beyond the range wrap modulo 2^32, as a 64-bit read cut to 32 bits would, but never
// overflow. No digits read as 0.
int32_t toInt32(const char* text)
{
    // A null text reads as 0.
    if (!text)
        return 0;
    // Skips spaces and the characters from tab to carriage return.
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    bool negative = false;
    // Only one sign is taken: "+-5" reads as 0, because the second sign is not a digit.
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    uint32_t value = 0;
    // Unsigned arithmetic wraps modulo 2^32: "4294967297" reads as 1.
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10u + uint32_t(*text - '0');
    // "-5" becomes 4294967291 here, which turns back into -5 below.
    if (negative)
        value = 0u - value;
    // Values of 2^31 and above come out negative: "3000000000" gives -1294967296.
    return int32_t(value);
}

int32_t toInt32(const std::string& text)
{
    return toInt32(text.c_str());
}

// The pieces of text between runs of sep; a last empty piece is dropped, so is a first one.
std::vector<std::string> splitRuns(const char* text, size_t length, char sep)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    // Treating i == length as a final separator flushes the last piece.
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && text[i] != sep)
            continue;
        // Every empty piece is dropped, not just the first and last: "-12--34-" gives {"12",
        // "34"}, and "-5" gives {"5"}, so a '-'-split piece can never be negative.
        if (i > start)
            pieces.emplace_back(text + start, i - start);
        start = i + 1;
    }
    return pieces;
}

std::vector<std::string> splitRuns(const std::string& text, char sep)
{
    return splitRuns(text.data(), text.size(), sep);
}

// Part i, or the empty text when there are fewer.
const std::string& part(const std::vector<std::string>& parts, size_t i)
{
    // Static, so the reference returned for a missing part stays valid after the call.
    static const std::string none;
    return i < parts.size() ? parts[i] : none;
}

int32_t partInt(const std::vector<std::string>& parts, size_t i)
{
    return toInt32(part(parts, i));
}

// A design-unit rectangle from parts first..first+3.
CCRect partRect(const std::vector<std::string>& parts, size_t first)
{
    // The four parts are x, y, width and height; missing ones read as 0. setRealRect converts the
    // result.
    return setRealRect(CCRect(float(partInt(parts, first)), float(partInt(parts, first + 1)),
                              float(partInt(parts, first + 2)), float(partInt(parts, first + 3))));
}

UIScriptEventReceiver* report()
{
    return getUIScriptEventReceiver();
}

// With no event receiver the value is dropped.
void reportInt(int value)
{
    if (UIScriptEventReceiver* r = report())
        r->addIntData(value);
}

void reportString(const char* text)
{
    // A null text is reported as the empty text.
    if (UIScriptEventReceiver* r = report())
        r->addStringData(text ? text : "");
}

// The resolved icon of an item type; empty when the id is 0 or no such file exists.
std::string itemIconPath(int32_t id)
{
    // Id 0 returns empty without asking ItemProcessor.
    if (id == 0)
        return std::string();
    CCRect rect;
    const SCString path = ItemProcessor::getSingleton()->getItemImagePath(id, rect);
    // An empty path and a missing file both give empty, and the callers then leave the current
    // image as it is.
    if (path.length() == 0 || !SCFile::isFileExists(path))
        return std::string();
    return path.str();
}

SCNode* uiNodeOfRunningScene()
{
    SCBaseScene* scene = SCBaseScene::getRunningScene();
    // Null when no scene is running.
    return scene ? scene->getUINode() : nullptr;
}

SCNode* loadLayout(int32_t set, int32_t layout)
{
    return UIEditorParser::getSingleton()->getUIWithFile(set, layout);
}

// ---- setters by control type ----

void windowSetter(SCWindow* window, uint8_t method, const char* argument)
{
    // Method 0 takes "width-height", for example "320-240". Methods 3 and 4 use the whole argument
    // unsplit.
    const std::vector<std::string> parts = splitRuns(argument, std::strlen(argument), '-');
    switch (method) {
    case 0:
        // Missing parts read as 0: "320" gives a size of 320 by 0.
        setNodeContentSize(window, CCSize(float(partInt(parts, 0)), float(partInt(parts, 1))));
        break;
    case 3:
        window->setTitle(argument);
        break;
    case 4:
        window->setBackgroundColor(strToColor(argument));
        break;
    default:
        break;
    }
}

void buttonSetter(SCButton* button, uint8_t method, const char* argument)
{
    const std::vector<std::string> parts = splitRuns(argument, std::strlen(argument), '-');
    // Points into `parts`, which lives until the function returns, so the pointer stays valid in
    // every case.
    const char* image = part(parts, 0).c_str();
    switch (method) {
    case 0:
        // Part 0 is the title and part 3 the colour; parts 1 and 2 are not read.
        button->setTitle(image, kScriptFont, scaledFontSize(15), strToColor(part(parts, 3).c_str()));
        break;
    case 1:
        button->setTitle(image, false);
        break;
    case 2:
        button->setBackgroundImage(image, false);
        break;
    case 3:
        // Methods 3 and 5 take "image-x-y-width-height": part 0 is the image and parts 1 to 4 are
        // the rectangle.
        button->setBackgroundImage(image, partRect(parts, 1), false);
        break;
    case 4:
        button->setSelectedImage(image, false);
        break;
    case 5:
        button->setSelectedImage(image, partRect(parts, 1), false);
        break;
    case 6:
        // Methods 6 and 7 read part 0 as a flag, where any nonzero number turns it on.
        button->setUnderlineVisibled(partInt(parts, 0) != 0);
        break;
    case 7:
        button->setTouchEnabled(partInt(parts, 0) != 0);
        break;
    case 8: {
        // Part 0 is an item id; when the item has no icon file, the button keeps its background.
        const std::string path = itemIconPath(partInt(parts, 0));
        if (!path.empty())
            button->setBackgroundImage(path.c_str(), false);
        break;
    }
    default:
        break;
    }
}

void imageSetter(SCImage* image, uint8_t method, const char* argument)
{
    // Image arguments are split on '|' instead of '-', so method 1 takes "path|x|y|width|height".
    // Method 0 uses the whole argument as the path.
    const std::vector<std::string> parts = splitRuns(argument, std::strlen(argument), '|');
    switch (method) {
    case 0:
        image->setImage(argument, false);
        break;
    case 1:
        image->setImage(part(parts, 0).c_str(), partRect(parts, 1), false);
        break;
    case 2: {
        const std::string path = itemIconPath(partInt(parts, 0));
        if (!path.empty())
            image->setImage(path.c_str(), false);
        break;
    }
    default:
        break;
    }
}

void listSetter(SCListBox* list, uint8_t method, const char* argument)
{
    const std::vector<std::string> parts = splitRuns(argument, std::strlen(argument), '-');
    switch (method) {
    case 0:
    case 1: {
        int32_t set = 0, layout = 0;
        // Methods 0 and 1 use the set and layout that getSetContent returns for the list; nothing
        // happens if that fails or the layout does not load.
        if (!getSetContent(list, set, layout))
            break;
        SCNode* item = loadLayout(set, layout);
        if (!item)
            break;
        // The item is tagged with its layout number, and getter 51 reports the selected item's
        // tag.
        item->setTag(layout);
        if (method == 0)
            list->addItem(item, 0);
        else
            list->insertItemAtIndex(item, uint32_t(partInt(parts, 0)), 0);
        break;
    }
    case 2:
        list->removeItemAtIndex(uint32_t(partInt(parts, 0)));
        break;
    case 3:
        list->removeAllItems();
        break;
    case 4:
        // Method 4 names the set and layout in the argument ("set-layout") and does not tag the
        // item.
        if (SCNode* item = loadLayout(partInt(parts, 0), partInt(parts, 1)))
            list->addItem(item, 0);
        break;
    case 5:
        if (SCNode* item = ParsedNode::getParsedNode(argument, 0, 12))
            list->addItem(item, 0);
        break;
    default:
        break;
    }
}

// Table box method 1: a framed button in every cell of every table.
void addFrameButtons(SCTableBox* box)
{
    // Both frame images are resolved once per call, not once per cell.
    const SCString normal = resPath(nullptr, "img/item_frame.png");
    const SCString selected = resPath(nullptr, "img/item_frame_select.png");
    const unsigned pages = box->getPageCount();
    for (unsigned i = 0; i < pages; ++i) {
        // Tables are looked up by page index as tag; a page whose child is missing or not an
        // SCTable is skipped.
        auto* table = dynamic_cast<SCTable*>(box->getChildByTag(int(i)));
        if (!table)
            continue;
        // The table is refreshed before its row and column counts are read.
        table->reflashData();
        // The product is taken in 64 bits, so it cannot overflow before the comparison with
        // kMaxCells.
        const uint64_t cells = uint64_t(table->getNumberOfRows()) * table->getNumberOfColumns();
        if (cells > uint64_t(UICreater::kMaxCells))
            continue;  // a table this large was never made from a layout
        for (uint64_t j = 0; j < cells; ++j) {
            auto* cell = dynamic_cast<SCNode*>(table->getChildByTag(int(j)));
            if (!cell)
                continue;
            SCButton* button = SCButton::button(0);
            if (!button)
                continue;
            button->setAnchorPoint(CCPoint(0.5f, 0.5f));
            const CCSize size = getNodeContentSize(cell);
            // The half size is cut to a whole number, and 0 for a size that is not positive: a
            // cell 75 wide puts the button at x 37.
            const float halfW = size.width > 0 ? float(unsigned(size.width / 2)) : 0.0f;
            const float halfH = size.height > 0 ? float(unsigned(size.height / 2)) : 0.0f;
            setNodePostion(button, CCPoint(halfW, halfH));
            button->setBackgroundImage(normal.getData(), false);
            button->setSelectedImage(selected.getData(), false);
            // The tag is j plus i times this table's cell count: in tables of 9 cells, cell 4 of
            // table 1 gets tag 13.
            button->setTag(int(uint32_t(j + uint64_t(i) * cells)));
            cell->addChild(button);
        }
    }
}

void tableBoxSetter(SCTableBox* box, uint8_t method)
{
    switch (method) {
    case 0: {
        int32_t set = 0, layout = 0;
        if (!getSetContent(box, set, layout))
            break;
        // Only a loaded layout that is an SCTable is added, tagged with its layout number.
        if (auto* table = dynamic_cast<SCTable*>(loadLayout(set, layout))) {
            table->setTag(layout);
            box->addTable(table);
        }
        break;
    }
    case 1:
        addFrameButtons(box);
        break;
    default:
        break;
    }
}

void textBoxSetter(SCTextBox* box, uint8_t method, const char* argument)
{
    switch (method) {
    case 0:
        // Every text set by script is opaque white.
        box->setText(argument, kWhite);
        break;
    case 1:
        box->addText(argument, kWhite);
        break;
    case 2:
        box->addLine(argument, kWhite);
        break;
    case 3:
        box->setBackgroundColor(strToColor(argument));
        break;
    default:
        break;
    }
}

SCAnimation* animationFor(uint8_t method, const std::vector<std::string>& parts)
{
    SCAnimationFactory* factory = SCAnimationFactory::getSingleton();
    const int32_t group = partInt(parts, 0);
    // Part 0 is the group. Part 1 is an id for method 0 and an index for method 1.
    const uint32_t second = uint32_t(partInt(parts, 1));
    return method == 0 ? factory->generateAnimationById(group, second) : factory->generateAnimationByIndex(group, second);
}

void animationSetter(SCAnimationNode* node, uint8_t method, const char* argument)
{
    // Only methods 0 and 1 exist for an animation node.
    if (method > 1)
        return;
    node->setAnimation(animationFor(method, splitRuns(argument, std::strlen(argument), '-')));
}

void roleSetter(SCRoleNode* node, uint8_t method, const char* argument)
{
    SCRole* role = node->getRole();
    if (!role)
        return;
    const std::vector<std::string> parts = splitRuns(argument, std::strlen(argument), '-');
    // Methods 0 and 1 build the animation as for an animation node. Method 2 takes "slot-item" and
    // sets equipment.
    if (method <= 1)
        role->setAnimation(animationFor(method, parts));
    else if (method == 2)
        role->setEquipment(uint8_t(uint32_t(partInt(parts, 0))), partInt(parts, 1));
}

}  // namespace

ccColor4B strToColor(const char* text)
{
    // The colour is a decimal number packed as red, green and blue bytes, with alpha always 255:
    // "65280" gives red 0, green 255, blue 0.
    const uint32_t v = uint32_t(toInt32(text));
    return ccColor4B{uint8_t(v >> 16 & 255), uint8_t(v >> 8 & 255), uint8_t(v & 255), 255};
}

ScriptDataParser* ScriptDataParser::getSingleton()
{
    // Built on first use and kept for the life of the process.
    static ScriptDataParser parser;
    return &parser;
}

void ScriptDataParser::parseData(SCDataTransStream* stream)
{
    if (!stream)
        return;
    // The count is one byte, so a stream carries at most 255 records.
    const unsigned count = stream->readByte();
    for (unsigned i = 0; i < count; ++i) {
        // Each record is read in this order: path, type byte, method byte, argument.
        SCString* path = stream->readString();
        const uint8_t type = stream->readByte();
        const uint8_t method = stream->readByte();
        SCString* argument = stream->readString();
        // The strings are autoreleased: copy them, the record may change what owns them.
        const std::string pathText = path ? path->str() : std::string();
        // A null string from the stream becomes the empty text.
        const std::string argumentText = argument ? argument->str() : std::string();
        runRecord(pathText.c_str(), type, method, argumentText.c_str());
    }
}

void ScriptDataParser::parseData(const char* text)
{
    // The length comes from strlen, so the text ends at its first NUL byte.
    if (text)
        parseData(text, unsigned(std::strlen(text)));
}

void ScriptDataParser::parseData(const char* text, unsigned length)
{
    if (!text)
        return;
    // Records are split on '|' and fields on ','. Empty fields are dropped, so later fields move
    // up: "x,,a,1,2" makes "a" the path, type 1 and method 2. An argument cannot contain ',' or
    // '|', because only the fifth piece is passed on.
    for (const std::string& record : splitRuns(text, length, '|')) {
        const std::vector<std::string> fields = splitRuns(record, ',');
        // Field 0 names nothing the client reads.
        const std::string& path = part(fields, 1);
        // Type and method keep only the low byte of the number: "257" becomes 1.
        const uint8_t type = uint8_t(uint32_t(toInt32(part(fields, 2))));
        const uint8_t method = uint8_t(uint32_t(toInt32(part(fields, 3))));
        // A NUL byte inside content ends the argument, as it ends every text a widget takes.
        runRecord(path.c_str(), type, method, part(fields, 4).c_str());
    }
}

void ScriptDataParser::runRecord(const char* path, uint8_t type, uint8_t method, const char* argument)
{
    // A path that finds no node, or a node that is not an SCNode, makes the record do nothing.
    auto* node = dynamic_cast<SCNode*>(UIEditorParser::getSingleton()->getNodeByID(path));
    if (node)
        processMethod(node, type, method, argument);
}

void ScriptDataParser::processMethod(SCNode* node, uint8_t type, uint8_t method, const char* argument)
{
    if (!node)
        return;
    if (!argument)
        argument = "";
    // The common methods take precedence over the per-type ones for every widget type.
    if (processCommonMethod(node, type, method, argument))
        return;
    // A method above UiScriptGetterLast is neither a setter nor a getter, so the types below that
    // test these flags ignore it.
    const bool setter = method < UiScriptGetterFirst;
    const bool getter = method >= UiScriptGetterFirst && method <= UiScriptGetterLast;
    switch (type) {
    // These types send every method to processSetter, getter numbers included, and their setters
    // ignore numbers they do not handle.
    case UiScriptWindow:
    case UiScriptButton:
    case UiScriptImage:
    case UiScriptTextBox:
    case UiScriptAnimationNode:
    case UiScriptRoleNode:
        processSetter(node, type, method, argument);
        break;
    case UiScriptEdit:
    case UiScriptLabel:
    case UiScriptListBox:
    case UiScriptTableBox:
    case UiScriptRadioGroup:
        if (setter)
            processSetter(node, type, method, argument);
        else if (getter)
            processGetter(node, type, method);
        break;
    case UiScriptPageScrollBox:
        // A page scroll box answers only getters.
        if (getter)
            processGetter(node, type, method);
        break;
    case UiScriptCheckBox:
        if (setter)
            processSetter(node, type, method, argument);
        else if (method == UiScriptGetterFirst)
            processGetter(node, type, method);
        break;
    default:
        break;
    }
}

bool ScriptDataParser::processCommonMethod(SCNode* node, uint8_t, uint8_t method, const char* argument)
{
    // Methods outside this range are left for the type-specific paths; `true` means the method was
    // taken here.
    if (method < UiScriptSetPosition || method > UiScriptRequest)
        return false;
    // A null node still takes the method, so nothing else tries it.
    if (!node)
        return true;
    if (!argument)
        argument = "";
    const std::vector<std::string> parts = splitRuns(argument, std::strlen(argument), '-');
    switch (method) {
    case UiScriptSetPosition:
        setNodePostion(node, CCPoint(float(partInt(parts, 0)), float(partInt(parts, 1))));
        break;
    case UiScriptSetContent:
        // The whole argument is stored, not its pieces.
        node->setScriptContent(argument, unsigned(std::strlen(argument)));
        break;
    case UiScriptSetVisible:
        node->setIsVisible(partInt(parts, 0) != 0);
        break;
    case UiScriptRemove:
        // Once removed, later records with the same path no longer find the node.
        node->removeFromParentAndCleanup(true);
        break;
    case UiScriptReportValues:
        // Each '-' piece is framed: "#ok#-$12$" reports the text "ok" and then the number 12.
        // Pieces with other frames are skipped.
        for (const std::string& p : parts) {
            // A piece shorter than two characters cannot have both a start and an end mark.
            if (p.size() < 2)
                continue;
            const std::string inner = p.substr(1, p.size() - 2);
            if (p.front() == '#' && p.back() == '#')
                reportString(inner.c_str());
            else if (p.front() == '$' && p.back() == '$')
                reportInt(toInt32(inner));
        }
        break;
    case UiScriptOpenLayout: {
        // The layout is added only when it loads and a scene with a UI node is running.
        SCNode* layout = loadLayout(partInt(parts, 0), partInt(parts, 1));
        SCNode* ui = uiNodeOfRunningScene();
        if (layout && ui)
            ui->addChild(layout);
        break;
    }
    case UiScriptCloseLayout:
        if (SCNode* ui = uiNodeOfRunningScene())
            ui->removeChildByTag(partInt(parts, 0), true);
        break;
    case UiScriptRequest:
        if (UIScriptEventReceiver* r = report())
            r->requestScript(partInt(parts, 0), partInt(parts, 1));
        break;
    default:
        break;
    }
    // Every method in the common range counts as handled, even one with no case here.
    return true;
}

void ScriptDataParser::processSetter(SCNode* node, uint8_t type, uint8_t method, const char* argument)
{
    // A record naming a widget of another kind changes nothing.
    switch (type) {
    case UiScriptWindow:
        if (auto* w = dynamic_cast<SCWindow*>(node))
            windowSetter(w, method, argument);
        break;
    case UiScriptButton:
        if (auto* b = dynamic_cast<SCButton*>(node))
            buttonSetter(b, method, argument);
        break;
    case UiScriptEdit:
        if (auto* e = dynamic_cast<SCEdit*>(node)) {
            // Edit method 0 sets the text and method 1 the placeholder; both use the whole
            // argument.
            if (method == 0)
                e->setContentText(argument);
            else if (method == 1)
                e->setPlaceHolder(argument);
        }
        break;
    case UiScriptImage:
        if (auto* i = dynamic_cast<SCImage*>(node))
            imageSetter(i, method, argument);
        break;
    case UiScriptLabel:
        if (auto* l = dynamic_cast<SCLabel*>(node)) {
            if (method == 0)
                l->setText(argument);
            else if (method == 1)
                l->setColor(strToColor(argument));
        }
        break;
    case UiScriptListBox:
        if (auto* l = dynamic_cast<SCListBox*>(node))
            listSetter(l, method, argument);
        break;
    case UiScriptTableBox:
        if (auto* t = dynamic_cast<SCTableBox*>(node))
            tableBoxSetter(t, method);
        break;
    case UiScriptTextBox:
        if (auto* t = dynamic_cast<SCTextBox*>(node))
            textBoxSetter(t, method, argument);
        break;
    case UiScriptAnimationNode:
        if (auto* a = dynamic_cast<SCAnimationNode*>(node))
            animationSetter(a, method, argument);
        break;
    case UiScriptRoleNode:
        if (auto* r = dynamic_cast<SCRoleNode*>(node))
            roleSetter(r, method, argument);
        break;
    case UiScriptRadioGroup:
        if (auto* g = dynamic_cast<SCRadioGroup*>(node)) {
            const std::vector<std::string> parts = splitRuns(argument, std::strlen(argument), '-');
            if (method == 0)
                g->setDescribe(partInt(parts, 0), part(parts, 1).c_str(), kScriptFont, scaledFontSize(15), kWhite);
            else if (method == 1)
                g->setSelectIndex(partInt(parts, 0));
        }
        break;
    case UiScriptCheckBox:
        if (auto* c = dynamic_cast<SCCheckBox*>(node)) {
            if (method == 0)
                c->setDescribe(argument, kScriptFont, scaledFontSize(15), kWhite);
            else if (method == 1)
                c->onSelect(toInt32(argument) != 0);
        }
        break;
    default:
        break;
    }
}

void ScriptDataParser::processGetter(SCNode* node, uint8_t type, uint8_t method)
{
    switch (type) {
    case UiScriptEdit:
        // For edits and labels only getter 50 exists, and it reports the current text.
        if (auto* e = dynamic_cast<SCEdit*>(node); e && method == 50)
            reportString(e->getContentText());
        break;
    case UiScriptLabel:
        if (auto* l = dynamic_cast<SCLabel*>(node); l && method == 50)
            reportString(l->getText());
        break;
    case UiScriptListBox:
        if (auto* l = dynamic_cast<SCListBox*>(node)) {
            if (method == 50)
                reportInt(int(l->itemCount()));
            else if (method == 51 && l->getSelectedItem())
                reportInt(l->getSelectedItem()->getTag());
        }
        break;
    case UiScriptPageScrollBox:
    case UiScriptTableBox:
        // Table box getters are answered only when the node also casts to SCPageScrollBox: 50
        // reports the page count and 51 the current page.
        if (auto* p = dynamic_cast<SCPageScrollBox*>(node)) {
            if (method == 50)
                reportInt(int(p->getPageCount()));
            else if (method == 51)
                reportInt(p->getPageIndex());
        }
        break;
    case UiScriptRadioGroup:
        if (auto* g = dynamic_cast<SCRadioGroup*>(node); g && method == 50)
            reportInt(g->getSelectIndex());
        break;
    case UiScriptCheckBox:
        if (auto* c = dynamic_cast<SCCheckBox*>(node); c && method == 50)
            reportInt(c->isSelect() ? 1 : 0);
        break;
    default:
        break;
    }
}

/*
 * Supplies the trailing values scripts leave out (the indicator's seconds, the warm yellow title,
 * white text, left alignment) and narrows lookups with dynamic_cast, so scripts get nil rather
 * than a node that is no widget. addable is shared by the list box entries and the addChild guard
 * macros. checkTableSize throws a script error before a table is laid out past its bounds.
 */
#include "lua_scriptexport_widgets.h"

#include <cstdint>
#include <string>

using namespace core2d;
using namespace VIZeridu;

namespace {

// What the game's indicator, buttons and text boxes are given where scripts give nothing.
constexpr float kIndicatorSeconds = 5.0f;
const ccColor4B kTitleColour = {253, 230, 171, 255};
const ccColor4B kWhite = {255, 255, 255, 255};
constexpr unsigned char kAlignLeft = SCListBox::AlignLeft;

}  // namespace

namespace SCNodeScript {

const ccColor4B& getBackgroundColor(const SCNode* node)
{
    // The native getter is not const, so the const self the entry takes is cast away; only a read
    // follows.
    return const_cast<SCNode*>(node)->getBackgroundColor();
}

SCNode* getChildByTag(SCNode* node, int tag)
{
    // dynamic_cast gives null both for no child and for a child that is not an SCNode, and the
    // entry hands that to scripts as nil.
    return dynamic_cast<SCNode*>(node->getChildByTag(tag));
}

}  // namespace SCNodeScript

namespace SCActivityIndicatorScript {

void show(SCActivityIndicator* indicator)
{
    indicator->show(kIndicatorSeconds);
}

void showWithText(SCActivityIndicator* indicator, const char* text)
{
    indicator->showWithText(text, kIndicatorSeconds);
}

void purgeSingleton()
{
    SCActivityIndicator::purgeSingleton(false);
}

}  // namespace SCActivityIndicatorScript

namespace SCButtonScript {

void setTitle(SCButton* button, const char* text, const char* fontName, float fontSize)
{
    button->setTitle(text, fontName, fontSize, kTitleColour);
}

}  // namespace SCButtonScript

namespace SCListBoxScript {

void addItem(SCListBox* list, SCNode* item)
{
    if (scriptexport::addable(list, item))
        list->addItem(item, kAlignLeft);
}

void insertItemAtIndex(SCListBox* list, SCNode* item, unsigned int index)
{
    if (scriptexport::addable(list, item))
        list->insertItemAtIndex(item, index, kAlignLeft);
}

}  // namespace SCListBoxScript

namespace SCTableCellScript {

SCTable* boundForTable(SCTableCell* cell)
{
    return dynamic_cast<SCTable*>(cell->boundForTable());
}

}  // namespace SCTableCellScript

namespace SCTextBoxScript {

void setText(SCTextBox* box, const char* text)
{
    box->setText(text, kWhite);
}

void addText(SCTextBox* box, const char* text)
{
    box->addText(text, kWhite);
}

void addLine(SCTextBox* box, const char* text)
{
    box->addLine(text, kWhite);
}

}  // namespace SCTextBoxScript

namespace SCFunctionScript {

SCNode* getUiNodeByIdlist(const char* path)
{
    return dynamic_cast<SCNode*>(SCFunction::getUiNodeByIdlist(path));
}

SCNode* getUiNodeByIdlistAndParent(const char* path, SCNode* parent)
{
    return dynamic_cast<SCNode*>(SCFunction::getUiNodeByIdlistAndParent(path, parent));
}

}  // namespace SCFunctionScript

namespace scriptexport {

bool addable(CCNode* parent, CCNode* child)
{
    if (!child || child->getParent())
        return false;
    // Walks up from parent to the root; meeting child means the add would put a node under itself.
    // For example, adding a list's own grandparent to it stops on the second step.
    for (CCNode* ancestor = parent; ancestor; ancestor = ancestor->getParent()) {
        if (ancestor == child)
            return false;
    }
    return true;
}

void checkTableSize(const char* entry, SCTable* table)
{
    const unsigned int rows = table->getNumberOfRows();
    const unsigned int columns = table->getNumberOfColumns();
    // Each side is capped first, and the cell product then catches shapes within both line caps:
    // 300 x 300 is 90000 cells, more than 65536, though each side is under 4096.
    if (rows > kMostTableLines || columns > kMostTableLines || uint64_t(rows) * columns > kMostTableCells)
        throw toluafix::ScriptError(std::string("error in function '") + entry + "': a table of " +
                                    std::to_string(rows) + " x " + std::to_string(columns) + " cells is too large");
}

}  // namespace scriptexport

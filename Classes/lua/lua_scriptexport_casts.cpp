/*
 * Hands scripts a node they hold as an SCNode back as a specific widget type, or null when it is
 * not one. The framework's widgets are checked against their run-time class record and then with
 * dynamic_cast. SCForm and the game's own three classes are checked by dynamic_cast alone. Every
 * entry accepts a null node and returns null for it.
 */
#include "lua_scriptexport_casts.h"

#include "CountDownNode.h"
#include "ProgressBarEx.h"
#include "SCAnimationNode.h"
#include "SCButton.h"
#include "SCCheckBox.h"
#include "SCDragNode.h"
#include "SCEdit.h"
#include "SCForm.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "SCListBox.h"
#include "SCMultiPage.h"
#include "SCPageHint.h"
#include "SCPageScrollBox.h"
#include "SCProgressBar.h"
#include "SCRadioButton.h"
#include "SCRadioGroup.h"
#include "SCTable.h"
#include "SCTableBox.h"
#include "SCTextBox.h"
#include "SCWindow.h"
#include "TipWindow.h"

using namespace VIZeridu;

namespace {

// The node when its record is the class's own or one derived from it. The record may name a
// class the C++ object does not derive from; the C++ cast then refuses it as well.
template <class T>
T* castWidget(SCNode* node, const SCRuntimeClass* record)
{
    // Both tests must pass. isKindOfClass follows the framework's class records, and dynamic_cast
    // also refuses a record that does not match the C++ hierarchy, so a non-null result is always
    // a real T.
    return node && node->isKindOfClass(record) ? dynamic_cast<T*>(node) : nullptr;
}

}  // namespace

namespace SCTypeCastScript {

SCAnimationNode* castNodeToAnimationNode(SCNode* node)
{
    return castWidget<SCAnimationNode>(node, SC_RUNTIME_CLASS(SCAnimationNode));
}

SCButton* castNodeToButton(SCNode* node)
{
    // A node whose record derives from SCButton's record also passes, and comes back through its
    // SCButton base.
    return castWidget<SCButton>(node, SC_RUNTIME_CLASS(SCButton));
}

SCDragNode* castNodeToDragNode(SCNode* node)
{
    return castWidget<SCDragNode>(node, SC_RUNTIME_CLASS(SCDragNode));
}

SCEdit* castNodeToEdit(SCNode* node)
{
    return castWidget<SCEdit>(node, SC_RUNTIME_CLASS(SCEdit));
}

SCImage* castNodeToImage(SCNode* node)
{
    return castWidget<SCImage>(node, SC_RUNTIME_CLASS(SCImage));
}

SCLabel* castNodeToLabel(SCNode* node)
{
    return castWidget<SCLabel>(node, SC_RUNTIME_CLASS(SCLabel));
}

SCListBox* castNodeToListBox(SCNode* node)
{
    return castWidget<SCListBox>(node, SC_RUNTIME_CLASS(SCListBox));
}

SCMultiPage* castNodeToMultiPage(SCNode* node)
{
    return castWidget<SCMultiPage>(node, SC_RUNTIME_CLASS(SCMultiPage));
}

SCPageHint* castNodeToPageHint(SCNode* node)
{
    return castWidget<SCPageHint>(node, SC_RUNTIME_CLASS(SCPageHint));
}

SCPageScrollBox* castNodeToPageScrollBox(SCNode* node)
{
    return castWidget<SCPageScrollBox>(node, SC_RUNTIME_CLASS(SCPageScrollBox));
}

SCTable* castNodeToTable(SCNode* node)
{
    return castWidget<SCTable>(node, SC_RUNTIME_CLASS(SCTable));
}

SCTableBox* castNodeToTableBox(SCNode* node)
{
    return castWidget<SCTableBox>(node, SC_RUNTIME_CLASS(SCTableBox));
}

SCTextBox* castNodeToTextBox(SCNode* node)
{
    return castWidget<SCTextBox>(node, SC_RUNTIME_CLASS(SCTextBox));
}

SCWindow* castNodeToWindow(SCNode* node)
{
    return castWidget<SCWindow>(node, SC_RUNTIME_CLASS(SCWindow));
}

SCCheckBox* castNodeToCheckBox(SCNode* node)
{
    return castWidget<SCCheckBox>(node, SC_RUNTIME_CLASS(SCCheckBox));
}

SCProgressBar* castNodeToProgressBar(SCNode* node)
{
    // Only SCProgressBar's record is checked here; a ProgressBarEx node passes only if it derives
    // from SCProgressBar.
    return castWidget<SCProgressBar>(node, SC_RUNTIME_CLASS(SCProgressBar));
}

SCRadioButton* castNodeToRadioButton(SCNode* node)
{
    return castWidget<SCRadioButton>(node, SC_RUNTIME_CLASS(SCRadioButton));
}

SCRadioGroup* castNodeToRadioGroup(SCNode* node)
{
    return castWidget<SCRadioGroup>(node, SC_RUNTIME_CLASS(SCRadioGroup));
}

// No class record is consulted from here on: C++ type information alone decides, so any subclass
// is accepted the same way.
SCForm* castNodeToForm(SCNode* node)
{
    return dynamic_cast<SCForm*>(node);
}

ProgressBarEx* castNodeToProgressBarEx(SCNode* node)
{
    return dynamic_cast<ProgressBarEx*>(node);
}

CountDownNode* castNodeToCountDownNode(SCNode* node)
{
    return dynamic_cast<CountDownNode*>(node);
}

TipWindow* castNodeToTipWindow(SCNode* node)
{
    return dynamic_cast<TipWindow*>(node);
}

}  // namespace SCTypeCastScript

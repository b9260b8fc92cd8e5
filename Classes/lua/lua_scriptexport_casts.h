// The entries of SCTypeCast: a widget that scripts hold as an SCNode (from a layout file, a tag
// or a tag path) handed back as the class it really is. The widget's run-time class record (and,
// for the game's own classes, C++ type information) decides: a node of another class gives nil,
// so scripts never call a class's entries on an object that is not of that class.
#pragma once

namespace VIZeridu {
class SCAnimationNode;
class SCButton;
class SCCheckBox;
class SCDragNode;
class SCEdit;
class SCForm;
class SCImage;
class SCLabel;
class SCListBox;
class SCMultiPage;
class SCNode;
class SCPageHint;
class SCPageScrollBox;
class SCProgressBar;
class SCRadioButton;
class SCRadioGroup;
class SCTable;
class SCTableBox;
class SCTextBox;
class SCWindow;
}  // namespace VIZeridu

class CountDownNode;
class ProgressBarEx;
class TipWindow;

// The name of the entries' class table; no object of it is ever made.
class SCTypeCast;

namespace SCTypeCastScript {

VIZeridu::SCAnimationNode* castNodeToAnimationNode(VIZeridu::SCNode* node);
VIZeridu::SCButton* castNodeToButton(VIZeridu::SCNode* node);
VIZeridu::SCDragNode* castNodeToDragNode(VIZeridu::SCNode* node);
VIZeridu::SCEdit* castNodeToEdit(VIZeridu::SCNode* node);
VIZeridu::SCImage* castNodeToImage(VIZeridu::SCNode* node);
VIZeridu::SCLabel* castNodeToLabel(VIZeridu::SCNode* node);
VIZeridu::SCListBox* castNodeToListBox(VIZeridu::SCNode* node);
VIZeridu::SCMultiPage* castNodeToMultiPage(VIZeridu::SCNode* node);
VIZeridu::SCPageHint* castNodeToPageHint(VIZeridu::SCNode* node);
VIZeridu::SCPageScrollBox* castNodeToPageScrollBox(VIZeridu::SCNode* node);
VIZeridu::SCTable* castNodeToTable(VIZeridu::SCNode* node);
VIZeridu::SCTableBox* castNodeToTableBox(VIZeridu::SCNode* node);
VIZeridu::SCTextBox* castNodeToTextBox(VIZeridu::SCNode* node);
VIZeridu::SCWindow* castNodeToWindow(VIZeridu::SCNode* node);
VIZeridu::SCCheckBox* castNodeToCheckBox(VIZeridu::SCNode* node);
VIZeridu::SCProgressBar* castNodeToProgressBar(VIZeridu::SCNode* node);
VIZeridu::SCRadioButton* castNodeToRadioButton(VIZeridu::SCNode* node);
VIZeridu::SCRadioGroup* castNodeToRadioGroup(VIZeridu::SCNode* node);
VIZeridu::SCForm* castNodeToForm(VIZeridu::SCNode* node);
ProgressBarEx* castNodeToProgressBarEx(VIZeridu::SCNode* node);
CountDownNode* castNodeToCountDownNode(VIZeridu::SCNode* node);
TipWindow* castNodeToTipWindow(VIZeridu::SCNode* node);

}  // namespace SCTypeCastScript

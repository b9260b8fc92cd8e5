// Widgets sized in design units. Null widgets do nothing (and give null); a length that comes
// out negative counts as 0. The init helpers are for widgets made with `new` by scripts: a
// widget initialises once.
#pragma once

namespace VIZeridu {
class SCListBox;
class SCPageScrollBox;
class SCScrollBox;
class SCTable;
class SCText;
class SCTextBox;
}  // namespace VIZeridu

void setSCrollBoxWithWidthHeight(VIZeridu::SCScrollBox* box, int w, int h);
VIZeridu::SCListBox* SCListBoxInitWithWidthHeight(VIZeridu::SCListBox* box, int w, int h);
VIZeridu::SCTextBox* setSCTextWithWidthHeightFont(VIZeridu::SCTextBox* box, int w, int h, const char* fontName,
                                                  float size);
// A new text box; null when it cannot be made.
VIZeridu::SCTextBox* getBoxWithWidthHeight(int w, int h);
void setRealPagtSize(VIZeridu::SCPageScrollBox* box, int w, int h);
void setNodeWidthForColumn(VIZeridu::SCTable* table, int w, int column);
void setNodeHeightForRow(VIZeridu::SCTable* table, int h, int row);
// A new rich-text control w design units wide in the font named by the second argument.
VIZeridu::SCText* getTextWithWidthFont(int w, const char* fontName, float size);

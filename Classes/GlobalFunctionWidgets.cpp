// The global module's helpers that size widgets in design units.
#include "GlobalFunctionWidgets.h"

#include <algorithm>
#include <limits>

#include "SCDevice.h"
#include "SCListBox.h"
#include "SCPageScrollBox.h"
#include "SCScrollBox.h"
#include "SCTable.h"
#include "SCText.h"
#include "SCTextBox.h"

using core2d::CCSize;

namespace {

// A design length in whole points for the widgets' unsigned sizes: negative lengths (and NaN)
// are 0 and the largest are held to the unsigned range rather than converted out of it.
unsigned int points(int length, float scale)
{
    const double value = static_cast<double>(length) * scale;
    if (!(value > 0))
        return 0;
    return static_cast<unsigned int>(std::min(value, static_cast<double>(std::numeric_limits<unsigned int>::max())));
}

}  // namespace

void setSCrollBoxWithWidthHeight(VIZeridu::SCScrollBox* box, int w, int h)
{
    if (box)
        box->initWithWidthHeight(points(w, uiScale().x), points(h, uiScale().y));
}

VIZeridu::SCListBox* SCListBoxInitWithWidthHeight(VIZeridu::SCListBox* box, int w, int h)
{
    if (box)
        box->initWithWidthHeight(points(w, uiScale().x), points(h, uiScale().y));
    return box;
}

VIZeridu::SCTextBox* setSCTextWithWidthHeightFont(VIZeridu::SCTextBox* box, int w, int h, const char* fontName,
                                                  float size)
{
    if (box)
        box->initWithWidthHeightFont(points(w, uiScale().x), points(h, uiScale().y), fontName, size);
    return box;
}

VIZeridu::SCTextBox* getBoxWithWidthHeight(int w, int h)
{
    return VIZeridu::SCTextBox::boxWithWidthHeight(points(w, uiScale().x), points(h, uiScale().y));
}

void setRealPagtSize(VIZeridu::SCPageScrollBox* box, int w, int h)
{
    if (box)
        box->setPageSize(CCSize(w * uiScale().x, h * uiScale().y));
}

void setNodeWidthForColumn(VIZeridu::SCTable* table, int w, int column)
{
    if (table)
        table->setWidthForColumn(points(w, uiScale().x), static_cast<unsigned int>(column));
}

void setNodeHeightForRow(VIZeridu::SCTable* table, int h, int row)
{
    if (table)
        table->setHeightForRow(points(h, uiScale().y), static_cast<unsigned int>(row));
}

VIZeridu::SCText* getTextWithWidthFont(int w, const char* fontName, float size)
{
    return VIZeridu::SCText::textWithWidthFont(points(w, uiScale().x), fontName, size);
}

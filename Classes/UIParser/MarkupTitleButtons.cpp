#include "MarkupTitleButtons.h"

#include <cstdint>

#include "GlobalFunctionNoOps.h"
#include "SCNode.h"
#include "ScriptGlobal.h"
#include "UIScriptContent.h"

MarkupTitleButtons* MarkupTitleButtons::shared()
{
    static MarkupTitleButtons* target = new MarkupTitleButtons();
    return target;
}

void MarkupTitleButtons::onTitleClicked(core2d::CCNode* node)
{
    auto* widget = dynamic_cast<VIZeridu::SCNode*>(node);
    if (!widget)
        return;
    if (widget->getTag() == 0) {
        callScriptGlobal("showPlayerTitleWnd");
        return;
    }
    if (widget->getTag() != 1)
        return;
    // Scripts can put any bytes into a button's content: a title id needs 4 of them.
    int32_t title = 0;
    if (getContentInt(widget, title))
        gTitleMsg(title);
}

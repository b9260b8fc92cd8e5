#include "ScriptEventListener.h"

#include <cstdint>
#include <cstring>

#include "GlobalFunction.h"
#include "SCNode.h"
#include "ScriptGlobal.h"

ScriptEventListener* ScriptEventListener::_singleton = nullptr;

ScriptEventListener* ScriptEventListener::getSingleton()
{
    if (!_singleton)
        _singleton = new ScriptEventListener();
    return _singleton;
}

void ScriptEventListener::purgeSingleton()
{
    if (_singleton)
        _singleton->release();
    _singleton = nullptr;
}

void ScriptEventListener::onParserBtnClick(core2d::CCNode* node)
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
    void* data = nullptr;
    unsigned size = 0;
    widget->getScriptContent(&data, size);
    // Scripts can put any bytes into a button's content: only an int is read as the title.
    if (!data || size != sizeof(int32_t))
        return;
    int32_t title = 0;
    std::memcpy(&title, data, sizeof title);
    gTitleMsg(title);
}

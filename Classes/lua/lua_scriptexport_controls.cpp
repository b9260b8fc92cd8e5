#include "lua_scriptexport_controls.h"

#include <algorithm>

using namespace core2d;
using namespace VIZeridu;

namespace {

const ccColor4B kWhite = {255, 255, 255, 255};
constexpr float kNaturalScale = 1.0f;

}  // namespace

namespace SCTextScript {

void addNormalImage(SCText* text, const char* image)
{
    text->addNormalImage(image, kNaturalScale);
}

void addNormalImage(SCText* text, const char* image, const CCRect& rect)
{
    text->addNormalImage(image, rect, kNaturalScale);
}

}  // namespace SCTextScript

namespace SCWindowScript {

void setTitle(SCWindow* window, const char* title, const char* font, float size)
{
    window->setTitle(title, font, size, kWhite);
}

}  // namespace SCWindowScript

namespace SCCheckBoxScript {

SCCheckBox* boxWithDescribe(const char* text, const char* font, float size)
{
    return SCCheckBox::boxWithDescribe(text, font, size, kWhite);
}

void setDescribe(SCCheckBox* box, const char* text, const char* font, float size)
{
    box->setDescribe(text, font, size, kWhite);
}

}  // namespace SCCheckBoxScript

namespace SCScrollNodeScript {

SCNode* getNodeByTag(SCScrollNode* node, int tag)
{
    return dynamic_cast<SCNode*>(node->getNodeByTag(tag));
}

}  // namespace SCScrollNodeScript

namespace scriptexport {

void capScriptBytes(lua_State* L, int index, unsigned int& size)
{
    if (lua_type(L, index) != LUA_TUSERDATA) {
        size = 0;
        return;
    }
    size = static_cast<unsigned int>(std::min<size_t>(size, lua_objlen(L, index)));
}

void dropNotAddedCheck(SCNode* node)
{
    // Two references and no parent: the script's and, while it is pending, the check's (once
    // the check has run, cancelling it changes nothing and the other holder keeps the node).
    if (node->retainCount() == 2 && !node->getParent())
        node->undoCleanupIfNotBeAdded();
}

}  // namespace scriptexport

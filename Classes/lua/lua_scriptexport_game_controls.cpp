#include "lua_scriptexport_game_controls.h"

#include <cstring>

#include "ActionNode.h"
#include "CCDirector.h"
#include "ChatProcessor.h"
#include "CountDownNode.h"
#include "DragButton.h"
#include "SCRadioGroup.h"
#include "triggerEffect.h"

using namespace core2d;

namespace {

const ccColor4B kWhite = {255, 255, 255, 255};
constexpr int kCountDownFontSize = 12;

CCPoint windowCentre()
{
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    return CCPoint(size.width * 0.5f, size.height * 0.5f);
}

// The checks of the chat entries taking one object argument (and, with text, a string after
// it): the processor, a ChatType or SRV_MSG_INFO object and nothing more. Returns the processor.
// The error texts are literals: the error keeps them until Lua has raised it.
ChatProcessor* checkedChatEntry(lua_State* L, const char* argumentType, bool text, const char* argumentError,
                                const char* selfError)
{
    tolua_Error err;
    const int end = text ? 4 : 3;
    if (!toluafix_isself(L, 1, "ChatProcessor", 0, &err) || !toluafix_isargument(L, 2, argumentType, 0, 0, &err) ||
        (text && !tolua_isstring(L, 3, 0, &err)) || !tolua_isnoobj(L, end, &err))
        toluafix_error(L, argumentError, &err);
    auto* self = static_cast<ChatProcessor*>(tolua_tousertype(L, 1, nullptr));
    if (!self)
        toluafix_error(L, selfError, nullptr);
    return self;
}

// The object a script's box holds, or null when the userdata is too short to hold an address
// (a box the script made some other way) or holds none.
const void* boxedObject(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) < sizeof(void*))
        return nullptr;
    const void* object = nullptr;
    std::memcpy(&object, lua_touserdata(L, index), sizeof object);
    return object;
}

int addMessage(lua_State* L)
{
    ChatProcessor* self = checkedChatEntry(L, "ChatType", true, "#ferror in function 'addMessage'.",
                                           "invalid 'self' in function 'addMessage'");
    const char* text = tolua_tostring(L, 3, nullptr);
    const auto* channel = static_cast<const unsigned char*>(boxedObject(L, 2));
    if (channel)
        self->addMessage(*channel, text);
    return 0;
}

int showProcessorMessage(lua_State* L)
{
    ChatProcessor* self = checkedChatEntry(L, "SRV_MSG_INFO", false, "#ferror in function 'showProcessorMessage'.",
                                           "invalid 'self' in function 'showProcessorMessage'");
    // The native takes the message and keeps nothing of it; no byte of it is read.
    SRV_MSG_INFO message;
    if (boxedObject(L, 2))
        self->showProcessorMessage(message);
    return 0;
}

}  // namespace

namespace CountDownNodeScript {

void init(CountDownNode* node, int type)
{
    node->init(type, kCountDownFontSize);
}

}  // namespace CountDownNodeScript

namespace DragButtonScript {

void hsetTitle(DragButton* button, const char* text, const char* font, float size)
{
    button->hsetTitle(text, font, size, kWhite);
}

}  // namespace DragButtonScript

namespace triggerEffectScript {

triggerEffect* createShowedEffect(unsigned int look, unsigned int action)
{
    return triggerEffect::createShowedEffect(look, action, windowCentre());
}

triggerEffect* createShowedEffect(unsigned int look, unsigned int action, int tag)
{
    return triggerEffect::createShowedEffect(look, action, tag, windowCentre());
}

}  // namespace triggerEffectScript

namespace ActionNodeScript {

CCActionInterval* Bezier(ActionNode*, float duration, const CCPoint& control1, const CCPoint& control2,
                         const CCPoint& end)
{
    return ActionNode::Bezier(duration, end, control1, control2);
}

}  // namespace ActionNodeScript

namespace SCRadioGroupScript {

void setDescribe(VIZeridu::SCRadioGroup* group, int index, const char* text, const char* font, float size)
{
    group->setDescribe(index, text, font, size, kWhite);
}

}  // namespace SCRadioGroupScript

int tolua_scriptexport_ChatProcessor_addMessage00(lua_State* L)
{
    return toluafix_guarded<addMessage>(L);
}

int tolua_scriptexport_ChatProcessor_showProcessorMessage00(lua_State* L)
{
    return toluafix_guarded<showProcessorMessage>(L);
}

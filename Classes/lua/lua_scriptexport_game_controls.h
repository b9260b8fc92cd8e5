// The game module's entries of the game's controls and chat that are not one native call with
// the script's arguments: the values worked out in the entry (the count-down's font size, the
// window centre of an effect, opaque white descriptions and titles), the curve action in the
// scripts' argument order, and the chat entries written by hand, which read the channel from a
// script's userdata only as far as the userdata reaches.
#pragma once

#include "CCGeometry.h"
#include "tolua_entry.h"

namespace core2d {
class CCActionInterval;
}  // namespace core2d

namespace VIZeridu {
class SCRadioGroup;
}  // namespace VIZeridu

class ActionNode;
class CountDownNode;
class DragButton;
class triggerEffect;

namespace CountDownNodeScript {
// init(type, 12); the native result is not handed back.
void init(CountDownNode* node, int type);
}  // namespace CountDownNodeScript

namespace DragButtonScript {
// In opaque white.
void hsetTitle(DragButton* button, const char* text, const char* font, float size);
}  // namespace DragButtonScript

namespace triggerEffectScript {
// At the centre of the window as it is now.
triggerEffect* createShowedEffect(unsigned int look, unsigned int action);
triggerEffect* createShowedEffect(unsigned int look, unsigned int action, int tag);
}  // namespace triggerEffectScript

namespace ActionNodeScript {
// The curve through the two control points to the end, not started.
core2d::CCActionInterval* Bezier(ActionNode* node, float duration, const core2d::CCPoint& control1,
                                 const core2d::CCPoint& control2, const core2d::CCPoint& end);
}  // namespace ActionNodeScript

namespace SCRadioGroupScript {
// In opaque white.
void setDescribe(VIZeridu::SCRadioGroup* group, int index, const char* text, const char* font, float size);
}  // namespace SCRadioGroupScript

// A chat channel as scripts hold it: no entry makes one; its first byte is the channel.
struct ChatType {
    unsigned char channel;
};

// Written by hand in place of the generated entries (tolua++ skips a TOLUA_DISABLE_ name).
#define TOLUA_DISABLE_tolua_scriptexport_ChatProcessor_addMessage00
#define TOLUA_DISABLE_tolua_scriptexport_ChatProcessor_showProcessorMessage00
// addMessage(channel, text): the channel is the first byte of the ChatType object; a userdata
// too short to hold an object's address, or holding none, adds nothing.
int tolua_scriptexport_ChatProcessor_addMessage00(lua_State* L);
// showProcessorMessage(message): checked as the other entries are; the processor keeps no
// server messages, so nothing follows.
int tolua_scriptexport_ChatProcessor_showProcessorMessage00(lua_State* L);

// What the chat window's source files share: its colours and the small builders of its parts.
#pragma once

#include "SCNode.h"
#include "ccTypes.h"

class ChatController;

namespace VIZeridu {
class SCDragNode;
class SCEdit;
}  // namespace VIZeridu

namespace chatparts {

extern const core2d::ccColor4B kOrange;
extern const core2d::ccColor4B kWhite;
extern const core2d::ccColor4B kPale;

// The widget child of that tag, or null (also for a null parent).
inline VIZeridu::SCNode* childOf(core2d::CCNode* parent, int tag)
{
    return parent ? dynamic_cast<VIZeridu::SCNode*>(parent->getChildByTag(tag)) : nullptr;
}

// A drag node framed with the skin image and its rectangle file; unframed when they are missing.
VIZeridu::SCDragNode* framedNode(const char* image, const char* rectangles);
void setFrame(VIZeridu::SCDragNode* node, const char* image, const char* rectangles);
// The window's inputs: 100 characters, white text on no box, Return sends, the window listens.
void prepareInput(VIZeridu::SCEdit* edit, ChatController* delegate);

}  // namespace chatparts

// The game module's entries of the tip window and the markup parser that are not one native
// call with the script's arguments: the values scripts cannot give (no NO handler for a line
// tip, font size 12 for a row of markup).
#pragma once

class TipWindow;
class TextParser;

namespace VIZeridu {
class SCDragNode;
}  // namespace VIZeridu

namespace TipWindowScript {
// The handler answers YES; NO gets none, so that button only closes the tip.
void luaSetLineBtnYES_NO(TipWindow* window, int yesHandler);
}  // namespace TipWindowScript

namespace TextParserScript {
// At font size 12.
void ParserForNode(TextParser* parser, VIZeridu::SCDragNode* node, const char* markup);
}  // namespace TextParserScript

/*
 * Supplies the arguments scripts do not pass, a NO handler of 0 for the line tip and a row font
 * size of 12 for the markup parser, then makes the one native call.
 */
#include "lua_scriptexport_game_windows.h"

#include "TextParser.h"
#include "TipWindow.h"

namespace {

constexpr int kNoHandler = 0;
constexpr int kScriptRowFontSize = 12;

}  // namespace

namespace TipWindowScript {

void luaSetLineBtnYES_NO(TipWindow* window, int yesHandler)
{
    window->luaSetLineBtnYES_NO(yesHandler, kNoHandler);
}

}  // namespace TipWindowScript

namespace TextParserScript {

void ParserForNode(TextParser* parser, VIZeridu::SCDragNode* node, const char* markup)
{
    parser->ParserForNode(node, markup, kScriptRowFontSize);
}

}  // namespace TextParserScript

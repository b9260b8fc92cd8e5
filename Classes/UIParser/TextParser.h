// The game's in-text markup (colours, emoticons, item and icon links, tappable player names and
// script buttons) read into widget content: appended to a rich-text control, or laid out as one
// row of labels and buttons in a drag node. Chat lines of other players reach it, so every
// reading stays inside the text, whatever its bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CCGeometry.h"
#include "SCString.h"
#include "SCTextInput.h"
#include "ccTypes.h"

namespace VIZeridu {
class SCDragNode;
class SCText;
class SCTextBox;
}  // namespace VIZeridu

// The payload of every button made from markup, kept as the button's script content.
struct stringObj {
    int32_t nData0;
    int32_t nData1;
    int32_t nData2;
    char szText[128];  // zero-terminated, at most 126 bytes
    int32_t nKind;     // -99 player name; 2, 3, 4 the handled link kinds
    int32_t nItemFlag; // 1 for item links
    int32_t nCopyMark; // the chat line's cache index, for player names
};
static_assert(sizeof(stringObj) == 152, "buttons and scripts exchange 152-byte payloads");

// What markup asks of the chat, which is built on markup and answers once it exists: without
// it a player's name belongs to no chat line and a tap on it goes nowhere.
struct MarkupChatHooks {
    // The chat cache index of the line a player's name is in; -1 when it is no chat line.
    int32_t (*copyMarkOf)(const char* line) = nullptr;
    // A player's name in a text was tapped.
    void (*nameTapped)(const stringObj& payload) = nullptr;
};

// Where one reading of markup goes. The reader calls these in text order.
class MarkupSink {
public:
    virtual ~MarkupSink() = default;
    virtual void text(const std::string& text, const core2d::ccColor4B& colour) = 0;
    virtual void textButton(const std::string& label, const core2d::ccColor4B& colour, const stringObj& payload) = 0;
    virtual void imageButton(const char* file, const core2d::CCRect& rect, const stringObj& payload) = 0;
    virtual void image(const char* file, const core2d::CCRect& rect) = 0;
    // The single-row form handles links itself: given the link's arguments as written.
    virtual bool linksAsRow() const { return false; }
    virtual void rowLink(const std::vector<std::string>& args) { (void)args; }
};

class TextParser : public VIZeridu::SCTextParserDelegate {
public:
    static TextParser* getSingleton();
    // Forgets the parser; the text boxes that use it keep it (see the definition).
    static void purgeSingleton();
    // Kept for the whole run, whatever the parser's instance.
    static void setChatHooks(const MarkupChatHooks& hooks);

    // The colour of a markup colour code 0-10, opaque; code 0 for anything else.
    static core2d::ccColor4B colourOfCode(int code);
    // Reads the markup into the sink; nothing for null.
    static void read(const char* markup, MarkupSink& sink);
    // The leading decimal integer of a text (after blanks, with a sign), taken modulo 2^32 so
    // that any digits give a defined 32-bit value; 0 when there is none.
    static int32_t leadingInt(const char* text, size_t length);

    void Parser(VIZeridu::SCText* text, const char* markup);
    void ParserForNode(VIZeridu::SCDragNode* node, const char* markup, int fontSize);

    void setText(VIZeridu::SCTextBox* box, const char* text) override;
    void addText(VIZeridu::SCTextBox* box, const char* text) override;
    void addContent(VIZeridu::SCTextBox* box, const char* text);
    void addLine(VIZeridu::SCTextBox* box, const char* text) override;
    void addLine(VIZeridu::SCText* text, const char* markup);
    void onScriptButtonClicked(VIZeridu::SCButton* button) override;

    // «ab*3cd» gives «ab*3» and «cd».
    VIZeridu::SCString beforeSpecificSymbol(const char* text);
    VIZeridu::SCString afterSpecificSymbol(const char* text);

private:
    static TextParser* _singleton;
};

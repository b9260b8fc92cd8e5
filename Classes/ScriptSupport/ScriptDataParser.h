// Runs UI scripts: records that name a widget by its node-ID path under the running scene's UI
// node, a control type, a method number and one text argument, and that change the widget or
// read a value from it into the client event report. Two forms carry them: the stream form in
// the server's UI-script command, and the text form that widgets keep as their script content
// ("x,path,type,method,argument|..." with runs of separators counting as one).
#pragma once

#include <cstdint>

#include "ccTypes.h"

namespace VIZeridu {
class SCDataTransStream;
class SCNode;
}  // namespace VIZeridu

// Widget kinds of a record's control type.
enum UiScriptControlType : uint8_t {
    UiScriptWindow = 0,
    UiScriptButton = 2,
    UiScriptEdit = 3,
    UiScriptImage = 4,
    UiScriptLabel = 5,
    UiScriptListBox = 6,
    UiScriptPageScrollBox = 10,
    UiScriptTableBox = 11,
    UiScriptTextBox = 13,
    UiScriptAnimationNode = 14,
    UiScriptRoleNode = 15,
    UiScriptRadioGroup = 16,
    UiScriptCheckBox = 17,
};

// Method numbers: below 50 setters of the control type, 50-99 getters into the event report,
// 100-107 common to every type.
enum UiScriptMethod : uint8_t {
    UiScriptGetterFirst = 50,
    UiScriptGetterLast = 99,
    UiScriptSetPosition = 100,
    UiScriptSetContent = 101,
    UiScriptSetVisible = 102,
    UiScriptRemove = 103,
    UiScriptReportValues = 104,
    UiScriptOpenLayout = 105,
    UiScriptCloseLayout = 106,
    UiScriptRequest = 107,
};

class ScriptDataParser {
public:
    static ScriptDataParser* getSingleton();

    // The stream form, from the stream's read position: a count byte, then per record the
    // path (string), control type (byte), method (byte) and argument (string). Null does
    // nothing.
    void parseData(VIZeridu::SCDataTransStream* stream);
    // The text form; null does nothing. Stops at the first NUL byte.
    void parseData(const char* text);
    // The text form over exactly length bytes (script content carries no terminator).
    void parseData(const char* text, unsigned length);

    // Applies one record to a widget: the common methods, else the type's setters or getters.
    // Unknown types and methods do nothing. A null node or argument does nothing / reads "".
    void processMethod(VIZeridu::SCNode* node, uint8_t type, uint8_t method, const char* argument);
    // The common methods 100-107; true when the method is one of them.
    bool processCommonMethod(VIZeridu::SCNode* node, uint8_t type, uint8_t method, const char* argument);

private:
    ScriptDataParser() = default;

    void runRecord(const char* path, uint8_t type, uint8_t method, const char* argument);
    void processSetter(VIZeridu::SCNode* node, uint8_t type, uint8_t method, const char* argument);
    void processGetter(VIZeridu::SCNode* node, uint8_t type, uint8_t method);
};

// A decimal colour value v as (v >> 16 & 255, v >> 8 & 255, v & 255) and alpha 255, v read as a
// 32-bit integer; null or non-numbers give opaque black.
core2d::ccColor4B strToColor(const char* text);

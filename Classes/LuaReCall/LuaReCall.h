// A process-wide mailbox: native code leaves a number, a text or an object here right before
// it calls a script function by name, and the called function reads them back. Main thread
// only.
#pragma once

#include <cstdint>

#include "CCObject.h"
#include "SCString.h"

class LuaReCall : public core2d::CCObject {
public:
    // Made on first use (not autoreleased); purgeSingleton deletes it and the next call makes
    // a fresh, empty one.
    static LuaReCall* getSingleton();
    static void purgeSingleton();

    void setnID(int value) { nID = value; }
    int getnID() const { return nID; }
    void setuID(unsigned int value) { uID = value; }
    // The same bits as a signed number.
    int getuID() const { return static_cast<int32_t>(uID); }
    unsigned int getuuID() const { return uID; }
    // A copy of the text; null stores the empty text.
    void setText(const char* value) { text = value ? value : ""; }
    VIZeridu::SCString getText() const { return text; }
    const char* getszText() const { return text.getData(); }
    // Kept alive while it is held: a script reading it later never finds a freed object.
    void setProcessInfo(core2d::CCObject* object);
    core2d::CCObject* getProcessInfo() const { return processInfo; }

    // Calls the native callback with the mailbox and the script handler with 0, each when it
    // is set, and clears both first (the handler id is forgotten, not released).
    void reCall();

    // Written directly by native code before it calls a script global.
    int32_t nID = 0;
    uint32_t uID = 0;
    VIZeridu::SCString text;
    core2d::CCObject* target = nullptr;
    core2d::SEL_CallFuncO selector = nullptr;
    int handler = 0;

private:
    LuaReCall() = default;
    ~LuaReCall() override;

    core2d::CCObject* processInfo = nullptr;  // retained

    static LuaReCall* s_singleton;
};

// Hands an engine-protocol stream to the script handler registered for its data kind, so that
// one script can pass a received message on to the script code responsible for that kind.
// One process-wide instance; main thread only.
#pragma once

#include <array>

#include "CCObject.h"
#include "EnumLuaData.h"

namespace VIZeridu {
class SCDataTransStream;
}  // namespace VIZeridu

class LuaData : public core2d::CCObject {
public:
    // Made on first use (not autoreleased); purgeSingleton deletes it and the next call makes
    // a fresh, empty one.
    static LuaData* getSingleton();
    static void purgeSingleton();

    // The kind's handler becomes this id; an id it had before is forgotten, not released.
    // Kinds outside 0-63 are refused.
    void luaSetSelectorOnRecvData(int handler, EnumLuaData kind);
    // Delivers a stream and takes over one of the caller's references to it, which is given
    // up once the kind's handler (if any) has run. A null stream does nothing.
    void setDataTransStream(EnumLuaData kind, VIZeridu::SCDataTransStream* stream);
    // The stream being delivered; null outside a delivery.
    VIZeridu::SCDataTransStream* getDataTransStream() const { return m_currentStream; }

    // The handler id of a kind; 0 for none.
    int handlerOf(EnumLuaData kind) const;

private:
    LuaData();
    static bool isKind(int kind) { return kind >= 0 && kind < kLuaDataKinds; }

    static LuaData* s_singleton;
    VIZeridu::SCDataTransStream* m_currentStream = nullptr;
    std::array<int, kLuaDataKinds> m_handlers;  // 0: none
};

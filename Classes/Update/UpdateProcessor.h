// Decides what the resource update does once the version answer is in and boots the game's
// scripts afterwards. For now it holds only the account-server override that the global
// functions read.
#pragma once

#include "CCObject.h"
#include "SCString.h"

class UpdateProcessor : public core2d::CCObject {
public:
    // Created on first use and kept for the whole run.
    static UpdateProcessor* getSingleton();

    // An account-server override, host and port joined by "_"; empty unless set.
    VIZeridu::SCString getRealIP() const { return m_strRealIP; }
    // Nothing in the game sets the override; tests do.
    void setRealIPForTesting(const VIZeridu::SCString& text) { m_strRealIP = text; }

private:
    UpdateProcessor() = default;

    VIZeridu::SCString m_strRealIP;
};

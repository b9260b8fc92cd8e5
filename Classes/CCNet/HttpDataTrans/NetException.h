// Records whether the application has gone to the background.
#pragma once

#include "CCObject.h"

class NetException : public core2d::CCObject {
public:
    static NetException* getSingleton();
    ~NetException() override = default;

    // True on the first call in the process, false afterwards.
    bool init();
    void setDidEnnterBkg(bool entered) { m_bDidEnterBkg = entered; }
    bool didEnterBkg() const { return m_bDidEnterBkg; }

    static NetException* _singleton;

private:
    bool m_bDidEnterBkg = false;
};

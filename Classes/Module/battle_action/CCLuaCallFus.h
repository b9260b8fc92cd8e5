// An action that calls a Lua function (by its handler reference) with an integer when it
// starts; with no duration of its own, a sequence moves on at once. A handler of 0 calls
// nothing.
#pragma once

#include "CCActionInterval.h"

namespace core2d {

class CCLuaCallFus : public CCActionInterval {
public:
    ~CCLuaCallFus() override;

    // The caller owns the one reference (not autoreleased).
    static CCLuaCallFus* create(int handler);

    // Calls the handler; the target is not kept.
    void startWithTarget(CCNode* target) override;
    // The same call.
    virtual void execute();

    int getHandler() const { return handler; }
    void setData(int value) { data = value; }
    int getData() const { return data; }

protected:
    int handler = 0;
    int data = 0;
};

}  // namespace core2d

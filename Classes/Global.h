// A process-wide utility object for scripts: the platform's code, the screen's scales, a font
// size fitted to the screen, and bit operations that Lua 5.1 lacks.
#pragma once

#include "CCGeometry.h"
#include "CCObject.h"

class Global : public core2d::CCObject {
public:
    // Made on first use; kept until purgeSingleton.
    static Global* getSingleton();
    // Lets go of the instance, if there is one; the next getSingleton makes a new one.
    static void purgeSingleton();
    // The shared instance forgets itself, however it goes (scripts may delete it).
    ~Global() override;

    // The code of this platform: 2.
    unsigned int getRuningPlatform();
    // The UI scale pair that design units are multiplied by.
    core2d::CCPoint scale();
    // size on the smallest screen class; otherwise size x content scale x horizontal UI scale,
    // truncated.
    int fontSizeMake(int size);
    // The director's points-to-pixels factor.
    float coreScale();
    int Int2And(int a, int b);
    int Int2OR(int a, int b);

private:
    Global() = default;

    static Global* _singleton;
};

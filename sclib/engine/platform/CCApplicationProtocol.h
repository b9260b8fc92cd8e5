// What every platform's application object offers the engine and the game: the four life-cycle
// operations the game's application subclass implements, the frame interval and status bar the
// engine asks for, and the language codes.
#pragma once

#include "CCGeometry.h"

namespace core2d {

enum ccLanguageType {
    kLanguageEnglish = 0,
    kLanguageChinese,
    kLanguageFrench,
    kLanguageItalian,
    kLanguageGerman,
    kLanguageSpanish,
    kLanguageRussian,
};

class CCApplicationProtocol {
public:
    virtual ~CCApplicationProtocol();
    CCApplicationProtocol(const CCApplicationProtocol&) = delete;
    CCApplicationProtocol& operator=(const CCApplicationProtocol&) = delete;

    // The process's application object while one exists, else null.
    static CCApplicationProtocol* sharedApplicationIfAny() { return sm_pSharedApplication; }
    // The user's first preferred language; each platform defines it.
    static ccLanguageType getCurrentLanguage();

    // Platform set-up before launch; false stops the start.
    virtual bool initInstance() = 0;
    // Configures the director and runs the first scene; false stops the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The frame timer's interval in seconds (the director's animation interval).
    virtual void setAnimationInterval(double interval) = 0;
    // The screen area the system's status bar covers, in points.
    virtual void statusBarFrame(CCRect* rect) = 0;

protected:
    // One application object exists at a time: it registers itself here.
    CCApplicationProtocol();

private:
    static CCApplicationProtocol* sm_pSharedApplication;
};

}  // namespace core2d

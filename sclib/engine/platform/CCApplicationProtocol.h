// What every platform's application object offers the engine and the game: the four life-cycle
// operations the game's application subclass implements, and the language codes.
#pragma once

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
    virtual ~CCApplicationProtocol() = default;

    // Platform set-up before launch; false stops the start.
    virtual bool initInstance() = 0;
    // Configures the director and runs the first scene; false stops the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace core2d

// A label menu item whose label is a system-font text, in the font name and size that are the
// process-wide defaults when the item is made ("Marker Felt", 32 unless changed).
#pragma once

#include <cstdint>
#include <string>

#include "CCMenuItemLabel.h"

namespace core2d {

class CCMenuItemFont : public CCMenuItemLabel {
public:
    CCMenuItemFont() = default;

    // The defaults for items made from now on; existing items keep theirs.
    static void setFontSize(unsigned int size);
    static unsigned int fontSize();
    static void setFontName(const char* name);
    static const char* fontName();

    // Autoreleased.
    static CCMenuItemFont* itemFromString(const char* value);
    static CCMenuItemFont* itemFromString(const char* value, CCObject* target, SEL_MenuHandler selector);
    // Stops the program for a null or empty text.
    bool initFromString(const char* value, CCObject* target, SEL_MenuHandler selector);

    uint32_t getItemFontSize() const { return m_uFontSize; }
    const std::string& getItemFontName() const { return m_strFontName; }

protected:
    uint32_t m_uFontSize = 0;
    std::string m_strFontName;
};

}  // namespace core2d

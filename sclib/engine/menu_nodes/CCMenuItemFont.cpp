/*
 * Keeps the process-wide default font name and size for text menu items. An item is built by
 * copying those defaults into it, making a TrueType label from them and handing the label to the
 * label item's initialiser. Each item keeps its own copy, so changing the defaults later leaves
 * existing items as they are.
 */
#include "CCMenuItemFont.h"

#include <cstring>

#include "CCAssert.h"
#include "CCLabelTTF.h"

namespace core2d {

namespace {

uint32_t s_fontSize = 32;

std::string& defaultFontName()
{
    static std::string name = "Marker Felt";
    return name;
}

}  // namespace

void CCMenuItemFont::setFontSize(unsigned int size)
{
    s_fontSize = size;
}

unsigned int CCMenuItemFont::fontSize()
{
    return s_fontSize;
}

void CCMenuItemFont::setFontName(const char* name)
{
    // A null name is stored as an empty string, because assigning from a null pointer is not done.
    defaultFontName() = name ? name : "";
}

const char* CCMenuItemFont::fontName()
{
    return defaultFontName().c_str();
}

CCMenuItemFont* CCMenuItemFont::itemFromString(const char* value)
{
    return itemFromString(value, nullptr, nullptr);
}

CCMenuItemFont* CCMenuItemFont::itemFromString(const char* value, CCObject* target, SEL_MenuHandler selector)
{
    CCMenuItemFont* item = new CCMenuItemFont();
    if (item->initFromString(value, target, selector)) {
        item->autorelease();
        return item;
    }
    // A failed item was never handed to the autorelease pool, so it is deleted directly.
    delete item;
    return nullptr;
}

bool CCMenuItemFont::initFromString(const char* value, CCObject* target, SEL_MenuHandler selector)
{
    CCAssert(value != NULL && strlen(value) != 0, "value length must be greater than 0");
    m_strFontName = defaultFontName();
    m_uFontSize = s_fontSize;
    // The stored size, an unsigned integer, is converted to the float point size that the label
    // takes.
    CCLabelTTF* label = CCLabelTTF::create(value, m_strFontName.c_str(), static_cast<float>(m_uFontSize));
    if (!label)
        return false;
    return initWithLabel(label, target, selector);
}

}  // namespace core2d

// What a pop-up string menu tells the native object that opened it: the chosen entry's index
// and text.
#pragma once

class menuList;

class StringListDelegate {
public:
    virtual ~StringListDelegate() = default;
    virtual void onStringListSelected(menuList* menu, int index, const char* text) = 0;
};

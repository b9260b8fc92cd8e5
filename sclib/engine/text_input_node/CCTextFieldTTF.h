// A system-font label that takes keyboard text: it shows a grey placeholder while empty,
// appends what is typed, deletes whole UTF-8 characters on backspace and ends input at a
// newline. An optional delegate may refuse each of those steps.
#pragma once

#include <string>

#include "CCIMEDelegate.h"
#include "CCLabelTTF.h"

namespace core2d {

class CCTextFieldTTF;

// Each answer true refuses the step; the defaults refuse nothing.
class CCTextFieldDelegate {
public:
    virtual ~CCTextFieldDelegate() = default;

    virtual bool vetoAttachWithIME(CCTextFieldTTF* sender)
    {
        (void)sender;
        return false;
    }
    virtual bool vetoDetachWithIME(CCTextFieldTTF* sender)
    {
        (void)sender;
        return false;
    }
    // text: UTF-8, nLen bytes, not terminated.
    virtual bool vetoInsertText(CCTextFieldTTF* sender, const char* text, int nLen)
    {
        (void)sender, (void)text, (void)nLen;
        return false;
    }
    // delText: the last character's nLen bytes.
    virtual bool vetoDeleteBackward(CCTextFieldTTF* sender, const char* delText, int nLen)
    {
        (void)sender, (void)delText, (void)nLen;
        return false;
    }
    virtual bool vetoDraw(CCTextFieldTTF* sender)
    {
        (void)sender;
        return false;
    }
};

class CCTextFieldTTF : public CCLabelTTF, public CCIMEDelegate {
public:
    CCTextFieldTTF() = default;
    ~CCTextFieldTTF() override = default;

    // Autoreleased; null when the label cannot be initialised.
    static CCTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const CCSize& dimensions,
                                                    CCTextAlignment alignment, const char* fontName, float fontSize);
    static CCTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);
    bool initWithPlaceHolder(const char* placeholder, const CCSize& dimensions, CCTextAlignment alignment,
                             const char* fontName, float fontSize);

    // Attaching shows the keyboard and detaching hides it, when the dispatcher agrees.
    bool attachWithIME() override;
    bool detachWithIME() override;
    virtual CCTextFieldDelegate* getDelegate() { return m_pDelegate; }
    // Not retained.
    virtual void setDelegate(CCTextFieldDelegate* delegate) { m_pDelegate = delegate; }
    // UTF-8 characters in the input text.
    virtual int getCharCount() { return m_nCharCount; }
    virtual const ccColor3B& getColorSpaceHolder() { return m_ColorSpaceHolder; }
    virtual void setColorSpaceHolder(const ccColor3B& color) { m_ColorSpaceHolder = color; }
    virtual void setPlaceHolder(const char* text);
    virtual const char* getPlaceHolder() { return m_pPlaceHolder.c_str(); }
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void insertText(const char* text, int len) override;
    void deleteBackward() override;
    const char* getContentText() override { return m_pInputText.c_str(); }

    void draw() override;
    // The input text; the label shows it, or the placeholder while it is empty.
    void setString(const char* text) override;
    const char* getString() override { return m_pInputText.c_str(); }

private:
    CCTextFieldDelegate* m_pDelegate = nullptr;
    int m_nCharCount = 0;
    std::string m_pInputText;
    std::string m_pPlaceHolder;
    ccColor3B m_ColorSpaceHolder = ccc3(127, 127, 127);
};

}  // namespace core2d

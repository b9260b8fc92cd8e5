// The interface of everything that takes keyboard text (the text field, the text widgets).
// A delegate registers itself with the dispatcher for its whole life; at most one delegate at a
// time is attached to the keyboard and receives text, while every delegate sees keyboard events.
#pragma once

#include "CCGeometry.h"

namespace core2d {

// Where the on-screen keyboard was and will be, in view points with the origin at the lower left.
struct CCIMEKeyboardNotificationInfo {
    CCRect begin;
    CCRect end;
    float duration = 0;  // seconds
};

class CCIMEDelegate {
public:
    virtual ~CCIMEDelegate();

    virtual bool attachWithIME();
    virtual bool detachWithIME();

protected:
    friend class CCIMEDispatcher;

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}
    // UTF-8 text; length counts bytes.
    virtual void insertText(const char* text, int len) { (void)text; (void)len; }
    virtual void deleteBackward() {}
    virtual const char* getContentText() { return nullptr; }

    virtual void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidShow(CCIMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidHide(CCIMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardWillChangeFrame(CCIMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidChangeFrame(CCIMEKeyboardNotificationInfo& info) { (void)info; }

    CCIMEDelegate();
};

}  // namespace core2d

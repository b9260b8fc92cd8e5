// Alerts for the user. CCMessageBox returns at once: the alert never holds up the frame loop.
#pragma once

namespace core2d {

// One "OK" button.
void CCMessageBox(const char* pszMsg, const char* pszTitle);
// One button of the given text.
void CCMessageBox(const char* pszMsg, const char* pszTitle, const char* pszButton);

// Tests replace the platform alert with a recorder; null restores it.
using CCMessageBoxHook = void (*)(const char* pszMsg, const char* pszTitle, const char* pszButton);
void CCSetMessageBoxHook(CCMessageBoxHook hook);

}  // namespace core2d

// Alerts for the user. CCMessageBox returns at once: the alert never holds up the frame loop.
#pragma once

namespace core2d {

void CCMessageBox(const char* pszMsg, const char* pszTitle);

// Tests replace the platform alert with a recorder; null restores it.
using CCMessageBoxHook = void (*)(const char* pszMsg, const char* pszTitle);
void CCSetMessageBoxHook(CCMessageBoxHook hook);

}  // namespace core2d

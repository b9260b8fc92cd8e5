// How the update window opens an address in the browser: the application's device layer, which
// the application installs at launch. Unset, the address is only logged, so the update runs in
// tests without an application around it.
#pragma once

namespace UpdateHooks {

using OpenUrl = void (*)(const char* url);

void setOpenUrl(OpenUrl open);
void openUrl(const char* url);

}  // namespace UpdateHooks

/*
 * Keeps the installed browser opener and forwards each openUrl to it, logging the address instead
 * when none is set.
 */
#include "UpdateHooks.h"

#include "CCCommon.h"

namespace UpdateHooks {

namespace {

OpenUrl s_openUrl = nullptr;

}  // namespace

void setOpenUrl(OpenUrl open)
{
    s_openUrl = open;
}

void openUrl(const char* url)
{
    if (s_openUrl)
        s_openUrl(url);
    else
        core2d::CCLog("update: no browser to open %s", url ? url : "");
}

}  // namespace UpdateHooks

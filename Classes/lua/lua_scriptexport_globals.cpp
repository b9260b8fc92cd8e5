/*
 * Wraps four global functions for scripts. The tip calls get a fixed title colour or a start
 * position worked out from the current window size. The two path lookups wrap a found path as a
 * frame string and turn an empty path into null.
 */
#include "lua_scriptexport_globals.h"

#include "CCDirector.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionTips.h"

using namespace core2d;
using VIZeridu::SCString;

namespace {

constexpr unsigned int kNoTitleColour = 0;
constexpr float kScrollTipBelowTop = 40;

// The found path as an object of the frame; none for an empty path (nothing found).
SCString* frameString(const SCString& path)
{
    return path.isEmpty() ? nullptr : SCString::stringWithSCString(path);
}

}  // namespace

namespace scriptexport {

TipWindow* showTip(const char* content, const char* title, int value)
{
    return ::showTip(content, title, value, kNoTitleColour);
}

void showScrollTip(const char* text, float time, unsigned char count)
{
    // On a 480 x 320 window the tip starts at (480, 280): the right edge, 40 points below the top,
    // since y grows upward from the bottom.
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    ::showScrollTip(text, time, count, CCPoint(window.width, window.height - kScrollTipBelowTop));
}

SCString* resPath(const char* unused, const char* name)
{
    return frameString(::resPath(unused, name));
}

SCString* getFaceImagePath(unsigned int id)
{
    return frameString(::getFaceImagePath(id));
}

}  // namespace scriptexport

/*
 * Wraps one Xlib connection, opened from the default display when constructed, so that tests can
 * act on the X server as other programs would. The tests can check for a window manager, read the
 * keyboard focus, create and focus a separate window, find a top-level window by title and process
 * id, ask it to close, fake left clicks through XTest, and check stacking order. The helper window
 * m_other is created on the first focusOtherWindow call, reused after that, and destroyed before
 * the connection closes. Only the destructor checks for a failed connection, so no other method
 * may be called while isOpen is false.
 */
#include "FocusDisplay.h"

#include <cstring>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace vqtest {

FocusDisplay::FocusDisplay() : m_display(XOpenDisplay(nullptr)) {}

FocusDisplay::~FocusDisplay()
{
    // A failed XOpenDisplay leaves m_display null and m_other zero, so there is nothing to
    // release.
    if (!m_display)
        return;
    if (m_other)
        XDestroyWindow(m_display, m_other);
    XCloseDisplay(m_display);
}

bool FocusDisplay::windowManagerRunning()
{
    // The selection is always screen 0's, whichever screen is the default.
    const Atom selection = XInternAtom(m_display, "WM_S0", False);
    return XGetSelectionOwner(m_display, selection) != None;
}

uint64_t FocusDisplay::focusedWindow()
{
    ::Window focus = None;
    int revert = 0;
    // The revert mode and the call's status are ignored; focus may come back as None (0) or
    // PointerRoot (1).
    XGetInputFocus(m_display, &focus, &revert);
    return focus;
}

void FocusDisplay::focusOtherWindow()
{
    if (!m_other) {
        // Away from the game's window, where a window manager would not place it over the game.
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        // Override-redirect keeps a window manager from framing or moving the window, so it stays
        // at (1000, 800) with size 120 x 80. XMapRaised puts it on top, so shownAbove(gameWindow,
        // 120, 80) is then true.
        m_other = XCreateWindow(m_display, DefaultRootWindow(m_display), 1000, 800, 120, 80, 0, CopyFromParent,
                                InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
        // Focus can be set only on a viewable window: wait until the server shows this one.
        XSelectInput(m_display, m_other, StructureNotifyMask);
        XMapRaised(m_display, m_other);
        // Blocks until the MapNotify arrives, or until XNextEvent fails; events read before it are
        // dropped.
        for (XEvent event; XNextEvent(m_display, &event) == 0 && event.type != MapNotify;) {
        }
    }
    // RevertToParent sends focus to the parent (the root) if this window stops being viewable;
    // XSync makes the change land before the caller reads the focus back.
    XSetInputFocus(m_display, m_other, RevertToParent, CurrentTime);
    XSync(m_display, False);
}

bool FocusDisplay::rootPosition(uint64_t window, int& x, int& y)
{
    ::Window child = None;
    // Gives the root coordinates of the window's inside origin (0, 0); false when the server
    // reports the two windows on different screens.
    return XTranslateCoordinates(m_display, static_cast<::Window>(window), DefaultRootWindow(m_display), 0, 0, &x,
                                 &y, &child) != 0;
}

void FocusDisplay::clickAt(int x, int y)
{
    // Absolute motion on the default screen, then a press and an immediate release of button 1;
    // XSync waits until the server has handled all three.
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
}

uint64_t FocusDisplay::windowOf(int pid, const char* name)
{
    ::Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    // Only the root's direct children are searched, bottom of the stack first, and the search
    // stops at the first match.
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return 0;
    const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
    uint64_t found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        // The title must equal name exactly; a window without a name never matches, and name
        // itself must not be null.
        const bool named = XFetchName(m_display, children[i], &title) && title && std::strcmp(title, name) == 0;
        if (title)
            XFree(title);
        if (!named)
            continue;
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // Reads one CARDINAL item of _NET_WM_PID, which Xlib hands back as an unsigned long for
        // format 32. A window counts only when that single value equals pid.
        if (XGetWindowProperty(m_display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success &&
            data && items == 1 && *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid))
            found = children[i];
        if (data)
            XFree(data);
    }
    if (children)
        XFree(children);
    return found;
}

void FocusDisplay::askToClose(uint64_t window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<::Window>(window);
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask and no propagation, the event goes to the client that created the window;
    // XFlush sends it without waiting for a reply.
    XSendEvent(m_display, static_cast<::Window>(window), False, NoEventMask, &event);
    XFlush(m_display);
}

bool FocusDisplay::shownAbove(uint64_t window, int width, int height)
{
    // The root's child that holds the window: itself, or the frame around it.
    ::Window top = static_cast<::Window>(window);
    // Climbs parents until the parent is the root, so top becomes either the window itself or the
    // frame that holds it. The loop also stops at parent None when given the root itself.
    for (;;) {
        ::Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, top, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        if (parent == root || parent == None)
            break;
        top = parent;
    }
    ::Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return false;
    // The children come bottom first.
    bool above = false, found = false;
    // XQueryTree lists the root's children bottom first, so once top is seen every later child is
    // stacked above it. A match needs a viewable window whose inner size (border excluded) is
    // exactly width x height.
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (children[i] == top) {
            above = true;
            // Skips the size test for top itself.
            continue;
        }
        XWindowAttributes a;
        found = above && XGetWindowAttributes(m_display, children[i], &a) && a.map_state == IsViewable &&
                a.width == width && a.height == height;
    }
    if (children)
        XFree(children);
    return found;
}

}  // namespace vqtest

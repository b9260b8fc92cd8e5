// The package's windows. A package window is an undecorated toplevel of the game window's size,
// kept above the game (transient for its X11 window); where no view covers it the game shows
// through (a transparent visual under a compositor, else a shape cut to the views). The game's
// own window is a window too: its top-level views (toasts, banners, the floating button) become
// small popups over the game, cut to shape in the same way without a compositor.
//
// One window at a time is key; every change of the key window posts
// UIWindowDidBecomeKeyNotification (object: the window) on the default centre.
#pragma once

#include <memory>
#include <vector>

#include "OVUIGeometry.h"
#include "OVUIView.h"

struct _GtkWidget;

extern const char* const UIWindowDidBecomeKeyNotification;

namespace ovui {

class ShapeCut;
class ViewController;

class Window {
public:
    enum class Kind { Package, Game };

    explicit Window(Kind kind = Kind::Package);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Kind kind() const { return m_kind; }
    // The view filling the window; screens and toasts go in it.
    View* rootView() const;
    Rect frame() const;

    // The controller whose view fills the window; presented controllers cover it.
    void setRootViewController(std::shared_ptr<ViewController> controller);
    ViewController* rootViewController() const { return m_rootController.get(); }

    void makeKeyAndVisible();
    void makeKeyWindow();
    // Gives the key to the game's window (when it is visible), else to nobody.
    void resignKeyWindow();
    bool isKeyWindow() const { return keyWindow() == this; }
    void setHidden(bool hidden);
    bool isHidden() const { return m_hidden; }
    bool isVisible() const { return !m_hidden; }
    // Ends editing in every view of the window.
    bool endEditing(bool force);

    static Window* keyWindow();
    static const std::vector<Window*>& windows();
    // The game's window (Kind::Game), made on first use.
    static Window* gameWindow();

    // Toolkit side: the package window's toplevel (null for the game's window or without display).
    _GtkWidget* toplevel() const { return m_toplevel; }
    // The rectangles in which the window shows something (root coordinates): the frames of
    // views that draw, and of a view whose only drawing is a picture, the whole points the
    // picture leaves something in. Where the screen does not composite, the window's shape.
    std::vector<Rect> coveredRects() const;

    // Called by the host: the game window moved or resized; each frame: re-cut shapes.
    static void gameWindowMoved();
    static void updateAllShapes();

private:
    class RootView;
    void createToplevel();
    void placeOverGame();
    void updateShape();
    void setKey(bool key);

    Kind m_kind;
    std::shared_ptr<RootView> m_root;
    std::shared_ptr<ViewController> m_rootController;
    bool m_hidden = true;
    _GtkWidget* m_toplevel = nullptr;  // owned reference
    _GtkWidget* m_rootHolder = nullptr;  // the toplevel's child, holding the root's widget
    // Whether clear parts show what lies below (a transparent visual under a compositor);
    // else the windows are cut to shape.
    bool m_composited = false;
    std::unique_ptr<ShapeCut> m_shape;
};

}  // namespace ovui

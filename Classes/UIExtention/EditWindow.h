// The game's text-input dialog: a frame window half the size of the screen with a title, one
// input field and an OK button. What the player typed outlives the window: the last window to
// leave the stage leaves its text in one string that every edit window shares.
#pragma once

#include "FrameWindow.h"
#include "SCString.h"
#include "SCTextInput.h"

namespace VIZeridu {
class SCEdit;
}

class EditWindow : public FrameWindow, public VIZeridu::SCEditDelegate {
public:
    // Characters the field takes.
    static constexpr unsigned kMaxChars = 1024;

    EditWindow() = default;
    ~EditWindow() override = default;

    // Made, autoreleased and initialised; null on failure.
    static EditWindow* editWnd();
    // The frame window's, then half the screen, no outside close, the field, OK and title.
    bool init() override;
    // Onto the running scene's UI node; nothing without a running scene.
    void addToCurWnd();
    // Called with the window's tag when it leaves the stage, after the text was kept.
    void luaSetReturnSelector(int handler) { editReturnHandler = handler; }
    // The text of the last edit window that left the stage ("" before any).
    static const char* getContentText() { return m_strContent.getData(); }

    VIZeridu::SCEdit* getEdit() const { return edit; }

    // OK and the close button both take the window away.
    void onClickOk(core2d::CCNode* sender);
    void onClickClose(core2d::CCNode* sender) override;
    // Keeps the text, calls this window's handler, then the frame window's.
    void onExit() override;

    void onEditBeginInput(VIZeridu::SCEdit*) override {}
    void onEditEndInput(VIZeridu::SCEdit*) override {}
    // Every insertion is the field's to take.
    bool onEditInsertText(VIZeridu::SCEdit*, const char*, int) override { return false; }

private:
    static VIZeridu::SCString m_strContent;

    VIZeridu::SCEdit* edit = nullptr;  // child
    int editReturnHandler = 0;
};

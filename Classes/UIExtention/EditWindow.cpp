/*
 * Builds the text-input dialog on top of FrameWindow: init sizes and centres the window, then adds
 * a framed box with the input field over it, an OK button and a title. OK and the close button
 * both only remove the window from its parent. Removal leads to onExit, which copies the field's
 * text into the shared static string before any handler runs, so script handlers can read it
 * through getContentText.
 */
#include "EditWindow.h"

#include "CCDirector.h"
#include "GlobalFunctionScreen.h"
#include "LanguageTextParser.h"
#include "SCBaseScene.h"
#include "SCButton.h"
#include "SCDevice.h"
#include "SCEdit.h"
#include "SCLabel.h"

using namespace core2d;

VIZeridu::SCString EditWindow::m_strContent;

namespace {

const ccColor4B kButtonTitleColour = {253, 230, 171, 255};

}  // namespace

EditWindow* EditWindow::editWnd()
{
    auto* window = new EditWindow();
    window->autorelease();
    // autorelease comes before init, so a failed window is handed back as null with no reference
    // left for the caller to drop.
    return window->init() ? window : nullptr;
}

bool EditWindow::init()
{
    if (!FrameWindow::init())
        return false;
    const CCPoint s = uiScale();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // This is FrameWindow's setContentSize, which also moves the close button to the new top-right
    // corner and centres the window.
    setContentSize(CCSize(win.width / 2, win.height / 2));
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setPosition(CCPoint(win.width / 2, win.height / 2));
    // FrameWindow's ccTouchesEnded would otherwise remove the dialog when a touch ends outside it.
    setOutSpaceClickClose(false);

    // This framed, undraggable node is the visible border of the input. The field sits 4 units
    // right and 2 up inside it, and is 10 units narrower.
    if (SCDragNode* field = SCDragNode::node()) {
        field->setContentSize(CCSize(win.width / 2 - 20 * s.x, 30 * s.y));
        setNodePostion(field, CCPoint(10, 80));
        field->setDragEnabled(false, false);
        field->setFrameType(FrameDefault);
        field->setFrameVisibled(true);
        addChild(field);
    }

    edit = VIZeridu::SCEdit::edit();
    if (edit) {
        edit->setContentSize(CCSize(win.width / 2 - 30 * s.x, 28 * s.y));
        setNodePostion(edit, CCPoint(14, 82));
        edit->setPlaceHolder(LTParser("str0289"));
        edit->setDelegate(this);
        edit->setMaxCharCount(kMaxChars);
        edit->setMinCharCount(0);
        // A zero alpha hides the field's own bottom colour so that only the frame behind it shows.
        edit->setBottomColor(ccColor4B{255, 255, 255, 0});
        edit->setFontColor(ccColor4B{255, 255, 255, 255});
        addChild(edit);
    }

    const CCSize size = getContentSize();
    if (VIZeridu::SCButton* ok = VIZeridu::SCButton::button(1)) {
        ok->setTitle(LTParser("str0287"), getDefaultFontName(), getFontSize(15), kButtonTitleColour);
        setNodeContentSize(ok, CCSize(60, 26));
        ok->setAnchorPoint(CCPoint(0.5f, 0.5f));
        ok->setPosition(CCPoint(size.width / 2, 25 * s.y));
        ok->setSelectorOnButtonClicked(this, callfuncN_selector(EditWindow::onClickOk));
        addChild(ok);
    }

    if (VIZeridu::SCLabel* title =
            VIZeridu::SCLabel::labelWithStringFont(LTParser("str0251"), getDefaultFontName(), getFontSize(15))) {
        title->setAnchorPoint(CCPoint(0.5f, 1));
        title->setPosition(CCPoint(size.width / 2, size.height - 20 * s.y));
        addChild(title);
    }
    return true;
}

void EditWindow::addToCurWnd()
{
    VIZeridu::SCBaseScene* scene = getRunningScene();
    if (scene && scene->getUINode())
        scene->getUINode()->addChild(this);
}

void EditWindow::onClickOk(CCNode*)
{
    if (getParent())
        removeFromParentAndCleanup(true);
}

void EditWindow::onClickClose(CCNode*)
{
    if (getParent())
        removeFromParentAndCleanup(true);
}

void EditWindow::onExit()
{
    // Every window overwrites the one shared string, and an edit that failed to build leaves "".
    m_strContent = edit ? edit->getContentText() : "";
    runScriptHandler(editReturnHandler);
    // The frame window's own return handler runs after this one.
    FrameWindow::onExit();
}

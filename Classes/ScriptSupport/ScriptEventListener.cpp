/*
 * Handles the callbacks of scripted widgets. Clicks, radio selections and list selections go
 * through runContentScript, which runs a widget's script content between beginEvent and
 * commitEvent on whichever event receiver is installed, addressed to one widget's path. Edit begin
 * and end move the running scene up by the edit's raise offset and back again. Unselect and drag
 * callbacks do nothing, and markup title clicks go to MarkupTitleButtons. The one listener is made
 * by the first getSingleton and released by purgeSingleton.
 */
#include "ScriptEventListener.h"

#include <cstdint>
#include <string>

#include "CCActionMove.h"
#include "CCArray.h"
#include "CCDirector.h"
#include "CCScene.h"
#include "GlobalFunctionScreen.h"
#include "MarkupTitleButtons.h"
#include "SCEdit.h"
#include "SCNode.h"
#include "ScriptDataParser.h"
#include "ScriptGlobal.h"
#include "UIEditorParser.h"
#include "UIScriptContent.h"
#include "UIScriptEvents.h"

using core2d::CCNode;
using core2d::CCPoint;
using namespace VIZeridu;

ScriptEventListener* ScriptEventListener::_singleton = nullptr;

// The object made here stays referenced through this pointer until purgeSingleton releases it.
ScriptEventListener* ScriptEventListener::getSingleton()
{
    if (!_singleton)
        _singleton = new ScriptEventListener();
    return _singleton;
}

void ScriptEventListener::purgeSingleton()
{
    if (_singleton)
        _singleton->release();
    _singleton = nullptr;
}

void ScriptEventListener::runContentScript(SCNode* source, CCNode* pathOf)
{
    if (!source)
        return;
    void* data = nullptr;
    unsigned size = 0;
    // Fills data and size with the widget's stored script; no script leaves data null or size 0,
    // and the early return skips the report too.
    source->getScriptContent(&data, size);
    if (!data || size == 0)
        return;
    // The script may replace this very content (method 101) or remove the widgets (103), and
    // the widget that called goes on after this returns: run a copy, and keep both widgets
    // until the frame's pool drains.
    const std::string script(static_cast<const char*>(data), size);
    const SCString path = UIEditorParser::getSingleton()->getIDList(pathOf);
    core2d::CCArray* keep = core2d::CCArray::arrayWithCapacity(2);
    keep->addObject(source);
    if (pathOf)
        keep->addObject(pathOf);
    // Without a receiver the script still runs below, but nothing is reported.
    if (UIScriptEventReceiver* report = getUIScriptEventReceiver()) {
        report->beginEvent();
        report->setTagList(path.getData());
    }
    ScriptDataParser::getSingleton()->parseData(script.data(), unsigned(script.size()));
    // The script may have installed or removed the receiver: commit to the one in use now.
    if (UIScriptEventReceiver* report = getUIScriptEventReceiver())
        report->commitEvent();
}

void ScriptEventListener::onButtonClicked(CCNode* node)
{
    // A node that is not an SCNode casts to null, and runContentScript ignores null.
    auto* widget = dynamic_cast<SCNode*>(node);
    runContentScript(widget, widget);
}

void ScriptEventListener::onCheckBoxClicked(CCNode* node)
{
    auto* widget = dynamic_cast<SCNode*>(node);
    runContentScript(widget, widget);
}

void ScriptEventListener::onRadioGroupItemSelected(SCRadioGroup* group, unsigned int)
{
    runContentScript(group, group);
}

void ScriptEventListener::onListBoxItemSelected(SCListBox* list, SCNode* item, unsigned int)
{
    // The selected item supplies the script, while the list supplies the path the report names.
    runContentScript(item, list);
}

void ScriptEventListener::moveRunningScene(SCEdit* edit, bool raise)
{
    EditRaiseInfo info;
    // Nothing happens when the edit has no raise record or its flag is 0.
    if (!getEditRaiseInfo(edit, info) || info.flag == 0)
        return;
    core2d::CCScene* scene = core2d::CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return;
    // Raising targets (0, offset) passed through setPoint, and lowering returns to (0, 0)
    // unchanged.
    const CCPoint to = raise ? setPoint(CCPoint(0, float(info.offset))) : CCPoint(0, 0);
    // The move is to an absolute position, so two begins without an end still stop at the same
    // point.
    scene->runAction(core2d::CCMoveTo::actionWithDuration(kRaiseDuration, to));
}

void ScriptEventListener::onEditBeginInput(SCEdit* edit)
{
    moveRunningScene(edit, true);
}

void ScriptEventListener::onEditEndInput(SCEdit* edit)
{
    moveRunningScene(edit, false);
}

bool ScriptEventListener::onEditInsertText(SCEdit*, const char*, int)
{
    return false;
}

void ScriptEventListener::onNodeBeginDrag(SCDragNode*) {}
void ScriptEventListener::onNodeEndDrag(SCDragNode*, const CCPoint&) {}
void ScriptEventListener::onRadioGroupItemUnSelected(SCRadioGroup*, unsigned int) {}
void ScriptEventListener::onListBoxItemUnSelected(SCListBox*, SCNode*, unsigned int) {}

void ScriptEventListener::onParserBtnClick(CCNode* node)
{
    MarkupTitleButtons::shared()->onTitleClicked(node);
}

/*
 * Receives the UI-script command and builds the client's event reports. The constructor registers
 * responseScript and installs this object as the event receiver. The destructor uninstalls it only
 * while it is still the receiver. responseScript reads a sub-code short and then dispatches:
 * records go to the parser, open goes to parseUi with the last requested id, and a request stores
 * a new id. Between beginEvent and commitEvent, values gather in one process-wide EventRecord.
 * commitEvent serialises that record into a retained stream that replaces the previous one.
 */
#include "ScriptRequest.h"

#include "CCCommon.h"
#include "GlobalFunctionScreen.h"
#include "SCBaseScene.h"
#include "SCDataTransStream.h"
#include "SCFile.h"
#include "SCMessageCenter.h"
#include "SCNavigationController.h"
#include "SCNode.h"
#include "SCPath.h"
#include "SCWindow.h"
#include "SCriptUIController.h"
#include "ScriptDataParser.h"
#include "UIEditorParser.h"

using namespace VIZeridu;

namespace {

// What the widget being used has collected for its report so far.
struct EventRecord {
    int layoutId = 0;
    // beginEvent does not clear this, so an event whose setTagList got null keeps the previous
    // path.
    std::string path;
    std::vector<int> ints;
    std::vector<std::string> strings;
};

EventRecord& eventRecord()
{
    // A function-local static gives one record per process, made on first use.
    static EventRecord record;
    return record;
}

}  // namespace

ScriptRequest* ScriptRequest::s_singleton = nullptr;

ScriptRequest* ScriptRequest::getSingleton()
{
    if (!s_singleton)
        s_singleton = new ScriptRequest();
    return s_singleton;
}

void ScriptRequest::purgeSingleton()
{
    ScriptRequest* old = s_singleton;
    s_singleton = nullptr;
    if (old)
        old->release();
}

ScriptRequest::ScriptRequest()
{
    SCMessageCenter::getSingleton()->registCommand(kCommand, this, callfuncO_selector(ScriptRequest::responseScript));
    const SCString folder = SCPath::getSingleton()->getDocumentPath() + "ui";
    // The folder is made only when missing, and a failure is only logged.
    if (!SCDirectory::isDirectoryExists(folder) && !SCDirectory::createDirectory(folder))
        core2d::CCLog("ScriptRequest: cannot make the folder %s", folder.getData());
    setUIScriptEventReceiver(this);
}

ScriptRequest::~ScriptRequest()
{
    // Another receiver installed later is left in place.
    if (getUIScriptEventReceiver() == this)
        setUIScriptEventReceiver(nullptr);
    SCMessageCenter::getSingleton()->unregistCommandForTarget(this);
    CC_SAFE_RELEASE(lastReport);
}

void ScriptRequest::responseScript(core2d::CCObject* object)
{
    auto* stream = dynamic_cast<SCDataTransStream*>(object);
    if (!stream)
        return;
    // For sub-code 14, parseData continues from the stream position just after this short.
    switch (stream->readShort()) {
    case kRecords:
        ScriptDataParser::getSingleton()->parseData(stream);
        break;
    case kOpen:
        // Open carries no id and uses the last requested one, which is 0 before any request.
        parseUi(requestedLayoutId);
        break;
    case kRequest:
        requestScript(stream->readInt(), 0);
        break;
    default:
        break;
    }
}

void ScriptRequest::requestScript(int layoutId, int)
{
    requestedLayoutId = layoutId;
}

void ScriptRequest::parseUi(int layoutId)
{
    SCBaseScene* scene = getRunningScene();
    SCNode* ui = scene ? scene->getUINode() : nullptr;
    if (!ui)
        return;
    SCNode* widget = UIEditorParser::getSingleton()->getUIWithFile(layoutId);
    if (!widget)
        return;
    // The same screen is not opened twice.
    if (ui->getChildByTag(widget->getTag()))
        return;
    // A window is pushed only if its controller initialises and a navigation controller exists;
    // otherwise it is not shown, and it never goes onto the UI node.
    if (widget->isKindOfClass(&SCWindow::classSCWindow)) {
        SCBaseScene* running = getRunningScene();
        SCNavigationController* stack = running ? running->getNavigationController() : nullptr;
        auto* controller = new SCriptUIController();
        controller->autorelease();
        if (controller->init(static_cast<SCWindow*>(widget)) && stack)
            stack->pushWindowController(controller, NavigateStyleRightToLeft);
        return;
    }
    ui->addChild(widget);
}

void ScriptRequest::beginEvent()
{
    EventRecord& record = eventRecord();
    record.layoutId = requestedLayoutId;
    // Only the values are reset here, not the path.
    record.ints.clear();
    record.strings.clear();
}

void ScriptRequest::setTagList(const char* path)
{
    if (path)
        eventRecord().path = path;
}

void ScriptRequest::addIntData(int value)
{
    eventRecord().ints.push_back(value);
}

void ScriptRequest::addStringData(const char* text)
{
    // A null text is stored as an empty string, so the string slots stay aligned with the calls.
    eventRecord().strings.emplace_back(text ? text : "");
}

void ScriptRequest::commitEvent()
{
    const EventRecord& record = eventRecord();
    auto* report = new SCDataTransStream(kCommand);
    report->writeShort(kReport);
    report->writeInt(record.layoutId);
    report->writeString(record.path.c_str());
    // Each pair is an int and then a string. With 8 ints collected, only the first 6 are written;
    // with 2, the last 4 slots are 0 and "".
    for (size_t i = 0; i < static_cast<size_t>(kReportValues); ++i) {
        report->writeInt(i < record.ints.size() ? record.ints[i] : 0);
        report->writeString(i < record.strings.size() ? record.strings[i].c_str() : "");
    }
    // The previous report is released only after the new one is built, and lastReport keeps the
    // reference from new.
    CC_SAFE_RELEASE(lastReport);
    lastReport = report;
}

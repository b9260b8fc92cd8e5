// The receiver of the server's UI-script command (1608 on the engine protocol): records for the
// UI-script interpreter, the order to open the layout asked for last, and the order to ask for
// one. It also builds the client's event report, which the widgets that carry UI scripts fill
// when they are used.
#pragma once

#include <string>
#include <vector>

#include "CCObject.h"
#include "UIScriptEvents.h"

namespace VIZeridu {
class SCDataTransStream;
}  // namespace VIZeridu

class ScriptRequest : public core2d::CCObject, public UIScriptEventReceiver {
public:
    static constexpr unsigned short kCommand = 1608;
    // Sub-codes of the command.
    static constexpr unsigned short kRequest = 10;  // an int32 layout id follows
    static constexpr unsigned short kOpen = 13;     // open the layout asked for last
    static constexpr unsigned short kRecords = 14;  // UI-script records follow
    static constexpr unsigned short kReport = 15;   // the client's event report
    // Values of each kind an event report carries; more are dropped.
    static constexpr int kReportValues = 6;

    // Made on first use: registers for the command, takes the UI scripts' event reports and
    // requests, and makes the writable "ui" folder.
    static ScriptRequest* getSingleton();
    static void purgeSingleton();

    ~ScriptRequest() override;

    // The command's handler; stream is an SCDataTransStream positioned after the command.
    void responseScript(core2d::CCObject* stream);
    // Records the layout id as the one asked for last; nothing is sent to the server (native
    // code holds no engine connection of its own). The second argument is not used.
    void requestScript(int layoutId, int unused) override;
    int getRequestedLayoutId() const { return requestedLayoutId; }
    // Opens the main layout of the set on the running scene: a window is pushed on the scene's
    // navigation controller, any other widget is added to its UI node. Nothing when no scene
    // runs, the layout does not load, or a widget of the same tag is already on the UI node.
    void parseUi(int layoutId);

    // -- the event report (one for the process) --
    // Starts a report for the layout asked for last, with no values.
    void beginEvent() override;
    // The path of the widget that raised the event; null keeps the stored one.
    void setTagList(const char* path) override;
    void addIntData(int value) override;
    void addStringData(const char* text) override;
    // Builds the report as a stream of the command: sub-code 15, the layout id, the path, then
    // six pairs of an int32 and a string, 0 and "" where fewer were collected. It is handed to
    // no connection (native code holds none of its own) and kept as the last report.
    void commitEvent() override;
    // The report the last commitEvent built; null before the first.
    VIZeridu::SCDataTransStream* getLastReport() const { return lastReport; }

private:
    ScriptRequest();

    static ScriptRequest* s_singleton;

    int requestedLayoutId = 0;
    VIZeridu::SCDataTransStream* lastReport = nullptr;  // retained
};

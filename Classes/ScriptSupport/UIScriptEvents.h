// Where UI scripts send what they read from widgets and what they ask of the server: the
// client event report (begun, filled by getters, committed) and script requests. The
// receiver of the engine-protocol UI commands takes these over for the process; until one is
// installed they go nowhere.
#pragma once

class UIScriptEventReceiver {
public:
    virtual ~UIScriptEventReceiver() = default;

    // A new report for the widget about to run its script: empty value lists.
    virtual void beginEvent() = 0;
    // The node-ID path of that widget; null keeps the path stored.
    virtual void setTagList(const char* path) = 0;
    virtual void addIntData(int value) = 0;
    virtual void addStringData(const char* text) = 0;
    // The report is complete.
    virtual void commitEvent() = 0;
    // A script asks for the UI script of layout id (x is passed on as given).
    virtual void requestScript(int id, int x) = 0;
};

// The receiver in use, or null. Not owned: a receiver removes itself before it goes.
UIScriptEventReceiver* getUIScriptEventReceiver();
void setUIScriptEventReceiver(UIScriptEventReceiver* receiver);

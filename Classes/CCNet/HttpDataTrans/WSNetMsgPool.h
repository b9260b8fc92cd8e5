// The registry that hands each received game message to the handler of its id.
#pragma once

#include <map>

#include "WSTransData.h"

// What a game message handler implements.
class WSMsgObject {
public:
    virtual ~WSMsgObject() = default;
    virtual void process(unsigned short id, HttpDataTrans::WSTransData* data) = 0;
};

class WSNetMsgPool {
public:
    static WSNetMsgPool* GetNetMsgPool();
    virtual ~WSNetMsgPool() = default;

    // The first registration of an id stays; a null handler is refused.
    virtual bool RegMsg(unsigned short id, WSMsgObject* handler);
    virtual int UnRegMsg(unsigned short id);
    // Reads the id (the first value) and calls its handler.
    virtual bool Process(HttpDataTrans::WSTransData* data);
    virtual bool Process(unsigned short id, HttpDataTrans::WSTransData* data);

private:
    std::map<unsigned short, WSMsgObject*> m_handlers;  // not owned
};

#include "WSNetMsgPool.h"

WSNetMsgPool* WSNetMsgPool::GetNetMsgPool()
{
    static WSNetMsgPool* pool = new WSNetMsgPool();
    return pool;
}

bool WSNetMsgPool::RegMsg(unsigned short id, WSMsgObject* handler)
{
    if (!handler)
        return false;
    return m_handlers.emplace(id, handler).second;
}

int WSNetMsgPool::UnRegMsg(unsigned short id)
{
    return static_cast<int>(m_handlers.erase(id));
}

bool WSNetMsgPool::Process(HttpDataTrans::WSTransData* data)
{
    if (!data)
        return false;
    return Process(data->readCode(), data);
}

bool WSNetMsgPool::Process(unsigned short id, HttpDataTrans::WSTransData* data)
{
    auto it = m_handlers.find(id);
    if (it == m_handlers.end() || !it->second)
        return false;
    it->second->process(id, data);
    return true;
}

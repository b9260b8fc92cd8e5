#include "WSNetMsgPool.h"

#include <algorithm>

#include "CCCommon.h"

namespace {

bool idBelow(const WSMsgRow& row, unsigned short id)
{
    return row.id < id;
}

}  // namespace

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

// ---- Message tables ---------------------------------------------------------------------------

void WSNetMsgPool::RegTable(WSMsgTable table)
{
    for (const WSMsgRow& row : table) {
        auto at = std::lower_bound(m_rows.begin(), m_rows.end(), row.id, idBelow);
        if (at == m_rows.end() || at->id != row.id) {
            m_rows.insert(at, row);
            continue;
        }
        // Two modules claiming one id is a mistake in a table; the first stays in force.
        if (at->action != row.action || at->claim != row.claim)
            core2d::CCLog("game message %u has a row already; the later row is ignored", unsigned(row.id));
    }
    reindex();
}

void WSNetMsgPool::UnRegTable(WSMsgTable table)
{
    for (const WSMsgRow& row : table) {
        auto at = std::lower_bound(m_rows.begin(), m_rows.end(), row.id, idBelow);
        if (at != m_rows.end() && at->id == row.id && at->action == row.action && at->claim == row.claim)
            m_rows.erase(at);
    }
    reindex();
}

void WSNetMsgPool::reindex()
{
    for (std::unique_ptr<Page>& page : m_pages)
        page.reset();
    for (const WSMsgRow& row : m_rows) {
        std::unique_ptr<Page>& page = m_pages[row.id >> 8];
        if (!page)
            page = std::make_unique<Page>(Page{});
        (*page)[row.id & 0xFF] = &row;
    }
}

std::vector<unsigned short> WSNetMsgPool::StartUpIds() const
{
    std::vector<unsigned short> ids;
    for (const WSMsgRow& row : m_rows)
        if (row.claim == WSMsgClaim::AtStartUp)
            ids.push_back(row.id);
    return ids;
}

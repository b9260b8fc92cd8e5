/*
 * Keeps two registries keyed by a 16-bit id. Handlers sit in 256-slot pages created on demand and
 * indexed by the high byte, then the low byte. Table rows stay sorted in m_rows, with a matching
 * page index of pointers into them. RegMsg and RegTable both keep the first entry for an id. Every
 * change to m_rows is followed by reindex, because an insert or erase moves the rows and leaves
 * the old page pointers dangling.
 */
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
    // Created on the first call and never deleted.
    static WSNetMsgPool* pool = new WSNetMsgPool();
    return pool;
}

bool WSNetMsgPool::RegMsg(unsigned short id, WSMsgObject* handler)
{
    if (!handler)
        return false;
    // The high byte picks the page and the low byte the slot: id 1010 (0x03F2) lands on page 3,
    // slot 0xF2.
    std::unique_ptr<HandlerPage>& page = m_handlers[id >> 8];
    if (!page)
        page = std::make_unique<HandlerPage>(HandlerPage{});
    WSMsgObject*& slot = (*page)[id & 0xFF];
    if (slot)
        return false;
    slot = handler;
    return true;
}

int WSNetMsgPool::UnRegMsg(unsigned short id)
{
    HandlerPage* page = m_handlers[id >> 8].get();
    if (!page || !(*page)[id & 0xFF])
        return 0;
    (*page)[id & 0xFF] = nullptr;
    return 1;
}

// ---- Message tables ---------------------------------------------------------------------------

void WSNetMsgPool::RegTable(WSMsgTable table)
{
    for (const WSMsgRow& row : table) {
        // A binary search for the insert point keeps m_rows ascending, which gives StartUpIds its
        // order.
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
        // Only a row matching in id, action and claim is erased, so a row another table kept for
        // the same id stays.
        if (at != m_rows.end() && at->id == row.id && at->action == row.action && at->claim == row.claim)
            m_rows.erase(at);
    }
    reindex();
}

void WSNetMsgPool::reindex()
{
    // The index is rebuilt from nothing, and pages with no rows stay null, so FindRow returns null
    // for their ids.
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

/*
 * Provides the single shared record store, its reset, the clearing of the server list and a
 * bounds-checked read of it.
 */
#include "GameLinkRecords.h"

GameLinkRecords& GameLinkRecords::shared()
{
    static GameLinkRecords records;
    return records;
}

void GameLinkRecords::reset()
{
    updateInfo = _UPDATE_INFO_();
    m_serverListInfo = SERVE_LIST_INFO();
    m_servers.clear();
}

void GameLinkRecords::clearServers()
{
    m_serverListInfo.num = 0;
    m_servers.clear();
}

SERVE_LISTDATA GameLinkRecords::server(int n) const
{
    // The check is against the vector, so entries beyond the fixed array's capacity can still be
    // read here.
    if (n < 0 || n >= serverCount())
        return SERVE_LISTDATA();
    return m_servers[static_cast<size_t>(n)];
}

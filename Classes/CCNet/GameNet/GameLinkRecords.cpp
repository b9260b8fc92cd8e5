#include "GameLinkRecords.h"

#include <utility>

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

void GameLinkRecords::addServer(SERVE_LISTDATA entry)
{
    // The fixed array holds the first entries; the vector keeps them all.
    if (m_serverListInfo.num < SERVE_LIST_INFO::kCapacity)
        m_serverListInfo.list[m_serverListInfo.num++] = entry;
    m_servers.push_back(std::move(entry));
}

SERVE_LISTDATA GameLinkRecords::server(int n) const
{
    if (n < 0 || n >= serverCount())
        return SERVE_LISTDATA();
    return m_servers[static_cast<size_t>(n)];
}

// What the game service's answers leave for others to read back: the last version-check answer
// (the update window and the update processor) and the server list (the login's server choice
// and the scripts). The receiver and the HTTP version check fill them. One process-wide
// instance; main thread only.
#pragma once

#include <vector>

#include "GameNetRecords.h"

class GameLinkRecords {
public:
    static GameLinkRecords& shared();

    // Back to a fresh start: no answer, no servers.
    void reset();

    _UPDATE_INFO_ updateInfo;

    // ---- The server list ------------------------------------------------------------------
    // Empties both forms of the list before a new answer (the array's count goes to 0).
    void clearServers();
    // Appends an entry that fill(SERVE_LISTDATA&) fills in place; the first
    // SERVE_LIST_INFO::kCapacity also go to the fixed array.
    template <class Fill>
    void addServer(Fill&& fill)
    {
        SERVE_LISTDATA& entry = m_servers.emplace_back();
        fill(entry);
        if (m_serverListInfo.num < SERVE_LIST_INFO::kCapacity)
            m_serverListInfo.servl[m_serverListInfo.num++] = entry;
    }
    // Room for the entries an answer may hold, beyond those already kept.
    void reserveServers(size_t count) { m_servers.reserve(count); }
    const SERVE_LIST_INFO& serverListInfo() const { return m_serverListInfo; }
    int serverCount() const { return static_cast<int>(m_servers.size()); }
    // Entry n, or an empty entry outside the list.
    SERVE_LISTDATA server(int n) const;

private:
    SERVE_LIST_INFO m_serverListInfo;
    std::vector<SERVE_LISTDATA> m_servers;
};

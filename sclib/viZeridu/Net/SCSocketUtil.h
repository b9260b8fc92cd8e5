// Small socket helpers shared by the engine transport's TCP and UDP clients.
#pragma once

#include <cstdint>

namespace VIZeridu {

// The first IPv4 address of a host name or dotted text, in network byte order. Safe to call
// from any thread. False for a null or empty name and when the lookup fails.
bool resolveIPv4(const char* host, uint32_t& networkOrderAddress);

// Waits until the descriptor can be read (or written) without blocking, at most timeoutMs
// milliseconds (negative: no limit). An error or hang-up pending on the socket counts as ready,
// since the next read or write reports it. False for a negative descriptor.
bool waitSocketReady(int fd, bool forWrite, int timeoutMs);

}  // namespace VIZeridu

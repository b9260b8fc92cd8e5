/*
 * Reads the kernel's per-thread files under /proc/self/task to list the process's threads, find
 * those started after a snapshot, and poll a thread's scheduler state letter or its voluntary
 * context-switch count. newThread and the two wait functions repeat their checks through
 * waitUntil; the before snapshot they take must be sorted, as threadIds returns it, because they
 * search it with binary_search.
 */
#include "BlockedThread.h"

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "WaitUntil.h"

namespace vqtest {

namespace {

// The whole file as text; empty when it cannot be opened, as for a thread that has ended.
std::string taskFile(int threadId, const char* name)
{
    std::ifstream in("/proc/self/task/" + std::to_string(threadId) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The state letter of the thread's stat line (after the command name, which may hold spaces
// and parentheses); 0 when it cannot be read.
char threadState(int threadId)
{
    const std::string stat = taskFile(threadId, "stat");
    // rfind, because the command name may itself hold ')'. For "12 (a) b) S 1" the last ')' is
    // followed by a space, and the state letter is at close + 2, giving 'S'.
    const size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? 0 : stat[close + 2];
}

}  // namespace

int currentThreadId()
{
    return static_cast<int>(::syscall(SYS_gettid));
}

std::vector<int> threadIds()
{
    std::vector<int> ids;
    // The "." and ".." entries parse to 0 and are skipped.
    if (DIR* dir = ::opendir("/proc/self/task")) {
        while (const dirent* entry = ::readdir(dir))
            if (const int id = std::atoi(entry->d_name))
                ids.push_back(id);
        ::closedir(dir);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

int newThread(const std::vector<int>& before)
{
    int found = 0;
    waitUntil([&] {
        // When several threads are new, the last in sorted order, the highest id, is kept.
        for (int id : threadIds())
            if (!std::binary_search(before.begin(), before.end(), id))
                found = id;
        return found != 0;
    });
    return found;
}

bool waitUntilBlocked(int threadId, int timeoutMs)
{
    // 'S' is the kernel's interruptible sleep.
    return waitUntil([threadId] { return threadState(threadId) == 'S'; }, timeoutMs);
}

bool waitUntilNewThreadsBlocked(const std::vector<int>& before, int timeoutMs)
{
    return waitUntil(
        [&] {
            int started = 0;
            for (int id : threadIds()) {
                if (std::binary_search(before.begin(), before.end(), id))
                    continue;
                ++started;
                // A thread that ended meanwhile reads as no state: it blocks nothing.
                const char state = threadState(id);
                if (state != 'S' && state != 0)
                    return false;
            }
            // No new thread yet reads as false, so the wait keeps polling.
            return started > 0;
        },
        timeoutMs);
}

long sleepCount(int threadId)
{
    const std::string status = taskFile(threadId, "status");
    // The leading newline keeps the search from matching inside "nonvoluntary_ctxt_switches:"; a
    // missing field gives -1.
    const char* key = "\nvoluntary_ctxt_switches:";
    const size_t at = status.find(key);
    return at == std::string::npos ? -1 : std::atol(status.c_str() + at + std::char_traits<char>::length(key));
}

}  // namespace vqtest

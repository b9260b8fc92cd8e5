// Holds 1,100 open descriptors for a test, so that every socket made meanwhile is numbered
// above 1024 (where select() stops working). The descriptor limit is raised for the while.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace vqtest {

class ManyDescriptors {
public:
    ManyDescriptors() = default;
    ~ManyDescriptors()
    {
        for (int fd : m_fds)
            ::close(fd);
        if (m_raised)
            setrlimit(RLIMIT_NOFILE, &m_before);
    }
    ManyDescriptors(const ManyDescriptors&) = delete;
    ManyDescriptors& operator=(const ManyDescriptors&) = delete;

    // False when the system does not allow that many (the test should then be skipped).
    bool open()
    {
        if (getrlimit(RLIMIT_NOFILE, &m_before) != 0 || m_before.rlim_max < 1200)
            return false;
        rlimit raised = m_before;
        raised.rlim_cur = std::max<rlim_t>(m_before.rlim_cur, std::min<rlim_t>(m_before.rlim_max, 4096));
        if (setrlimit(RLIMIT_NOFILE, &raised) != 0)
            return false;
        m_raised = true;
        for (int i = 0; i < 1100; ++i)
            m_fds.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
        return m_fds.back() >= 1100;
    }

private:
    rlimit m_before{};
    bool m_raised = false;
    std::vector<int> m_fds;
};

}  // namespace vqtest

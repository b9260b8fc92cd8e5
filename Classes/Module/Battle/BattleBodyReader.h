// The battle handlers of the game link that exist only as stand-ins until the battle flow is
// built: each reads the rest of its message, so that nothing after it sees a half-read body,
// and writes down that it was asked, for the callers to be followed.
#pragma once

#include <string>
#include <vector>

namespace HttpDataTrans {
class WSTransData;
}  // namespace HttpDataTrans

// Reads every value left in the message; a damaged value ends the body.
void skipMessageBody(HttpDataTrans::WSTransData* msg);

// The names of the operations asked of a stand-in, in order.
class BattleCallLog {
public:
    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

protected:
    void record(const char* op, HttpDataTrans::WSTransData* msg = nullptr)
    {
        m_calls.emplace_back(op);
        if (msg)
            skipMessageBody(msg);
    }

private:
    std::vector<std::string> m_calls;
};

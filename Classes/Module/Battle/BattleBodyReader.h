// What the battle's readers of game messages share: whole numbers read with a check, and for
// the handlers that exist only as stand-ins until the battle flow is built, reading the rest of
// a message (so that nothing after it sees a half-read body) and writing down that they were
// asked, for the callers to be followed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace HttpDataTrans {
class WSTransData;
}  // namespace HttpDataTrans

// Reads every value left in the message; a damaged value ends the body.
void skipMessageBody(HttpDataTrans::WSTransData* msg);

// The arguments of a handed-over call as text: numbers joined by ",", whole numbers without a
// fraction ("3,-1,0.5").
std::string formatCallArgs(std::initializer_list<double> values);

// The operations asked of a stand-in, in order: the name, or the name, a space and the
// arguments.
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
    void record(const char* op, std::initializer_list<double> args) { record(op, formatCallArgs(args)); }
    void record(const char* op, const std::string& args) { m_calls.push_back(std::string(op) + " " + args); }

private:
    std::vector<std::string> m_calls;
};

// Reads the next value as a whole number: false, with the value 0, at the body's end or when
// the value there is no number or is cut short.
bool readWholeInt(HttpDataTrans::WSTransData* msg, int32_t& value);

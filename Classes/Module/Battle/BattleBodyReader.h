// What the battle's stand-in hand-overs share while their callers are being followed: writing
// down that they were asked, with their arguments.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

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
    void record(const char* op) { m_calls.emplace_back(op); }
    void record(const char* op, std::initializer_list<double> args) { record(op, formatCallArgs(args)); }
    void record(const char* op, const std::string& args) { m_calls.push_back(std::string(op) + " " + args); }

private:
    std::vector<std::string> m_calls;
};

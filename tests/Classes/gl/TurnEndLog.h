// The units whose turn the battle manager was told is over, and the dead units that left the
// battle, in order, read from the battle trace while this log is its observer (a test that
// installs an observer of its own replaces it).
#pragma once

#include <string>
#include <vector>

#include "BattleTrace.h"

namespace vqtest {

class TurnEndLog : public BattleTrace::Observer {
public:
    void install()
    {
        ids.clear();
        deaths.clear();
        BattleTrace::setObserver(this);
    }
    void uninstall() { BattleTrace::setObserver(nullptr); }
    ~TurnEndLog() override { uninstall(); }

    void onLine(unsigned int, const std::string& line) override
    {
        for (auto [event, into] : {std::pair<std::string, std::vector<int>*>{"turn-end ", &ids}, {"death ", &deaths}})
            if (line.compare(0, event.size(), event) == 0)
                into->push_back(std::stoi(line.substr(event.size())));
    }

    std::vector<int> ids;     // turn ends
    std::vector<int> deaths;
};

}  // namespace vqtest

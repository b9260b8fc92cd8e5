// The texts a run has shown: every string of a visible label on the running scene (the
// engine's labels, the widgets' labels and text boxes), written to a file once each, the
// first time it is seen, one a line (line breaks in a text written as "\n").
#pragma once

#include <cstdio>
#include <set>
#include <string>

namespace core2d {
class CCNode;
}

class LabelLog {
public:
    ~LabelLog();
    bool open(const std::string& path);
    // Walks the node and its visible descendants.
    void scan(core2d::CCNode* node);

private:
    void walk(core2d::CCNode* node, int depth);
    void note(const char* text);

    std::FILE* m_file = nullptr;
    std::set<std::string> m_seen;
};

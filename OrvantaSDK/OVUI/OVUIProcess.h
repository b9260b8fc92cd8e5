// Programs the package starts beside the game (the desktop's browser for web addresses).
#pragma once

#include <string>

namespace ovui {

class Process {
public:
    // Starts the program (looked up in PATH) with one argument, sharing no file of the game, and
    // reaps it when it ends without waiting for it. False, with one log line, when it could not
    // start.
    static bool startDetached(const std::string& program, const std::string& argument);
};

}  // namespace ovui

/*
 * Starts a program, looked up on PATH, with one argument and without waiting for it. Descriptors
 * from 3 up are closed in the child, and a detached thread reaps the child when it exits so it
 * does not linger as a zombie.
 */
#include "OVUIProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "CCCommon.h"

extern char** environ;

namespace ovui {

bool Process::startDetached(const std::string& program, const std::string& argument)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);  // no socket or file of the game leaks
    std::string name = program;
    std::string text = argument;
    // argv needs mutable strings, hence the local copies; argv[0] is the program name.
    char* argv[] = {name.data(), text.data(), nullptr};
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, name.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        core2d::CCLog("operator package: cannot start %s: %s", name.c_str(), std::strerror(error));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace ovui

// The built client (or its test build) started as a process by the app tests: its arguments,
// its standard output in a file when asked, and a bounded wait for its end.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "WaitUntil.h"

extern char** environ;

namespace vqtest {

// Starts the program exe (the client or its test build); with outputPath, its standard output
// goes to that file. extraEnvironment entries ("NAME=value") are added to the test's environment.
inline pid_t spawnProgram(const std::string& exe, const std::vector<std::string>& args,
                          const std::string& outputPath = std::string(),
                          const std::vector<std::string>& extraEnvironment = {})
{
    std::vector<std::string> all = {exe};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outputPath.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> env = extraEnvironment;
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// The shipped client.
inline pid_t spawnClient(const std::vector<std::string>& args, const std::string& outputPath = std::string(),
                         const std::vector<std::string>& extraEnvironment = {})
{
    return spawnProgram(VQ_CLIENT_EXE, args, outputPath, extraEnvironment);
}

// How long a client that draws `frames` frames may run before it counts as hung. It draws at
// most 60 frames a second; under the sanitizers on a loaded machine it can draw far fewer, and
// starting (some 200 libraries, the package's first window) takes a while: a third of its pace
// and two minutes more. It only bounds a run that hangs; the wait ends when the client does.
inline std::chrono::seconds clientLimit(int frames)
{
    return std::chrono::seconds(frames / 60 * 3 + 120);
}

// The exit status, or -1 when the process did not end in time (it is then killed). The default
// bounds a short run that hangs, as clientLimit does.
inline int waitClient(pid_t pid, std::chrono::seconds limit = clientLimit(0))
{
    int status = 0;
    const bool ended = waitUntil([&] { return waitpid(pid, &status, WNOHANG) != 0; },
                                 static_cast<int>(limit.count() * 1000), 20);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline int runProgram(const std::string& exe, const std::vector<std::string>& args,
                      const std::string& outputPath = std::string(),
                      const std::vector<std::string>& extraEnvironment = {})
{
    const pid_t pid = spawnProgram(exe, args, outputPath, extraEnvironment);
    return pid < 0 ? -1 : waitClient(pid);
}

inline int runClient(const std::vector<std::string>& args, const std::string& outputPath = std::string(),
                     const std::vector<std::string>& extraEnvironment = {})
{
    return runProgram(VQ_CLIENT_EXE, args, outputPath, extraEnvironment);
}

}  // namespace vqtest

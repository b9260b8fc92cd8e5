// The crash report: when an exception goes uncaught, a short report (the exception's type, its
// text and the call stack) goes to standard error and, synchronously with a short limit, to the
// operator's collector server; then the handler that was installed before runs, as it would have.
#pragma once

#include <exception>
#include <string>
#include <vector>

class OVUncaughtExceptionHandler {
public:
    static constexpr double kSendSeconds = 3;

    // Installs the handler, keeping the one installed before to call after the report.
    // Installing again changes nothing.
    static void setDefaultHandler();
    static std::terminate_handler getHandler();
    // "=============异常崩溃报告=============\nname:\n<name>\nreason:\n<reason>\ncallStackSymbols:\n..."
    static std::string report(const std::string& name, const std::string& reason,
                              const std::vector<std::string>& callStackSymbols);
};

// The handler itself: reports the exception in flight, if any, then ends the process through the
// previous handler.
[[noreturn]] void UncaughtExceptionHandler();

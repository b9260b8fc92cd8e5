/*
 * Installs a terminate handler. For an exception in flight, it builds a text report from the
 * demangled type, the what() text and the current call stack, prints it to standard error and
 * sends it to the server. It then hands on to the handler installed before and aborts. The saved
 * previous handler and a flag are shared, so only the first entry reports.
 */
#include "OVUncaughtExceptionHandler.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "OVUICallStack.h"
#include "OrvantaAPI.h"

namespace {

std::atomic<std::terminate_handler> s_previous{nullptr};
std::atomic<bool> s_reporting{false};

std::string demangled(const char* name)
{
    int status = 0;
    // __cxa_demangle returns memory from malloc, freed here by the unique_ptr; when it fails
    // (status nonzero) the raw mangled name is kept.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? readable.get() : name;
}

// The report of the exception in flight; none when terminate came for another reason.
std::optional<std::string> reportOfCurrentException()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return std::nullopt;
    const std::type_info* type = abi::__cxa_current_exception_type();
    const std::string name = type ? demangled(type->name()) : "unknown exception";
    std::string reason;
    // Rethrowing is the only way to reach the exception object: a std::exception gives its what(),
    // anything else leaves the reason empty.
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
    }
    return OVUncaughtExceptionHandler::report(name, reason, ovui::CallStack::symbols());
}

}  // namespace

std::string OVUncaughtExceptionHandler::report(const std::string& name, const std::string& reason,
                                               const std::vector<std::string>& callStackSymbols)
{
    std::string stack;
    // Symbols are joined by newlines with none at the end: {"a", "b"} gives "a\nb".
    for (size_t i = 0; i < callStackSymbols.size(); ++i)
        stack += (i ? "\n" : "") + callStackSymbols[i];
    return "=============异常崩溃报告=============\nname:\n" + name + "\nreason:\n" + reason + "\ncallStackSymbols:\n" +
           stack;
}

void OVUncaughtExceptionHandler::setDefaultHandler()
{
    const std::terminate_handler installed = std::get_terminate();
    // Without this check a second call would save this handler as its own previous one.
    if (installed == UncaughtExceptionHandler)
        return;
    s_previous = installed;
    std::set_terminate(UncaughtExceptionHandler);
}

std::terminate_handler OVUncaughtExceptionHandler::getHandler()
{
    return std::get_terminate();
}

void UncaughtExceptionHandler()
{
    // A second exception while reporting (or on another thread) goes straight on.
    if (!s_reporting.exchange(true)) {
        if (const std::optional<std::string> text = reportOfCurrentException()) {
            // Only the file's base name is printed.
            const char* file = std::strrchr(__FILE__, '/');
            std::fprintf(stderr, "%s:%d\t%s\t%s\n", file ? file + 1 : __FILE__, __LINE__, __PRETTY_FUNCTION__,
                         text->c_str());
            std::fflush(stderr);
            // Sent from this thread and waited for: a dying process would not finish a queued request.
            OrvantaAPI::sendServerErrorCodeNow("CC_CRASH", *text, OVUncaughtExceptionHandler::kSendSeconds);
        }
    }
    // Runs whether or not a report was made. The earlier handler is skipped when none was saved,
    // and abort ends the process if that handler returns.
    const std::terminate_handler previous = s_previous;
    if (previous && previous != UncaughtExceptionHandler)
        previous();
    std::abort();
}

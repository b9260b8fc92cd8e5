// The game process of the crash-report test: started fresh (not forked from the test, whose
// stand-in threads could hold locks the report needs), pointed at the parent's stand-in, it
// installs the game's handler and then the report's twice, and throws on a thread of its own.
//
//     ov_crash_report_child BUNDLE DATA HTTP_BASE HTTPS_BASE CA_FILE
//
// The game's handler ends it with status 3.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <thread>

#include "OVUncaughtExceptionHandler.h"
#include "OperatorStandIn.h"

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fputs("usage: ov_crash_report_child BUNDLE DATA HTTP_BASE HTTPS_BASE CA_FILE\n", stderr);
        return 2;
    }
    vqtest::OperatorStandIn::pointPackageAt(argv[1], argv[2], OVServerConfig::singleServer(argv[3], argv[4], argv[5]),
                                            5);
    std::set_terminate([] {
        std::fputs("game handler ran\n", stderr);
        std::fflush(stderr);
        std::_Exit(3);
    });
    OVUncaughtExceptionHandler::setDefaultHandler();
    OVUncaughtExceptionHandler::setDefaultHandler();
    if (OVUncaughtExceptionHandler::getHandler() != UncaughtExceptionHandler)
        return 10;
    std::thread([] { throw std::runtime_error("fuel tank empty"); }).join();
    return 11;
}

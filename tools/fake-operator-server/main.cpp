// fake-operator-server [--port N] [--tls-port N] [--ca-file PATH] [--lifetime SECONDS]
// The channel operator's servers as a stand-in on 127.0.0.1 until its lifetime ends: plain
// http on --port, https on --tls-port (both ephemeral by default) with a certificate made at
// start and written to --ca-file. Prints its two bases and the CA file, then every request,
// marking those whose signatures failed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "FakeOperatorServer.h"

using namespace fakeoperator;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: fake-operator-server [--port N] [--tls-port N] [--ca-file PATH] [--lifetime SECONDS]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    FakeOperatorServer::Options options;
    int lifetime = 3600;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return usage();
        const char* value = argv[++i];
        if (arg == "--port")
            options.httpPort = static_cast<uint16_t>(std::atoi(value));
        else if (arg == "--tls-port")
            options.tlsPort = static_cast<uint16_t>(std::atoi(value));
        else if (arg == "--ca-file")
            options.caFile = value;
        else if (arg == "--lifetime")
            lifetime = std::atoi(value);
        else
            return usage();
    }
    FakeOperatorServer server(options);
    if (!server.start()) {
        std::fprintf(stderr, "fake-operator-server: cannot listen on ports %u and %u or write the CA file\n",
                     options.httpPort, options.tlsPort);
        return 1;
    }
    std::printf("operator http base: %s\noperator https base: %s\noperator CA file: %s\n", server.httpBase().c_str(),
                server.httpsBase().c_str(), server.caFile().c_str());
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(lifetime);
    size_t shown = 0;
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto seen = server.requests();
        for (; shown < seen.size(); ++shown)
            std::printf("operator stand-in: %s %s%s%s\n", seen[shown].method.c_str(), seen[shown].route.c_str(),
                        seen[shown].overTls ? " (tls)" : "",
                        seen[shown].signatureProblem.empty() ? "" : (" SIGNATURE: " + seen[shown].signatureProblem).c_str());
        std::fflush(stdout);
    }
    return 0;
}

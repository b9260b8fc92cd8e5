// The client's command line: where the resources are, how the window is made, and the
// unattended runs (a fixed number of frames, a screenshot of the last one).
#pragma once

#include <string>

struct ClientOptions {
    std::string bundle;  // empty: the file utilities' default
    std::string data;    // empty: the file utilities' default
    bool headless = false;
    int frames = 0;      // 0: run until the window closes
    std::string screenshot;
    int width = 960;     // window, in pixels
    int height = 640;
    int contentScale = 2;
    // The game host and its two ports; empty or 0 keeps the deployment value.
    std::string gameHost;
    int gamePort = 0;
    int httpPort = 0;
    // The operator's servers: the http base (also the payment, collector and web-account
    // servers), the https base and the CA file its answers are checked against; empty keeps
    // the deployment values.
    std::string operatorBase;
    std::string operatorTlsBase;
    std::string operatorCa;
};

// Fills options from argv; on a bad or unknown argument returns false with a message in error.
bool parseClientOptions(int argc, const char* const argv[], ClientOptions& options, std::string& error);

const char* clientUsage();

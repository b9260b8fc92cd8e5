// The client's entry: reads the options and runs the client.
#include <cstdio>
#include <string>

#include "AppDelegate.h"
#include "CCSanitizerHooks.h"
#include "ClientOptions.h"
#include "ClientRun.h"

// The one engine application, made before main runs.
static AppDelegate s_sharedApplication;

int main(int argc, char** argv)
{
    ClientOptions options;
    std::string error;
    if (!parseClientOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "velquorvusk: %s\n%s", error.c_str(), clientUsage());
        return 2;
    }
    return runClient(options, "velquorvusk");
}

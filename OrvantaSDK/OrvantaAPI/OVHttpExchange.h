// One HTTP exchange with libcurl, blocking the calling thread (a worker of the connection
// manager, or the crash report's dying thread): GET or POST with a form body, "Accept-Charset:
// UTF-8", no content type, a total time limit, redirects among http and https only, and the
// reply cut off past a size cap.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "OVError.h"

struct OVHttpRequest {
    std::string url;
    bool post = false;
    std::string body;
    double timeoutSeconds = 20;
    std::string caFile;  // empty: the system's store
    size_t maxBytes = 0;  // 0: no cap
};

struct OVHttpResult {
    std::optional<OVError> error;  // the exchange failed (the bytes are then meaningless)
    long status = 0;
    std::string bytes;
    std::string charset;  // declared by the reply's content type, "" when none
};

OVHttpResult performHttp(const OVHttpRequest& request);

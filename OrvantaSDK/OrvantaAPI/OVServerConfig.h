// Where the operator's servers are: the API server (http and https), the payment, collector and
// web-account servers, the CA file that https answers are checked against, and how long a request
// may take. The application sets it at launch from its options; tests point it at the stand-in.
// Every base is an absolute address ending with "/". Main thread only.
#pragma once

#include <string>

struct OVServerConfig {
    std::string apiBase = "http://api.orvanta.invalid/";
    std::string apiTlsBase = "https://api.orvanta.invalid/";
    std::string payBase = "http://pay.orvanta.invalid/";
    std::string collectorBase = "http://collect.orvanta.invalid/";
    std::string webAccountBase = "http://account.orvanta.invalid/";
    // Empty: the system's certificate store.
    std::string caFile;
    double timeoutSeconds = 20;

    static OVServerConfig& shared();
    // One server that answers for all of them (the stand-in): the payment, collector and
    // web-account servers share the http base.
    static OVServerConfig singleServer(const std::string& httpBase, const std::string& httpsBase,
                                       const std::string& caFile);
};

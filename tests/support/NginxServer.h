// A real nginx on 127.0.0.1 for network tests: started in the foreground from a configuration
// written into its own temporary folder, serving a folder of fixture files on an ephemeral
// port, logging each request with its Range header, and stopped when the object goes away.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace vqtest {

class NginxServer {
public:
    struct Options {
        std::string root;            // the folder served at "/"
        std::string serverConfig;    // extra directives inside the server block (locations ...)
        std::string tlsCertificate;  // PEM files: when both are set, the port speaks HTTPS
        std::string tlsKey;
    };

    explicit NginxServer(Options options);
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    // Starts nginx and waits until it accepts connections; false (with the reason in
    // error()) when it cannot be started.
    bool start();
    void stop();

    uint16_t port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by the path (or "https://" for a TLS server).
    std::string url(const std::string& path) const;
    // One line per request served so far: "<request line>|<status>|<Range header or ->".
    std::string accessLog() const;
    const std::string& error() const { return m_error; }

private:
    bool launch(uint16_t port);

    Options m_options;
    std::string m_dir;  // configuration, logs and nginx's temporary folders
    uint16_t m_port = 0;
    pid_t m_pid = -1;
    std::string m_error;
};

}  // namespace vqtest

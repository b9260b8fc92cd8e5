/*
 * Runs a real nginx as a child process for tests. The constructor makes a private temporary
 * folder; start() probes for a free loopback port and hands it to launch(), which writes
 * nginx.conf into that folder, spawns nginx in the foreground and polls until it serves or exits.
 * stop() terminates the child, and the destructor stops it and deletes the folder. m_port stays 0
 * until a launch succeeds, and m_pid is -1 whenever no child is running.
 */
#include "NginxServer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestDir.h"
#include "WaitUntil.h"

namespace vqtest {

namespace {

const char* const kNginx = "/usr/sbin/nginx";

// A port the kernel just handed out, so probably free; nginx cannot report one it chose.
uint16_t pickFreePort()
{
    // Binding to port 0 lets the kernel choose the port. The socket is closed before returning, so
    // the port stays free only until someone else binds it. Any failure gives 0.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    uint16_t port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// True only when a blocking connect to the loopback port completes. The connection is closed at
// once, so nginx sees a connection without a request.
bool accepts(uint16_t port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return ok;
}

}  // namespace

NginxServer::NginxServer(Options options) : m_options(std::move(options))
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vqnginx-XXXXXX").string();
    // mkdtemp fills in the XXXXXX of pattern in place. On failure m_dir stays empty, and start()
    // then refuses.
    if (mkdtemp(pattern.data()))
        m_dir = pattern;
}

NginxServer::~NginxServer()
{
    stop();
    if (!m_dir.empty()) {
        std::error_code ec;
        // The error_code overload keeps a failed delete from throwing out of the destructor.
        std::filesystem::remove_all(m_dir, ec);
    }
}

std::string NginxServer::url(const std::string& path) const
{
    // HTTPS needs both files, the same condition launch() uses; with one alone the URL is plain
    // http.
    const bool tls = !m_options.tlsCertificate.empty() && !m_options.tlsKey.empty();
    return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + path;
}

std::string NginxServer::accessLog() const
{
    return readFile(m_dir + "/access.log");
}

bool NginxServer::start()
{
    if (m_dir.empty()) {
        m_error = "no temporary folder";
        return false;
    }
    if (access(kNginx, X_OK) != 0) {
        m_error = std::string(kNginx) + " is missing (scripts/setup installs nginx-light)";
        return false;
    }
    // Another process may take the port between the probe and nginx's bind: try again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const uint16_t port = pickFreePort();
        // A probe that returns 0 uses up one of the five attempts.
        if (port != 0 && launch(port)) {
            m_port = port;
            return true;
        }
    }
    // m_error holds the reason the last launch failed, and is left unchanged if every probe
    // returned 0.
    return false;
}

bool NginxServer::launch(uint16_t port)
{
    const bool tls = !m_options.tlsCertificate.empty() && !m_options.tlsKey.empty();
    std::ofstream conf(m_dir + "/nginx.conf");
    // Each launch overwrites the file. "daemon off" and "master_process off" keep nginx a single
    // foreground process, so m_pid is the server itself. Every path it writes lies inside m_dir.
    // Log fields are separated by '|'.
    conf << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
         << "pid " << m_dir << "/nginx.pid;\nerror_log " << m_dir << "/error.log warn;\n"
         << "events { worker_connections 64; }\n"
         << "http {\n"
         << "  log_format vq '$request|$status|$http_range';\n"
         << "  access_log " << m_dir << "/access.log vq;\n"
         << "  client_body_temp_path " << m_dir << "/body;\n"
         << "  proxy_temp_path " << m_dir << "/proxy;\n"
         << "  fastcgi_temp_path " << m_dir << "/fastcgi;\n"
         << "  uwsgi_temp_path " << m_dir << "/uwsgi;\n"
         << "  scgi_temp_path " << m_dir << "/scgi;\n"
         << "  default_type application/octet-stream;\n"
         << "  sendfile on;\n"
         << "  server {\n"
         << "    listen 127.0.0.1:" << port << (tls ? " ssl" : "") << ";\n"
         << "    root " << m_options.root << ";\n";
    if (tls)
        conf << "    ssl_certificate " << m_options.tlsCertificate << ";\n"
             << "    ssl_certificate_key " << m_options.tlsKey << ";\n";
    // serverConfig is pasted verbatim just before the server block closes.
    conf << m_options.serverConfig << "\n  }\n}\n";
    conf.close();

    const std::string confPath = m_dir + "/nginx.conf";
    const std::string errorPath = m_dir + "/error.log";
    const std::string outPath = m_dir + "/stderr.log";
    // Spawned, not forked: this process runs other threads (stand-ins, the sanitizers' own),
    // and a forked child may only make async-signal-safe calls before its exec.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stdout and stderr both append to stderr.log, which is read back if nginx exits early.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const std::string prefix = m_dir;
    // -p sets nginx's prefix folder, and -e sends startup errors to the folder's error.log.
    char* const argv[] = {const_cast<char*>(kNginx), const_cast<char*>("-p"), const_cast<char*>(prefix.c_str()),
                          const_cast<char*>("-c"), const_cast<char*>(confPath.c_str()), const_cast<char*>("-e"),
                          const_cast<char*>(errorPath.c_str()), nullptr};
    pid_t pid = -1;
    // posix_spawn returns the error number instead of setting errno, which is why strerror gets
    // spawned.
    const int spawned = posix_spawn(&pid, kNginx, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        m_error = std::string("cannot start nginx: ") + std::strerror(spawned);
        return false;
    }
    m_pid = pid;
    // Up within the wait limit, or it exited (most likely the port was taken). nginx writes its
    // pid file only once it holds its port, so a connection is not mistaken for ours when
    // another server took the port first.
    const std::string pidPath = m_dir + "/nginx.pid";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (access(pidPath.c_str(), F_OK) == 0 && accepts(port))
            return true;
        int status = 0;
        // With WNOHANG this returns 0 while nginx still runs. Once it exits, the child is reaped
        // and m_pid cleared, so stop() will not signal a pid that is already gone.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            m_pid = -1;
            m_error = "nginx exited: " + readFile(outPath) + readFile(errorPath);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_error = "nginx did not start listening within " + std::to_string(kWaitMs / 1000) + " s";
    // Kills the child that never listened, so the next attempt starts without it.
    stop();
    return false;
}

void NginxServer::stop()
{
    // Returns at once before a start, after a failed start, or on a second call.
    if (m_pid < 0)
        return;
    kill(m_pid, SIGTERM);
    // 300 polls of 10 ms give SIGTERM about 3 s before SIGKILL.
    for (int step = 0; step < 300; ++step) {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            // The pid file is removed because launch() takes its appearance as the sign that nginx
            // holds the port.
            std::remove((m_dir + "/nginx.pid").c_str());
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
    std::remove((m_dir + "/nginx.pid").c_str());
}

}  // namespace vqtest

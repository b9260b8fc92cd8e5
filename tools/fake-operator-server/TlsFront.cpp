/*
 * Serves TLS on a loopback port and passes each connection's plain bytes to a backend on loopback
 * and back, using a self-signed certificate made at start and written to caFile as PEM. start
 * builds the certificate and SSL_CTX, opens a wake pipe and the listening socket, then runs serve
 * on its own thread. serve accepts connections and hands each to a thread of its own, which relays
 * until either side ends, the line goes idle or stop is called. Before forwarding, the relay adds
 * a marker header after the request line. stop wakes every poller through the pipe, joins all
 * threads and closes what start opened.
 */
#include "TlsFront.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "FakeHttpServer.h"

namespace fakeoperator {

namespace {

constexpr int kIdleMs = 10000;  // a relay with nothing moving this long is given up

// Turns an OpenSSL free function into a unique_ptr deleter, so the key, certificate and SSL object
// are freed on every return path.
template <typename T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Freer<X509, X509_free>>;

// Builds the extension from its text form with the certificate as both issuer and subject.
// X509_add_ext stores its own copy at the end of the list (-1), so the built one is freed here
// either way.
bool addExtension(X509* cert, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// A P-256 key and a certificate for 127.0.0.1 and localhost that signs itself, valid for a day.
bool makeCertificate(Key& key, Cert& cert)
{
    key.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    cert.reset(X509_new());
    if (!key || !cert)
        return false;
    X509* c = cert.get();
    // Version value 2 is X509v3, which the extensions below need.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), static_cast<long>(time(nullptr)));
    // Valid from an hour before now until a day after, so a client clock a little behind still
    // accepts it.
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 24 * 3600);
    X509_set_pubkey(c, key.get());
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Operator stand-in"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(c, name);
    // Issuer equals subject, and CA:TRUE with keyCertSign lets the same certificate, read from
    // caFile, serve as the client's trusted root for itself.
    return addExtension(c, NID_basic_constraints, "critical,CA:TRUE") &&
           addExtension(c, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
           addExtension(c, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
           X509_sign(c, key.get(), EVP_sha256()) > 0;
}

bool writePem(const std::string& path, X509* cert)
{
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return false;
    const bool ok = PEM_write_X509(f, cert) == 1;
    // fclose is checked too, since buffered PEM bytes are only written out there.
    return std::fclose(f) == 0 && ok;
}

bool sendAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // Loops over partial sends. MSG_NOSIGNAL makes a closed peer return an error instead of
        // raising SIGPIPE.
        const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

int connectBackend(uint16_t port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
        return fd;
    if (fd >= 0)
        close(fd);
    return -1;
}

}  // namespace

TlsFront::~TlsFront()
{
    stop();
}

bool TlsFront::start(uint16_t port, uint16_t backendPort, const std::string& caFile)
{
    Key key;
    Cert cert;
    if (!makeCertificate(key, cert) || !writePem(caFile, cert.get()))
        return false;
    m_ctx = SSL_CTX_new(TLS_server_method());
    if (!m_ctx || SSL_CTX_use_certificate(m_ctx, cert.get()) != 1 || SSL_CTX_use_PrivateKey(m_ctx, key.get()) != 1)
        return false;
    if (pipe(m_wake) != 0)
        return false;
    m_listen = fakehttp::listenOnLoopback(port, m_port);
    if (m_listen < 0)
        return false;
    m_backend = backendPort;
    m_thread = std::thread(&TlsFront::serve, this);
    return true;
}

void TlsFront::stop()
{
    if (m_thread.joinable()) {
        m_stopping = true;
        const char byte = 1;
        (void)!write(m_wake[1], &byte, 1);
        m_thread.join();
    }
    for (std::thread& t : m_relays)
        t.join();
    m_relays.clear();
    for (int* fd : {&m_listen, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
    if (m_ctx)
        SSL_CTX_free(m_ctx);
    m_ctx = nullptr;
}

void TlsFront::serve()
{
    while (!m_stopping) {
        pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        // A wake-up, a failed poll or an event on the pipe alone all go back to the loop test,
        // which sees m_stopping.
        if (poll(fds, 2, -1) <= 0 || m_stopping || !(fds[0].revents & POLLIN))
            continue;
        const int client = accept(m_listen, nullptr, nullptr);
        if (client < 0)
            continue;
        // Each connection relays on its own, so that an answer the stand-in holds back does
        // not hold back the client's other requests.
        const bool refusing = m_refusing;
        m_relays.emplace_back([this, client, refusing] {
            if (!refusing)
                relay(client);
            close(client);
        });
    }
}

void TlsFront::relay(int client)
{
    timeval wait{kIdleMs / 1000, 0};
    // kIdleMs / 1000 gives a 10-second receive timeout, so a blocking SSL_accept from a silent
    // client gives up.
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    std::unique_ptr<SSL, Freer<SSL, SSL_free>> ssl(SSL_new(m_ctx));
    if (!ssl || SSL_set_fd(ssl.get(), client) != 1 || SSL_accept(ssl.get()) != 1) {
        ERR_clear_error();
        return;
    }
    const int backend = connectBackend(m_backend);
    if (backend < 0)
        return;
    std::string head;  // the client's bytes until the end of the request line
    bool marked = false;
    bool clientOpen = true;
    for (;;) {
        // Bytes OpenSSL has already decrypted do not make the socket readable, so they are read
        // before polling. Once the client side closes, it is left out of the poll.
        const bool buffered = clientOpen && SSL_pending(ssl.get()) > 0;
        pollfd fds[3] = {{backend, POLLIN, 0}, {m_wake[0], POLLIN, 0}, {client, POLLIN, 0}};
        if (!buffered && poll(fds, clientOpen ? 3 : 2, kIdleMs) <= 0)
            break;
        if (m_stopping)
            break;
        char chunk[16384];
        if (clientOpen && (buffered || (fds[2].revents & (POLLIN | POLLHUP | POLLERR)))) {
            const int n = SSL_read(ssl.get(), chunk, sizeof(chunk));
            if (n <= 0) {
                // Only the client side is closed. The backend's answer is still passed on until
                // the backend closes.
                clientOpen = false;  // the stand-in still answers what it has
            } else if (marked) {
                if (!sendAll(backend, chunk, static_cast<size_t>(n)))
                    break;
            } else {
                head.append(chunk, static_cast<size_t>(n));
                const size_t eol = head.find("\r\n");
                if (eol != std::string::npos) {
                    // "GET /a HTTP/1.1\r\nHost: h" becomes "GET /a HTTP/1.1\r\n" + kMarkerHeader +
                    // ": 1\r\nHost: h". Later bytes pass through unchanged.
                    head.insert(eol + 2, std::string(kMarkerHeader) + ": 1\r\n");
                    marked = true;
                    if (!sendAll(backend, head.data(), head.size()))
                        break;
                }
            }
            continue;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = recv(backend, chunk, sizeof(chunk), 0);
            if (n <= 0 || SSL_write(ssl.get(), chunk, static_cast<int>(n)) <= 0)
                break;  // the stand-in answered and closed, or the client went
        }
    }
    SSL_shutdown(ssl.get());
    ERR_clear_error();
    close(backend);
}

}  // namespace fakeoperator

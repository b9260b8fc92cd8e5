// A stand-in for the channel operator's servers on loopback: one plain http port and one TLS port
// (self-signed certificate made at start, its CA file handed to the client) that answer every
// route of the operator's API, the messages and collector servers, the captcha and pictures, and
// the signed pages. It checks each request's signatures and scrambled fields with its own
// decoder; a wrong one is answered {"msg_code":1001,"msg_desc":"sig error"} and counted.
//
// Tests script answers per route (status, delay, a hold until the test says, a dropped
// connection, a refusal over TLS, any body, a percent-escaped or oversized one) and read every request back decoded. Further routes
// (pages of later screens) are added with setRoute.
//
//     fakeoperator::FakeOperatorServer server;
//     server.start();
//     OVServerConfig::shared() = OVServerConfig::singleServer(server.httpBase(), server.httpsBase(),
//                                                             server.caFile());
//     server.script("api/common/init", fakeoperator::Answer::json(answer));
//     ... send, pump ...
//     EXPECT_EQ(server.requestsTo("api/common/init").at(0).field("appid"), "100081");
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

namespace fakehttp {
class FakeHttpServer;
class Gate;
}

namespace fakeoperator {

class TlsFront;

// The stand-in's one known account, which unattended runs find saved on the device: logging in
// with its name (any password), or with its member id and emi, answers with these values. Every
// other name is accepted too, with a member id made from the name.
inline constexpr const char kKnownAccountName[] = "velquorvusk";
inline constexpr const char kKnownAccountMid[] = "10001";
inline constexpr const char kKnownAccountToken[] = "local-login-token";
inline constexpr const char kKnownAccountEmi[] = "emi-10001";

// One request as the stand-in read it.
struct SeenRequest {
    std::string method;  // "GET" or "POST"
    // The method path as the package names it: "api/user/login", "open/member/?act=listmsg".
    std::string route;
    std::string target;  // as received
    std::string body;
    bool overTls = false;
    std::vector<std::pair<std::string, std::string>> headers;
    // Every parameter of the address and the body, percent-decoded.
    std::map<std::string, std::string> fields;
    // The clear texts of the scrambled fields that were present ("di", "sinfo", "info").
    std::map<std::string, std::string> unscrambled;
    // Why the signature checks failed; empty when they passed.
    std::string signatureProblem;

    std::string field(const std::string& key) const;
    bool has(const std::string& key) const { return fields.count(key) != 0; }
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

// What a route answers.
struct Answer {
    int status = 200;
    std::string contentType = "application/json; charset=UTF-8";
    std::string body;
    // The body with every byte but letters, digits and "-_.~" written as "%XX".
    bool percentEscaped = false;
    // A body this long: the body, then spaces (at most 8 MiB are actually sent; the connection
    // is then cut).
    size_t bytes = 0;
    int delayMs = 0;
    // Close the connection without a reply.
    bool drop = false;
    // Over TLS, close without a reply; plain http is answered.
    bool refuseTls = false;
    // A "Location" header (a redirect with status 302).
    std::string location;
    // The head and the body are sent, one byte more is announced, and the connection is held:
    // the reply never ends.
    bool stall = false;
    // Scripted: the route's own answer, held delayMs (for checks of what shows while waiting).
    bool own = false;
    // Held (after the checks and before any delay) until the test opens the gate.
    std::shared_ptr<fakehttp::Gate> gate;

    static Answer json(const Json::Value& value, int status = 200);
    static Answer raw(std::string body, std::string contentType = "application/json; charset=UTF-8");
    static Answer redirect(std::string location);
};

// What a request of a route must carry.
enum class Check {
    None,
    Common,        // the common query: "sig", "di", "sinfo"
    ParSig,        // the common query and "par_sig" over the route's signed fields
    PayOrPage,     // "act/comsume.do": the pay request's "pay_sig", or the payment page's "sig"
    PaymentPage,   // "sig" over application id, member id, token, key and "1.0"
    RechargePage,  // "sig" = MD5 of "<token>|<key>"; go_pay2.html also its "pay_sig"
    MemberCentre,  // "sig" = MD5 of "<app id>|<key>"
};

// How "info" must read once unscrambled.
enum class InfoRule { None, Login, Registration, DeviceId };

struct Route {
    Check check = Check::Common;
    std::vector<std::string> signedFields;  // after the common list, in order
    InfoRule info = InfoRule::None;
    std::function<Answer(const SeenRequest&)> answer;
};

class FakeOperatorServer {
public:
    struct Options {
        uint16_t httpPort = 0;  // 0: ephemeral
        uint16_t tlsPort = 0;
        // Where the CA file goes; empty: a temporary folder removed with the server.
        std::string caFile;
        // The applications the stand-in knows: id to key.
        std::map<std::string, std::string> appKeys = {{"100081", "Vq7kD2pM"}};
    };

    FakeOperatorServer();
    explicit FakeOperatorServer(Options options);
    ~FakeOperatorServer();
    FakeOperatorServer(const FakeOperatorServer&) = delete;
    FakeOperatorServer& operator=(const FakeOperatorServer&) = delete;

    bool start();
    void stop();
    std::string httpBase() const;   // "http://127.0.0.1:<port>/"
    std::string httpsBase() const;  // "https://127.0.0.1:<port>/"
    const std::string& caFile() const { return m_caFile; }
    uint16_t httpPort() const;
    uint16_t tlsPort() const;

    // Adds or replaces a route (a name ending in "*" takes every route it begins).
    void setRoute(const std::string& route, Route definition);
    // The next `times` requests of the route (every one while times < 0) get this answer in place
    // of the route's own; the checks still run first.
    void script(const std::string& route, Answer answer, int times = -1);
    void clearScripts();
    // The wallet history the history routes page through ("newchargehistory" or
    // "newconsumehistory"): each request answers the records from its "startpos", at most its
    // "limit" of them. At start each kind holds one record.
    void setHistories(const std::string& act, const Json::Value& records);
    // Every TLS connection is closed before the handshake while set.
    void refuseTls(bool refusing);

    std::vector<SeenRequest> requests() const;
    std::vector<SeenRequest> requestsTo(const std::string& route) const;
    void clearRequests();
    size_t signatureFailures() const;

    // The route's own answer to a request with those fields (none: seeds, examples).
    Answer defaultAnswer(const std::string& route, const std::map<std::string, std::string>& fields = {});
    std::vector<std::string> routeNames() const;

private:
    struct Scripted {
        Answer answer;
        int times;
    };
    void addDefaultRoutes();
    void handle(const SeenRequest& request, Answer& answer);
    const Route* findRoute(const std::string& route) const;
    std::string check(const Route& route, SeenRequest& request) const;

    Options m_options;
    std::string m_caFile;
    std::string m_tempFolder;
    std::unique_ptr<fakehttp::FakeHttpServer> m_http;
    std::unique_ptr<TlsFront> m_tls;
    mutable std::mutex m_lock;
    std::map<std::string, Route> m_routes;
    std::map<std::string, std::deque<Scripted>> m_scripts;
    std::map<std::string, Json::Value> m_histories;
    std::vector<SeenRequest> m_requests;
    size_t m_signatureFailures = 0;
};

// The route a request target names ("/open/member/?act=x?version=..." gives "open/member/?act=x").
std::string routeOf(const std::string& target);
// A request as the stand-in reads it, from its method, target, headers and body.
SeenRequest readRequest(const std::string& method, const std::string& target,
                        const std::vector<std::pair<std::string, std::string>>& headers, const std::string& body);

}  // namespace fakeoperator

/*
 * Turns each request the underlying HTTP server receives into a decoded SeenRequest, checks it
 * against its route's signature and info rules, chooses an answer, and lets wire turn that answer
 * into the reply pieces the HTTP server sends. start picks the CA file path (a temporary folder
 * when none is given), starts the plain server with a handler that runs readRequest, handle and
 * wire, then starts the TLS front aimed at that server's port; stop tears down in reverse order.
 * Routes, scripts, histories, recorded requests and the failure count all share m_lock. Route
 * answer functions are called only after the lock is released.
 */
#include "FakeOperatorServer.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "FakeHttpServer.h"
#include "OperatorCodec.h"
#include "TlsFront.h"

namespace fakeoperator {

namespace {

// Padding stops once the body plus spaces reach 8 MiB (8 << 20 = 8388608 bytes), so a larger
// announced length is left short when the connection closes.
constexpr size_t kMostBytesSent = 8u << 20;

// ASCII case-insensitive equality, used for header names; the size test comes first so std::equal
// never reads past b.
bool sameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Accepts 36 characters with dashes exactly at 8, 13, 18 and 23 and a hex digit of either case
// everywhere else.
bool isUuid(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (text[i] == '-') || (!dash && !std::isxdigit(static_cast<unsigned char>(text[i]))))
            return false;
    }
    return true;
}

// Empty parts are kept: "a&&b" gives three parts, "" gives one empty part, and "a&" gives "a" and
// "". The sinfo count of 8 and the login form with an empty middle part both depend on this.
std::vector<std::string> split(const std::string& text, char mark)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(mark, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// Any status outside the four listed gets the generic phrase "Status".
const char* reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// No pieces means the HTTP server sends nothing; dropping, and refusing over TLS, both rely on
// this.
fakehttp::Reply wire(const Answer& answer, bool overTls)
{
    fakehttp::Reply reply;
    if (answer.drop || (overTls && answer.refuseTls))
        return reply;  // no pieces: the connection closes unanswered
    std::string body = answer.percentEscaped ? percentEncode(answer.body) : answer.body;
    // With a 10-byte body and bytes = 100, Content-Length is 100; a stall adds one more, so the
    // client waits for a byte that never comes.
    const size_t declared = std::max(answer.bytes, body.size()) + (answer.stall ? 1 : 0);
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " + reason(answer.status) + "\r\n";
    if (!answer.contentType.empty())
        head += "Content-Type: " + answer.contentType + "\r\n";
    if (!answer.location.empty())
        head += "Location: " + answer.location + "\r\n";
    head += "Content-Length: " + std::to_string(declared) + "\r\nConnection: close\r\n\r\n";
    reply.gate = answer.gate;
    // An empty first piece followed by the pause is how the head gets held back by delayMs,
    // because the pause only falls between two pieces.
    if (answer.delayMs > 0) {
        reply.pieces.push_back("");
        reply.pauseMs = answer.delayMs;
    }
    reply.pieces.push_back(head + body);
    // A stalled reply sends only the head and the body, adds no padding, and the connection stays
    // open.
    if (answer.stall) {
        reply.hold = true;
        return reply;
    }
    // Padding goes out in slices of at most 1 MiB: a 10-byte body with bytes = 3 MiB gives pieces
    // of 1048576, 1048576 and 1048566 spaces.
    size_t sent = body.size();
    const size_t last = std::min(declared, kMostBytesSent);
    const std::string spaces(1u << 20, ' ');
    while (sent < last) {
        const size_t n = std::min(spaces.size(), last - sent);
        reply.pieces.push_back(spaces.substr(0, n));
        sent += n;
    }
    return reply;
}

}  // namespace

// An absent key and an empty value both give ""; use has to tell them apart.
std::string SeenRequest::field(const std::string& key) const
{
    auto it = fields.find(key);
    return it == fields.end() ? "" : it->second;
}

// The first match in arrival order wins.
std::string SeenRequest::header(const std::string& name) const
{
    for (const auto& h : headers)
        if (sameText(h.first, name))
            return h.second;
    return "";
}

bool SeenRequest::hasHeader(const std::string& name) const
{
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return sameText(h.first, name); });
}

// The body stays empty; only the status, the HTML type and the Location header carry the redirect.
Answer Answer::redirect(std::string location)
{
    Answer a;
    a.status = 302;
    a.contentType = "text/html; charset=UTF-8";
    a.location = std::move(location);
    return a;
}

Answer Answer::json(const Json::Value& value, int status)
{
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    b["emitUTF8"] = true;
    Answer a;
    a.status = status;
    a.body = Json::writeString(b, value);
    return a;
}

Answer Answer::raw(std::string body, std::string contentType)
{
    Answer a;
    a.body = std::move(body);
    a.contentType = std::move(contentType);
    return a;
}

std::string routeOf(const std::string& target)
{
    std::string t = target;
    const size_t scheme = t.find("://");
    if (scheme != std::string::npos && scheme < t.find('?'))
        t = t.substr(t.find('/', scheme + 3) == std::string::npos ? t.size() : t.find('/', scheme + 3));
    if (!t.empty() && t[0] == '/')
        t.erase(0, 1);
    const size_t mark = t.find('?');
    if (mark == std::string::npos)
        return t;
    std::string path = t.substr(0, mark);
    const std::string query = t.substr(mark + 1);
    // The member area names its action in the path's own query.
    if (!path.empty() && path.back() == '/' && query.compare(0, 4, "act=") == 0)
        path += "?" + query.substr(0, query.find_first_of("?&"));
    // "open/member/?act=listmsg&version=4.0" keeps "open/member/?act=listmsg"; any other query is
    // dropped from the route.
    return path;
}

// Query fields are parsed first. For POST the body is parsed after, and its values overwrite query
// fields of the same name.
SeenRequest readRequest(const std::string& method, const std::string& target,
                        const std::vector<std::pair<std::string, std::string>>& headers, const std::string& body)
{
    SeenRequest r;
    r.method = method;
    r.target = target;
    r.route = routeOf(target);
    r.headers = headers;
    r.body = body;
    // A request counts as over TLS only when the header named by TlsFront::kMarkerHeader reads
    // exactly "1".
    r.overTls = r.header(TlsFront::kMarkerHeader) == "1";
    const size_t mark = target.find('?');
    if (mark != std::string::npos)
        parseFields(target.substr(mark + 1), r.fields);
    if (method == "POST")
        parseFields(body, r.fields);
    // A field that fails to unscramble is left out of unscrambled, which check then reports as a
    // missing di, sinfo or info.
    for (const char* key : {"di", "sinfo", "info"})
        if (r.has(key))
            if (auto clear = unscramble(r.field(key)))
                r.unscrambled[key] = *clear;
    return r;
}

FakeOperatorServer::FakeOperatorServer() : FakeOperatorServer(Options()) {}

FakeOperatorServer::FakeOperatorServer(Options options) : m_options(std::move(options))
{
    addDefaultRoutes();
}

FakeOperatorServer::~FakeOperatorServer()
{
    stop();
}

// The HTTP server has to start first, because the TLS front is given its port.
bool FakeOperatorServer::start()
{
    m_caFile = m_options.caFile;
    if (m_caFile.empty()) {
        // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern string is passed
        // as writable data.
        std::string pattern = (std::filesystem::temp_directory_path() / "operator-stand-in-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return false;
        m_tempFolder = pattern;
        m_caFile = m_tempFolder + "/operator-ca.pem";
    }
    // The handler captures this and runs on the HTTP server's threads; it must not outlive the
    // object, which is why stop runs in the destructor.
    m_http = std::make_unique<fakehttp::FakeHttpServer>([this](const fakehttp::Request& request) {
        const SeenRequest seen = readRequest(request.method, request.target, request.headers, request.body);
        Answer answer;
        handle(seen, answer);
        return wire(answer, seen.overTls);
    });
    if (!m_http->start(m_options.httpPort))
        return false;
    m_tls = std::make_unique<TlsFront>();
    // When the TLS front fails, false is returned but the HTTP server keeps running until stop.
    return m_tls->start(m_options.tlsPort, m_http->port(), m_caFile);
}

// The temporary folder is removed only after both servers stop, ignoring errors, and the name is
// cleared so a second call removes nothing.
void FakeOperatorServer::stop()
{
    if (m_tls)
        m_tls->stop();
    if (m_http)
        m_http->stop();
    if (!m_tempFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_tempFolder, ignored);
        m_tempFolder.clear();
    }
}

// Reads 0 before start or when no HTTP server was made.
uint16_t FakeOperatorServer::httpPort() const
{
    return m_http ? m_http->port() : 0;
}

uint16_t FakeOperatorServer::tlsPort() const
{
    return m_tls ? m_tls->port() : 0;
}

std::string FakeOperatorServer::httpBase() const
{
    return "http://127.0.0.1:" + std::to_string(httpPort()) + "/";
}

std::string FakeOperatorServer::httpsBase() const
{
    return "https://127.0.0.1:" + std::to_string(tlsPort()) + "/";
}

// Replaces any existing route of that name; scripts and recorded requests are left as they are.
void FakeOperatorServer::setRoute(const std::string& route, Route definition)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_routes[route] = std::move(definition);
}

// Entries queue per route and are used front first. An entry with a negative count stays at the
// front for good, so later entries for that route are never reached.
void FakeOperatorServer::script(const std::string& route, Answer answer, int times)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_scripts[route].push_back({std::move(answer), times});
}

// Anything that is not a JSON array is stored as an empty array.
void FakeOperatorServer::setHistories(const std::string& act, const Json::Value& records)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_histories[act] = records.isArray() ? records : Json::Value(Json::arrayValue);
}

void FakeOperatorServer::clearScripts()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_scripts.clear();
}

void FakeOperatorServer::refuseTls(bool refusing)
{
    if (m_tls)
        m_tls->setRefusing(refusing);
}

std::vector<SeenRequest> FakeOperatorServer::requests() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_requests;
}

std::vector<SeenRequest> FakeOperatorServer::requestsTo(const std::string& route) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    std::vector<SeenRequest> out;
    for (const SeenRequest& r : m_requests)
        if (r.route == route)
            out.push_back(r);
    return out;
}

// The failure count is reset along with the requests, so both describe the same stretch of
// traffic.
void FakeOperatorServer::clearRequests()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_requests.clear();
    m_signatureFailures = 0;
}

size_t FakeOperatorServer::signatureFailures() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_signatureFailures;
}

std::vector<std::string> FakeOperatorServer::routeNames() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    std::vector<std::string> names;
    for (const auto& r : m_routes)
        names.push_back(r.first);
    return names;
}

// Builds a GET with only a route and fields, with no headers and no checks. The route is copied
// under the lock and its answer is called outside it, so the answer may call members that lock. An
// unknown route gives a default Answer: 200 with an empty body.
Answer FakeOperatorServer::defaultAnswer(const std::string& route, const std::map<std::string, std::string>& fields)
{
    SeenRequest request;
    request.method = "GET";
    request.route = route;
    request.fields = fields;
    Route definition;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        const Route* found = findRoute(route);
        if (!found || !found->answer)
            return Answer();
        definition = *found;
    }
    return definition.answer(request);
}

const Route* FakeOperatorServer::findRoute(const std::string& route) const
{
    auto exact = m_routes.find(route);
    if (exact != m_routes.end())
        return &exact->second;
    for (const auto& [name, definition] : m_routes)
        if (!name.empty() && name.back() == '*' && route.compare(0, name.size() - 1, name, 0, name.size() - 1) == 0)
            return &definition;
    return nullptr;
}

// Works on a copy so the checks can fill in signatureProblem and unscrambled fields.
void FakeOperatorServer::handle(const SeenRequest& seen, Answer& answer)
{
    SeenRequest request = seen;
    std::function<Answer(const SeenRequest&)> respond;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        const Route* route = findRoute(request.route);
        if (route)
            request.signatureProblem = check(*route, request);
        // Every request is recorded, including unknown routes and failed checks, before the answer
        // is chosen.
        m_requests.push_back(request);
        if (!route) {
            Json::Value missing;
            missing["msg_code"] = 404;
            missing["msg_desc"] = "no such route";
            answer = Answer::json(missing, 404);
            return;
        }
        // A failed check is answered with status 200 and msg_code 1001, and scripts are not
        // consulted.
        if (!request.signatureProblem.empty()) {
            ++m_signatureFailures;
            Json::Value refused;
            refused["msg_code"] = 1001;
            refused["msg_desc"] = "sig error";
            answer = Answer::json(refused);
            return;
        }
        respond = route->answer;
        auto scripted = m_scripts.find(request.route);
        if (scripted != m_scripts.end() && !scripted->second.empty()) {
            Scripted& next = scripted->second.front();
            answer = next.answer;
            // A positive count drops the entry once it is used up, so the next queued answer takes
            // over.
            if (next.times > 0 && --next.times == 0)
                scripted->second.pop_front();
            // A scripted answer without own is final; with own, the route's answer is built below
            // instead.
            if (!answer.own)
                return;
        }
    }
    // Answers may ask the server for its addresses: built outside the lock.
    if (respond) {
        // Only an own script passes on its delay and gate: a script delay of 500 ms over a route
        // answer of 0 gives 500. Without a script, the default Answer contributes nothing.
        const int heldMs = answer.own ? answer.delayMs : 0;
        const std::shared_ptr<fakehttp::Gate> gate = answer.own ? answer.gate : nullptr;
        answer = respond(request);
        answer.delayMs = std::max(answer.delayMs, heldMs);
        if (gate)
            answer.gate = gate;
    }
}

// Returns "" when the checks pass, otherwise a short reason that ends up in signatureProblem. Only
// ParSig routes reach the info rules after the switch; every other case returns inside it.
std::string FakeOperatorServer::check(const Route& route, SeenRequest& r) const
{
    const auto keyFor = [&](const std::string& appId) -> const std::string* {
        auto it = m_options.appKeys.find(appId);
        return it == m_options.appKeys.end() ? nullptr : &it->second;
    };
    // The checks run in order and the first failure is the one reported.
    const auto common = [&]() -> std::string {
        const std::string* key = keyFor(r.field("appid"));
        if (!key)
            return "unknown application \"" + r.field("appid") + "\"";
        if (r.field("version") != "4.0" || r.field("pf") != "2" || r.field("sov") != "1.0")
            return "common query values";
        // The common sig is the MD5 of "<appid>|<key>".
        if (r.field("sig") != md5Hex(r.field("appid") + "|" + *key))
            return "common sig";
        if (!r.unscrambled.count("di") || !isUuid(r.unscrambled["di"]))
            return "di";
        if (!r.unscrambled.count("sinfo"))
            return "sinfo";
        // The clear sinfo must have eight '&'-separated parts, the first equal to the clear di.
        const std::vector<std::string> info = split(r.unscrambled["sinfo"], '&');
        if (info.size() != 8 || info[0] != r.unscrambled["di"])
            return "sinfo";
        return "";
    };
    // A value the package did not have ends its signed list.
    const auto hashUntilNull = [](const std::vector<std::string>& values) {
        std::vector<std::string> texts;
        for (const std::string& v : values) {
            if (v == "(null)")
                break;
            texts.push_back(v);
        }
        return saltedHash(texts);
    };

    switch (route.check) {
    case Check::None: return "";
    case Check::Common: return common();
    // The signed list is the eight common values in fixed order, followed by the route's
    // signedFields.
    case Check::ParSig: {
        if (std::string problem = common(); !problem.empty())
            return problem;
        std::vector<std::string> values;
        for (const char* k : {"version", "cid", "ss", "pf", "appid", "sov", "di", "sinfo"})
            values.push_back(r.field(k));
        const bool commonComplete = std::find(values.begin(), values.end(), "(null)") == values.end();
        // A spec such as "a|b" accepts either name; when both are present, the last one listed
        // wins.
        for (const std::string& spec : route.signedFields) {
            std::string present;
            for (const std::string& name : split(spec, '|'))
                if (r.has(name))
                    present = name;
            // A missing field is an error only when the common list has no "(null)". Otherwise
            // hashing stops at that "(null)" before reaching the field.
            if (present.empty() && commonComplete)
                return "missing " + spec;
            values.push_back(r.field(present));
        }
        if (r.field("par_sig") != hashUntilNull(values))
            return "par_sig";
        break;
    }
    case Check::PayOrPage:
        // The dereference below relies on common having already found a key for this appid.
        if (r.has("pay_sig")) {
            if (std::string problem = common(); !problem.empty())
                return problem;
            const std::string expected = md5Hex("order_no=" + r.field("order_no") + "&money=" + r.field("money") +
                                                "&time=" + r.field("time") + "&key=" + *keyFor(r.field("appid")));
            if (r.field("pay_sig") != expected)
                return "pay_sig";
            return "";
        }
        [[fallthrough]];
    case Check::PaymentPage: {
        const std::string* key = keyFor(r.field("appid"));
        if (!key)
            return "unknown application";
        if (r.field("sig") != hashUntilNull({r.field("appid"), r.field("mid"), r.field("token"), *key, "1.0"}))
            return "payment sig";
        // The game's order page carries its own signature over the order.
        if (r.has("paySig") &&
            r.field("paySig") != hashUntilNull({r.field("token"), r.field("amount"), r.field("time"), *key, "1.0"}))
            return "paySig";
        // Without pay_sig, a request here is checked as a payment page.
        return "";
    }
    case Check::RechargePage: {
        const std::string* key = keyFor(r.field("app_id"));
        if (!key || r.field("sig") != md5Hex(r.field("token") + "|" + *key))
            return "recharge sig";
        // The routes are told apart by full name because one RechargePage check serves several
        // pages.
        if (r.route == "open/payment/go_recharge.html" && !r.has("cm"))
            return "cm";
        if (r.route == "open/payment/go_pay2.html" &&
            r.field("pay_sig") != md5Hex(r.field("merchant_id") + "|" + r.field("app_id") + "|" + r.field("serverId") +
                                         "|" + r.field("money") + "|" + r.field("ext_info") + "|" + *key))
            return "pay_sig";
        return "";
    }
    case Check::MemberCentre: {
        const std::string* key = keyFor(r.field("appid"));
        if (!key || r.field("sig") != md5Hex(r.field("appid") + "|" + *key))
            return "member centre sig";
        return "";
    }
    }

    // Reached only from ParSig.
    if (route.info == InfoRule::None)
        return "";
    // An info field that is absent or fails to unscramble both fail here.
    if (!r.unscrambled.count("info"))
        return "info";
    const std::string info = r.unscrambled["info"];
    const std::vector<std::string> parts = split(info, '&');
    switch (route.info) {
    case InfoRule::Login: {
        // Login accepts "<name>&<64 lowercase hex>" or "<name>&&<emi>"; the name must not be
        // empty.
        const bool withDigest = parts.size() == 2 && parts[1].size() == 64 &&
                                std::all_of(parts[1].begin(), parts[1].end(), [](char c) {
                                    return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
                                });
        const bool withEmi = parts.size() == 3 && parts[1].empty() && !parts[2].empty();
        return !parts[0].empty() && (withDigest || withEmi) ? "" : "login info";
    }
    case InfoRule::Registration:
        // Registration needs three parts, with the third equal to the MD5 of the first two joined.
        return parts.size() == 3 && !parts[0].empty() && parts[2] == md5Hex(parts[0] + parts[1]) ? ""
                                                                                               : "registration info";
    // DeviceId requires the clear info to match the clear di exactly.
    case InfoRule::DeviceId: return info == r.unscrambled["di"] ? "" : "device info";
    case InfoRule::None: break;
    }
    return "";
}

}  // namespace fakeoperator

/*
 * Runs one blocking HTTP exchange with a new libcurl easy handle for each call. libcurl's global
 * setup runs once per process. The request's fields become handle options, and the reply body
 * streams into a Sink through collect. After the transfer, a size-cap overflow is reported first,
 * then any libcurl failure mapped by urlErrorCode. Otherwise the status, the charset of the
 * content type and the bytes are returned.
 */
#include "OVHttpExchange.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "OVReplyDecoder.h"

namespace {

// The buffer that collect appends to; a maxBytes of 0 means no cap, and overflow records that the
// cap stopped the transfer.
struct Sink {
    std::string bytes;
    size_t maxBytes = 0;
    bool overflow = false;
};

size_t collect(char* data, size_t size, size_t count, void* user)
{
    Sink* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // The check comes before appending, so bytes never grows past maxBytes: with a cap of 10, 8
    // bytes kept and a 3-byte chunk, 11 > 10 and the chunk is dropped.
    if (sink->maxBytes && sink->bytes.size() + n > sink->maxBytes) {
        sink->overflow = true;
        return 0;  // stops the transfer
    }
    sink->bytes.append(data, n);
    return n;
}

// Every code that is not listed becomes kUnknown, including the write error that an overflow
// causes, which performHttp reports on its own.
int64_t urlErrorCode(CURLcode code)
{
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return OVError::kTimedOut;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return OVError::kUnsupportedURL;
    case CURLE_COULDNT_RESOLVE_HOST: return OVError::kCannotFindHost;
    case CURLE_COULDNT_CONNECT: return OVError::kCannotConnectToHost;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE: return OVError::kNetworkConnectionLost;
    case CURLE_TOO_MANY_REDIRECTS: return OVError::kHTTPTooManyRedirects;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE: return OVError::kSecureConnectionFailed;
    default: return OVError::kUnknown;
    }
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

OVHttpResult performHttp(const OVHttpRequest& request)
{
    static std::once_flag s_global;
    // call_once runs the global setup only on the first call, even when several threads enter at
    // once.
    std::call_once(s_global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    OVHttpResult result;
    // The deleters free the handle and, below, the header list on every return path.
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        result.error = OVError::url(OVError::kUnknown, "no HTTP client");
        return result;
    }
    curl_slist* raw = curl_slist_append(nullptr, "Accept-Charset: UTF-8");
    // An empty "Expect:" stops libcurl from sending "Expect: 100-continue" before a POST body.
    raw = curl_slist_append(raw, "Expect:");
    if (request.post)
        raw = curl_slist_append(raw, "Content-Type:");  // the body goes without a content type
    std::unique_ptr<curl_slist, ListDeleter> headers(raw);

    Sink sink;
    sink.maxBytes = request.maxBytes;
    // A timeout that truncates to 0 ms or less becomes 1 ms, since 0 would mean no limit to
    // libcurl.
    const long ms = static_cast<long>(request.timeoutSeconds * 1000);
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    // Without signals, the timeout works on worker threads without libcurl touching signal
    // handlers.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, ms > 0 ? ms : 1L);
    // These limits hold for the first address and for every redirect target.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    if (!request.caFile.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, request.caFile.c_str());
    if (request.post) {
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        // The size is set first so that COPYPOSTFIELDS copies exactly body.size() bytes, and the
        // copy means the body need not outlive the call.
        curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }

    // The buffer starts empty, so it is still empty after a failure only when libcurl wrote no
    // message, and then curl_easy_strerror is used.
    char message[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
    const CURLcode code = curl_easy_perform(c);
    // Checked before code, because the abort that an overflow causes also shows up as a failure
    // code.
    if (sink.overflow) {
        result.error = OVError::url(OVError::kDataLengthExceedsMaximum,
                                    "reply longer than " + std::to_string(request.maxBytes) + " bytes");
        return result;
    }
    if (code != CURLE_OK) {
        result.error = OVError::url(urlErrorCode(code), *message ? message : curl_easy_strerror(code));
        return result;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
    char* type = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        result.charset = OVReplyDecoder::charsetOf(type);
    result.bytes = std::move(sink.bytes);
    return result;
}

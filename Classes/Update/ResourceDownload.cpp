/*
 * Streams one HTTP(S) body into a file through a single libcurl easy handle. fetchToFile opens the
 * file, configures the handle and runs the transfer on the calling thread, then turns libcurl's
 * result and the final flush into true or false with a reason. The helpers above it are the
 * callbacks libcurl invokes during the transfer and the deleters that release the file and the
 * handle on every return path.
 */
#include "ResourceDownload.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>

namespace ResourceDownload {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
struct CurlCleanup {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// libcurl treats any return other than size*count as a write failure and aborts; fwrite counts
// whole items, so scaling by size gives the byte count libcurl expects.
size_t writeToFile(char* data, size_t size, size_t count, void* file)
{
    return std::fwrite(data, size, count, static_cast<FILE*>(file)) * size;
}

// A nonzero return makes libcurl abort the transfer; an empty Progress never stops it, and
// libcurl's download totals are what it receives.
int reportProgress(void* clientp, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    const Progress& progress = *static_cast<const Progress*>(clientp);
    return progress && !progress(static_cast<double>(total), static_cast<double>(now)) ? 1 : 0;
}

}  // namespace

bool fetchToFile(const std::string& url, const std::string& path, const Progress& progress, std::string& error)
{
    // A function-local static, so libcurl's global setup runs once, on the first call, and C++
    // makes that initialisation thread-safe for two downloads starting together.
    static const CURLcode s_global = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)s_global;
    std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl) {
        error = "no transfer handle";
        return false;
    }
    // Without a file libcurl would write the body to standard output.
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "w+b"));
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    // libcurl writes a readable message here on failure; zero-filled, so an empty first byte means
    // none was written.
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEDATA, file.get());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &writeToFile);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    // An error page is no package.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    // A package address from the server must not read local files or reach other protocols.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // A link that stalls for a minute is given up rather than held for ever.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &reportProgress);
    // libcurl hands this pointer back to reportProgress; progress outlives it because
    // curl_easy_perform runs synchronously here.
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, const_cast<Progress*>(&progress));
    const CURLcode result = curl_easy_perform(h);
    // Flushed before the result is checked, so buffered bytes reach the file either way; the flush
    // outcome only decides the answer when the transfer itself succeeded.
    const bool flushed = std::fflush(file.get()) == 0;
    if (result != CURLE_OK) {
        error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
        return false;
    }
    if (!flushed) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace ResourceDownload

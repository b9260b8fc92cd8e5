// The download job of the socket HTTP client: a GET that continues a partial file with a byte
// range, follows redirects and reports its progress.
#include <cstdio>
#include <memory>
#include <vector>

#include "SCDevice.h"
#include "SCFile.h"
#include "SCHttpClient.h"
#include "SCHttpReply.h"
#include "SCSocketConnection.h"
#include "scLog.h"

namespace VIZeridu {

namespace {

// Body bytes taken from the socket and written to the file at once.
constexpr size_t kPieceSize = 64 * 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

bool startsWithNoCase(const std::string& text, const char* prefix)
{
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

int percentOf(int64_t done, int64_t total)
{
    return total > 0 ? static_cast<int>(done * 100 / total) : 0;
}

int toInt(int64_t value)
{
    return value > INT32_MAX ? INT32_MAX : static_cast<int>(value);
}

// A partial file keeps, beside it, the validator of the reply its first bytes came from: sent
// as If-Range on a resume, it makes a server whose file changed in between send the new file
// whole (200) instead of the new file's tail after the old file's head.
std::string validatorPath(const std::string& path)
{
    return path + ".validator";
}

// The longest validator kept; anything longer is no real ETag or date.
constexpr size_t kMaxValidator = 1024;

std::string readValidator(const std::string& path)
{
    FilePtr file(std::fopen(validatorPath(path).c_str(), "rb"));
    if (!file)
        return std::string();
    char text[kMaxValidator + 1];
    const size_t n = std::fread(text, 1, sizeof text, file.get());
    const std::string value(text, n);
    // A damaged note is no validator: then the resume goes on as without one.
    if (n > kMaxValidator || value.find_first_of("\r\n") != std::string::npos)
        return std::string();
    return value;
}

// The reply's strong ETag, else its Last-Modified date (a weak ETag cannot go in If-Range).
std::string validatorOf(const SCHttpHeaders& headers)
{
    const std::string* etag = headers.find("ETag");
    if (etag && !etag->empty() && etag->compare(0, 2, "W/") != 0)
        return *etag;
    const std::string* date = headers.find("Last-Modified");
    return date ? *date : std::string();
}

// Notes the validator of the reply a file starts from, or removes an old note when the reply
// has none. Failing to write the note only loses the check on a later resume.
void keepValidator(const std::string& path, const std::string& validator)
{
    const std::string note = validatorPath(path);
    if (validator.empty() || validator.size() > kMaxValidator) {
        std::remove(note.c_str());
        return;
    }
    FilePtr file(std::fopen(note.c_str(), "wb"));
    if (!file || std::fwrite(validator.data(), 1, validator.size(), file.get()) != validator.size()) {
        file.reset();
        std::remove(note.c_str());
    }
}

}  // namespace

bool SCHttpClient::getParamsFromUrl(const char* url, SCString& host, unsigned short& port, SCString& path)
{
    if (!url)
        return false;
    std::string rest = url;
    if (startsWithNoCase(rest, "http://"))
        rest.erase(0, 7);
    const size_t slash = rest.find('/');
    if (slash == std::string::npos)
        return false;
    // Only the authority before the path may carry a port: a ':' in the path is part of it.
    const std::string authority = rest.substr(0, slash);
    const size_t colon = authority.find(':');
    if (colon == std::string::npos) {
        host = authority;
    } else {
        uint64_t number = 0;
        if (!parseHttpDecimal(authority.substr(colon + 1), number) || number == 0 || number > 65535)
            return false;
        host = authority.substr(0, colon);
        port = static_cast<unsigned short>(number);
    }
    path = rest.substr(slash);
    return !host.isEmpty();
}

void SCHttpClient::doHttpGet(const char* url, const char* path)
{
    scLog("url file:%s", url);
    const GetResult result = download(url, path, 0);
    if (result == GetResult::Failed)
        pushErrorOfGet(url);
    else if (result == GetResult::Done)
        pushCompletedOfGet(url);
}

SCHttpClient::GetResult SCHttpClient::download(const std::string& url, const std::string& path, int depth)
{
    SCString host;
    SCString target;
    unsigned short port = 80;
    if (url.find("://") != std::string::npos && !startsWithNoCase(url, "http://")) {
        scLog("error of url");
        return GetResult::Failed;
    }
    if (!getParamsFromUrl(url.c_str(), host, port, target)) {
        scLog("error of url");
        return GetResult::Failed;
    }
    int64_t offset = static_cast<int64_t>(SCFile::getFileSize(path.c_str()));
    scLog("download start pos:%u", static_cast<unsigned>(offset));

    char proxyAddress[64] = {};
    uint16_t proxyPort = 0;
    const bool wap = SCDevice::getSingleton()->isCMWAP(proxyAddress, &proxyPort);
    SCSocketConnection connection;
    connection.setBlocking(true);
    connection.setTimeOut(kTimeOutMs);
    // A stop must not wait out a connect, a send or a wait: the owner joins this thread on the
    // main thread.
    connection.setWakeup(&m_queue.wakeup());
    if (wap) {
        scLog("wap net-addr%s  net-port:%d ", proxyAddress, proxyPort);
        connection.setHostName(proxyAddress);
        connection.setPort(proxyPort);
    } else {
        connection.setHostName(host);
        connection.setPort(port);
    }
    if (!connection.connect()) {
        scLog("Http request:connect error!");
        return GetResult::Failed;
    }

    const std::string authority = host.str() + ":" + std::to_string(port);
    std::string request = "GET " + (wap ? url : target.str()) + " HTTP/1.1\r\n";
    request += "Host: " + (wap ? url : authority) + "\r\n";
    request += "Accept: */*\r\n";
    if (offset != 0) {
        request += "RANGE: bytes=" + std::to_string(offset) + "-\r\n";
        const std::string validator = readValidator(path);
        if (!validator.empty())
            request += "If-Range: " + validator + "\r\n";
    }
    request += "Pragma: no-cache\r\nCache-Control: no-cache\r\nConnection: close\r\n\r\n";
    if (connection.writeData(request.data(), static_cast<int>(request.size())) != static_cast<int>(request.size())) {
        scLog("error of request");
        return GetResult::Failed;
    }

    SCHttpReader reader(connection, kTimeOutMs);
    std::string statusLine;
    SCHttpHeaders headers;
    if (!reader.readHead(statusLine, headers)) {
        if (stopRequested())
            return GetResult::Stopped;
        scLog("error of get response");
        return GetResult::Failed;
    }
    int status = 0;
    switch (parseHttpStatusLine(statusLine, status)) {
    case SCHttpStatusError::NoSpace:
        scLog("error of match space on line");
        return GetResult::Failed;
    case SCHttpStatusError::BadVersion:
        scLog("error of match http flag");
        return GetResult::Failed;
    case SCHttpStatusError::NoStatusCode:
        scLog("error of match space 2 on line");
        return GetResult::Failed;
    case SCHttpStatusError::None:
        break;
    }
    scLog("ret code:%d", status);

    // The status decides before the length: a redirect without a body is still a redirect.
    if (status == 302) {
        const std::string* location = headers.find("Location");
        if (!location || location->empty()) {
            scLog("error of direct location");
            return GetResult::Failed;
        }
        if (depth >= kMaxRedirects) {
            scLog("error of direct location: more than %d redirects", kMaxRedirects);
            return GetResult::Failed;
        }
        std::string next = *location;
        if (next[0] == '/')
            next = "http://" + authority + next;
        scLog("recv direct url:%s", next.c_str());
        connection.close();
        return download(next, path, depth + 1);
    }

    const std::string* rangeText = headers.find("Content-Range");
    if (status == 416 && offset > 0 && rangeText) {
        // The range starts at the end of the file: the file on disk is already whole.
        int64_t first = 0, last = 0, total = 0;
        if (parseContentRange(*rangeText, first, last, total) && first < 0 && total == offset) {
            std::remove(validatorPath(path).c_str());
            scLog("Completed !!!");
            return GetResult::Done;
        }
    }
    if (status != 200 && status != 206) {
        scLog("error of get");
        return GetResult::Failed;
    }

    uint64_t length = 0;
    bool present = false;
    if (!headers.contentLength(length, present) && present) {
        scLog("error of parse head");
        return GetResult::Failed;
    }
    bool restart = false;
    if (status == 206) {
        // Bytes from anywhere but the end of the file would splice two different pieces.
        int64_t first = 0, last = 0, total = 0;
        if (!rangeText || !parseContentRange(*rangeText, first, last, total) || first != offset ||
            (present && last - first + 1 != static_cast<int64_t>(length))) {
            scLog("error of parse head: range does not continue the file at %lld", static_cast<long long>(offset));
            return GetResult::Failed;
        }
    } else if (offset > 0) {
        // The server ignored the range, or the file changed since the partial one was begun
        // (If-Range): it sends the whole file, so the file starts over.
        restart = true;
        offset = 0;
    }
    if (length < 1) {
        if (stopRequested())
            return GetResult::Stopped;
        if (offset == 0) {
            scLog("no data to get");
            return GetResult::Failed;
        }
        std::remove(validatorPath(path).c_str());
        scLog("Completed !!!");
        return GetResult::Done;
    }

    FilePtr file(std::fopen(path.c_str(), restart ? "wb" : "ab"));
    if (!file) {
        scLog("error of create file");
        return GetResult::Failed;
    }
    if (offset == 0)
        keepValidator(path, validatorOf(headers));
    pushBeginOfGet(url.c_str(), toInt(offset));
    const int64_t total = offset + static_cast<int64_t>(length);
    int64_t done = offset;
    int percent = -1;
    std::vector<unsigned char> piece(kPieceSize);
    while (done < total) {
        const size_t want = static_cast<size_t>(std::min<int64_t>(total - done, static_cast<int64_t>(piece.size())));
        const size_t got = reader.readSome(piece.data(), want);
        if (got == 0) {
            if (stopRequested())
                return GetResult::Stopped;
            scLog("error of read file data");
            return GetResult::Failed;
        }
        if (std::fwrite(piece.data(), 1, got, file.get()) != got) {
            scLog("error of write file data");
            return GetResult::Failed;
        }
        done += static_cast<int64_t>(got);
        const int now = percentOf(done, total);
        if (now != percent) {
            percent = now;
            pushGetting(url.c_str(), toInt(total), toInt(done));
        }
    }
    if (std::fclose(file.release()) != 0) {
        scLog("error of write file data");
        return GetResult::Failed;
    }
    if (stopRequested())
        return GetResult::Stopped;
    std::remove(validatorPath(path).c_str());
    scLog("Completed !!!");
    return GetResult::Done;
}

}  // namespace VIZeridu

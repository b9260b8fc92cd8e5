/*
 * Turns the command line into ClientOptions and supplies the usage text. Arguments are read left
 * to right. A flag that takes a value consumes the next argument, and a flag given twice keeps its
 * last value. The first unknown flag, missing value or bad value stops the parse with a message in
 * error, and any options already set stay set. Options that are not named keep whatever the caller
 * put in them. After the loop, one rule links two options: a screenshot needs a frame count.
 */
#include "ClientOptions.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A whole positive number no larger than limit, with nothing after it.
bool parsePositive(const char* text, int64_t limit, int& out)
{
    // A null or empty text is rejected before strtoll, which would otherwise report zero digits.
    if (!text || !*text)
        return false;
    char* end = nullptr;
    // strtoll sets errno only on overflow and never clears it, so a value left from an earlier
    // call would reject a good number.
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    // Rejects trailing text such as "12px", and also zero and negative numbers. Out-of-range input
    // such as "99999999999999999999" is caught through errno. strtoll itself skips leading spaces
    // and accepts a plus sign, so " +5" gives 5.
    if (errno != 0 || *end != '\0' || value <= 0 || value > limit)
        return false;
    // Every caller passes a limit no larger than INT32_MAX, so the value fits in an int.
    out = static_cast<int>(value);
    return true;
}

bool parseSize(const char* text, int& width, int& height)
{
    // Large enough for any screen class; small enough that a frame's pixels fit in memory.
    constexpr int64_t kMaxSide = 8192;
    // The split is at the first lower-case x. "1280x720" gives "1280" and "720". "12x3x4" fails
    // because "3x4" has text after the 3, and "1280X720" fails because there is no lower-case x.
    const char* x = std::strchr(text, 'x');
    if (!x)
        return false;
    const std::string w(text, x);
    return parsePositive(w.c_str(), kMaxSide, width) && parsePositive(x + 1, kMaxSide, height);
}

}  // namespace

const char* clientUsage()
{
    return "usage: velquorvusk [--bundle DIR] [--data DIR] [--headless] [--frames N]\n"
           "                   [--screenshot FILE] [--size WxH] [--content-scale 1|2]\n"
           "                   [--game-host HOST] [--game-port N] [--http-port N]\n"
           "                   [--operator-base http://HOST:PORT/] [--operator-tls-base https://HOST:PORT/]\n"
           "                   [--operator-ca FILE]\n";
}

bool parseClientOptions(int argc, const char* const argv[], ClientOptions& options, std::string& error)
{
    // Index 0 is the program name.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The next argument is looked at before it is known whether the flag takes a value. Only
        // needValue consumes it.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto needValue = [&]() {
            if (!value) {
                error = arg + " needs a value";
                return false;
            }
            // Stepping past the value keeps the loop from reading it as a flag. Flags without a
            // value, such as --headless, never step, so the argument after them is parsed on its
            // own.
            ++i;
            return true;
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--bundle") {
            if (!needValue())
                return false;
            options.bundle = value;
        } else if (arg == "--data") {
            if (!needValue())
                return false;
            options.data = value;
        } else if (arg == "--screenshot") {
            if (!needValue())
                return false;
            options.screenshot = value;
        } else if (arg == "--frames") {
            if (!needValue())
                return false;
            if (!parsePositive(value, INT32_MAX, options.frames)) {
                error = "--frames needs a positive whole number, not \"" + std::string(value) + "\"";
                return false;
            }
        } else if (arg == "--size") {
            if (!needValue())
                return false;
            if (!parseSize(value, options.width, options.height)) {
                error = "--size needs WxH in pixels (each 1 to 8192), not \"" + std::string(value) + "\"";
                return false;
            }
        } else if (arg == "--content-scale") {
            if (!needValue())
                return false;
            if (std::strcmp(value, "1") != 0 && std::strcmp(value, "2") != 0) {
                error = "--content-scale is 1 or 2, not \"" + std::string(value) + "\"";
                return false;
            }
            // Only "1" and "2" reach this point, so the first character gives 1 or 2.
            options.contentScale = value[0] - '0';
        } else if (arg == "--game-host") {
            if (!needValue())
                return false;
            if (!*value) {
                error = "--game-host needs a host name or address";
                return false;
            }
            options.gameHost = value;
        } else if (arg == "--game-port" || arg == "--http-port") {
            if (!needValue())
                return false;
            int port = 0;
            // Port 0 is rejected because parsePositive accepts only numbers above zero.
            if (!parsePositive(value, 65535, port)) {
                error = arg + " needs a port from 1 to 65535, not \"" + std::string(value) + "\"";
                return false;
            }
            (arg == "--game-port" ? options.gamePort : options.httpPort) = port;
        } else if (arg == "--operator-base" || arg == "--operator-tls-base") {
            if (!needValue())
                return false;
            const bool tls = arg == "--operator-tls-base";
            const std::string scheme = tls ? "https://" : "http://";
            std::string base = value;
            if (base.compare(0, scheme.size(), scheme) != 0 || base.size() == scheme.size()) {
                error = arg + " needs an address beginning with " + scheme + ", not \"" + base + "\"";
                return false;
            }
            if (base.back() != '/')
                base += '/';  // method paths are appended without a separator
            (tls ? options.operatorTlsBase : options.operatorBase) = base;
        } else if (arg == "--operator-ca") {
            if (!needValue())
                return false;
            if (!*value) {
                error = "--operator-ca needs a file";
                return false;
            }
            options.operatorCa = value;
        } else {
            // Any argument that is not a flag, including a bare word, ends the parse.
            error = "unknown argument \"" + arg + "\"";
            return false;
        }
    }
    // A frame count of 0 means --frames was never given, since parsePositive never yields 0.
    if (!options.screenshot.empty() && options.frames == 0) {
        error = "--screenshot needs --frames, so that there is a last frame";
        return false;
    }
    return true;
}

// Turns the bytes of an operator reply into its answer, off the main thread: the bytes are read
// in the reply's declared character set (ASCII when none or unknown), percent escapes in the
// text are replaced, and the result is parsed as JSON. Untrusted input: nesting is capped, and
// nothing here throws.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <json/json.h>

#include "OVError.h"

class OVReplyDecoder {
public:
    // Replies longer than this are not read to the end (the transport stops and fails).
    static constexpr size_t kMaxReplyBytes = 4u << 20;
    static constexpr int kMaxDepth = 64;

    struct Outcome {
        std::optional<Json::Value> answer;  // a JSON object
        std::optional<OVError> error;       // may be none on failure too (empty, not an object)
    };
    static Outcome decode(const std::string& charset, const std::string& bytes);

    // The reply as text: read in the character set, then unescaped unless it is " ". None when
    // the bytes do not read in that set or an escape is broken.
    static std::optional<std::string> stringWithResponse(const std::string& charset, const std::string& bytes);
    // UTF-8 text of the bytes read in the named set (ASCII for an unknown name).
    static std::optional<std::string> toUtf8(const std::string& charset, const std::string& bytes);
    // Every "%XX" of the UTF-8 text replaced by its byte; none when a "%" begins no escape or
    // the result is not UTF-8.
    static std::optional<std::string> removePercentEncoding(const std::string& text);
    // The charset parameter of a Content-Type value ("" when none).
    static std::string charsetOf(const std::string& contentType);
};

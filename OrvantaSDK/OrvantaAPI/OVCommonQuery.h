// The common query every API request carries and the signatures made from it, read once at the
// moment a request is built. An identifier that is not set is written "(null)" in a text and
// ends a signed list there.
#pragma once

#include <optional>
#include <string>
#include <vector>

class OVCommonQuery {
public:
    using Text = std::optional<std::string>;

    OVCommonQuery();

    // "version=4.0&cid=...&ss=...&pf=2&appid=...&sig=...&sov=1.0&server_id=...&di=...&sinfo=..."
    std::string query() const;
    // The method path, "?" (even when the path holds one already) and the query.
    std::string address(const std::string& method) const { return method + "?" + query(); }
    // "4.0", cid, ss, "2", appid, "1.0", di, sinfo.
    std::vector<Text> signedList() const;
    // The salted signature of the signed list followed by the values.
    std::string parSig(const std::vector<Text>& values) const;

    // MD5 of "<app id>|<app key>".
    static std::string signature();
    // The main screen in whole points, "960x640".
    static std::string screenSize();
    static Text given(const std::string& value) { return value.empty() ? std::nullopt : Text(value); }
    static std::string orNull(const Text& value) { return value ? *value : "(null)"; }
    static std::string hashUntilAbsent(const std::vector<Text>& values);

    Text cid;
    std::string ss;
    Text appid;
    std::string sig;
    Text serverId;
    std::string di;     // the device id, scrambled
    std::string sinfo;  // the device description, scrambled
};

// The operator's start-up answer and its records: maintenance, message polling, the extra login
// and registration ways, adverts. Plain data read from a decoded JSON dictionary by the rules of
// OVRecordFields; kept for the process by OVKeptValues.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

// Message polling: minutes between polls and the messages server's base address.
class msgLoopAction {
public:
    static std::shared_ptr<msgLoopAction> msgLoopActionWithDictionary(const Json::Value& dictionary);

    int32_t fqcy_msg = 0;
    int32_t fqcy_ann = 0;
    std::optional<std::string> fqcyUrl;
};

// Registration limits: kept, never acted on.
class regLimit {
public:
    static std::shared_ptr<regLimit> regLimitWithDictionary(const Json::Value& dictionary);

    int32_t username_min = 0;
    int32_t username_max = 0;
    int32_t password_min = 0;
    int32_t password_max = 0;
    int32_t allow_chinese = 0;
};

// One login way (type 3 QQ, 4 Weibo) or registration way (2 user name, 3 e-mail); offered only
// when support is 1.
class third_login {
public:
    static std::shared_ptr<third_login> thirdloginWithDictionary(const Json::Value& dictionary);

    int32_t type = 0;
    int32_t support = 0;
    std::optional<std::string> pic;
    std::optional<std::string> picPressed;
    std::optional<std::string> url;
    std::optional<std::string> title;
};

// One advert; trigger_point bit 1: at start-up, bit 2: after a login.
class adv {
public:
    static std::shared_ptr<adv> advWithDictionary(const Json::Value& dictionary);

    std::optional<std::string> adId;
    std::optional<std::string> title;
    std::optional<std::string> pic;
    std::optional<std::string> url;
    int32_t trigger_point = 0;
};

// An element of "frequency_limits"; the package never builds one.
class frequency_limit {
public:
    static std::shared_ptr<frequency_limit> frequencylimitWithDictionary(const Json::Value& dictionary);

    std::optional<std::string> res;
    int32_t interval = 0;
    int32_t times = 0;
    bool roll = false;
};

class OVInitInfo {
public:
    // None for anything but a JSON object.
    static std::shared_ptr<OVInitInfo> InitInfoWithDictionary(const Json::Value& dictionary);

    // The list elements that are objects, as records (other elements are skipped).
    std::vector<std::shared_ptr<third_login>> thirdLoginRecords() const;
    std::vector<std::shared_ptr<third_login>> thirdRegistRecords() const;
    std::vector<std::shared_ptr<adv>> advRecords() const;

    // "msg_code" as text: 5000 (number or text) means maintenance.
    std::optional<std::string> msgCode;
    std::optional<std::string> msgDesc;
    std::optional<std::string> sov;
    std::shared_ptr<msgLoopAction> msg_loop_action;
    std::shared_ptr<regLimit> reg_limit;
    // The decoded lists; null when absent, null or not a list.
    Json::Value third_regists;
    Json::Value advs;
    Json::Value third_logins;
    Json::Value frequency_limits;
};
using OVInitInfoPtr = std::shared_ptr<OVInitInfo>;

// One kept message record of the message server.
class OVSystemMsgInfo;
using OVSystemMsgInfoPtr = std::shared_ptr<OVSystemMsgInfo>;

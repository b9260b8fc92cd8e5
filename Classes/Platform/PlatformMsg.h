// What the channel operator's package reports to the game: a login, and a payment's order.
#pragma once

#include <string>

// A channel login as the game's login check needs it.
struct PlatformLoginMsg {
    std::string userId;        // the operator's account id
    std::string token;         // the login token
    std::string accountId;     // the operator's account id
    std::string extraInfo;     // "0"
    std::string channelLabel;  // "orvanta"
    std::string avatarUrl;     // the user's picture; not sent to the game host
};

// The ids of the last payment the scripts reported (scripts: PlatformMsgCell).
struct PlatformMsgCell {
    std::string orderId;
    std::string tradeId;
};

// A user of the operator's accounts, as the package reports a login.
#pragma once

#include <string>

struct UserInfomation {
    std::string mid;        // the account id
    std::string token;      // the login token
    std::string avatarUrl;  // the user's picture
    std::string userName{};  // the account name the user logs in with
};

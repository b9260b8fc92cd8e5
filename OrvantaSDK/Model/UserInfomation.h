// The account records of the operator's answers: the logged-in user (login and registration
// answers), one saved account's remark (remark query) and a registration answer with its error
// fields. Values are kept as the answer gives them (a number stays a number); JSON null reads as
// the empty text, an absent key as none.
#pragma once

#include <optional>
#include <string>

#include <json/json.h>

class UserInfomation {
public:
    UserInfomation() = default;
    // A user with only the three texts the game reads (tests and stand-ins).
    UserInfomation(std::string mid, std::string token, std::string avatarUrl);

    // None for a missing dictionary; any other value gives a record (keys that are absent, or a
    // value that is not an object, leave its fields empty).
    static std::optional<UserInfomation> userInfomationWithDictionary(const Json::Value* dictionary);

    // What the game reads: each as text, "" when absent, null, a list or an object.
    std::string midText() const { return mid.value_or(""); }
    std::string tokenText() const { return textOf(token); }
    std::string avatarUrlText() const { return textOf(avatarUrl); }
    std::string userNameText() const { return textOf(userName); }
    std::string nickNameText() const { return textOf(nickName); }
    std::string emiText() const { return textOf(emi); }
    static std::string textOf(const std::optional<Json::Value>& value);

    std::optional<Json::Value> userName;  // "username"
    std::optional<Json::Value> nickName;  // "nickname"
    // "mid", else "umid" (only when "mid" is absent), as text.
    std::optional<std::string> mid;
    std::optional<Json::Value> token;  // "access_token"
    std::optional<Json::Value> msg_desc;
    std::optional<Json::Value> msg_code;
    std::optional<Json::Value> vip;
    std::optional<Json::Value> grade;
    std::optional<Json::Value> avatarUrl;      // "avatar"
    std::optional<Json::Value> phone;
    std::optional<Json::Value> securityPhone;  // "security_num"
    std::optional<Json::Value> gender;
    std::optional<Json::Value> expiresIn;      // "expires_in"
    std::optional<Json::Value> emi;
    std::optional<Json::Value> menus;
    std::optional<Json::Value> drogue;
};

// One saved account's remark and last use (an element of the remark answer's "data").
class OVEvenUsersInfo {
public:
    static std::optional<OVEvenUsersInfo> evenUsersInfoWithDictionary(const Json::Value* dictionary);

    std::optional<Json::Value> appId;
    std::optional<Json::Value> mid;
    std::optional<Json::Value> lastAppName;
    // "无" when absent or the empty text; null gives "".
    std::optional<Json::Value> remark;
    std::optional<Json::Value> lastTime;
};

// A registration answer as it stands: absent keys give none, null stays null.
class RegisterAccountInfo {
public:
    static RegisterAccountInfo initWithDict(const Json::Value& dictionary);

    std::optional<Json::Value> userName;   // "username"
    std::optional<Json::Value> nickName;   // "nickname"
    std::optional<Json::Value> mid;
    std::optional<Json::Value> token;
    std::optional<Json::Value> errorMsg;   // "error_msg"
    std::optional<Json::Value> errorCode;  // "error_code"
};

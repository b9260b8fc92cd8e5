// Values several screens share for the life of the process, none saved: the start-up answer, the
// member-centre information, the last refused login attempt, the unread messages and the two
// message-type switches (both on at launch). Main thread only.
#pragma once

#include <vector>

#include <json/json.h>

#include "OVInitInfo.h"

class OVKeptValues {
public:
    OVKeptValues() = delete;

    static void setInitInfo(OVInitInfoPtr info);
    static OVInitInfoPtr getInInfo();
    static void setMemberCenterInfomation(const Json::Value& info);
    static const Json::Value& getMemberCenterInfomation();
    static void setVCodeTempUserPsd(const Json::Value& attempt);
    static const Json::Value& getVcodeTempUserPsd();
    static void setReadingMsgs(std::vector<OVSystemMsgInfoPtr> messages);
    static const std::vector<OVSystemMsgInfoPtr>& readingMsgs();
    static size_t readingMsgsCount();
    static void setSysMsgTypeShow(bool on);
    static bool sysMsgTypeShow();
    static void setActionMsgTypeShow(bool on);
    static bool actionMsgTypeShow();

    // Back to the values at launch (tests).
    static void resetForTesting();
};

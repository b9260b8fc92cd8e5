/*
 * Holds every shared value in one function-local Kept that each accessor reads or replaces
 * directly. The reference getters return references into that static, and these see any later set
 * call or resetForTesting.
 */
#include "OVKeptValues.h"

namespace {

struct Kept {
    OVInitInfoPtr initInfo;
    Json::Value memberCenter;
    Json::Value vcodeAttempt;
    std::vector<OVSystemMsgInfoPtr> readingMsgs;
    // Both start on, and resetForTesting restores them to on.
    bool sysMsgTypeShow = true;
    bool actionMsgTypeShow = true;
};

Kept& kept()
{
    static Kept s_kept;
    return s_kept;
}

}  // namespace

void OVKeptValues::setInitInfo(OVInitInfoPtr info)
{
    kept().initInfo = std::move(info);
}

OVInitInfoPtr OVKeptValues::getInInfo()
{
    return kept().initInfo;
}

void OVKeptValues::setMemberCenterInfomation(const Json::Value& info)
{
    kept().memberCenter = info;
}

const Json::Value& OVKeptValues::getMemberCenterInfomation()
{
    return kept().memberCenter;
}

void OVKeptValues::setVCodeTempUserPsd(const Json::Value& attempt)
{
    kept().vcodeAttempt = attempt;
}

const Json::Value& OVKeptValues::getVcodeTempUserPsd()
{
    return kept().vcodeAttempt;
}

void OVKeptValues::setReadingMsgs(std::vector<OVSystemMsgInfoPtr> messages)
{
    kept().readingMsgs = std::move(messages);
}

const std::vector<OVSystemMsgInfoPtr>& OVKeptValues::readingMsgs()
{
    return kept().readingMsgs;
}

size_t OVKeptValues::readingMsgsCount()
{
    return kept().readingMsgs.size();
}

void OVKeptValues::setSysMsgTypeShow(bool on)
{
    kept().sysMsgTypeShow = on;
}

bool OVKeptValues::sysMsgTypeShow()
{
    return kept().sysMsgTypeShow;
}

void OVKeptValues::setActionMsgTypeShow(bool on)
{
    kept().actionMsgTypeShow = on;
}

bool OVKeptValues::actionMsgTypeShow()
{
    return kept().actionMsgTypeShow;
}

void OVKeptValues::resetForTesting()
{
    // Assigning a default Kept drops the init info, the JSON values and the messages, and turns
    // both switches back on.
    kept() = Kept();
}

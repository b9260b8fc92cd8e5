// Any JSON answer into the account records (user, remark, registration), the message record of
// every "msgs" element, the notice strip's "anns" reading and the choice a refused login leads
// to: fields of every type read without a crash or an exception, and what the game reads is
// always text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "OVPlatform.h"
#include "OVReplyDecoder.h"
#include "OVSystemMsgInfo.h"
#include "OVSystemNoticeInfo.h"
#include "UserInfomation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const OVReplyDecoder::Outcome outcome =
        OVReplyDecoder::decode("utf-8", std::string(reinterpret_cast<const char*>(data), size));
    if (!outcome.answer)
        return 0;
    const Json::Value& answer = *outcome.answer;
    const std::optional<UserInfomation> user = UserInfomation::userInfomationWithDictionary(&answer);
    if (!user)
        std::abort();  // every dictionary gives a record
    size_t seen = user->midText().size() + user->tokenText().size() + user->avatarUrlText().size() +
                  user->userNameText().size() + user->nickNameText().size() + user->emiText().size();
    (void)RegisterAccountInfo::initWithDict(answer);
    const Json::Value empty;
    for (const char* key : {"data", "msgs"}) {
        const Json::Value& list = answer.isObject() && answer.isMember(key) ? answer[key] : empty;
        if (!list.isArray())
            continue;
        for (const Json::Value& element : list) {
            if (const auto remark = OVEvenUsersInfo::evenUsersInfoWithDictionary(&element))
                seen += UserInfomation::textOf(remark->remark).size();
            if (const auto message = OVSystemMsgInfo::systemMsgInfoFromDictionary(element))
                seen += static_cast<size_t>(message->msgID != 0);
        }
    }
    seen += OVSystemNoticeInfo::noticesOfAnswer(answer).size();
    const OVPlatform::RefusalChoice choice = OVPlatform::refusalChoice(&answer);
    if (choice.kind == OVPlatform::LoginRefusal::Captcha && !answer["vcode_url"].isString())
        std::abort();
    (void)OVPlatform::refusalChoice(nullptr);
    (void)seen;
    return 0;
}

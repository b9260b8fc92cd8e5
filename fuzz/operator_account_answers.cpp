// Any JSON as the saved-account panel's remark answer (the rows' records) and as the answers
// that complete a registration (the member id and emi that would be saved, the user record):
// records never outnumber the accounts, and an identifier is either a non-empty text taken from
// a text or a number, or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "OVRegisterCommon.h"
#include "OVReplyDecoder.h"
#include "UserInfomation.h"
#include "UsersTableView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const OVReplyDecoder::Outcome outcome =
        OVReplyDecoder::decode("utf-8", std::string(reinterpret_cast<const char*>(data), size));
    if (!outcome.answer)
        return 0;
    const Json::Value& answer = *outcome.answer;
    for (size_t accounts : {0u, 1u, 3u}) {
        const auto records = UsersTableView::remarkRecords(answer, accounts);
        if (!records)
            continue;
        if (records->size() > accounts)
            std::abort();
        for (const OVEvenUsersInfo& record : *records)
            (void)(UserInfomation::textOf(record.lastAppName) + UserInfomation::textOf(record.lastTime) +
                   UserInfomation::textOf(record.remark));
    }
    for (const char* key : {"mid", "emi"}) {
        const auto id = OVAnswerIdentifier(answer, key);
        if (!id)
            continue;
        const Json::Value& value = answer[key];
        if (id->empty() || !(value.isString() || (value.isNumeric() && !value.isBool())))
            std::abort();
    }
    if (answer.isObject()) {
        const auto user = UserInfomation::userInfomationWithDictionary(&answer);
        if (!user)
            std::abort();
        (void)(user->midText() + user->tokenText() + user->avatarUrlText());
    }
    return 0;
}

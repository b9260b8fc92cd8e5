// Any JSON answer into the start-up answer, the records of its lists, the update record and the
// login-refusal notice: fields of every type read without a crash or an exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "OVInitInfo.h"
#include "OVNewVersionIPA.h"
#include "OVReplyDecoder.h"
#include "OVUserCloseTest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const OVReplyDecoder::Outcome outcome =
        OVReplyDecoder::decode("utf-8", std::string(reinterpret_cast<const char*>(data), size));
    if (!outcome.answer)
        return 0;
    const Json::Value& answer = *outcome.answer;
    if (const auto info = OVInitInfo::InitInfoWithDictionary(answer)) {
        size_t seen = info->thirdLoginRecords().size() + info->thirdRegistRecords().size() + info->advRecords().size();
        for (const Json::Value* list : {&info->third_logins, &info->third_regists, &info->advs, &info->frequency_limits}) {
            if (!list->isNull() && !list->isArray())
                std::abort();
            for (const Json::Value& element : *list) {
                seen += third_login::thirdloginWithDictionary(element) ? 1 : 0;
                seen += adv::advWithDictionary(element) ? 1 : 0;
                seen += frequency_limit::frequencylimitWithDictionary(element) ? 1 : 0;
            }
        }
        (void)seen;
        if (info->msg_loop_action && info->msg_loop_action->fqcyUrl)
            (void)info->msg_loop_action->fqcyUrl->size();
    } else {
        std::abort();  // every object gives a record
    }
    if (!OVNewVersionIPA::newVersionWithDictionary(answer))
        std::abort();
    (void)OVUserCloseTest::userCloseTestFromDictionary(answer);
    (void)OVUserCloseTest::userCloseTestFromDictionary(answer["close_test"]);
    return 0;
}

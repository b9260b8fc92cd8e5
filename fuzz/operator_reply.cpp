// An operator reply through the transport's decoding to its one result note: the first line is
// the declared character set, the rest the reply's bytes. Any input gives one note holding an
// answer object or an error, never a crash; a refusal's text may be shown in a box.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "OVReplyDecoder.h"
#include "OVUIAnimation.h"
#include "OVUIProgressOverlay.h"
#include "OVUITimer.h"
#include "OVUtil.h"
#include "OrvantaAPI.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t line = input.find('\n');
    const std::string charset = line == std::string::npos ? "" : input.substr(0, line);
    const std::string bytes = line == std::string::npos ? input : input.substr(line + 1);
    if (bytes.size() > OVReplyDecoder::kMaxReplyBytes)
        return 0;  // the transport stops reading before

    static int s_observer;
    int notes = 0;
    OrvantaAPI::listenTag(OrvantaAPITagInit, &s_observer, "count", [&](const OVNotification& note) {
        ++notes;
        const bool answered = note.userInfo.isMember(kInfoResponse);
        if (answered == note.userInfo.isMember(kInfoError) || (answered && !OrvantaAPI::responseOf(note).isObject()))
            std::abort();
        (void)OrvantaAPI::isSuccessNotification(note);
    });
    OVReplyDecoder::Outcome outcome = OVReplyDecoder::decode(charset, bytes);
    if (outcome.answer && !outcome.answer->isObject())
        std::abort();
    if (outcome.answer)
        OrvantaAPI::answerArrived(OrvantaAPITagInit, size % 2 == 0, true, std::move(outcome.answer), "https://x/");
    else
        OrvantaAPI::postResult(OrvantaAPITagInit, kInfoError, (outcome.error ? *outcome.error : OVError::substitute()).toJson());
    OrvantaAPI::clearListener(&s_observer);
    if (notes != 1)
        std::abort();
    ovui::ProgressOverlay::hideAllOn(OVUtil::keyWindowView(), false);
    ovui::Timer::invalidateAll();
    ovui::Animation::clearAll();
    return 0;
}

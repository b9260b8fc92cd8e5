// Any JSON answer as the captcha answer: the record, the Base64 picture with its size cap, the
// image decode and the key titles, without a crash, an exception or an unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "OVReplyDecoder.h"
#include "OVUIImage.h"
#include "OVVcodeInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const OVReplyDecoder::Outcome outcome =
        OVReplyDecoder::decode("utf-8", std::string(reinterpret_cast<const char*>(data), size));
    if (!outcome.answer)
        return 0;
    const std::optional<OVVcodeInfo> info = OVVcodeInfo::vcoeInfoWithDictionary(&*outcome.answer);
    if (!info)
        std::abort();
    if (const std::optional<std::string> bytes = info->imageBytes()) {
        if (bytes->size() > OVVcodeInfo::kMaxImageBytes)
            std::abort();
        (void)ovui::Image::fromData(*bytes);
    }
    if (const auto keys = info->keyCharacters()) {
        if (keys->size() > OVVcodeInfo::kMaxSelectionCharacters)
            std::abort();
        for (const std::string& key : *keys)
            if (key.empty() || key == "[" || key == "]" || key == "," || key == " ")
                std::abort();
    }
    return 0;
}

// Any JSON as the update-check answer through the update record and the offer rule: digit runs of
// any length compare without overflow, the order is consistent, and a build is never newer than
// itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "OVNewVersionIPA.h"
#include "OVPlatform.h"
#include "OVReplyDecoder.h"
#include "OVVersionCompare.h"

namespace {

int sign(int v)
{
    return (v > 0) - (v < 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const OVReplyDecoder::Outcome outcome =
        OVReplyDecoder::decode("utf-8", std::string(reinterpret_cast<const char*>(data), size));
    if (!outcome.answer)
        return 0;
    const auto update = OVNewVersionIPA::newVersionWithDictionary(*outcome.answer);
    if (!update)
        return 0;
    for (const char* current : {"9", "1.10", "", "0000000000000000000000000000001"})
        (void)OVPlatform::offersUpdate(update.get(), current);
    if (update->version_code) {
        const std::string& code = *update->version_code;
        if (OVPlatform::offersUpdate(update.get(), code) || ovNumericCompare(code, code) != 0)
            std::abort();
        const std::string other = update->version_name.value_or("");
        if (sign(ovNumericCompare(code, other)) != -sign(ovNumericCompare(other, code)))
            std::abort();
    }
    return 0;
}

// Link bytes through the browser's link filter (the action recorded, none performed), the query
// reader of the Weibo answer's five keys and the copy text: nothing crashes, reads past the
// address or grows without bound; a value never holds "&"; copied text is valid UTF-8 and capped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "OVBrowserLinks.h"
#include "OVUIText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string url(reinterpret_cast<const char*>(data), size);
    const OVBrowserLinks::Kind kind =
        OVBrowserLinks::kindOf(url, OVBrowserLinks::weiboInterceptAddress("http://127.0.0.1:8080/"));
    for (const char* key : {"msg_code", "openid", "nick", "gender", "msg_desc"}) {
        const std::string value = OVBrowserLinks::jiexi(key, url);
        if (value.size() > url.size() || value.find('&') != std::string::npos)
            std::abort();
    }
    if (kind == OVBrowserLinks::Kind::Weibo)
        (void)OVBrowserLinks::weiboAnswer(url);
    if (const std::optional<std::string> copy = OVBrowserLinks::copyText(url)) {
        if (copy->size() > OVBrowserLinks::kMaxCopyBytes || !ovui::isValidUtf8(*copy))
            std::abort();
    }
    return 0;
}

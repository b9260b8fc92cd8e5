// Any bytes as a message body, with a script element holding a marker put in at a place the
// input chooses: the visible text never holds the marker unless the parser itself read it as
// text outside every dropped element, and every style run lies inside the text, in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include "OVHTMLText.h"

namespace {

const char kMark[] = "QZXSCRIPTMARK";

bool dropped(const xmlNode* node)
{
    for (; node; node = node->parent) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        for (const char* name : {"script", "style", "head", "iframe", "object", "embed"})
            if (std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0)
                return true;
    }
    return false;
}

// Whether a text node outside the dropped elements holds the marker.
bool markVisibleInTree(const xmlNode* node)
{
    for (; node; node = node->next) {
        if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) && node->content &&
            std::strstr(reinterpret_cast<const char*>(node->content), kMark) && !dropped(node))
            return true;
        if (node->children && markVisibleInTree(node->children))
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (input.find("QZX") != std::string::npos)
        return 0;
    const size_t at = size ? data[0] * size / 256 : 0;
    const std::string html = input.substr(0, at) + "<script>" + kMark + "</script>" + input.substr(at);

    const OVHTMLText body(html, {"WenQuanYi Micro Hei", 12, ovui::Color::black()});
    size_t previousEnd = 0;
    for (const OVHTMLText::Run& run : body.runs()) {
        if (run.start < previousEnd || run.start >= run.end || run.end > body.text().size())
            std::abort();
        previousEnd = run.end;
    }
    if (body.text().find(kMark) != std::string::npos) {
        const std::string bounded = OVHTMLText::boundedBody(html);
        htmlDocPtr doc = htmlReadMemory(bounded.data(), static_cast<int>(bounded.size()), nullptr, "UTF-8",
                                        HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
        const bool visible = doc && markVisibleInTree(doc->children);
        if (doc)
            xmlFreeDoc(doc);
        if (!visible)
            std::abort();
    }
    if (size < 4096)
        (void)body.measure(static_cast<float>(size % 400));
    return 0;
}

// Turning message bodies into styled text and measuring them, against the least any such
// renderer does: libxml2's parse of the same bytes plus one Pango layout of the same plain text
// in the same font at the same width. 50 bodies of 200 to 2,000 characters, Chinese text with
// the markup the operator's messages use.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>
#include <pango/pangocairo.h>

#include "OVHTMLText.h"
#include "OVUILabel.h"

namespace {

constexpr float kWidth = 250;  // the cell's body width on a 320-point phone

const OVHTMLText::Style& style()
{
    // The style is the default label font at 12 points in grey (0x46, 0x46, 0x46), shared by the
    // converter and the reference layout.
    static const OVHTMLText::Style s{ovui::Label::kDefaultFont, 12, ovui::Color::rgb(0x46, 0x46, 0x46)};
    return s;
}

const std::vector<std::string>& bodies()
{
    static const std::vector<std::string> all = [] {
        const char* pieces[] = {"亲爱的玩家，", "潜艇大战新版本已经上线，", "<b>登录即可领取金币奖励</b>。",
                                "<font color=\"#ff6600\">活动时间有限</font>，", "<br>",
                                "<span style=\"color: rgb(0,128,0)\">请尽快参加</span>！", "</p><p>",
                                "<li>每日登录送礼</li>", "Torpedo launch event, "};
        std::vector<std::string> out;
        for (int i = 0; i < 50; ++i) {
            // The body length grows linearly from 200 characters (i = 0) to 2000 (i = 49). For
            // example, i = 25 gives 200 + 45000/49 = 1118.
            const size_t characters = 200 + static_cast<size_t>(i) * 1800 / 49;
            std::string body = "<p>";
            size_t count = 0;
            // Each body starts at its own piece (k = i) and cycles through the nine pieces, so the
            // bodies differ in more than length.
            for (size_t k = static_cast<size_t>(i); count < characters; ++k) {
                const std::string piece = pieces[k % (sizeof pieces / sizeof *pieces)];
                body += piece;
                // Example: a six-character Chinese piece is 18 bytes and counts as 6. ASCII and
                // markup bytes count as a third each.
                count += piece.size() / 3;  // roughly: Chinese characters are three bytes
            }
            out.push_back(body + "</p>");
        }
        return out;
    }();
    return all;
}

void BM_ConvertAndMeasure(benchmark::State& state)
{
    for (auto _ : state) {
        float total = 0;
        for (const std::string& body : bodies())
            total += OVHTMLText(body, style()).measure(kWidth);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bodies().size()));
}

void BM_ReferenceParseAndPlainLayout(benchmark::State& state)
{
    // The converter's plain text is taken before timing, so the reference lays out exactly the
    // text the converter produced.
    std::vector<std::string> plain;
    for (const std::string& body : bodies())
        plain.push_back(OVHTMLText(body, style()).text());
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style().family.c_str());
    // Pango sizes are in units of 1/PANGO_SCALE: 12 × 1024 = 12288.
    pango_font_description_set_absolute_size(font, style().points * PANGO_SCALE);
    for (auto _ : state) {
        int total = 0;
        for (size_t i = 0; i < bodies().size(); ++i) {
            const std::string& body = bodies()[i];
            // RECOVER accepts fragments such as the stray "</p><p>". NONET blocks network access,
            // and NOERROR and NOWARNING silence reports.
            htmlDocPtr doc = htmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, "UTF-8",
                                            HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                                                HTML_PARSE_NOWARNING);
            // The document is freed at once, so only the parse is counted.
            xmlFreeDoc(doc);
            PangoLayout* layout = pango_layout_new(context);
            pango_layout_set_font_description(layout, font);
            pango_layout_set_text(layout, plain[i].data(), static_cast<int>(plain[i].size()));
            // 250 × 1024 = 256000 Pango units. WORD_CHAR lets unspaced Chinese text break between
            // characters.
            pango_layout_set_width(layout, static_cast<int>(kWidth * PANGO_SCALE));
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
            int w = 0;
            int h = 0;
            // Asking for the size makes Pango lay out the text. The heights are summed so the work
            // is used.
            pango_layout_get_size(layout, &w, &h);
            total += h;
            g_object_unref(layout);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bodies().size()));
    // The font and context are released after the loop, so their cleanup is never timed.
    pango_font_description_free(font);
    g_object_unref(context);
}

}  // namespace

// Milliseconds suit a pass over all 50 bodies.
BENCHMARK(BM_ConvertAndMeasure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceParseAndPlainLayout)->Unit(benchmark::kMillisecond);

// The operator package's per-frame and per-request costs against their references, in one run:
// a pumped frame with nothing shown against four bare GLib iterations (the least a frame must
// do); the request signature plus the scrambler of a common query against OpenSSL's MD5 of the
// same bytes; a 64 x 64 PNG through the image view's decoding against gdk-pixbuf alone.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>
#include <openssl/evp.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "NSStringEncodeUtil.h"
#include "OVImageView.h"
#include "OVUIFixture.h"
#include "OVUIHost.h"
#include "PngWriter.h"

namespace {

void startHost()
{
    static const bool s_started = [] {
        vqtest::OVUIFixture::display();
        ovui::Host::install({});
        return true;
    }();
    (void)s_started;
}

// The common query's signed values as a request carries them.
const std::vector<std::string> kCommonQuery = {"4.0", "1000", "320x480", "2", "100081", "1.0",
                                               "Qw3Er-Ty7Ui0OpAsDf_GhJkL9zXcVbNm1qW2eR4tY5uI6oP8aSdFgHj=",
                                               "aSdFgHjKlZxCvBnM1qW2eR4tY5uI6oP8Qw3Er-Ty7Ui0OpAsDf_GhJkL9zXcVbNm1qW2eR4tY5u"};
const std::string kDeviceInfo = "0F8E2D1C-AAAA-4BBB-8CCC-123456789ABC&&&x86_64&x86_64&6.1.0-13-amd64&&";

std::string png64()
{
    std::vector<uint8_t> rgba(64 * 64 * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<uint8_t>(i * 7 + i / 256);
    return vqfixture::pngRGBA(64, 64, rgba);
}

void BM_PumpedFrameNothingShown(benchmark::State& state)
{
    startHost();
    for (auto _ : state)
        ovui::Host::pump();
}
BENCHMARK(BM_PumpedFrameNothingShown);

void BM_FourBareGLibIterations(benchmark::State& state)
{
    startHost();
    for (auto _ : state)
        for (int i = 0; i < 4; ++i)
            benchmark::DoNotOptimize(g_main_context_iteration(nullptr, FALSE));
}
BENCHMARK(BM_FourBareGLibIterations);

void BM_SignatureAndScrambler(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(NSStringEncodeUtil::hashParam(kCommonQuery));
        benchmark::DoNotOptimize(NSStringEncodeUtil::base64Encoding(kDeviceInfo));
    }
}
BENCHMARK(BM_SignatureAndScrambler);

void BM_OpenSslMd5OfTheSameBytes(benchmark::State& state)
{
    std::string bytes;
    for (const std::string& t : kCommonQuery)
        bytes += t;
    bytes += kDeviceInfo;
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_Digest(bytes.data(), bytes.size(), out, &length, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_OpenSslMd5OfTheSameBytes);

void BM_ImageViewDecodePng64(benchmark::State& state)
{
    const std::string png = png64();
    for (auto _ : state)
        benchmark::DoNotOptimize(OVImageView::decode(png));
}
BENCHMARK(BM_ImageViewDecodePng64);

void BM_GdkPixbufAlonePng64(benchmark::State& state)
{
    const std::string png = png64();
    for (auto _ : state) {
        GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
        gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr);
        gdk_pixbuf_loader_close(loader, nullptr);
        benchmark::DoNotOptimize(gdk_pixbuf_loader_get_pixbuf(loader));
        g_object_unref(loader);
    }
}
BENCHMARK(BM_GdkPixbufAlonePng64);

}  // namespace

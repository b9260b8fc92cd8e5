// URL image views on a stand-in HTTP server: placeholder then picture, the shared cache, the
// newest address winning, replies that are not pictures, cache policies, the memory warning and
// the limits on oversized replies.
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "FakeHttpServer.h"
#include "OVImageView.h"
#include "OVUIDevice.h"
#include "OVUIFixture.h"
#include "PngWriter.h"

namespace {

using namespace std::chrono_literals;

// Builds a side × side PNG in which every pixel has one colour; the colour is packed as 0xRRGGBBAA
// and split from the high byte down, so kRed 0xff0000ff gives the bytes ff, 00, 00, ff for each
// pixel, and the default side of 4 gives 16 pixels and 64 bytes.
std::string solidPng(uint32_t colour, int side = 4)
{
    std::vector<uint8_t> rgba;
    for (int i = 0; i < side * side; ++i)
        for (int shift : {24, 16, 8, 0})
            rgba.push_back(static_cast<uint8_t>(colour >> shift));
    return vqfixture::pngRGBA(side, side, rgba);
}

// Colours keep alpha in the low byte, the same packing that colourOf gets back from pixel(1, 1),
// so a decoded picture can be compared with these constants directly.
constexpr uint32_t kRed = 0xff0000ff;
constexpr uint32_t kGreen = 0x00ff00ff;
constexpr uint32_t kBlue = 0x0000ffff;

class OVImageViewTest : public vqtest::OVUIFixture {
protected:
    void SetUp() override
    {
        OVUIFixture::SetUp();
        // The shared cache outlives each case, so it is emptied first; a picture left by an
        // earlier case would be shown at once and no request would be made.
        OVImageView::ovr_sharedImageCache().removeAllObjects();
        ASSERT_TRUE(server.start());
    }
    void TearDown() override
    {
        // Loads still running are let finish and their main-queue work drained while the server is
        // still up, before the cache is emptied and the fixture torn down.
        OVImageView::ovr_sharedImageRequestOperationQueue().waitUntilAllOperationsAreFinished();
        ovui::MainQueue::drain();
        server.stop();
        OVImageView::ovr_sharedImageCache().removeAllObjects();
        OVUIFixture::TearDown();
    }
    // Pumps until the condition holds (at most 30 s of real time).
    bool waitFor(const std::function<bool()>& done)
    {
        // Thirty seconds of wall-clock time, not of pumped time; a false return lets the caller's
        // ASSERT stop the case instead of hanging.
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(5ms);
            // Each pass pumps one frame so that completions posted to the main queue by finished
            // loads get to run before the condition is checked again.
            pump(kFrame);
        }
        return true;
    }
    // Waits for every queued load, then pumps one frame so their completions reach the views and
    // the cache before the caller checks them.
    void finishLoads()
    {
        OVImageView::ovr_sharedImageRequestOperationQueue().waitUntilAllOperationsAreFinished();
        pump(kFrame);
    }
    size_t requestsFor(const std::string& path)
    {
        size_t n = 0;
        // Counts only exact matches of the target; the bool comparison adds 0 or 1.
        for (const auto& r : server.requests())
            n += r.target == path;
        return n;
    }
    // An interior pixel is read; a null image gives 0, which matches none of the three colours, so
    // "no picture" never passes for a colour.
    static uint32_t colourOf(const ovui::ImagePtr& image) { return image ? image->pixel(1, 1) : 0; }

    std::map<std::string, std::string> bodies = {{"/a", solidPng(kRed)}, {"/b", solidPng(kGreen)},
                                                 {"/text", "<html>not a picture</html>"}};
    // While holding, the answers to /a wait until the test opens the gate.
    std::atomic<bool> holdingA{false};
    const std::shared_ptr<fakehttp::Gate> gateA = std::make_shared<fakehttp::Gate>();
    // Known targets get a 200 reply typed image/png, even "/text", whose body is HTML; unknown
    // targets get a 404 with an empty body.
    fakehttp::FakeHttpServer server{[this](const fakehttp::Request& r) {
        fakehttp::Reply reply;
        auto it = bodies.find(r.target);
        // holdingA is read when the request arrives, so a case must set it before starting the
        // load it wants held.
        if (r.target == "/a" && holdingA)
            reply.gate = gateA;
        reply.pieces.push_back(it == bodies.end() ? fakehttp::response(404, "")
                                                  : fakehttp::response(200, it->second, "Content-Type: image/png\r\n"));
        return reply;
    }};
    ovui::ImagePtr placeholder = ovui::Image::fromData(solidPng(kBlue));
};

// The placeholder shows synchronously, then the loaded red; a second view for the same address
// gets red from the cache at once, with no operation and no second request.
TEST_F(OVImageViewTest, PlaceholderThenPictureThenCacheWithoutRequest)
{
    auto view = OVImageView::create({0, 0, 40, 40});
    view->setImageWithURL(server.url("/a"), placeholder);
    EXPECT_EQ(colourOf(view->image()), kBlue);
    ASSERT_TRUE(waitFor([&] { return colourOf(view->image()) == kRed; }));
    auto second = OVImageView::create();
    second->setImageWithURL(server.url("/a"), placeholder);
    EXPECT_EQ(colourOf(second->image()), kRed) << "cached: shown at once";
    EXPECT_FALSE(second->operation());
    // Loads are finished before the count so that any request made late would still be counted.
    finishLoads();
    EXPECT_EQ(requestsFor("/a"), 1u);
    EXPECT_EQ(server.requests().front().header("Accept"), "image/*");
}

TEST_F(OVImageViewTest, TheNewestAddressWinsEvenWhenTheOldOneArrivesLast)
{
    holdingA = true;
    auto view = OVImageView::create();
    view->setImageWithURL(server.url("/a"), placeholder);
    ASSERT_TRUE(waitFor([&] { return requestsFor("/a") == 1; })) << "A is loading";
    view->setImageWithURL(server.url("/b"), placeholder);
    ASSERT_TRUE(waitFor([&] { return colourOf(view->image()) == kGreen; })) << "B did not show within 30 s";
    // The gate lets A's reply arrive only after B has already been shown, so this checks that the
    // later answer neither replaces green nor enters the cache.
    gateA->open();  // A arrives last
    finishLoads();
    EXPECT_EQ(colourOf(view->image()), kGreen);
    OVImageRequest a;
    a.url = server.url("/a");
    EXPECT_FALSE(OVImageView::ovr_sharedImageCache().cachedImageForRequest(a)) << "the unwanted picture is not kept";
}

TEST_F(OVImageViewTest, NotAPictureLeavesThePlaceholderAndCachesNothing)
{
    auto view = OVImageView::create();
    view->setImageWithURL(server.url("/text"), placeholder);
    auto missing = OVImageView::create();
    missing->setImageWithURL(server.url("/missing"), placeholder);
    // Waiting until both requests have reached the server means both loads have started before the
    // queue is waited on.
    ASSERT_TRUE(waitFor([&] { return server.requests().size() == 2; }));
    finishLoads();
    EXPECT_EQ(colourOf(view->image()), kBlue);
    EXPECT_EQ(colourOf(missing->image()), kBlue);
    EXPECT_EQ(OVImageView::ovr_sharedImageCache().count(), 0u);
}

// For each reload policy, /b's entry is first set to the blue placeholder; a plain request takes
// it from the cache, a reload request misses it, loads green over the network, and the loaded
// picture replaces the entry that the plain request finds.
TEST_F(OVImageViewTest, ReloadPoliciesMissTheCacheButFillIt)
{
    for (int policy : {OVURLCachePolicyReloadIgnoringLocalCache, OVURLCachePolicyReloadIgnoringLocalAndRemoteCache}) {
        OVImageRequest plain;
        plain.url = server.url("/b");
        OVImageView::ovr_sharedImageCache().cacheImage(placeholder, plain);
        auto view = OVImageView::create();
        view->setImageWithURL(plain.url);
        EXPECT_EQ(colourOf(view->image()), kBlue) << "policy 2 takes the cached picture";
        OVImageRequest reload = plain;
        reload.cachePolicy = policy;
        EXPECT_FALSE(OVImageView::ovr_sharedImageCache().cachedImageForRequest(reload));
        // A null placeholder makes the view empty while the reload runs.
        view->setImageWithURLRequest(reload, nullptr);
        EXPECT_FALSE(view->image());
        ASSERT_TRUE(waitFor([&] { return colourOf(view->image()) == kGreen; }));
        EXPECT_EQ(colourOf(OVImageView::ovr_sharedImageCache().cachedImageForRequest(plain)), kGreen);
    }
}

TEST_F(OVImageViewTest, MemoryWarningEmptiesTheCache)
{
    auto view = OVImageView::create();
    view->setImageWithURL(server.url("/a"), placeholder);
    ASSERT_TRUE(waitFor([&] { return colourOf(view->image()) == kRed; }));
    // The warning empties the shared cache, so the next view for /a shows the placeholder first
    // and the server sees a second request.
    ovui::Application::didReceiveMemoryWarning();
    EXPECT_EQ(OVImageView::ovr_sharedImageCache().count(), 0u);
    auto again = OVImageView::create();
    again->setImageWithURL(server.url("/a"), placeholder);
    EXPECT_EQ(colourOf(again->image()), kBlue);
    ASSERT_TRUE(waitFor([&] { return colourOf(again->image()) == kRed; }));
    EXPECT_EQ(requestsFor("/a"), 2u);
}

TEST_F(OVImageViewTest, NoPlaceholderClearsTheOldPicture)
{
    auto view = OVImageView::create();
    view->setImageWithURL(server.url("/a"), placeholder);
    ASSERT_TRUE(waitFor([&] { return colourOf(view->image()) == kRed; }));
    // Without a placeholder the red picture is cleared at once rather than left until green
    // arrives.
    view->setImageWithURL(server.url("/b"));
    EXPECT_FALSE(view->image());
    ASSERT_TRUE(waitFor([&] { return colourOf(view->image()) == kGreen; }));
}

// The view is destroyed while /a's reply is held, and its picture must not be cached once it
// finally arrives.
TEST_F(OVImageViewTest, AViewGoneBeforeItsPictureArrivesIsNotTouched)
{
    holdingA = true;
    {
        auto view = OVImageView::create();
        view->setImageWithURL(server.url("/a"), placeholder);
        ASSERT_TRUE(waitFor([&] { return requestsFor("/a") == 1; }));
    }
    gateA->open();  // the picture arrives after its view has gone
    finishLoads();
    OVImageRequest a;
    a.url = server.url("/a");
    EXPECT_FALSE(OVImageView::ovr_sharedImageCache().cachedImageForRequest(a));
}

TEST_F(OVImageViewTest, OversizedRepliesAndPicturesAreRefused)
{
    // A body 10 bytes over the reply limit is refused, so the placeholder stays.
    bodies["/huge"] = std::string(ovui::Image::kMaxBytes + 10, 'x');
    auto view = OVImageView::create();
    view->setImageWithURL(server.url("/huge"), placeholder);
    ASSERT_TRUE(waitFor([&] { return requestsFor("/huge") == 1; }));
    finishLoads();
    EXPECT_EQ(colourOf(view->image()), kBlue);

    // A PNG whose header claims 5000 x 5000 pixels is refused before its pixels are made.
    std::string big = solidPng(kRed, 1);
    const uint32_t side = 5000;
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 4; ++k)
            big[16 + i * 4 + k] = static_cast<char>(side >> (24 - 8 * k));
    std::string error;
    EXPECT_FALSE(OVImageView::decode(big, &error));
    EXPECT_FALSE(error.empty());
    // A 64 × 64 picture stays within the limits and decodes.
    EXPECT_TRUE(OVImageView::decode(solidPng(kRed, 64)));

    // The limit is three times the 16384 bytes of one 64 × 64 RGBA picture, so after five
    // insertions three remain, and u0, the first inserted, is gone.
    OVImageCache small(3 * 64 * 64 * 4);
    for (int i = 0; i < 5; ++i) {
        OVImageRequest r;
        r.url = "u" + std::to_string(i);
        small.cacheImage(OVImageView::decode(solidPng(kRed, 64)), r);
    }
    EXPECT_EQ(small.count(), 3u) << "the oldest went first";
    OVImageRequest oldest;
    oldest.url = "u0";
    EXPECT_FALSE(small.cachedImageForRequest(oldest));
}

}  // namespace

/*
 * Loads pictures from web addresses with libcurl on a shared work queue, decodes them there, then
 * shows and caches them on the main queue. Each view keeps one operation for its image and one for
 * its highlighted image, and a new load cancels the earlier one of its kind. A reply is shown only
 * while the view lives and its stored address still matches; a process-wide cache serves repeats
 * without the network.
 */
#include "OVImageView.h"

#include <curl/curl.h>

#include "CCCommon.h"
#include "OVNotificationCenter.h"
#include "OVUIDevice.h"

namespace {

struct Download {
    std::string bytes;
    bool tooLarge = false;
};

size_t collect(char* data, size_t size, size_t count, void* user)
{
    Download* d = static_cast<Download*>(user);
    const size_t n = size * count;
    // Caps the body as it arrives, whatever the reply declares; returning less than n makes
    // libcurl end the transfer with an error.
    if (d->bytes.size() + n > ovui::Image::kMaxBytes) {
        d->tooLarge = true;
        return 0;  // stops the transfer
    }
    d->bytes.append(data, n);
    return n;
}

// A plain GET with the request's Accept header; the body, or nothing on any failure.
bool fetch(const OVImageRequest& request, std::string& body)
{
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    Download download;
    curl_slist* headers = curl_slist_append(nullptr, ("Accept: " + request.accept).c_str());
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Only http and https are allowed, both for the first request and for any of the up to five
    // redirects that are followed.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, OVImageView::kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(ovui::Image::kMaxBytes));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (download.tooLarge)
        core2d::CCLog("image view: %s is over 8 MiB; refused", request.url.c_str());
    // A transport error, an oversize body, an HTTP status of 400 or more, or an empty body all
    // count as failure, and body is then left untouched.
    if (result != CURLE_OK || download.tooLarge || status >= 400 || download.bytes.empty())
        return false;
    body = std::move(download.bytes);
    return true;
}

}  // namespace

std::shared_ptr<OVImageView> OVImageView::create(const ovui::Rect& frame)
{
    return std::shared_ptr<OVImageView>(new OVImageView(frame));
}

OVImageView::~OVImageView()
{
    m_url.clear();
    m_highlightURL.clear();
    cancelImageRequestOperation();
    cancelHighlightImageRequestOperation();
}

ovui::WorkQueue& OVImageView::ovr_sharedImageRequestOperationQueue()
{
    // Allocated once and never freed, so the queue lives for the whole process.
    static ovui::WorkQueue* s_queue = new ovui::WorkQueue(-1);
    return *s_queue;
}

OVImageCache& OVImageView::ovr_sharedImageCache()
{
    // Created on first use; its observer empties it whenever a memory warning is posted.
    static OVImageCache* s_cache = [] {
        auto* cache = new OVImageCache();
        OVNotificationCenter::defaultCenter()->addObserver(
            cache, UIApplicationDidReceiveMemoryWarningNotification,
            [cache](const OVNotification&) { cache->removeAllObjects(); });
        return cache;
    }();
    return *s_cache;
}

ovui::ImagePtr OVImageView::decode(const std::string& bytes, std::string* error)
{
    return ovui::Image::fromData(bytes, error);
}

void OVImageView::loadIntoCache(const OVImageRequest& request)
{
    // Unlike a view's load, nothing checks who still wants the address: any picture that decodes
    // is cached on the main queue.
    ovr_sharedImageRequestOperationQueue().add([request](ovui::Operation& op) {
        std::string body;
        if (!fetch(request, body) || op.isCancelled())
            return;
        if (ovui::ImagePtr image = decode(body))
            ovui::MainQueue::post([request, image] { ovr_sharedImageCache().cacheImage(image, request); });
    });
}

void OVImageView::setImageWithString(const std::string& url)
{
    setImageWithURL(url);
}

void OVImageView::setImageWithURL(const std::string& url, ovui::ImagePtr placeholder)
{
    // Recording the address is what lets a late reply be matched; setImageWithURLRequest alone
    // records nothing, so its reply shows only if its url equals the address recorded last.
    m_url = url;
    OVImageRequest request;
    request.url = url;
    setImageWithURLRequest(request, std::move(placeholder));
}

void OVImageView::setHighlightedImageWithString(const std::string& url)
{
    m_highlightURL = url;
    OVImageRequest request;
    request.url = url;
    setHighlightImageWithURLRequest(request, nullptr);
}

void OVImageView::setImageWithURLRequest(const OVImageRequest& request, ovui::ImagePtr placeholder)
{
    load(request, std::move(placeholder), false);
}

void OVImageView::setHighlightImageWithURLRequest(const OVImageRequest& request, ovui::ImagePtr placeholder)
{
    load(request, std::move(placeholder), true);
}

void OVImageView::cancelImageRequestOperation()
{
    if (m_operation)
        m_operation->cancel();
    m_operation.reset();
}

void OVImageView::cancelHighlightImageRequestOperation()
{
    if (m_highlightOperation)
        m_highlightOperation->cancel();
    m_highlightOperation.reset();
}

void OVImageView::load(const OVImageRequest& request, ovui::ImagePtr placeholder, bool highlighted)
{
    // An older load of the same kind is cancelled; if its reply was already posted, the address
    // check below drops it unless it asked for the same address.
    if (highlighted)
        cancelHighlightImageRequestOperation();
    else
        cancelImageRequestOperation();
    auto show = [highlighted](OVImageView& view, ovui::ImagePtr image) {
        if (highlighted)
            view.setHighlightedImage(std::move(image));
        else
            view.setImage(std::move(image));
    };
    // A cached picture is shown at once and no operation starts, so the previous one stays
    // cancelled.
    if (ovui::ImagePtr cached = ovr_sharedImageCache().cachedImageForRequest(request)) {
        show(*this, cached);
        return;
    }
    show(*this, std::move(placeholder));
    std::weak_ptr<ovui::View> weak = self();
    auto operation = std::make_shared<ovui::Operation>([request, weak, highlighted, show](ovui::Operation& op) {
        std::string body;
        // Cancellation is only seen once the fetch ends; a cancelled operation then skips
        // decoding.
        if (!fetch(request, body) || op.isCancelled())
            return;
        ovui::ImagePtr image = decode(body);
        if (!image)
            return;
        // The view is read on the main thread only: there it must still exist and still want
        // this address.
        ovui::MainQueue::post([request, weak, highlighted, show, image] {
            auto held = weak.lock();
            if (!held)
                return;
            auto* view = static_cast<OVImageView*>(held.get());
            if ((highlighted ? view->m_highlightURL : view->m_url) != request.url)
                return;
            show(*view, image);
            // Only a picture that was shown is cached, so a reply for an address no longer wanted
            // is not stored.
            ovr_sharedImageCache().cacheImage(image, request);
        });
    });
    if (highlighted)
        m_highlightOperation = operation;
    else
        m_operation = operation;
    ovr_sharedImageRequestOperationQueue().add(operation);
}

// An image view that shows a picture named by a web address: the cached copy at once when there
// is one, else the placeholder; the picture loads on the shared queue and is shown (and cached)
// only if the view still exists and still wants that address when it arrives. Replies over
// 8 MiB, pictures over 4096 pixels a side and data that is not a picture leave the placeholder.
#pragma once

#include <memory>
#include <string>

#include "OVImageCache.h"
#include "OVUIImageView.h"
#include "OVUIQueue.h"

class OVImageView : public ovui::ImageView {
public:
    static constexpr long kTimeoutSeconds = 60;

    static std::shared_ptr<OVImageView> create(const ovui::Rect& frame = {});
    ~OVImageView() override;
    const char* className() const override { return "OVImageView"; }

    void setImageWithString(const std::string& url);
    void setImageWithURL(const std::string& url, ovui::ImagePtr placeholder = nullptr);
    void setHighlightedImageWithString(const std::string& url);
    void setImageWithURLRequest(const OVImageRequest& request, ovui::ImagePtr placeholder);
    void setHighlightImageWithURLRequest(const OVImageRequest& request, ovui::ImagePtr placeholder);
    void cancelImageRequestOperation();
    void cancelHighlightImageRequestOperation();

    const std::string& URL() const { return m_url; }
    const std::string& highlightURL() const { return m_highlightURL; }
    const ovui::OperationPtr& operation() const { return m_operation; }
    const ovui::OperationPtr& highlightOperation() const { return m_highlightOperation; }

    static ovui::WorkQueue& ovr_sharedImageRequestOperationQueue();
    static OVImageCache& ovr_sharedImageCache();

    // Loads the address into the shared cache without a view (the utilities' icon lookup).
    static void loadIntoCache(const OVImageRequest& request);
    // The reply bytes as a picture, with the limits above; null with the reason otherwise.
    static ovui::ImagePtr decode(const std::string& bytes, std::string* error = nullptr);

protected:
    explicit OVImageView(const ovui::Rect& frame) : ovui::ImageView(frame) {}

private:
    void load(const OVImageRequest& request, ovui::ImagePtr placeholder, bool highlighted);

    ovui::OperationPtr m_operation;
    ovui::OperationPtr m_highlightOperation;
    std::string m_url;
    std::string m_highlightURL;
};

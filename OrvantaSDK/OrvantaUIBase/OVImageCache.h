// The package's in-memory picture cache, shared by every URL image view for the life of the
// process: keyed by the request's address, emptied on a memory warning, and bounded (64 MiB of
// pixels; the oldest pictures go first). Safe from any thread.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <mutex>
#include <string>

#include "OVUIImage.h"

// The platform's cache policies that the package uses.
enum OVURLCachePolicy : int {
    OVURLCachePolicyUseProtocol = 0,
    OVURLCachePolicyReloadIgnoringLocalCache = 1,
    OVURLCachePolicyReturnCacheDataElseLoad = 2,
    OVURLCachePolicyReloadIgnoringLocalAndRemoteCache = 4,
};

struct OVImageRequest {
    std::string url;
    int cachePolicy = OVURLCachePolicyReturnCacheDataElseLoad;
    std::string accept = "image/*";
};

class OVImageCache {
public:
    static constexpr size_t kMaxBytes = 64u << 20;

    explicit OVImageCache(size_t maxBytes = kMaxBytes) : m_maxBytes(maxBytes) {}

    // None for a request that ignores the local cache (policies 1 and 4) or an unknown address.
    ovui::ImagePtr cachedImageForRequest(const OVImageRequest& request);
    // Stores when both are present; a picture larger than the whole budget is not kept.
    void cacheImage(const ovui::ImagePtr& image, const OVImageRequest& request);
    void removeAllObjects();
    size_t count();
    size_t byteCost();

private:
    void evict();

    std::mutex m_lock;
    size_t m_maxBytes;
    size_t m_bytes = 0;
    std::list<std::string> m_order;  // oldest first
    struct Entry {
        ovui::ImagePtr image;
        std::list<std::string>::iterator place;
    };
    std::map<std::string, Entry> m_entries;
};

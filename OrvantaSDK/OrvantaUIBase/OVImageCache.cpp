/*
 * Keeps decoded pictures by address under one mutex; each map entry holds its place in an
 * oldest-first list, so replacing or evicting an address removes it from both in step.
 */
#include "OVImageCache.h"

ovui::ImagePtr OVImageCache::cachedImageForRequest(const OVImageRequest& request)
{
    if (request.cachePolicy == OVURLCachePolicyReloadIgnoringLocalCache ||
        request.cachePolicy == OVURLCachePolicyReloadIgnoringLocalAndRemoteCache)
        return nullptr;
    std::lock_guard<std::mutex> hold(m_lock);
    // A lookup does not move the entry in the list, so eviction follows the order pictures were
    // stored in, not their last use.
    auto it = m_entries.find(request.url);
    return it == m_entries.end() ? nullptr : it->second.image;
}

void OVImageCache::cacheImage(const ovui::ImagePtr& image, const OVImageRequest& request)
{
    if (!image || request.url.empty())
        return;
    const size_t cost = image->byteCost();
    std::lock_guard<std::mutex> hold(m_lock);
    if (cost > m_maxBytes)
        return;
    auto it = m_entries.find(request.url);
    if (it != m_entries.end()) {
        m_bytes -= it->second.image->byteCost();
        m_order.erase(it->second.place);
        m_entries.erase(it);
    }
    m_order.push_back(request.url);
    m_entries[request.url] = {image, std::prev(m_order.end())};
    m_bytes += cost;
    // The new entry sits at the list's back and fits the budget alone, so eviction stops before
    // it: with a budget of 10 and entries of 4 and 4, adding 5 gives 13 and drops the first 4,
    // leaving 9.
    evict();
}

// Callers must already hold m_lock.
void OVImageCache::evict()
{
    while (m_bytes > m_maxBytes && !m_order.empty()) {
        auto it = m_entries.find(m_order.front());
        m_bytes -= it->second.image->byteCost();
        m_entries.erase(it);
        m_order.pop_front();
    }
}

void OVImageCache::removeAllObjects()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_entries.clear();
    m_order.clear();
    m_bytes = 0;
}

size_t OVImageCache::count()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_entries.size();
}

size_t OVImageCache::byteCost()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_bytes;
}

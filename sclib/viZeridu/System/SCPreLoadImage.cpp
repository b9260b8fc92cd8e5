/*
 * Scripts fill a batch with resolved image paths, start it, and get one completion callback once
 * the pending count falls to zero. Each load request carries a ticket stamped with the batch
 * number. Clearing or completing a batch raises that number, so later deliveries for it are
 * dropped. Every delivered texture stays referenced in the kept array until the preloader is
 * destroyed.
 */
#include "SCPreLoadImage.h"

#include <string>
#include <vector>

#include "CCCommon.h"
#include "CCScriptSupport.h"
#include "SCAsyncLoadImage.h"
#include "SCPath.h"
#include "SCScriptHandler.h"

using core2d::CCObject;
using core2d::CCRefPtr;

namespace VIZeridu {

namespace {

SCPreLoadImage* s_singleton = nullptr;

// Receives the deliveries of one batch and passes on only those of the batch still running.
class PreloadTicket : public CCObject {
public:
    explicit PreloadTicket(SCPreLoadImage* preloader) : m_preloader(preloader), m_batch(preloader->getBatch()) {}

    void delivered(CCObject* texture)
    {
        // The batch was captured when the ticket was made. Example: a ticket from batch 3 sees 4
        // after clearImages and drops its delivery.
        if (m_batch == m_preloader->getBatch())
            m_preloader->onLoadedImage(texture);
    }

private:
    CCRefPtr<SCPreLoadImage> m_preloader;  // a purged preloader still hears its last batch
    uint32_t m_batch;
};

}  // namespace

SCPreLoadImage* SCPreLoadImage::getSingleton()
{
    if (!s_singleton)
        s_singleton = new SCPreLoadImage();
    return s_singleton;
}

void SCPreLoadImage::purgeSingleton()
{
    CC_SAFE_RELEASE_NULL(s_singleton);
}

SCPreLoadImage::SCPreLoadImage()
    : m_pImagePaths(CCRefPtr<core2d::CCMutableArray<SCString*>>::adopt(new core2d::CCMutableArray<SCString*>())),
      m_pKeptTextures(CCRefPtr<core2d::CCMutableArray<CCObject*>>::adopt(new core2d::CCMutableArray<CCObject*>()))
{
}

SCPreLoadImage::~SCPreLoadImage()
{
    // Passing 0 makes the script engine forget the completion function when the preloader goes
    // away.
    replaceScriptHandler(m_nCompletedHandler, 0);
}

int SCPreLoadImage::addImage(const char* name)
{
    SCString* path = SCPath::getSingleton()->getResourceFile(nullptr, name);
    if (!path)
        return 0;
    m_pImagePaths->addObject(path);
    // Pre-increment returns the new count: the third resolved name returns 3.
    return ++m_nPendingCount;
}

void SCPreLoadImage::doPatchAsyncLoad()
{
    // An empty batch completes at once and does not raise the batch number.
    if (m_pImagePaths->count() == 0) {
        complete();
        return;
    }
    // Copied first: cached images arrive inside loadImage, and the last one empties the list.
    std::vector<std::string> paths;
    for (SCString* path : *m_pImagePaths)
        paths.push_back(path->str());
    auto ticket = CCRefPtr<PreloadTicket>::adopt(new PreloadTicket(this));
    for (const std::string& path : paths)
        SCAsyncLoadImage::getSingleton()->loadImage(path.c_str(), ticket, callfuncO_selector(PreloadTicket::delivered),
                                                    0);
}

void SCPreLoadImage::clearImages()
{
    m_pImagePaths->removeAllObjects();
    m_nPendingCount = 0;
    // Raising the batch turns tickets already handed out stale, so their images never count
    // against a new batch.
    nextBatch();
}

void SCPreLoadImage::luaSetSelectorOnCompleted(int handler)
{
    replaceScriptHandler(m_nCompletedHandler, handler);
}

void SCPreLoadImage::onLoadedImage(CCObject* texture)
{
    if (!texture) {
        core2d::CCLog("image preloader: an image of the batch could not be loaded");
        return;
    }
    m_pKeptTextures->addObject(texture);
    // Example: with a count of 2, the first delivery leaves 1 and returns, and the second reaches
    // 0 and completes. The `<= 0` test stops a delivery that arrives with nothing pending from
    // driving the count negative or completing again.
    if (m_nPendingCount <= 0 || --m_nPendingCount > 0)
        return;
    // The batch is cleared and raised before the handler runs, so a handler that starts a new
    // batch begins with an empty list.
    m_pImagePaths->removeAllObjects();
    nextBatch();
    complete();
}

void SCPreLoadImage::complete()
{
    if (!m_nCompletedHandler)
        return;
    // Without a registered script engine the handler is skipped silently.
    if (core2d::CCScriptEngineProtocol* engine = core2d::CCScriptEngineManager::sharedManager()->getScriptEngine())
        engine->executeFunctionByRefID(m_nCompletedHandler, 0);
}

void SCPreLoadImage::nextBatch()
{
    ++m_uBatch;
}

}  // namespace VIZeridu

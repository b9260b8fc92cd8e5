// Batch image preloading for scripts: they add resource names, start the batch and are called
// once every image of it has arrived. The preloader keeps a reference to every texture it
// receives, so the periodic dropping of unused textures leaves them in the cache.
#pragma once

#include <cstdint>

#include "CCMutableArray.h"
#include "CCObject.h"
#include "CCRefPtr.h"
#include "SCString.h"

namespace VIZeridu {

class SCPreLoadImage : public core2d::CCObject {
public:
    static SCPreLoadImage* getSingleton();
    static void purgeSingleton();

    ~SCPreLoadImage() override;

    // Adds the resolved path of name to the batch and returns the number of images pending;
    // 0, with nothing added, when the name does not resolve.
    int addImage(const char* name);
    // Requests every image of the batch; an empty batch, or one whose images are all cached,
    // completes before this returns.
    void doPatchAsyncLoad();
    // Empties the batch. Images of it that are still loading no longer count for any batch.
    void clearImages();
    // The script function called, without arguments, when a batch completes.
    void luaSetSelectorOnCompleted(int handler);
    // One image of the running batch has arrived (null when it could not be loaded: the batch
    // then never completes).
    void onLoadedImage(core2d::CCObject* texture);

    int getPendingCount() const { return m_nPendingCount; }
    // Counts the batches: clearing or completing one starts the next.
    uint32_t getBatch() const { return m_uBatch; }
    core2d::CCMutableArray<SCString*>* getImagePaths() { return m_pImagePaths; }

private:
    SCPreLoadImage();
    void complete();
    // Starts a new batch: deliveries for the old one are told apart and dropped.
    void nextBatch();

    int m_nCompletedHandler = 0;
    int m_nPendingCount = 0;
    core2d::CCRefPtr<core2d::CCMutableArray<SCString*>> m_pImagePaths;
    // Every texture delivered, once per delivery, released only with the preloader.
    core2d::CCRefPtr<core2d::CCMutableArray<core2d::CCObject*>> m_pKeptTextures;
    uint32_t m_uBatch = 0;  // which batch deliveries count for
};

}  // namespace VIZeridu

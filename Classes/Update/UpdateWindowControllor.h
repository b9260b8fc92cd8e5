// The first scene's update window: it asks the game host for the version information, works
// out the checksums of the local packages, fills a waiting bar until the answer is in and hands
// the decision to the update processor. During a transfer it shows the kilobytes done and the
// total, during unpacking the unpacking progress; it holds the confirmation window for large
// packages and the two version labels. A failed transfer or unpacking shows the
// connection-failure text and offers the update again.
#pragma once

#include "SCDragNode.h"
#include "SCString.h"

namespace VIZeridu {
class SCImage;
class SCLabel;
}  // namespace VIZeridu

class UpdateWindowControllor : public VIZeridu::SCDragNode {
public:
    static constexpr int kInfoNodeTag = 1001;
    static constexpr int kNewVersionTag = 1000;
    static constexpr int kUpdateButtonTag = 1;
    static constexpr int kExitButtonTag = 2;
    // The bar's full width in layout units.
    static constexpr float kBarUnits = 172;

    UpdateWindowControllor() = default;
    ~UpdateWindowControllor() override;

    // New, autoreleased and initialised; null when init fails.
    static UpdateWindowControllor* createUpdateWndCtrl();
    bool init() override;
    void onEnter() override;

    void createDownLoadNode();
    void createUpdateInfoNode();
    void createVerLabel();

    void checkUpdateProgress(float dt);
    void onClickUpdate(core2d::CCNode* sender);
    void onClickedExit(core2d::CCNode* sender);
    void threadStart();
    void updateUI(float dt);
    void setUnZipPer(int done, int total);
    void setDes(const char* text, const char* unused);
    void checkOnceAgain();

    // The fill at full width, and the fill hidden (while the confirmation window asks).
    void showFullBar();
    void hideFill();
    // A transfer, checksum or unpacking failed: the connection-failure text, the bar emptied
    // and the confirmation window (made when missing) shown again, so the player can retry.
    void showUpdateFailure();

    // The fill's last width in layout units (0 to 172).
    float getFillUnits() const { return m_fFillUnits; }
    float getWaitProgress() const { return m_fWaitProgress; }
    VIZeridu::SCLabel* getProgressLabel() const { return m_pProgressLabel; }
    VIZeridu::SCImage* getProgressBar() const { return m_pProgressBar; }
    VIZeridu::SCImage* getBarFrame() const { return m_pBarFrame; }

    // Checksums of the local package and installer ("-1" not yet known, "" unreadable file).
    VIZeridu::SCString m_strMD5 = "-1";
    VIZeridu::SCString m_strSetupMD5 = "-1";
    VIZeridu::SCString m_strZipPath;
    VIZeridu::SCString m_strSetupPath;

private:
    // Shows the fill w layout units wide.
    void setFill(float units);
    void computeChecksums();

    VIZeridu::SCImage* m_pProgressBar = nullptr;  // weak: children of the window
    VIZeridu::SCLabel* m_pProgressLabel = nullptr;
    VIZeridu::SCLabel* m_pCurVersionLabel = nullptr;
    VIZeridu::SCLabel* m_pNewVersionLabel = nullptr;
    float m_fWaitProgress = 1.0f;
    VIZeridu::SCDragNode* m_pDownloadNode = nullptr;
    VIZeridu::SCDragNode* m_pInfoNode = nullptr;
    VIZeridu::SCImage* m_pBarFrame = nullptr;
    float m_fFillUnits = 0;
};

/*
 * Implements the resource update window. On entering, it builds the progress bar, sends the
 * version request, and computes checksums of the local package and installer in the writable root.
 * On the very first version it first copies in the bundled package. checkUpdateProgress then polls
 * every 0.1 s, filling a waiting bar until the answer and both checksums are in, and then hands
 * the decision to UpdateProcessor::startUpdateIfNeed. The info panel's update button either opens
 * a store link, accepts a local file whose checksum already matches, or starts the processor's
 * download thread. updateUI polls the processor every frame for the transfer text, failure flag
 * and checksum. Once the download is ready and verified, it hands control to the processor to
 * unpack; on a failure it shows the panel again. setUnZipPer and checkOnceAgain serve the
 * unpacking stage; checkOnceAgain records the new version and restarts the check.
 */
#include "UpdateWindowControllor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCFileUtils.h"
#include "CCPointExtension.h"
#include "CMD5Checksum.h"
#include "GameLinkRecords.h"
#include "GameNetSend.h"
#include "GlobalFunctionColours.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSingletons.h"
#include "LanguageTextParser.h"
#include "SCButton.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "SCPath.h"
#include "SCTextBox.h"
#include "TableParser.h"
#include "TextParser.h"
#include "UpdateHooks.h"
#include "UpdateProcessor.h"

using namespace core2d;
using VIZeridu::SCButton;
using VIZeridu::SCDragNode;
using VIZeridu::SCImage;
using VIZeridu::SCLabel;
using VIZeridu::SCString;

namespace {

// The installer package: the application's package identifier with ".apk".
constexpr const char* kSetupFileName = "org.velquorvusk.client.apk";
// Values of the server's update kind. Any kind other than these two is treated as a package update
// using common.zip.
constexpr int kUpdateKindSetup = 1;
constexpr int kUpdateKindStore = 2;
// The bar's height in layout units.
constexpr float kBarHeight = 15;

const _UPDATE_INFO_& updateInfo()
{
    return GameLinkRecords::shared().updateInfo;
}

int storedVersion()
{
    // atoi turns a non-numeric stored version into 0, so only a stored text of exactly 1 counts as
    // the first version.
    return std::atoi(TableParser::getSingleton()->getCurVersionDetail().getData());
}

// A picture by its resource name (the widget resolves it); null when the name does not resolve.
SCImage* pictureOf(const char* name)
{
    // Checks the name first, so a missing resource yields null instead of a failed load.
    return resPath(nullptr, name).isEmpty() ? nullptr : SCImage::imageWithFile(name);
}

SCLabel* labelOf(const char* text, float size)
{
    return SCLabel::labelWithStringFont(text, getDefaultFontName(), getFontSize(size));
}

// A framed panel with the skin "kernal/<skin>.png" and its rectangle file.
SCDragNode* panelOf(const char* skin, const CCSize& size, bool drag)
{
    SCDragNode* panel = SCDragNode::node();
    if (!panel)
        return nullptr;
    panel->setContentSize(size);
    panel->setDragEnabled(drag, false);
    const std::string base = std::string("kernal/") + skin;
    const SCString image = resPath(nullptr, (base + ".png").c_str());
    const SCString rects = resPath(nullptr, (base + ".txt").c_str());
    // The frame skin is applied only when both the picture and its rectangle file resolve;
    // otherwise the panel stays unskinned.
    if (!image.isEmpty() && !rects.isEmpty())
        panel->setFrameWithFile(image.getData(), rects.getData());
    panel->setFrameVisibled(true);
    return panel;
}

SCButton* buttonOf(const char* picture, int tag)
{
    SCButton* button = new SCButton();
    button->autorelease();
    // The object is autoreleased before init, so an object whose init fails is still freed by the
    // pool.
    if (!button->init())
        return nullptr;
    if (!resPath(nullptr, picture).isEmpty())
        button->setBackgroundImage(picture);
    button->setTag(tag);
    return button;
}

// Copies the application's own first package into the writable root, in one read and one write.
void copyBundledPackage(const std::string& target)
{
    std::string source = CCFileUtils::getBundlePath();
    // Adds a separator only when one is missing, so "/app" and "/app/" both give
    // "/app/common.zip".
    if (!source.empty() && source.back() != '/')
        source += '/';
    source += "common.zip";
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        CCLog("update: no bundled package at %s", source.c_str());
        return;
    }
    // Reads the whole package into memory, then writes it in one call.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed write is only logged; the checksum computed afterwards reflects whatever was
    // written.
    if (!out)
        CCLog("update: cannot write %s", target.c_str());
}

}  // namespace

UpdateWindowControllor::~UpdateWindowControllor()
{
    CCLog("~UpdateWindowControllor");
}

UpdateWindowControllor* UpdateWindowControllor::createUpdateWndCtrl()
{
    UpdateWindowControllor* window = new UpdateWindowControllor();
    window->autorelease();
    return window->init() ? window : nullptr;
}

bool UpdateWindowControllor::init()
{
    if (!SCDragNode::init())
        return false;
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    setDragEnabled(false, false);
    return true;
}

void UpdateWindowControllor::onEnter()
{
    SCDragNode::onEnter();
    createDownLoadNode();
    GameNetSend::getInstance()->send_check_version_update();
    const std::string root = VIZeridu::SCPath::getSingleton()->getWritablePath().str();
    m_strZipPath = (root + "common.zip").c_str();
    m_strSetupPath = (root + kSetupFileName).c_str();
    schedule(schedule_selector(UpdateWindowControllor::checkUpdateProgress), 0.1f);
    // Only stored version 1 copies the bundled package. This happens before computeChecksums, so
    // the checksum covers the copied file.
    if (storedVersion() == 1) {
        CCLog("read zip");
        copyBundledPackage(m_strZipPath.str());
        CCLog("read write zip over");
    }
    // checkUpdateProgress waits as long as either checksum is still "-1".
    computeChecksums();
}

void UpdateWindowControllor::computeChecksums()
{
    m_strMD5 = CMD5Checksum::GetMD5(m_strZipPath.str()).c_str();
    m_strSetupMD5 = CMD5Checksum::GetMD5(m_strSetupPath.str()).c_str();
}

// ---- Layout ---------------------------------------------------------------------------------

void UpdateWindowControllor::createDownLoadNode()
{
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    m_pDownloadNode = SCDragNode::node();
    if (!m_pDownloadNode)
        return;
    m_pDownloadNode->setFrameType(0);
    m_pDownloadNode->setFrameVisibled(false);
    m_pDownloadNode->setDragEnabled(false, false);
    m_pDownloadNode->setContentSize(win);
    m_pDownloadNode->setAnchorPoint(ccp(0.5f, 0.5f));
    m_pDownloadNode->setPosition(ccp(win.width / 2, win.height / 2));
    addChild(m_pDownloadNode);
    // The bar, its caps and its fill are built once per window; a later call only makes a new
    // label.
    if (!m_pBarFrame) {
        m_pBarFrame = pictureOf("img/img1039.pn");
        if (!m_pBarFrame)
            return;
        m_pBarFrame->setAnchorPoint(ccp(0.5f, 0.5f));
        m_pBarFrame->setPosition(ccp(m_pDownloadNode->getContentSize().width * 0.5f, 50 * getSpecialScaleY()));
        m_pDownloadNode->addChild(m_pBarFrame);
        const float frameWidth = m_pBarFrame->getContentSize().width;
        if (SCImage* left = pictureOf("img/img1037.pn")) {
            left->setPosition(AutoPos(-30, 0));
            m_pBarFrame->addChild(left);
        }
        if (SCImage* right = pictureOf("img/img1037.pn")) {
            right->setPosition(ccp(frameWidth + AutoPos_X(5), 0));
            right->setTransform(2);
            m_pBarFrame->addChild(right);
        }
        if ((m_pProgressBar = pictureOf("img/img1038.pn"))) {
            m_pProgressBar->setPosition(AutoPos(4, 4));
            m_pBarFrame->addChild(m_pProgressBar);
            // The fill starts at one unit, so the bar is visible before the first tick.
            setFill(1);
        }
    }
    m_pProgressLabel = labelOf(LTParser("str23020"), 12);
    if (!m_pProgressLabel)
        return;
    m_pProgressLabel->setAnchorPoint(ccp(0.5f, 0));
    m_pProgressLabel->setPosition(
        ccp(m_pBarFrame->getContentSize().width * 0.5f, m_pBarFrame->getContentSize().height + AutoPos_Y(5)));
    m_pBarFrame->addChild(m_pProgressLabel);
}

void UpdateWindowControllor::createUpdateInfoNode()
{
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // Removes any earlier panel so that repeated calls never stack two panels.
    removeChildByTag(kInfoNodeTag, true);
    m_pInfoNode = panelOf("Window", CCWinSize(560, 360), true);
    if (!m_pInfoNode)
        return;
    m_pInfoNode->setTag(kInfoNodeTag);
    m_pInfoNode->setAnchorPoint(ccp(0.5f, 0.5f));
    m_pInfoNode->setPosition(ccp(win.width / 2, win.height / 2));
    addChild(m_pInfoNode);

    if (SCLabel* title = labelOf(LTParser("str23022"), 15)) {
        title->setAnchorPoint(ccp(0.5f, 0));
        title->setPosition(AutoPos(276, 310));
        m_pInfoNode->addChild(title);
    }
    SCDragNode* inner = panelOf("window1", CCWinSize(538, 280), true);
    if (!inner)
        return;
    inner->setAnchorPoint(ccp(0, 0));
    inner->setPosition(AutoPos(8, 20));
    m_pInfoNode->addChild(inner);

    if (SCDragNode* textPanel = panelOf("window5", CCWinSize(500, 150), false)) {
        textPanel->setAnchorPoint(ccp(0.5f, 0.5f));
        textPanel->setPosition(AutoPos(270, 115));
        inner->addChild(textPanel);
        VIZeridu::SCTextBox* box = VIZeridu::SCTextBox::boxWithWidthHeightFont(
            static_cast<unsigned int>(AutoPos_W(460)), static_cast<unsigned int>(AutoPos_H(100)),
            getDefaultFontName(), getFontSize(12));
        if (box) {
            box->setParserDelegate(TextParser::getSingleton());
            box->setScrollVertical(true);
            const _UPDATE_INFO_& info = updateInfo();
            // Integer division by 1024: for example, a package size of 5,000,000 shows as 4882.
            const std::string text = std::string(LTParser("str50002")) + std::to_string(info.packageSize / 1024) +
                                     LTParser("str50003") + "\n" + info.updateText.str();
            box->setText(text.c_str(), colorWhite());
            box->setAnchorPoint(ccp(0.5f, 0));
            box->setPosition(ccp(textPanel->getContentSize().width * 0.5f, 25 * getSpecialScaleY()));
            textPanel->addChild(box);
        }
    }
    if (SCDragNode* buttons = panelOf("window6", CCWinSize(500, 90), false)) {
        buttons->setAnchorPoint(ccp(0.5f, 0));
        buttons->setPosition(AutoPos(270, 15));
        inner->addChild(buttons);
        if (SCButton* update = buttonOf("tips/tips02.png", kUpdateButtonTag)) {
            update->setAnchorPoint(ccp(0.5f, 0));
            update->setPosition(AutoPos(370, 13));
            update->setSelectorOnButtonClicked(this, callfuncN_selector(UpdateWindowControllor::onClickUpdate));
            buttons->addChild(update);
        }
        if (SCButton* exit = buttonOf("newimg/img1616.png", kExitButtonTag)) {
            exit->setAnchorPoint(ccp(0.5f, 0));
            exit->setPosition(AutoPos(134, 13));
            exit->setSelectorOnButtonClicked(this, callfuncN_selector(UpdateWindowControllor::onClickedExit));
            buttons->addChild(exit);
        }
    }
    createVerLabel();
}

void UpdateWindowControllor::createVerLabel()
{
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // Both labels are rebuilt from scratch, so old ones are removed first.
    if (m_pCurVersionLabel)
        m_pCurVersionLabel->removeFromParentAndCleanup(true);
    if (m_pNewVersionLabel)
        m_pNewVersionLabel->removeFromParentAndCleanup(true);
    const std::string current =
        std::string(LTParser("str50000")) + TableParser::getSingleton()->getCurVersionDetail().str();
    m_pCurVersionLabel = labelOf(current.c_str(), 12);
    if (m_pCurVersionLabel) {
        m_pCurVersionLabel->setPosition(ccp(AutoPos_X(10), win.height - AutoPos_Y(40)));
        m_pCurVersionLabel->setColor(ccc4(60, 255, 0, 255));
        addChild(m_pCurVersionLabel);
    }
    const std::string next = std::string(LTParser("str50001")) + updateInfo().versionText.str();
    m_pNewVersionLabel = labelOf(next.c_str(), 12);
    if (m_pNewVersionLabel) {
        m_pNewVersionLabel->setTag(kNewVersionTag);
        m_pNewVersionLabel->setPosition(ccp(AutoPos_X(10), win.height - AutoPos_Y(70)));
        addChild(m_pNewVersionLabel);
    }
}

// ---- The bar --------------------------------------------------------------------------------

void UpdateWindowControllor::setFill(float units)
{
    // The width is stored even when there is no fill picture.
    m_fFillUnits = units;
    if (!m_pProgressBar)
        return;
    m_pProgressBar->setIsVisible(true);
    // The fill is cropped to units wide and kBarHeight high.
    m_pProgressBar->setImage(CCWinRect(0, 0, units, kBarHeight));
}

void UpdateWindowControllor::showFullBar()
{
    setFill(kBarUnits);
}

void UpdateWindowControllor::hideFill()
{
    if (m_pProgressBar)
        m_pProgressBar->setIsVisible(false);
}

void UpdateWindowControllor::checkUpdateProgress(float)
{
    const _UPDATE_INFO_& info = updateInfo();
    // Answered requires a non-zero need-update value from the server and both local checksums
    // computed.
    const bool answered = info.needUpdate != 0 && m_strMD5 != "-1" && m_strSetupMD5 != "-1";
    // Once the answer is in, the bar has nothing left to wait for: it fills and the decision is
    // taken in this step (counting on to the end would hold the player a second longer).
    const float p = answered ? std::max(m_fWaitProgress, 100.0f) : m_fWaitProgress;
    // Without the fill picture the bar still counts, so the decision is still taken.
    if (p < 100) {
        // Before the answer, p rises by 1 per tick: p = 37 fills 37 % of kBarUnits and stores 38.
        // If p reaches 100 with no answer, neither branch runs and the counter keeps climbing by
        // 10 while the bar stays full.
        setFill(std::min(kBarUnits, kBarUnits * p / 100));
    } else if (answered) {
        showFullBar();
        CCLog("nNeedUpdate != 0  && m_strMD5 !=  - 1");
        // Polling stops before the decision, so startUpdateIfNeed is called only once per check.
        unschedule(schedule_selector(UpdateWindowControllor::checkUpdateProgress));
        if (SCLabel* label = dynamic_cast<SCLabel*>(getChildByTag(kNewVersionTag)))
            label->setText((std::string(LTParser("str50001")) + info.versionText.str()).c_str());
        m_fWaitProgress = p + 10;
        UpdateProcessor::getSingleton()->startUpdateIfNeed();
        return;
    }
    m_fWaitProgress = p + (answered || p >= 100 ? 10 : 1);
}

// ---- Transfer -------------------------------------------------------------------------------

void UpdateWindowControllor::onClickUpdate(CCNode*)
{
    if (CCNode* info = getChildByTag(kInfoNodeTag))
        info->setIsVisible(false);
    UpdateProcessor* processor = UpdateProcessor::getSingleton();
    processor->setUserConfirmed(true);
    const _UPDATE_INFO_& info = updateInfo();
    // A store update only opens the link. updateUI is not scheduled, so the window stays as it is.
    if (info.updateKind == kUpdateKindStore) {
        UpdateHooks::openUrl(info.downloadUrl.getData());
        return;
    }
    // Scheduled with no interval, so it runs every frame until a result or a failure unschedules
    // it.
    schedule(schedule_selector(UpdateWindowControllor::updateUI));
    const SCString& local = info.updateKind == kUpdateKindSetup ? m_strSetupMD5 : m_strMD5;
    // The local file already matches, so no transfer is needed. Putting the ready text on the
    // processor makes the next updateUI take the verification branch directly.
    if (local == info.packageMd5) {
        showFullBar();
        setDes(LTParser("str50004"), nullptr);
        processor->setProgress(LTParser("str6233"));
        return;
    }
    threadStart();
}

void UpdateWindowControllor::threadStart()
{
    const _UPDATE_INFO_& info = updateInfo();
    // An installer update downloads to the installer path; every other kind downloads to
    // common.zip.
    const SCString& target = info.updateKind == kUpdateKindSetup ? m_strSetupPath : m_strZipPath;
    UpdateProcessor::getSingleton()->startDownload(info.downloadUrl.str(), target.str());
}

void UpdateWindowControllor::updateUI(float)
{
    UpdateProcessor* processor = UpdateProcessor::getSingleton();
    // Checked first; the call clears the flag, so each failure is shown only once.
    if (processor->takeDownloadFailure()) {
        showUpdateFailure();
        return;
    }
    const SCString progress = processor->getProgress();
    if (progress.isEmpty())
        return;
    const _UPDATE_INFO_& info = updateInfo();
    if (progress == LTParser("str6233")) {
        const SCString downloaded = processor->getDownloadedMD5();
        // Only the checksum for this update kind is replaced. When no download took place the
        // downloaded checksum is empty, and the local one stays.
        if (!downloaded.isEmpty())
            (info.updateKind == kUpdateKindSetup ? m_strSetupMD5 : m_strMD5) = downloaded;
        // A match with either local checksum is accepted.
        if (m_strMD5 == info.packageMd5 || m_strSetupMD5 == info.packageMd5) {
            unschedule(schedule_selector(UpdateWindowControllor::updateUI));
            // The shared text is cleared before unpacking starts.
            processor->setProgress("");
            processor->setUpversion(true);
            processor->startUpdate(false);
        } else {
            CCLog("update: the package's checksum %s is not %s", downloaded.getData(), info.packageMd5.getData());
            if (!downloaded.isEmpty())
                std::remove((info.updateKind == kUpdateKindSetup ? m_strSetupPath : m_strZipPath).getData());
            showUpdateFailure();
        }
        return;
    }
    // Parses the text written by transferText. For example, "512kb / 2048kb": atof stops at 'k'
    // and reads 512, and after the slash reads 2048, so the fill is a quarter of kBarUnits.
    const std::string text = progress.str();
    const size_t slash = text.find('/');
    const double done = std::atof(text.c_str());
    double total = slash == std::string::npos ? 0 : std::atof(text.c_str() + slash + 1);
    // A text without a slash, or with a zero total, divides by 1 instead of 0.
    if (total == 0)
        total = 1;
    float w = static_cast<float>(done / total * kBarUnits);
    if (w < 0)
        w = 1;
    if (m_pProgressBar && !resPath(nullptr, "img/img1038.png").isEmpty()) {
        m_fFillUnits = w;
        m_pProgressBar->setIsVisible(true);
        m_pProgressBar->setImage(CCRect(0, 0, AutoPos_W(w), AutoPos_H(kBarHeight)));
    }
    setDes(progress.getData(), nullptr);
}

void UpdateWindowControllor::showUpdateFailure()
{
    // A failure stops the per-frame poll, clears the shared text, empties the bar and shows the
    // info panel again, building it if it does not yet exist.
    unschedule(schedule_selector(UpdateWindowControllor::updateUI));
    UpdateProcessor::getSingleton()->setProgress("");
    setFill(0);
    setDes(LTParser("str6103"), nullptr);
    if (CCNode* info = getChildByTag(kInfoNodeTag))
        info->setIsVisible(true);
    else
        createUpdateInfoNode();
}

// ---- Unpacking and checking again -------------------------------------------------------------

void UpdateWindowControllor::setUnZipPer(int done, int total)
{
    // A zero total is ignored, which avoids the division. For example, 3 of 12 fills a quarter and
    // shows "3/12" after the text.
    if (total == 0)
        return;
    setFill(static_cast<float>(done) / total * kBarUnits);
    if (m_pProgressLabel) {
        const std::string text =
            std::string(LTParser("str1000")) + " " + std::to_string(done) + "/" + std::to_string(total);
        setDes(text.c_str(), nullptr);
    }
}

void UpdateWindowControllor::setDes(const char* text, const char*)
{
    // A null text is ignored; the second argument is not used.
    if (m_pProgressLabel && text) {
        m_pProgressLabel->setIsVisible(true);
        m_pProgressLabel->setText(text);
    }
}

void UpdateWindowControllor::checkOnceAgain()
{
    // A non-const reference, because the method writes into the shared update info.
    _UPDATE_INFO_& info = GameLinkRecords::shared().updateInfo;
    if (m_pCurVersionLabel)
        m_pCurVersionLabel->setText((std::string(LTParser("str50000")) + info.versionText.str()).c_str());
    // Clears the old answer so that checkUpdateProgress waits for the reply to the new request.
    info.needUpdate = 0;
    // Stores the new version number as the current version before asking the server again.
    TableParser::getSingleton()->setCurVersionDetail(std::to_string(info.newVersion).c_str());
    GameNetSend::getInstance()->send_check_version_update();
    m_fWaitProgress = 1.0f;
    setDes(LTParser("str23020"), nullptr);
    // "-1" marks both checksums as pending, so the poll waits until computeChecksums replaces
    // them.
    m_strMD5 = "-1";
    m_strSetupMD5 = "-1";
    computeChecksums();
    // Unscheduling first means exactly one poll runs at 0.1 s, even if one was still scheduled.
    unschedule(schedule_selector(UpdateWindowControllor::checkUpdateProgress));
    schedule(schedule_selector(UpdateWindowControllor::checkUpdateProgress), 0.1f);
}

void UpdateWindowControllor::onClickedExit(CCNode*)
{
    // The transfer must be over before the window and the game go.
    UpdateProcessor::getSingleton()->stopDownload();
    // The extra reference keeps this window alive after its parent drops it while the director
    // ends; release balances it before the game exits.
    retain();
    removeFromParentAndCleanup(true);
    CCDirector::sharedDirector()->end();
    release();
    exitGame();
}

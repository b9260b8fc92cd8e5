/*
 * Gathers the game's free functions for scripts: sound with a remembered track and on/off
 * switches, resource paths, screen and layout scaling, one-line tips, the account server address,
 * the engine clock and the log line. The sound calls share three globals, the last background
 * music name and the two enable flags. playBackgroundMusic records the name even while music is
 * off, so setBackGroundMusicEnable(true) or playLastBackgroudMusc can start it later. Every sound
 * file is looked up through resPath under common/Audio/ and skipped without error when missing.
 * The layout functions read the director's window size and uiScale on each call, so they need no
 * set-up and follow a window change.
 */
#include "GlobalFunction.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCTime.h"
#include "CMapMgr.h"
#include "GameScene.h"
#include "LanguageTextParser.h"
#include "SCAnimationHelp.h"
#include "SCBaseScene.h"
#include "SCButton.h"
#include "SCFile.h"
#include "SCImage.h"
#include "SCInputStream.h"
#include "SCNavigationController.h"
#include "SCNode.h"
#include "SCOutputStream.h"
#include "SCDevice.h"
#include "SCPath.h"
#include "SimpleAudioEngine.h"
#include "TipWindow.h"
#include "UpdateProcessor.h"

using core2d::CCDirector;
using core2d::CCPoint;
using core2d::CCRect;
using core2d::CCSize;
using VIZeridu::SCString;
using SoundKit::SimpleAudioEngine;

// The last name given to playBackgroundMusic, kept even while music is off so it can be started
// again later.
SCString strBackgroudMusic;
// When false, playBackgroundMusic only records the name.
bool ableBackgroundMusic = true;
// When false, playEffectMusic plays nothing and returns 0.
bool ableEffectMusic = true;

namespace {

// The resolved path of a sound file, empty when it does not exist. An empty name would find
// the sound folder itself.
SCString audioPath(const char* name)
{
    // Null and empty names both give an empty path, which every caller here treats as a missing
    // file.
    if (!name || !*name)
        return SCString();
    // For example "hit.mp3" is searched as "common/Audio/hit.mp3" through resPath's folder order.
    return resPath(nullptr, (std::string("common/Audio/") + name).c_str());
}

}  // namespace

// ---- Sound --------------------------------------------------------------------------------

void playBackgroundMusic(const char* name, bool loop)
{
    // Null or empty names leave the remembered track unchanged.
    if (!name || !*name)
        return;
    // The caller may pass the remembered name itself, so name is not read after this.
    strBackgroudMusic = SCString(name);
    // The name is already recorded at this point, so enabling music later starts this track.
    if (!ableBackgroundMusic)
        return;
    const SCString path = audioPath(strBackgroudMusic.getData());
    // A missing file is skipped and whatever is playing goes on.
    if (!path.isEmpty())
        SimpleAudioEngine::sharedEngine()->playBackgroundMusic(path.getData(), loop);
}

unsigned int playEffectMusic(const char* name, bool loop)
{
    // 0 means no effect was played; otherwise the engine's id comes back, which stopEffect takes.
    if (!ableEffectMusic)
        return 0;
    const SCString path = audioPath(name);
    if (path.isEmpty())
        return 0;
    return SimpleAudioEngine::sharedEngine()->playEffect(path.getData(), loop);
}

void stopBackgroundMusic(bool release)
{
    SimpleAudioEngine::sharedEngine()->stopBackgroundMusic(release);
}

void stopEffect(unsigned int id)
{
    SimpleAudioEngine::sharedEngine()->stopEffect(id);
}

bool isMusicExist(const char* name)
{
    return !audioPath(name).isEmpty();
}

void setBackgroundMusicVolume(float volume)
{
    SimpleAudioEngine::sharedEngine()->setBackgroundMusicVolume(volume);
}

float getBackgroundMusicVolume()
{
    return SimpleAudioEngine::sharedEngine()->getBackgroundMusicVolume();
}

void setEffectsVolume(float volume)
{
    SimpleAudioEngine::sharedEngine()->setEffectsVolume(volume);
}

float getEffectsVolume()
{
    return SimpleAudioEngine::sharedEngine()->getEffectsVolume();
}

float InitMusicVolume(const char* path)
{
    // A null path gives the default half volume without touching any file.
    if (!path)
        return 0.5f;
    const SCString file(path);
    // The default of 5 tenths stands for a missing or too short file.
    uint32_t tenths = 5;
    // A first run has no file yet: no need for the failed-read alert.
    if (VIZeridu::SCFile::isFileExists(file)) {
        VIZeridu::SCInputStream in(file);
        // A file too short for its one integer counts as empty rather than as volume 0.
        if (in.getSize() >= 4)
            tenths = in.readInt();
    }
    // The settings slider never stores more than full volume; a larger number is damage.
    if (tenths > 10)
        tenths = 10;
    // The clamped value is always written back, so a first run creates the file holding 5 and an
    // out-of-range value is replaced.
    VIZeridu::SCOutputStream out;
    out.writeInt(static_cast<int32_t>(tenths));
    out.saveToFile(file);
    // For example a stored 7 gives 0.7.
    return static_cast<float>(tenths) / 10.0f;
}

void setEffectMusicEnable(bool on)
{
    ableEffectMusic = on;
    // The same switch is handed to the button and navigation controller classes' own settings.
    VIZeridu::SCButton::setMusicEnable(on);
    VIZeridu::SCNavigationController::setMusicEnable(on);
}

void setBackGroundMusicEnable(bool on)
{
    ableBackgroundMusic = on;
    // Turning music on restarts the remembered track looped, which does nothing while no name has
    // been recorded; turning it off stops with release.
    if (on)
        playBackgroundMusic(strBackgroudMusic.getData(), true);
    else
        stopBackgroundMusic(true);
}

void playLastBackgroudMusc()
{
    // Replays the remembered track looped, only when music is enabled and the file exists.
    playBackgroundMusic(strBackgroudMusic.getData(), true);
}

// ---- Resources ----------------------------------------------------------------------------

SCString resPath(const char*, const char* name)
{
    // The deleter releases the looked-up string on scope exit, after its text has been copied out;
    // a null result becomes an empty path.
    std::unique_ptr<SCString, void (*)(SCString*)> found(
        VIZeridu::SCAnimationHelp::getSingleton()->getRealUIResourcePath(name, false, false),
        [](SCString* s) { CC_SAFE_RELEASE(s); });
    return found ? SCString(*found) : SCString();
}

const char* getWrfilePath()
{
    return VIZeridu::SCPath::getSingleton()->getWritablePath().getData();
}

const char* getFileRES()
{
    return getWrfilePath();
}

SCString getImgIconPagth(int id, bool item)
{
    // For example id 15 with item true gives "item/15.png".
    return SCString(item ? "item/" : "icon/") + id + ".png";
}

SCString getFaceImagePath(unsigned int id)
{
    // For example id 3 resolves "faceicon/3.png".
    return resPath(nullptr, ("faceicon/" + std::to_string(id) + ".png").c_str());
}

VIZeridu::SCImage* getFaceImg(unsigned int id)
{
    // The image widget resolves the name through the same lookup as getFaceImagePath.
    return VIZeridu::SCImage::imageWithFile(("faceicon/" + std::to_string(id) + ".png").c_str());
}

const char* getFacePathById(int)
{
    return "";
}

const char* getAppName()
{
    return "";
}

int getAppType()
{
    return 3;
}

// ---- Screen and layout units ----------------------------------------------------------------

namespace {

CCSize winSize()
{
    return CCDirector::sharedDirector()->getWinSize();
}

struct LayoutScales {
    float x;
    float y;
};

// The layouts were drawn for a 1136 x 640 screen: a 4-inch phone (568 points wide) and the
// larger screen classes scale them to fit, except a 480 x 320 window, which scales by half the
// UI scale like every smaller class.
LayoutScales layoutScales()
{
    const CCSize size = winSize();
    const CCPoint& s = uiScale();
    const float w = size.width, h = size.height;
    // Fitted holds for any window 568 wide and for HD devices unless the window is exactly 480 x
    // 320; every other case halves the UI scale.
    const bool fitted = w == 568 || (currentDeviceType() == SC_DEVICE_TYPE_HD && !(w == 480 && h == 320));
    if (!fitted)
        return {s.x * 0.5f, s.y * 0.5f};
    // Examples: 568 x 320 gives (0.5, 0.5); an HD 1024 x 768 window gives (1, 1); an HD 1136 x 640
    // window gives (uiScale.x, 1).
    const float x = w == 568 ? w / 1136 : w == 1024 ? w / 1024 : s.x;
    const float y = w == 568 ? h / 640 : h == 768 ? h / 768 : h / 640;
    return {x, y};
}

}  // namespace

int getScreenWidth()
{
    return static_cast<int>(winSize().width);
}

int getScreenHeight()
{
    return static_cast<int>(winSize().height);
}

CCPoint gUIScale()
{
    return uiScale();
}

CCSize getSGameSize()
{
    CCSize size = winSize();
    // Only a 568-wide window changes: it reports the 1136 design width and keeps its height, so
    // 568 x 320 becomes 1136 x 320.
    if (size.width == 568)
        size.width = 1136;
    return size;
}

float getSpecialScaleX()
{
    return layoutScales().x;
}

float getSpecialScaleY()
{
    return layoutScales().y;
}

CCSize CCWinSize(float w, float h)
{
    // These helpers use the layout factors, unlike setPoint and setNodeContentSize, which use
    // uiScale: on 568 x 320, (100, 50) becomes (50, 25).
    const LayoutScales k = layoutScales();
    return CCSize(w * k.x, h * k.y);
}

CCSize CCWinSizeRaw(float w, float h)
{
    // The Raw variants return their arguments unscaled.
    return CCSize(w, h);
}

CCPoint AutoPos(float x, float y)
{
    const LayoutScales k = layoutScales();
    return CCPoint(x * k.x, y * k.y);
}

CCPoint AutoPosRaw(float x, float y)
{
    return CCPoint(x, y);
}

float AutoPos_X(float x)
{
    return x * getSpecialScaleX();
}

float AutoPos_W(float w)
{
    return w * getSpecialScaleX();
}

float AutoPos_Y(float y)
{
    return y * getSpecialScaleY();
}

float AutoPos_H(float h)
{
    return h * getSpecialScaleY();
}

CCRect CCWinRect(float x, float y, float w, float h)
{
    const LayoutScales k = layoutScales();
    return CCRect(x * k.x, y * k.y, w * k.x, h * k.y);
}

CCPoint setPoint(const CCPoint& p)
{
    // Design units to UI units by uiScale; getPoint divides back: with scale (2, 2), (10, 20)
    // becomes (20, 40) and back again.
    const CCPoint& s = uiScale();
    return CCPoint(p.x * s.x, p.y * s.y);
}

CCPoint getPoint(const CCPoint& p)
{
    const CCPoint& s = uiScale();
    return CCPoint(p.x / s.x, p.y / s.y);
}

CCRect setRealRect(const CCRect& r)
{
    const CCPoint& s = uiScale();
    return CCRect(r.origin.x * s.x, r.origin.y * s.y, r.size.width * s.x, r.size.height * s.y);
}

CCRect getRealRect(const CCRect& r)
{
    const CCPoint& s = uiScale();
    return CCRect(r.origin.x / s.x, r.origin.y / s.y, r.size.width / s.x, r.size.height / s.y);
}

void setNodePostion(VIZeridu::SCNode* node, const CCPoint& p)
{
    // A null node is ignored.
    if (node)
        node->setPosition(setPoint(p));
}

void setNodeContentSize(VIZeridu::SCNode* node, const CCSize& size)
{
    if (!node)
        return;
    const CCPoint& s = uiScale();
    node->setContentSize(CCSize(size.width * s.x, size.height * s.y));
}

CCPoint getNodePostion(VIZeridu::SCNode* node)
{
    // A null node reads as the origin.
    return node ? getPoint(node->getPosition()) : CCPoint();
}

CCSize getNodeContentSize(VIZeridu::SCNode* node)
{
    // A null node gives a zero size.
    if (!node)
        return CCSize();
    const CCPoint& s = uiScale();
    const CCSize size = node->getContentSize();
    return CCSize(size.width / s.x, size.height / s.y);
}

CCRect setRealRectForItem(const CCRect& r)
{
    const CCPoint& s = uiScale();
    return CCRect(r.origin.x / s.x, r.origin.y / s.y, r.size.width / s.x, r.size.height / s.x);
}

CCRect getRealRectForItem(const CCRect& r)
{
    // Returns the same rectangle as setRealRectForItem.
    return setRealRectForItem(r);
}

// ---- One-line messages ----------------------------------------------------------------------

TipWindow* CallTipWindow(const char* text, const core2d::ccColor4B& colour, int a, int b)
{
    GameScene* scene = CMapMgr::getSingleton()->getGameScene();
    VIZeridu::SCNode* ui = scene ? scene->getUINode() : nullptr;
    // Before the map scene exists (the start-up's update), the tip goes on the running scene.
    if (!ui) {
        VIZeridu::SCBaseScene* running = VIZeridu::SCBaseScene::getRunningScene();
        ui = running ? running->getUINode() : nullptr;
    }
    if (!ui)
        return nullptr;
    // Any earlier tip on this node is removed first, so at most one tip with this tag shows at a
    // time.
    ui->removeChildByTag(TipWindow::TIP_WINDOW_TAG, true);
    TipWindow* tip = TipWindow::lineTipWindow(text, colour, a, b);
    tip->setTag(TipWindow::TIP_WINDOW_TAG);
    // 0x7FFFFFFF is the largest int z order, so no sibling is drawn above the tip.
    ui->addChild(tip, 0x7FFFFFFF);
    return tip;
}

TipWindow* lineNodeMessage(const char* text, const core2d::ccColor4B& colour, int a, int b)
{
    return CallTipWindow(text, colour, a, b);
}

TipWindow* showMessage(const char* text, int)
{
    // The second argument is ignored; the tip is white and both extra arguments are 0.
    return CallTipWindow(text, colorWhite(), 0, 0);
}

// ---- Account server, clocks, log --------------------------------------------------------------

namespace {

// The override cut at "_", a run of "_" counting as one.
std::map<int, SCString> realAddressPieces()
{
    // For example "host_7000" and "host__7000" both give the pieces "host" and "7000".
    return UpdateProcessor::getSingleton()->getRealIP().split("_", true);
}

}  // namespace

SCString getAccountServerIp()
{
    const SCString override = UpdateProcessor::getSingleton()->getRealIP();
    // With no override, the address comes from the update texts under MirlokAddr.
    if (override.isEmpty())
        return SCString(LanguageTextParser::getSingleton()->valueOfKeyForUpdate("MirlokAddr"));
    const std::map<int, SCString> pieces = realAddressPieces();
    // The first piece is the host; an override that splits into nothing gives an empty address.
    return pieces.empty() ? SCString() : pieces.begin()->second;
}

int getAccountServerPort()
{
    // The configured port comes first; atoi turns non-numeric text into 0.
    int port = std::atoi(LanguageTextParser::getSingleton()->valueOfKeyForUpdate("MirlokPort"));
    const std::map<int, SCString> pieces = realAddressPieces();
    // A second override piece replaces it; with fewer pieces the configured port stands.
    if (pieces.size() >= 2)
        port = static_cast<int>(std::next(pieces.begin())->second);
    return port;
}

void openTcpLink(int)
{
    getAccountServerIp();
    getAccountServerPort();
}

namespace {

// Milliseconds of the engine clock; 0 when the clock cannot be read.
int64_t clockMilliseconds()
{
    core2d::cc_timeval now;
    if (core2d::CCTime::timeOfDay(&now, nullptr) != 0)
        return 0;
    // Seconds and microseconds are combined: 12 s and 345678 us give 12345 ms.
    return now.tv_sec * 1000 + now.tv_usec / 1000;
}

}  // namespace

int getCurrentTime()
{
    // Keeps the low 32 bits and reads them as signed: 5000000000 ms becomes 705032704.
    return static_cast<int32_t>(static_cast<uint32_t>(clockMilliseconds()));
}

unsigned int currentTimeInMS()
{
    // Divides before truncating, so the count of 10 ms ticks wraps after 2^32 ticks, about 497
    // days.
    return static_cast<uint32_t>(clockMilliseconds() / 10);
}

void luaLog(const char* text)
{
    // The text goes through "%s", so percent signs in it are printed rather than read as format
    // directives; null logs an empty line.
    core2d::CCLog("%s", text ? text : "");
}

// ---- Small helpers --------------------------------------------------------------------------

float getFontSize(float n)
{
    // The smallest device class keeps the size; otherwise 12 with content scale 2 and UI scale x
    // 1.5 gives 36.
    if (currentDeviceType() == SC_DEVICE_TYPE_MIN)
        return n;
    return n * CCDirector::sharedDirector()->getContentScaleFactor() * uiScale().x;
}

const char* LTParser(const char* key)
{
    // The language text for the key, from the shared parser.
    return LanguageTextParser::getSingleton()->valueOfKey(key);
}

VIZeridu::SCBaseScene* getRunningScene()
{
    return VIZeridu::SCBaseScene::getRunningScene();
}

// The game's module of free functions: sound, resource names, screen fitting and small helpers
// that native code all over the client calls and that scripts reach under the same names
// (misspellings included, since scripts call them so). It keeps almost no state of its own.
#pragma once

#include <string>
#include <vector>

#include "CCGeometry.h"
#include "SCString.h"
#include "ccTypes.h"

class Item;
class ParsedNode;
class TipWindow;

namespace core2d {
class CCBezierBy;
class CCBezierTo;
class CCParticleSystemQuad;
}  // namespace core2d

namespace VIZeridu {
class SCBaseScene;
class SCImage;
class SCListBox;
class SCAnimation;
class SCAnimationNode;
class SCDragNode;
class SCNavigationController;
class SCNode;
class SCScrollTip;
class SCWindow;
class SCWindowController;
class SCPageScrollBox;
class SCScrollBox;
class SCTable;
class SCText;
class SCTextBox;
}  // namespace VIZeridu

// ---- Sound --------------------------------------------------------------------------------
// Files are looked up as "common/Audio/" + name through resPath.

// The last background track asked for, as passed; remembered also while music is off, so that
// switching music on or coming back to the foreground plays it again.
extern VIZeridu::SCString strBackgroudMusic;
extern bool ableBackgroundMusic;
extern bool ableEffectMusic;

// A null or empty name does nothing; any other name is remembered, and played when music is on
// and the file exists.
void playBackgroundMusic(const char* name, bool loop);
// The engine's id of the started effect; 0 when effects are off or the file does not exist.
unsigned int playEffectMusic(const char* name, bool loop);
void stopBackgroundMusic(bool release);
void stopEffect(unsigned int id);
bool isMusicExist(const char* name);
void setBackgroundMusicVolume(float volume);
float getBackgroundMusicVolume();
void setEffectsVolume(float volume);
float getEffectsVolume();
// Reads the stored volume (one 32-bit big-endian integer, the volume x 10, at most 10) from the
// file at path, writes it back, and returns it (0.5 for a missing, empty or cut-short file).
// The volume is not handed to the audio engine.
float InitMusicVolume(const char* path);
// Also switches the click sounds of buttons and the opening sound of window stacks.
void setEffectMusicEnable(bool on);
// On replays the remembered track, looping; off stops the music and releases it.
void setBackGroundMusicEnable(bool on);
void playLastBackgroudMusc();

// ---- Resources ----------------------------------------------------------------------------

// Scripts call this `_RES`. The path of the first existing file among
// "common/UIResource_HD/" + name, "common/" + name and name itself (each in the writable
// folder before the bundle); empty when none exists or the name is null. The first argument
// is not read.
VIZeridu::SCString resPath(const char* unused, const char* name);
// The writable resource root; valid while the root is unchanged.
const char* getWrfilePath();
const char* getFileRES();
// "item/<id>.png" or "icon/<id>.png", not resolved.
VIZeridu::SCString getImgIconPagth(int id, bool item);
// resPath of "faceicon/<id>.png".
VIZeridu::SCString getFaceImagePath(unsigned int id);
// An image widget of that face; null when the file does not exist.
VIZeridu::SCImage* getFaceImg(unsigned int id);
const char* getFacePathById(int id);
const char* getAppName();
int getAppType();

// ---- Screen and layout units ----------------------------------------------------------------
// Points are the director's window size. Design units (scripts, layout files) become points
// through the UI scale pair s = uiScale(): x and widths times s.x, y and heights times s.y.
// Layout units become points through the layout scales kx and ky.

// The window size in points, fraction dropped.
int getScreenWidth();
int getScreenHeight();
core2d::CCPoint gUIScale();
// The window size, but 1136 wide when the window is 568 points wide.
core2d::CCSize getSGameSize();
// kx and ky, worked out on every call from the screen class and the window size.
float getSpecialScaleX();
float getSpecialScaleY();

core2d::CCSize CCWinSize(float w, float h);
// Scripts call this `_CCWinSize`: the size unscaled.
core2d::CCSize CCWinSizeRaw(float w, float h);
core2d::CCPoint AutoPos(float x, float y);
// Scripts call this `_AutoPos`: the point unscaled.
core2d::CCPoint AutoPosRaw(float x, float y);
float AutoPos_X(float x);
float AutoPos_W(float w);
float AutoPos_Y(float y);
float AutoPos_H(float h);
core2d::CCRect CCWinRect(float x, float y, float w, float h);

// Design units to points (set...) and back (get...).
core2d::CCPoint setPoint(const core2d::CCPoint& p);
core2d::CCPoint getPoint(const core2d::CCPoint& p);
core2d::CCRect setRealRect(const core2d::CCRect& r);
core2d::CCRect getRealRect(const core2d::CCRect& r);
// A null node does nothing; the getters then give (0, 0).
void setNodePostion(VIZeridu::SCNode* node, const core2d::CCPoint& p);
void setNodeContentSize(VIZeridu::SCNode* node, const core2d::CCSize& size);
core2d::CCPoint getNodePostion(VIZeridu::SCNode* node);
core2d::CCSize getNodeContentSize(VIZeridu::SCNode* node);
// Item rectangles: both directions divide, and the height too is divided by s.x, as the item
// layouts were made.
core2d::CCRect setRealRectForItem(const core2d::CCRect& r);
core2d::CCRect getRealRectForItem(const core2d::CCRect& r);

// Widgets sized in design units. Null widgets do nothing (and give null); a length that comes
// out negative counts as 0. The init helpers are for widgets made with `new` by scripts: a
// widget initialises once.
void setSCrollBoxWithWidthHeight(VIZeridu::SCScrollBox* box, int w, int h);
VIZeridu::SCListBox* SCListBoxInitWithWidthHeight(VIZeridu::SCListBox* box, int w, int h);
VIZeridu::SCTextBox* setSCTextWithWidthHeightFont(VIZeridu::SCTextBox* box, int w, int h, const char* fontName,
                                                  float size);
// A new text box; null when it cannot be made.
VIZeridu::SCTextBox* getBoxWithWidthHeight(int w, int h);
void setRealPagtSize(VIZeridu::SCPageScrollBox* box, int w, int h);
void setNodeWidthForColumn(VIZeridu::SCTable* table, int w, int column);
void setNodeHeightForRow(VIZeridu::SCTable* table, int h, int row);
// A new rich-text control w design units wide in the font named by the second argument.
VIZeridu::SCText* getTextWithWidthFont(int w, const char* fontName, float size);

// ---- One-line messages ----------------------------------------------------------------------
// A line tip across the middle of the map manager's game scene, on its UI node at the top z
// order under the tip tag, replacing the tip there. Null while there is no game scene. a and b
// ask for the YES and NO buttons; without them the tip closes itself after 6 s.

TipWindow* CallTipWindow(const char* text, const core2d::ccColor4B& colour, int a, int b);
TipWindow* lineNodeMessage(const char* text, const core2d::ccColor4B& colour, int a, int b);
// In white, without buttons; type is not used.
TipWindow* showMessage(const char* text, int type);

// ---- Account server, clocks, log --------------------------------------------------------------
// The account server is the update processor's override "host_port" when it has one, else
// "MirlokAddr" and "MirlokPort" of the server settings.

VIZeridu::SCString getAccountServerIp();
int getAccountServerPort();
// Works out the address and the port and opens nothing.
void openTcpLink(int unused);
// Milliseconds of the engine clock, wrapping in 32 bits.
int getCurrentTime();
// The engine clock in units of 10 ms, wrapping in 32 bits; only differences are meaningful.
unsigned int currentTimeInMS();
void luaLog(const char* text);

// ---- Small helpers --------------------------------------------------------------------------

// n on the smallest screens; otherwise n times the content scale factor times s.x.
float getFontSize(float n);
inline const char* getDefaultFontName() { return "MarkerFelt-Wide"; }
// Scripts call this `_LTParser`: the language text of key.
const char* LTParser(const char* key);
// The director's running scene when it is a base scene; null otherwise.
VIZeridu::SCBaseScene* getRunningScene();

// -- tips: one at a time on the running scene's UI node, under TipWindow::TIP_WINDOW_TAG; null
// without a running scene --
TipWindow* showTip(const char* content, const char** buttons, int count, core2d::CCObject* target,
                   core2d::SEL_CallFuncN handler);
// Titled: the title follows the markup colour code of colour's last digit.
TipWindow* showTip(const char* content, const char* title, int, unsigned int colour, const char** buttons, int count,
                   core2d::CCObject* target, core2d::SEL_CallFuncN handler);
TipWindow* showTip(const char* content, const char* title, int, unsigned int colour);
TipWindow* showTip(Item* item, const char** buttons, int count, core2d::CCObject* target,
                   core2d::SEL_CallFuncN handler);
// Button labels cut at runs of "_" (at most 100).
TipWindow* showTipExe(Item* item, const char* labels, int);
TipWindow* showTipEx(const char* content, const char* title, const char* labels, int a, unsigned int colour);
TipWindow* showTipLua(const char* text);
VIZeridu::SCScrollTip* showScrollTip(const char* text, float cost, unsigned char repeats,
                                     const core2d::CCPoint& position);

// -- the running scene's window stack; null or nothing without one --
VIZeridu::SCNavigationController* getCurentSceneNavigationController();
VIZeridu::SCWindowController* getCurentSceneWindowController(int tag);
VIZeridu::SCWindow* getCurentSceneWindow(int tag);
bool isWindControllerExistence(int tag);
VIZeridu::SCWindow* getTopWindow();
void setTopWindowVisible(bool visible);
void removeAllWindwoController();
void removeWindowCtrl(VIZeridu::SCWindowController* controller);

// -- text --
// The byte index of the first occurrence of part; -1 when either is null or empty or it does
// not occur.
int strIndexOf(const char* text, const char* part);
// Appends the pieces of text cut at separator: one leading separator is skipped, empty pieces
// between two count, nothing follows a trailing one. out is not cleared.
void splitString(const char* text, const char* separator, std::vector<VIZeridu::SCString>& out);
// The first n bytes; "" for null or n <= 0.
VIZeridu::SCString cutDownText(int n, const char* text);
// Wraps the script recall text into lines of n columns ("_" and the colour code in force end
// each line); a character of three bytes takes a column, two one-byte ones share one once a
// wide character has been seen.
void setStringLine(int n);
std::string wrapStringLines(const std::string& text, int n);
int convertInt(int v);

// -- pictures --
// The cell of a chat icon strip that a markup link value shows.
int getChatIconIndex(int v);
core2d::CCRect getItemTypeImage(int, int& id);
core2d::CCRect getSkillTypeImage(int skill, int& id);
// Cell index of an atlas row, in points; the id's last four digits give the cell size.
core2d::CCRect ImagePointer(int id, int index);

// Null for a null text; markup rows in a grid (style, font size).
ParsedNode* getItemTextNode(const char* text, int a, int b);
// Only for buttons: the item icon's picture as the title.
void setItemBtnTitle(int iconId, VIZeridu::SCNode* node);
// A number drawn from a digit strip (cells 0-9, then two signs); null when the file does not
// resolve. sign 1 or 2 puts that sign in front.
VIZeridu::SCNode* getNumImage(char* file, unsigned int number, float w, float h, int sign);
// The level badge animation for levels 1-100; null otherwise or when it is missing.
VIZeridu::SCAnimationNode* getWizardAniNodeWithLevel(int level);
// The guide arrow pointing by kind (1-8), in a 20 x 20 drag node.
VIZeridu::SCDragNode* getGuide_node(int, const char*, int kind);
// A picture (kind 1) or an animation (kind 0) in a drag node; the empty drag node when
// nothing could be made.
VIZeridu::SCDragNode* systemEffectNode(int kind, const char* file, int handler, int group, int id);
core2d::CCParticleSystemQuad* createParticleMeteor(const char*, const char* file);
void setLuaAnimationColor(VIZeridu::SCAnimation* animation, core2d::ccColor4B& colour);
void setSCAnimationTag(VIZeridu::SCAnimation* animation, int tag);
// Bézier actions: end point p1, control points p2 and p3; relative and absolute.
core2d::CCBezierBy* CCBezier(float t, const core2d::CCPoint& p1, const core2d::CCPoint& p2, const core2d::CCPoint& p3);
core2d::CCBezierTo* CCBezierT(float t, const core2d::CCPoint& p1, const core2d::CCPoint& p2, const core2d::CCPoint& p3);

// -- chat shortcuts --
void gTalkTo(const char* name);
void updatFriendChat_();
// The sender names of a chat line go to the cache's name list.
void friendChatName(char* line);
// Pushes a new chat window on the scene's stack.
void onOpenClickChat(int, VIZeridu::SCBaseScene* scene);
void sendChatinfo(int channel, char* a, char* b, char* c);

// -- kept so that script calls stay valid; they do nothing --
void gluaLookOtherPlayerInfo(unsigned int, const char*);
void gaddFriend(unsigned int, const char*);
void gaddBlackFriend(unsigned int, const char*);
void gLookItemWithItemId(unsigned int);
void gsendFlowerTo(unsigned int);
void gTitleMsg(int);
void gAchievementMsg(int);
void gPartnerMsg(int, int);
void sendActionPacket(short, int, short, short, short, int);
void sendItemCmdPacket(short, int, int, unsigned char, short, short, int);
void setTcpAddress(const char*, unsigned short, int);
void colseTcpLink();
void CacheImg(const char*);
void delAllCacheImg();
void onOpenClickHero(int, VIZeridu::SCBaseScene*);
core2d::CCObject* getRepoItemDatainfo(core2d::CCObject* o);
int isUnLock(int);

// ---- Game singletons -----------------------------------------------------------------------

// After the boot scripts have run: makes the game's managers (the waiting indicator, the
// receivers of server UI files and scripts, tables, chat, items, monsters, the map manager with
// its game scene), sets the music volume to 10 and loads the tables and language texts.
// Managers something made earlier are kept.
void initialization();
// Lets go of the managers of one game, each only when it exists; the next getSingleton of one
// makes it afresh. The engine's NetException, the script receiver, the tables and chat stay.
void finalization();
// finalization, then the director ends at its next loop.
void exitGame();

// ---- Colours ------------------------------------------------------------------------------

inline core2d::ccColor4B colorWhite() { return core2d::ccc4(255, 255, 255, 255); }
inline core2d::ccColor4B colorBlack() { return core2d::ccc4(0, 0, 0, 255); }
inline core2d::ccColor4B colorRed() { return core2d::ccc4(255, 0, 0, 255); }
inline core2d::ccColor4B colorGreen() { return core2d::ccc4(60, 255, 0, 255); }
inline core2d::ccColor4B colorSkyBlue() { return core2d::ccc4(0, 252, 255, 255); }
inline core2d::ccColor4B colorOrange() { return core2d::ccc4(255, 132, 0, 123); }
inline core2d::ccColor4B colorYellow() { return core2d::ccc4(255, 252, 0, 255); }
inline core2d::ccColor4B colorPurple() { return core2d::ccc4(228, 0, 255, 255); }
inline core2d::ccColor4B colorBlue() { return core2d::ccc4(165, 177, 191, 255); }
inline core2d::ccColor4B colorDeepBlue() { return core2d::ccc4(0, 132, 255, 255); }
inline core2d::ccColor4B colorLightYellow() { return core2d::ccc4(186, 155, 96, 255); }
inline core2d::ccColor4B colorGray() { return core2d::ccc4(134, 134, 134, 255); }
inline core2d::ccColor4B colorTransparent() { return core2d::ccc4(255, 255, 255, 0); }
inline core2d::ccColor4B colorWindowBlackBG() { return core2d::ccc4(0, 0, 0, 160); }
inline core2d::ccColor4B colorWindowRedBG() { return core2d::ccc4(58, 3, 21, 0); }
inline core2d::ccColor4B colorWindowRedTransparentBG() { return core2d::ccc4(58, 3, 21, 123); }
inline core2d::ccColor4B colorFontMainInterface() { return core2d::ccc4(171, 69, 186, 255); }

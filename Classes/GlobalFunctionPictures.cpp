// Pictures cut from atlases, number pictures, guide and effect nodes, particles, Bézier actions
// and the chat shortcuts.
#include "GlobalFunctionPictures.h"

#include <string>

#include "CCActionMove.h"
#include "CCParticleSystemQuad.h"
#include "ChatController.h"
#include "ChatDataCache.h"
#include "ChatProcessor.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionTips.h"
#include "ItemProcessor.h"
#include "LookfaceParser.h"
#include "ParsedNode.h"
#include "SCAnimation.h"
#include "SCAnimationFactory.h"
#include "SCAnimationNode.h"
#include "SCBaseScene.h"
#include "SCButton.h"
#include "SCDragNode.h"
#include "SCFunction.h"
#include "SCImage.h"
#include "SCNavigationController.h"

using namespace core2d;

namespace {

VIZeridu::SCAnimationNode* lookfaceNode(int group, unsigned int index)
{
    // Frames are anchored at their centre; a missing animation gives null rather than an empty
    // node.
    VIZeridu::SCAnimation* animation =
        LookfaceParser::getSingleton()->getAnimationByIndex(group, index, VIZeridu::EnumFrameAnchorCenter);
    return animation ? VIZeridu::SCAnimationNode::nodeWithAnimation(animation) : nullptr;
}

}  // namespace

ParsedNode* getItemTextNode(const char* text, int a, int b) { return ParsedNode::getParsedNode(text, a, b); }

void setItemBtnTitle(int iconId, VIZeridu::SCNode* node)
{
    // The kind check comes before the static_cast, so other nodes are left untouched.
    if (!node || !node->isKindOfClass(&VIZeridu::SCButton::classSCButton))
        return;
    CCRect rect;
    const VIZeridu::SCString path = ItemProcessor::getSingleton()->getItemImagePath(iconId, rect);
    // The rectangle filled by the item lookup is scaled by setRealRect into UI units before it
    // goes to the title.
    if (path.length() > 0)
        static_cast<VIZeridu::SCButton*>(node)->setTitle(path.getData(), setRealRect(rect), false);
}

VIZeridu::SCNode* getNumImage(char* file, unsigned int number, float w, float h, int sign)
{
    // The picture widget resolves the name itself; the lookup here only tells whether it exists.
    if (!file || resPath(nullptr, file).length() == 0)
        return nullptr;
    const float kx = getSpecialScaleX();
    // Two design units scaled by the layout x factor and truncated: with kx 0.5 the gap is 1.
    const int gap = static_cast<int>(2 * kx);
    const int cellW = static_cast<int>(w);
    const int cellH = static_cast<int>(h);
    // Counts decimal digits: 305 gives 3, and 0 gives 1.
    int digits = 1;
    for (unsigned int rest = number / 10; rest; rest /= 10)
        ++digits;
    VIZeridu::SCNode* node = VIZeridu::SCNode::node();
    if (!node)
        return nullptr;
    // Neighbouring digits overlap by the gap, hence a width of digits x (cellW - gap).
    node->setContentSize(CCSize(static_cast<float>(digits * (cellW - gap)), static_cast<float>(cellH)));
    const float middle = static_cast<float>(cellH / 2);
    // Zero returns after drawing cell 0, so no sign is put in front of it.
    if (number == 0) {
        if (VIZeridu::SCImage* zero = VIZeridu::SCImage::imageWithFile(file, CCWinRect(0, 0, cellW, cellH), false)) {
            zero->setAnchorPoint(CCPoint(0, 0.5f));
            zero->setPosition(CCPoint(0, middle));
            node->addChild(zero);
        }
        return node;
    }
    int step = 0;
    unsigned int rest = number;
    // Slots fill from the right, lowest digit first: 305 puts 5 in slot 2, 0 in slot 1 and 3 in
    // slot 0.
    for (int slot = digits - 1; slot >= 0; --slot, rest /= 10) {
        const int digit = static_cast<int>(rest % 10);
        // The digit's cell starts at cellW x digit in the strip, in design units that CCWinRect
        // scales.
        VIZeridu::SCImage* picture = VIZeridu::SCImage::imageWithFile(
            file, CCWinRect(static_cast<float>(cellW * digit), 0, cellW, cellH), false);
        // A digit whose picture cannot be made leaves its slot empty.
        if (!picture)
            continue;
        // The step comes from the picture just made, so each digit sits at slot x (its width less
        // the gap).
        step = static_cast<int>(picture->getContentSize().width - static_cast<float>(gap));
        picture->setAnchorPoint(CCPoint(0, 0.5f));
        picture->setPosition(CCPoint(static_cast<float>(slot * step), middle));
        node->addChild(picture);
    }
    if (sign == 1 || sign == 2) {
        // Sign 1 takes strip cell 10 and sign 2 cell 11.
        const float cell = sign == 1 ? 10.0f : 11.0f;
        if (VIZeridu::SCImage* mark = VIZeridu::SCImage::imageWithFile(file, CCWinRect(w * kx * cell, 0, w, h), false)) {
            mark->setAnchorPoint(CCPoint(0, 0.5f));
            // One step left of the first digit; if no digit picture was made, step stays 0 and the
            // sign sits at 0.
            mark->setPosition(CCPoint(static_cast<float>(-step), middle));
            node->addChild(mark);
        }
    }
    return node;
}

VIZeridu::SCAnimationNode* getWizardAniNodeWithLevel(int level)
{
    int id = 0;
    // Levels outside 1-100 leave id 0 and give null.
    if (level >= 1 && level <= 20)
        id = 7001;
    else if (level >= 21 && level <= 40)
        id = 7002;
    else if (level >= 41 && level <= 60)
        id = 7004;
    else if (level >= 61 && level <= 70)
        id = 7007;
    else if (level >= 71 && level <= 80)
        id = 7005;
    else if (level >= 81 && level <= 90)
        id = 7003;
    else if (level >= 91 && level <= 100)
        id = 7006;
    // Each band's id serves as both the group and the index of the lookface lookup.
    return id ? lookfaceNode(id, static_cast<unsigned>(id)) : nullptr;
}

VIZeridu::SCDragNode* getGuide_node(int, const char*, int kind)
{
    VIZeridu::SCDragNode* node = VIZeridu::SCDragNode::node();
    if (!node)
        return nullptr;
    const CCPoint s = gUIScale();
    node->setContentSize(CCSize(20 * s.x, 20 * s.y));
    float rotation = 0;
    float dx = 0;
    float dy = 0;
    // The first two arguments are unused; kinds 1-2 turn the arrow over and lower it 30, 3-4 raise
    // it 30, 5 and 7 turn it 90 and move it right 30, 6 and 8 turn it -90 and move it left 30, and
    // other kinds leave it unturned at the base spot.
    switch (kind) {
    case 1:
    case 2:
        rotation = 180;
        dy = -30;
        break;
    case 3:
    case 4:
        dy = 30;
        break;
    case 5:
    case 7:
        rotation = 90;
        dx = 30;
        break;
    case 6:
    case 8:
        rotation = -90;
        dx = -30;
        break;
    default:
        break;
    }
    VIZeridu::SCAnimationNode* arrow = lookfaceNode(200401, 2004);
    // Without the arrow animation the bare node is still returned.
    if (!arrow)
        return node;
    if (rotation != 0)
        arrow->setRotation(rotation);
    arrow->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // Offsets are design units times the UI scale: kind 3 with scale (1, 1) puts the arrow at (55,
    // 80).
    arrow->setPosition(CCPoint(55 * s.x + dx * s.x, 50 * s.y + dy * s.y));
    node->addChild(arrow);
    return node;
}

VIZeridu::SCDragNode* systemEffectNode(int kind, const char* file, int handler, int group, int id)
{
    VIZeridu::SCDragNode* node = VIZeridu::SCDragNode::node();
    // A null file gives the empty node; a null node comes back as null.
    if (!node || !file)
        return node;
    VIZeridu::SCNode* made = nullptr;
    if (kind == 1) {
        if (resPath(nullptr, file).length() > 0)
            made = VIZeridu::SCImage::imageWithFile(file);
    } else if (kind == 0 && group != 0 && id != 0) {
        VIZeridu::SCAnimation* animation =
            VIZeridu::SCAnimationFactory::getSingleton()->generateAnimationById(group, static_cast<unsigned>(id));
        if (animation) {
            // With a script handler the animation removes itself when done and then calls the
            // handler.
            if (handler > 0) {
                animation->setTag(1);
                animation->setAutoremoveOnComplete(true);
                animation->luaSetSelectorOnComplete(handler);
            }
            made = VIZeridu::SCAnimationNode::nodeWithAnimation(animation);
        }
    }
    if (made) {
        made->setAnchorPoint(CCPoint(0.5f, 0.5f));
        made->setTag(1);
        node->addChild(made);
    }
    return node;
}

CCParticleSystemQuad* createParticleMeteor(const char*, const char* file)
{
    const VIZeridu::SCString path = resPath(nullptr, file);
    // The resolved path, not the bare name, goes to the particle loader; a missing file gives
    // null.
    return path.length() > 0 ? CCParticleSystemQuad::particleWithFile(path.getData()) : nullptr;
}

void setLuaAnimationColor(VIZeridu::SCAnimation* animation, ccColor4B& colour)
{
    // A null animation is ignored, here and in setSCAnimationTag.
    if (animation)
        animation->setColor(colour);
}

void setSCAnimationTag(VIZeridu::SCAnimation* animation, int tag)
{
    if (animation)
        animation->setTag(tag);
}

namespace {

// The argument order end, first control, second control matches p1, p2, p3 of CCBezier and
// CCBezierT.
ccBezierConfig bezier(const CCPoint& end, const CCPoint& first, const CCPoint& second)
{
    ccBezierConfig config;
    config.endPosition = end;
    config.controlPoint_1 = first;
    config.controlPoint_2 = second;
    return config;
}

}  // namespace

CCBezierBy* CCBezier(float t, const CCPoint& p1, const CCPoint& p2, const CCPoint& p3)
{
    return CCBezierBy::actionWithDuration(t, bezier(p1, p2, p3));
}

CCBezierTo* CCBezierT(float t, const CCPoint& p1, const CCPoint& p2, const CCPoint& p3)
{
    return CCBezierTo::actionWithDuration(t, bezier(p1, p2, p3));
}

// -- chat shortcuts --

void gTalkTo(const char* name)
{
    // A null name is ignored.
    if (name)
        ChatProcessor::getSingleton()->talkToFriend(name);
}

void updatFriendChat_()
{
    // The dynamic_cast skips the refresh unless the window under ChatController::kTag is a chat
    // controller.
    if (auto* chat = dynamic_cast<ChatController*>(getCurentSceneWindowController(ChatController::kTag))) {
        // refresh is set before updateChat, as onOpenClickChat also does.
        chat->refresh = true;
        chat->updateChat();
    }
}

void friendChatName(char* line) { ChatDataCache::getSingleton()->getMessageObjinfo(line, 1); }

void onOpenClickChat(int, VIZeridu::SCBaseScene* scene)
{
    ChatController* chat = ChatController::newChatController();
    // The chat window is pushed only when it, the scene and the scene's navigation controller all
    // exist.
    if (chat && scene && scene->getNavigationController())
        scene->getNavigationController()->pushWindowController(chat, VIZeridu::NavigateStyleRightToLeft);
    // The main screen's chat button drops its new-message badge.
    VIZeridu::SCBaseScene* running = getRunningScene();
    CCNode* bar = running ? SCFunction::getUiNodeByIdlistAndParent("100001", running->getUINode()) : nullptr;
    CCNode* button = bar ? bar->getChildByTag(789) : nullptr;
    // The badge is child tag 3 of button tag 789 in UI node "100001"; without it nothing more
    // happens, so the new window is refreshed only when a badge was removed.
    if (!button || !button->getChildByTag(3))
        return;
    button->removeChildByTag(3, true);
    if (chat) {
        chat->refresh = true;
        chat->updateChat();
    }
}

void sendChatinfo(int channel, char* a, char* b, char* c)
{
    // Nothing is sent if any text is null; the channel goes through the cache's channel type
    // first.
    if (a && b && c)
        ChatProcessor::getSingleton()->sendTalkPacket(ChatDataCache::getSingleton()->getChannelType(channel), a, b, c);
}

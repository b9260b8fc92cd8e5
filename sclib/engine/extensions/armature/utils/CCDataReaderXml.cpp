// The XML form of armature files (".xml"). Its positions are y-down, its angles degrees, and a
// child bone's key frames lie in the space of the whole armature; the reader turns all three
// into the engine's conventions (y up, radians, key frames relative to the parent bone).
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include <tinyxml2.h>

#include "CCAffineTransform.h"
#include "CCArmatureDataManager.h"
#include "CCCommon.h"
#include "CCDataReaderHelper.h"
#include "CCDataReaderVersions.h"
#include "CCRefPtr.h"
#include "CCTransformHelp.h"
#include "CCTweenFunction.h"

namespace core2d {

namespace {

using tinyxml2::XMLElement;

// The editor's degrees-to-radians factor, as a float.
constexpr float kDegreesToRadians = 0.017453292f;
// A parent pose whose axes are parallel within float rounding has no inverse worth using.
constexpr float kSmallestDeterminant = 1e-6f;
// From this tool version on positions and pivots carry the engine's own attribute names.
constexpr float kVersionEngineNames = 2.0f;

// tinyxml2 reads "nan" and "inf" as floats; a pose made of them would spread through every
// transform of the armature, so a value that is not finite counts as unreadable.
bool readFloat(const XMLElement* element, const char* name, float* out)
{
    float value = 0;
    if (element->QueryFloatAttribute(name, &value) != tinyxml2::XML_SUCCESS || !std::isfinite(value))
        return false;
    *out = value;
    return true;
}

bool readInt(const XMLElement* element, const char* name, int32_t* out)
{
    int value = 0;
    if (element->QueryIntAttribute(name, &value) != tinyxml2::XML_SUCCESS)
        return false;
    *out = value;
    return true;
}

void readText(const XMLElement* element, const char* name, std::string* out)
{
    if (const char* text = element->Attribute(name))
        *out = text;
}

// A name the format requires; its absence is logged and the element skipped.
const char* requiredName(const XMLElement* element, const _DataInfo* dataInfo)
{
    const char* name = element->Attribute("name");
    if (!name)
        CCLog("armature file %s: <%s> without a name skipped", dataInfo->configFile.c_str(), element->Name());
    return name;
}

// "twE" is "NaN" for linear; 2 is the editor's number of the sine in-out curve.
void readEasing(const XMLElement* element, int32_t* easing)
{
    const char* text = element->Attribute("twE");
    if (!text)
        return;
    if (std::strcmp(text, "NaN") == 0) {
        *easing = kCCTweenLinear;
        return;
    }
    int32_t value = 0;
    if (readInt(element, "twE", &value))
        *easing = value == 2 ? kCCTweenSineInOut : value;
}

bool engineNames(const _DataInfo* dataInfo)
{
    return dataInfo->toolVersion >= kVersionEngineNames;
}

// The position and rotation of a key frame element, in the engine's conventions.
void readPose(const XMLElement* element, CCBaseData* pose, const _DataInfo* dataInfo)
{
    float value = 0;
    if (readFloat(element, engineNames(dataInfo) ? "core2d_x" : "x", &value))
        pose->x = value * s_PositionReadScale;
    if (readFloat(element, engineNames(dataInfo) ? "core2d_y" : "y", &value))
        pose->y = -(value * s_PositionReadScale);
    if (readFloat(element, "kX", &value))
        pose->skewX = value * kDegreesToRadians;
    if (readFloat(element, "kY", &value))
        pose->skewY = -value * kDegreesToRadians;
}

// One colour channel: the multiplier in percent and the offset, truncated toward zero.
int32_t colorChannel(int32_t multiplier, int32_t offset)
{
    const double value = multiplier * 2.55 + offset;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

void readColor(const XMLElement* element, CCBaseData* node)
{
    // A channel the file leaves out keeps the colour as it is: offset 0, multiplier 100 %.
    int32_t a = 0, r = 0, g = 0, b = 100;
    int32_t aM = 100, rM = 100, gM = 100, bM = 0;
    readInt(element, "a", &a);
    readInt(element, "r", &r);
    readInt(element, "g", &g);
    readInt(element, "b", &b);
    readInt(element, "aM", &aM);
    readInt(element, "rM", &rM);
    readInt(element, "gM", &gM);
    readInt(element, "bM", &bM);
    node->a = colorChannel(aM, a);
    node->r = colorChannel(rM, r);
    node->g = colorChannel(gM, g);
    node->b = colorChannel(bM, b);
    node->hasColor = true;
}

ccBlendFunc blendOf(int32_t mode)
{
    switch (mode) {
    case 3:
        return {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
    case 5:
        return {GL_ONE, GL_ONE_MINUS_SRC_COLOR};
    case 8:
        return {GL_SRC_ALPHA, GL_ONE};
    default:
        return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    }
}

// Expresses the frame's pose relative to its parent's pose, as CCTransformHelp's
// transformFromParent does; but files are also read on the loader thread, and that helper
// works in shared scratch values, so the matrix is taken apart here. A parent pose without an
// inverse, or a result out of float range, leaves the frame as the file gave it.
void toParentSpace(CCFrameData* frame, const CCBaseData& parent)
{
    CCAffineTransform parentMatrix;
    CCTransformHelp::nodeToMatrix(parent, parentMatrix);
    const float determinant = parentMatrix.a * parentMatrix.d - parentMatrix.b * parentMatrix.c;
    if (!(std::fabs(determinant) >= kSmallestDeterminant))
        return;
    CCAffineTransform frameMatrix;
    CCTransformHelp::nodeToMatrix(*frame, frameMatrix);
    const CCAffineTransform m = CCAffineTransformConcat(frameMatrix, CCAffineTransformInvert(parentMatrix));
    const float skewX = -(std::atan2(m.d, m.c) - 1.5707964f);
    const float skewY = std::atan2(m.b, m.a);
    const float scaleX = std::sqrt(m.a * m.a + m.b * m.b);
    const float scaleY = std::sqrt(m.c * m.c + m.d * m.d);
    for (float value : {skewX, skewY, scaleX, scaleY, m.tx, m.ty})
        if (!std::isfinite(value))
            return;
    frame->x = m.tx;
    frame->y = m.ty;
    frame->skewX = skewX;
    frame->skewY = skewY;
    frame->scaleX = scaleX;
    frame->scaleY = scaleY;
}

}  // namespace

void CCDataReaderHelper::addDataFromCache(const char* fileContent, _DataInfo* dataInfo)
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const bool empty = !fileContent || !*fileContent;
    const XMLElement* root = nullptr;
    if (!empty && document.Parse(fileContent) == tinyxml2::XML_SUCCESS)
        root = document.RootElement();
    if (!root) {
        // An empty text is a file that could not be read, which the file utilities reported.
        if (!empty)
            CCLog("armature file %s is not XML: %s", dataInfo->configFile.c_str(),
                  document.Error() ? document.ErrorStr() : "no root element");
        return;
    }
    readFloat(root, "version", &dataInfo->toolVersion);

    // Armatures first: animations look up the bones of theirs.
    if (const XMLElement* armatures = root->FirstChildElement("armatures")) {
        for (const XMLElement* e = armatures->FirstChildElement("armature"); e; e = e->NextSiblingElement("armature"))
            if (CCArmatureData* data = decodeArmature(e, dataInfo))
                registerArmatureData(data, dataInfo);
    }
    if (const XMLElement* animations = root->FirstChildElement("animations")) {
        for (const XMLElement* e = animations->FirstChildElement("animation"); e;
             e = e->NextSiblingElement("animation"))
            if (CCAnimationData* data = decodeAnimation(e, dataInfo))
                registerAnimationData(data, dataInfo);
    }
    if (const XMLElement* atlas = root->FirstChildElement("TextureAtlas")) {
        for (const XMLElement* e = atlas->FirstChildElement("SubTexture"); e; e = e->NextSiblingElement("SubTexture"))
            registerTextureData(decodeTexture(e, dataInfo), dataInfo);
    }
}

CCArmatureData* CCDataReaderHelper::decodeArmature(const XMLElement* element, _DataInfo* dataInfo)
{
    const char* name = requiredName(element, dataInfo);
    if (!name)
        return nullptr;
    CCArmatureData* armatureData = new CCArmatureData();
    armatureData->init();
    armatureData->name = name;
    for (const XMLElement* e = element->FirstChildElement("b"); e; e = e->NextSiblingElement("b")) {
        if (auto boneData = CCRefPtr<CCBoneData>::adopt(decodeBone(e, dataInfo))) {
            armatureData->addBoneData(boneData);
        }
    }
    return armatureData;
}

CCBoneData* CCDataReaderHelper::decodeBone(const XMLElement* element, _DataInfo* dataInfo)
{
    const char* name = requiredName(element, dataInfo);
    if (!name)
        return nullptr;
    CCBoneData* boneData = new CCBoneData();
    boneData->init();
    boneData->name = name;
    readText(element, "parent", &boneData->parentName);
    readInt(element, "z", &boneData->zOrder);
    for (const XMLElement* e = element->FirstChildElement("d"); e; e = e->NextSiblingElement("d")) {
        auto displayData = CCRefPtr<CCDisplayData>::adopt(decodeBoneDisplay(e, dataInfo));
        boneData->addDisplayData(displayData);
    }
    return boneData;
}

CCDisplayData* CCDataReaderHelper::decodeBoneDisplay(const XMLElement* element, _DataInfo* dataInfo)
{
    (void)dataInfo;
    int32_t isArmature = 0;
    CCDisplayData* displayData = nullptr;
    if (readInt(element, "isArmature", &isArmature) && isArmature != 0)
        displayData = new CCArmatureDisplayData();
    else
        displayData = new CCSpriteDisplayData();
    readText(element, "name", &displayData->displayName);
    return displayData;
}

CCAnimationData* CCDataReaderHelper::decodeAnimation(const XMLElement* element, _DataInfo* dataInfo)
{
    const char* name = requiredName(element, dataInfo);
    if (!name)
        return nullptr;
    // The movements animate the bones of the armature of the same name.
    CCArmatureData* armatureData = CCArmatureDataManager::sharedArmatureDataManager()->getArmatureData(name);
    if (!armatureData) {
        CCLog("armature file %s: animation of unknown armature \"%s\" skipped", dataInfo->configFile.c_str(), name);
        return nullptr;
    }
    CCAnimationData* animationData = new CCAnimationData();
    animationData->name = name;
    for (const XMLElement* e = element->FirstChildElement("mov"); e; e = e->NextSiblingElement("mov")) {
        if (auto movementData = CCRefPtr<CCMovementData>::adopt(decodeMovement(e, armatureData, dataInfo))) {
            animationData->addMovement(movementData);
        }
    }
    return animationData;
}

CCMovementData* CCDataReaderHelper::decodeMovement(const XMLElement* element, CCArmatureData* armatureData,
                                                   _DataInfo* dataInfo)
{
    const char* name = requiredName(element, dataInfo);
    if (!name)
        return nullptr;
    CCMovementData* movementData = new CCMovementData();
    movementData->name = name;
    readInt(element, "dr", &movementData->duration);
    readInt(element, "to", &movementData->durationTo);
    readInt(element, "drTW", &movementData->durationTween);
    int32_t loop = 0;
    if (readInt(element, "lp", &loop))
        movementData->loop = loop != 0;
    readEasing(element, &movementData->tweenEasing);

    // A parent's track is the first "b" of its name.
    std::unordered_map<std::string, const XMLElement*> tracksByBone;
    for (const XMLElement* e = element->FirstChildElement("b"); e; e = e->NextSiblingElement("b"))
        if (const char* boneName = e->Attribute("name"))
            tracksByBone.emplace(boneName, e);

    const XMLElement* e = element->FirstChildElement("b");
    while (e) {
        const char* boneName = e->Attribute("name");
        // A second track of a bone is passed over, and the element after it is taken as a
        // track whatever its name, as the editor's files have always been read.
        if (boneName && movementData->getMovementBoneData(boneName)) {
            e = e->NextSiblingElement();
            continue;
        }
        CCBoneData* boneData = boneName ? armatureData->getBoneData(boneName) : nullptr;
        if (!boneName) {
            requiredName(e, dataInfo);
        } else if (!boneData) {
            CCLog("armature file %s: track of unknown bone \"%s\" skipped", dataInfo->configFile.c_str(), boneName);
        } else {
            const XMLElement* parentElement = nullptr;
            if (!boneData->parentName.empty()) {
                auto parent = tracksByBone.find(boneData->parentName);
                if (parent != tracksByBone.end())
                    parentElement = parent->second;
            }
            auto track = CCRefPtr<CCMovementBoneData>::adopt(decodeMovementBone(e, parentElement, dataInfo));
            movementData->addMovementBoneData(track);
        }
        e = e->NextSiblingElement("b");
    }
    return movementData;
}

CCMovementBoneData* CCDataReaderHelper::decodeMovementBone(const XMLElement* element,
                                                           const XMLElement* parentElement, _DataInfo* dataInfo)
{
    CCMovementBoneData* track = new CCMovementBoneData();
    track->init();
    readText(element, "name", &track->name);
    readFloat(element, "sc", &track->scale);
    float delay = 0;
    if (readFloat(element, "dl", &delay))
        track->delay = delay > 0 ? delay - 1 : delay;

    std::vector<const XMLElement*> parentFrames;
    if (parentElement)
        for (const XMLElement* f = parentElement->FirstChildElement("f"); f; f = f->NextSiblingElement("f"))
            parentFrames.push_back(f);

    // The parent key frame whose span covers the start of each own key frame.
    int64_t total = 0;
    int64_t parentStart = 0;
    int32_t parentLength = 0;
    const XMLElement* parentFrame = nullptr;
    size_t next = 0;
    for (const XMLElement* f = element->FirstChildElement("f"); f; f = f->NextSiblingElement("f")) {
        while (next < parentFrames.size() &&
               (!parentFrame || total < parentStart || total >= parentStart + parentLength)) {
            parentFrame = parentFrames[next++];
            parentStart += parentLength;
            readInt(parentFrame, "dr", &parentLength);
        }
        auto frameData = CCRefPtr<CCFrameData>::adopt(decodeFrame(f, parentFrame, dataInfo));
        appendTimedFrame(track, frameData);
        total += frameData->duration;
    }
    finishTrack(track, true, true);
    return track;
}

CCFrameData* CCDataReaderHelper::decodeFrame(const XMLElement* element, const XMLElement* parentFrame,
                                             _DataInfo* dataInfo)
{
    CCFrameData* frameData = new CCFrameData();
    readText(element, "mov", &frameData->movementName);
    readText(element, "evt", &frameData->eventName);
    readText(element, "sd", &frameData->soundName);
    readText(element, "sdE", &frameData->soundEffectName);
    element->QueryBoolAttribute("tweenFrame", &frameData->isTweenFrame);
    readPose(element, frameData, dataInfo);
    readFloat(element, "cX", &frameData->scaleX);
    readFloat(element, "cY", &frameData->scaleY);
    readInt(element, "dr", &frameData->duration);
    readInt(element, "dI", &frameData->displayIndex);
    readInt(element, "z", &frameData->zOrder);
    readFloat(element, "twR", &frameData->tweenRotate);
    int32_t blend = 0;
    if (readInt(element, "bd", &blend))
        frameData->blendFunc = blendOf(blend);
    readEasing(element, &frameData->tweenEasing);
    if (const XMLElement* color = element->FirstChildElement("colorTransform"))
        readColor(color, frameData);

    if (parentFrame) {
        CCBaseData parentPose;
        readPose(parentFrame, &parentPose, dataInfo);
        toParentSpace(frameData, parentPose);
    }
    return frameData;
}

CCTextureData* CCDataReaderHelper::decodeTexture(const XMLElement* element, _DataInfo* dataInfo)
{
    CCTextureData* textureData = new CCTextureData();
    textureData->init();
    readText(element, "name", &textureData->name);

    // Only the pivot is kept, as fractions of the part measured from its bottom-left corner;
    // a part without a size or a pivot keeps its centre.
    float pivotX = 0, pivotY = 0, width = 0, height = 0;
    const bool hasPivotX = readFloat(element, engineNames(dataInfo) ? "core2d_pX" : "pX", &pivotX);
    const bool hasPivotY = readFloat(element, engineNames(dataInfo) ? "core2d_pY" : "pY", &pivotY);
    readFloat(element, "width", &width);
    readFloat(element, "height", &height);
    if (hasPivotX && width != 0 && std::isfinite(pivotX / width))
        textureData->pivotX = pivotX / width;
    if (hasPivotY && height != 0 && std::isfinite((height - pivotY) / height))
        textureData->pivotY = (height - pivotY) / height;

    for (const XMLElement* e = element->FirstChildElement("con"); e; e = e->NextSiblingElement("con")) {
        auto contourData = CCRefPtr<CCContourData>::adopt(decodeContour(e, dataInfo));
        textureData->addContourData(contourData);
    }
    return textureData;
}

CCContourData* CCDataReaderHelper::decodeContour(const XMLElement* element, _DataInfo* dataInfo)
{
    (void)dataInfo;
    CCContourData* contourData = new CCContourData();
    contourData->init();
    for (const XMLElement* e = element->FirstChildElement("con_vt"); e; e = e->NextSiblingElement("con_vt")) {
        float x = 0, y = 0;
        readFloat(e, "x", &x);
        readFloat(e, "y", &y);
        CCPoint vertex(x, -y);
        contourData->addVertex(&vertex);
    }
    return contourData;
}

}  // namespace core2d

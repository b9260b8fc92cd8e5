// The JSON form of armature files (".ExportJson" and ".json"): one document parsed with
// rapidjson, read through DictionaryHelper so that damaged values read as absent.
#include <string>
#include <vector>

#include "CCArmatureDataManager.h"
#include "CCCommon.h"
#include "CCDataReaderHelper.h"
#include "CCDataReaderVersions.h"
#include "CCRefPtr.h"
#include "DictionaryHelper.h"
#include "rapidjson/document.h"
#include "rapidjson/error/en.h"

namespace core2d {

namespace {

// Every read in this file goes through the one shared helper returned here, so the absent-value
// defaults passed to its getters are the values a damaged or missing member takes.
DictionaryHelper& json()
{
    return *DictionaryHelper::shareHelper();
}

// Gives an empty string where the getter returns null, so the name fields, which are std::string,
// never get built from a null pointer.
std::string textOf(const rapidjson::Value& value, const char* key)
{
    const char* text = json().getStringValue_json(value, key);
    return text ? text : "";
}

// Calls decode for each element of the array member key that is an object; elements of other
// types count as absent.
template <class Decode>
void forEachObject(const rapidjson::Value& parent, const char* key, Decode decode)
{
    const rapidjson::Value& array = json().getSubDictionary_json(parent, key);
    // Elements are fetched by index from the array member, and anything that is not an object is
    // skipped, so a mixed array yields only its objects in order.
    const int count = json().getArrayCount_json(parent, key);
    for (int i = 0; i < count; ++i) {
        const rapidjson::Value& element = json().getSubDictionary_json(array, i);
        if (element.IsObject())
            decode(element);
    }
}

}  // namespace

// Parses the whole text, then registers every armature, then every animation, then every texture
// under the file's key, and finally hands the listed sprite sheets to addSpriteSheet when
// auto-loading is on.
void CCDataReaderHelper::addDataFromJsonCache(const char* fileContent, _DataInfo* dataInfo)
{
    // Parsed in place in a copy of the text, so that strings are not copied once more; and
    // iteratively, so that a deeply nested file cannot exhaust the stack.
    std::string text = fileContent ? fileContent : "";
    // The text is declared before the document, so it outlives it; in-situ parsing leaves the
    // document's strings pointing into the text's buffer.
    rapidjson::Document document;
    document.ParseInsitu<rapidjson::kParseIterativeFlag>(&text[0]);
    if (document.HasParseError()) {
        // An empty text is a file that could not be read, which the file utilities reported.
        if (fileContent && *fileContent)
            CCLog("armature file %s is not JSON: %s (offset %u)", dataInfo->configFile.c_str(),
                  rapidjson::GetParseError_En(document.GetParseError()),
                  static_cast<unsigned>(document.GetErrorOffset()));
        return;
    }

    // Must be set before any decode step, since positions are multiplied by it: with content_scale
    // 0.5, an x of 40 is stored as 20. An absent value gives 1.
    dataInfo->contentScale = json().getFloatValue_json(document, "content_scale", 1.0f);

    // Armatures go first because decodeArmature writes the file's version into dataInfo, and the
    // animation steps read it. With several armatures the last one's version holds; with none, the
    // value the caller set stays.
    forEachObject(document, "armature_data", [&](const rapidjson::Value& value) {
        registerArmatureData(decodeArmature(value, dataInfo), dataInfo);
    });
    forEachObject(document, "animation_data", [&](const rapidjson::Value& value) {
        registerAnimationData(decodeAnimation(value, dataInfo), dataInfo);
    });
    forEachObject(document, "texture_data",
                  [&](const rapidjson::Value& value) { registerTextureData(decodeTexture(value), dataInfo); });

    // A queued request uses the flag as it was when queued, so a change to the manager's flag
    // while the loader thread works does not alter that request.
    const bool autoLoad = dataInfo->request ? dataInfo->request->autoLoadSpriteFile
                                            : CCArmatureDataManager::sharedArmatureDataManager()->isAutoLoadSpriteFile();
    if (!autoLoad)
        return;
    const int count = json().getArrayCount_json(document, "config_file_path");
    for (int i = 0; i < count; ++i) {
        // The first entry that is not text ends the list; entries after it are not loaded.
        const char* path = json().getStringValueFromArray_json(document, "config_file_path", i);
        if (!path)
            break;
        std::string name = path;
        // Only the text after the last "." is dropped, so "hero.plist" becomes "hero", which is
        // the extension-less form addSpriteSheet takes.
        const std::string::size_type dot = name.rfind('.');
        if (dot != std::string::npos)
            name.erase(dot);
        addSpriteSheet(name, dataInfo);
    }
}

CCArmatureData* CCDataReaderHelper::decodeArmature(const rapidjson::Value& value, _DataInfo* dataInfo)
{
    CCArmatureData* armatureData = new CCArmatureData();
    armatureData->init();
    armatureData->name = textOf(value, "name");
    // An armature without a version reads as 0.1. The value is copied into dataInfo before the
    // bones are decoded, because decodeNode checks it to decide whether to read colours.
    armatureData->dataVersion = json().getFloatValue_json(value, "version", 0.1f);
    dataInfo->dataVersion = armatureData->dataVersion;

    forEachObject(value, "bone_data", [&](const rapidjson::Value& boneValue) {
        // The pointer takes over the single reference decodeBone returns, so it is released once
        // the bone has been added.
        auto boneData = CCRefPtr<CCBoneData>::adopt(decodeBone(boneValue, dataInfo));
        armatureData->addBoneData(boneData);
    });
    return armatureData;
}

CCBoneData* CCDataReaderHelper::decodeBone(const rapidjson::Value& value, _DataInfo* dataInfo)
{
    CCBoneData* boneData = new CCBoneData();
    boneData->init();
    decodeNode(boneData, value, dataInfo);
    boneData->name = textOf(value, "name");
    boneData->parentName = textOf(value, "parent");

    // Key frames pick displays by index: a damaged entry still takes its place.
    const int count = json().getArrayCount_json(value, "display_data");
    for (int i = 0; i < count; ++i) {
        // A damaged entry reaches decodeBoneDisplay with nothing readable and becomes a sprite
        // display with an empty name, so entry 2 keeps meaning the third display.
        const rapidjson::Value& displayValue = json().getSubDictionary_json(value, "display_data", i);
        auto displayData = CCRefPtr<CCDisplayData>::adopt(decodeBoneDisplay(displayValue, dataInfo));
        boneData->addDisplayData(displayData);
    }
    return boneData;
}

CCDisplayData* CCDataReaderHelper::decodeBoneDisplay(const rapidjson::Value& value, _DataInfo* dataInfo)
{
    // An absent type reads as a sprite. A type none of the cases knows still gets a sprite-display
    // object, tagged with the type it gave.
    const int displayType = json().getIntValue_json(value, "displayType", kCCDisplaySprite);
    CCDisplayData* displayData = nullptr;
    switch (displayType) {
    case kCCDisplaySprite: {
        CCSpriteDisplayData* sprite = new CCSpriteDisplayData();
        sprite->displayName = textOf(value, "name");
        // Only the first skin entry is read; without one the skin transform keeps its initial
        // values.
        const rapidjson::Value& skin = json().getSubDictionary_json(value, "skin_data", 0);
        if (skin.IsObject()) {
            CCBaseData& transform = sprite->skinTransform;
            // Skin offsets are multiplied by s_PositionReadScale as well as the content scale,
            // unlike the pose positions in decodeNode.
            transform.x = json().getFloatValue_json(skin, "x") * s_PositionReadScale * dataInfo->contentScale;
            transform.y = json().getFloatValue_json(skin, "y") * s_PositionReadScale * dataInfo->contentScale;
            transform.scaleX = json().getFloatValue_json(skin, "cX", 1.0f);
            transform.scaleY = json().getFloatValue_json(skin, "cY", 1.0f);
            transform.skewX = json().getFloatValue_json(skin, "kX");
            transform.skewY = json().getFloatValue_json(skin, "kY");
        }
        displayData = sprite;
        break;
    }
    case kCCDisplayArmature:
        displayData = new CCArmatureDisplayData();
        displayData->displayName = textOf(value, "name");
        break;
    case kCCDisplayParticle: {
        displayData = new CCParticleDisplayData();
        const char* plist = json().getStringValue_json(value, "plist");
        // A name that stays in the folder is prefixed with the file's folder: "fire.plist" under
        // "anim/" gives "anim/fire.plist". A refused or absent name leaves the display name empty.
        if (plist && staysInFolder(plist, dataInfo))
            displayData->displayName = dataInfo->baseDir + plist;
        break;
    }
    default:
        displayData = new CCSpriteDisplayData();
        displayData->displayType = displayType;
        break;
    }
    return displayData;
}

CCAnimationData* CCDataReaderHelper::decodeAnimation(const rapidjson::Value& value, _DataInfo* dataInfo)
{
    CCAnimationData* animationData = new CCAnimationData();
    animationData->name = textOf(value, "name");
    forEachObject(value, "mov_data", [&](const rapidjson::Value& movementValue) {
        auto movementData = CCRefPtr<CCMovementData>::adopt(decodeMovement(movementValue, dataInfo));
        animationData->addMovement(movementData);
    });
    return animationData;
}

CCMovementData* CCDataReaderHelper::decodeMovement(const rapidjson::Value& value, _DataInfo* dataInfo)
{
    CCMovementData* movementData = new CCMovementData();
    movementData->loop = json().getBooleanValue_json(value, "lp", true);
    movementData->durationTween = json().getIntValue_json(value, "drTW");
    movementData->durationTo = json().getIntValue_json(value, "to");
    movementData->duration = json().getIntValue_json(value, "dr");
    // The speed scale sc is read only when the movement also gives its duration dr; otherwise it
    // stays 1.
    movementData->scale = json().checkObjectExist_json(value, "dr") ? json().getFloatValue_json(value, "sc", 1.0f) : 1.0f;
    movementData->tweenEasing = json().getIntValue_json(value, "twE");
    movementData->name = textOf(value, "name");

    forEachObject(value, "mov_bone_data", [&](const rapidjson::Value& trackValue) {
        auto movementBoneData = CCRefPtr<CCMovementBoneData>::adopt(decodeMovementBone(trackValue, dataInfo));
        movementData->addMovementBoneData(movementBoneData);
    });
    return movementData;
}

CCMovementBoneData* CCDataReaderHelper::decodeMovementBone(const rapidjson::Value& value, _DataInfo* dataInfo)
{
    CCMovementBoneData* movementBoneData = new CCMovementBoneData();
    movementBoneData->init();
    movementBoneData->delay = json().getFloatValue_json(value, "dl");
    movementBoneData->name = textOf(value, "name");

    // Files older than kVersionCombined give each frame's length instead of its start, so frames
    // are placed end to end: lengths 3 then 2 put the second frame 3 after the first.
    const bool durationsGiven = dataInfo->dataVersion < kVersionCombined;
    forEachObject(value, "frame_data", [&](const rapidjson::Value& frameValue) {
        auto frameData = CCRefPtr<CCFrameData>::adopt(decodeFrame(frameValue, dataInfo));
        if (durationsGiven)
            appendTimedFrame(movementBoneData, frameData);
        else
            movementBoneData->addFrameData(frameData);
    });
    // Runs after every frame is in, since both steps look at neighbouring frames and the track's
    // end. The closing frame is added only for files that gave lengths.
    finishTrack(movementBoneData, dataInfo->dataVersion < kVersionChangeRotationRange, durationsGiven);
    return movementBoneData;
}

CCFrameData* CCDataReaderHelper::decodeFrame(const rapidjson::Value& value, _DataInfo* dataInfo)
{
    CCFrameData* frameData = new CCFrameData();
    decodeNode(frameData, value, dataInfo);
    frameData->tweenEasing = json().getIntValue_json(value, "twE");
    frameData->displayIndex = json().getIntValue_json(value, "dI");
    frameData->blendFunc.src = static_cast<GLenum>(json().getIntValue_json(value, "bd_src", CC_BLEND_SRC));
    frameData->blendFunc.dst = static_cast<GLenum>(json().getIntValue_json(value, "bd_dst", CC_BLEND_DST));
    frameData->isTweenFrame = json().getBooleanValue_json(value, "tweenFrame", true);
    frameData->eventName = textOf(value, "evt");
    // A frame that gives no length lasts one frame.
    if (dataInfo->dataVersion < kVersionCombined)
        frameData->duration = json().getIntValue_json(value, "dr", 1);
    else
        frameData->frameIndex = json().getIntValue_json(value, "fi");

    const int count = json().getArrayCount_json(value, "twEP");
    // Without twEP the easing parameters are left as the frame had them; an entry that cannot be
    // read as a number counts as 0.
    if (count > 0) {
        std::vector<float> params(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            params[static_cast<size_t>(i)] = json().getFloatValueFromArray_json(value, "twEP", i, 0.0f);
        frameData->setEasingParams(params.data(), count);
    }
    return frameData;
}

CCTextureData* CCDataReaderHelper::decodeTexture(const rapidjson::Value& value)
{
    CCTextureData* textureData = new CCTextureData();
    textureData->init();
    textureData->name = textOf(value, "name");
    textureData->width = json().getFloatValue_json(value, "width");
    textureData->height = json().getFloatValue_json(value, "height");
    textureData->pivotX = json().getFloatValue_json(value, "pX");
    textureData->pivotY = json().getFloatValue_json(value, "pY");
    forEachObject(value, "contour_data", [&](const rapidjson::Value& contourValue) {
        auto contourData = CCRefPtr<CCContourData>::adopt(decodeContour(contourValue));
        textureData->addContourData(contourData);
    });
    return textureData;
}

CCContourData* CCDataReaderHelper::decodeContour(const rapidjson::Value& value)
{
    CCContourData* contourData = new CCContourData();
    contourData->init();
    // The file lists the outline the other way round.
    for (int i = json().getArrayCount_json(value, "vertex"); i-- > 0;) {
        const rapidjson::Value& vertex = json().getSubDictionary_json(value, "vertex", i);
        if (!vertex.IsObject())
            continue;
        CCPoint point(json().getFloatValue_json(vertex, "x"), json().getFloatValue_json(vertex, "y"));
        contourData->addVertex(&point);
    }
    return contourData;
}

void CCDataReaderHelper::decodeNode(CCBaseData* node, const rapidjson::Value& value, _DataInfo* dataInfo)
{
    // Pose positions take the content scale set in addDataFromJsonCache; skews are read as they
    // stand and scales default to 1.
    node->x = json().getFloatValue_json(value, "x") * dataInfo->contentScale;
    node->y = json().getFloatValue_json(value, "y") * dataInfo->contentScale;
    node->zOrder = json().getIntValue_json(value, "z");
    node->skewX = json().getFloatValue_json(value, "kX");
    node->skewY = json().getFloatValue_json(value, "kY");
    node->scaleX = json().getFloatValue_json(value, "cX", 1.0f);
    node->scaleY = json().getFloatValue_json(value, "cY", 1.0f);

    // Older files hold no colour a node object could carry.
    if (dataInfo->dataVersion < kVersionColorReading)
        return;
    const rapidjson::Value& color = json().getSubDictionary_json(value, "color");
    if (!color.IsObject())
        return;
    // Each channel missing from the colour object reads as 255: {"a":128} gives half alpha with
    // full red, green and blue. hasColor then marks the node as carrying a colour.
    node->a = json().getIntValue_json(color, "a", 255);
    node->r = json().getIntValue_json(color, "r", 255);
    node->g = json().getIntValue_json(color, "g", 255);
    node->b = json().getIntValue_json(color, "b", 255);
    node->hasColor = true;
}

}  // namespace core2d

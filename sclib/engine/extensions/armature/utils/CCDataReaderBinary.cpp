// The binary form of armature files (".csb"): the same tree as the JSON form, walked node by
// node once the loader has checked the whole file. Names are matched in the order the children
// appear, so the last of two equal names wins.
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CCArmatureDataManager.h"
#include "CCCommon.h"
#include "CCDataReaderHelper.h"
#include "CCDataReaderVersions.h"
#include "CCRefPtr.h"
#include "CsbLoader.h"

namespace core2d {

namespace {

// Calls visit(child, name) for each child of the node, in order.
template <class Visit>
void forEachChild(CsbLoader* loader, stExpCsbNode* node, Visit visit)
{
    // A node without children returns before GetChildArray is asked for an array.
    const int count = node->GetChildNum();
    if (count == 0)
        return;
    stExpCsbNode* children = node->GetChildArray(loader);
    for (int i = 0; i < count; ++i)
        visit(&children[i], children[i].GetName(loader));
}

// The i-th child, or null when the node has fewer.
stExpCsbNode* childAt(CsbLoader* loader, stExpCsbNode* node, int i)
{
    // For example, asking for index 3 of a node with three children gives null.
    return i < node->GetChildNum() ? &node->GetChildArray(loader)[i] : nullptr;
}

bool is(const char* name, const char* key)
{
    // Names are compared exactly and case-sensitively, so "X" does not match "x".
    return std::strcmp(name, key) == 0;
}

// Text that is not a number reads as 0, and so does a number no float can hold.
float floatOf(CsbLoader* loader, stExpCsbNode* node)
{
    // atof reads the leading number, so "12.5px" gives 12.5; "1e39" is a finite double above
    // FLT_MAX and reads as 0.
    const double value = std::atof(node->GetValue(loader));
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : 0.0f;
}

// As atoi, with numbers past the int range stopping at its ends.
int32_t intOf(CsbLoader* loader, stExpCsbNode* node)
{
    // strtoll saturates at the long long range, and the result is then clamped, so "3000000000"
    // gives INT32_MAX.
    const long long value = std::strtoll(node->GetValue(loader), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Flags are set by the text "1" alone.
bool flagOf(CsbLoader* loader, stExpCsbNode* node)
{
    // Any other text, including "true" or "01", reads as false.
    return is(node->GetValue(loader), "1");
}

// The four colour channels of an object node with exactly four children, by position.
void readChannels(CsbLoader* loader, stExpCsbNode* color, CCBaseData* node)
{
    // A colour node of another type or child count leaves all four channels as they were.
    if (color->GetType(loader) != kCsbObject || color->GetChildNum() != 4)
        return;
    stExpCsbNode* channels = color->GetChildArray(loader);
    // The channels are in the order alpha, red, green, blue, each stored as intOf gives it,
    // without any range check here.
    node->a = intOf(loader, &channels[0]);
    node->r = intOf(loader, &channels[1]);
    node->g = intOf(loader, &channels[2]);
    node->b = intOf(loader, &channels[3]);
}

}  // namespace

void CCDataReaderHelper::addDataFromBinaryCache(const char* fileContent, size_t size, _DataInfo* dataInfo)
{
    // The loader owns the node tree, so every node pointer used below is valid only for the length
    // of this call.
    CsbLoader loader;
    if (!loader.ReadCsbBinBuff(fileContent, size)) {
        // An empty file is one that could not be read, which the file utilities reported.
        if (size > 0)
            CCLog("armature file %s is damaged: %s", dataInfo->configFile.c_str(), loader.error().c_str());
        return;
    }
    stExpCsbNode* root = loader.root();
    // A root that is not an object yields no records and no sprite sheets.
    if (root->GetType(&loader) != kCsbObject)
        return;

    // One pass: a scale given after the armatures does not reach them.
    dataInfo->contentScale = 1.0f;
    // Records are decoded and handed to the manager as they are met, so one armature is registered
    // before its later siblings are read.
    forEachChild(&loader, root, [&](stExpCsbNode* child, const char* name) {
        if (is(name, "content_scale")) {
            dataInfo->contentScale = floatOf(&loader, child);
        } else if (is(name, "armature_data")) {
            forEachChild(&loader, child, [&](stExpCsbNode* node, const char*) {
                // The register call takes over the reference the decoder made with new, so no
                // release follows here.
                registerArmatureData(decodeArmature(&loader, node, dataInfo), dataInfo);
            });
        } else if (is(name, "animation_data")) {
            forEachChild(&loader, child, [&](stExpCsbNode* node, const char*) {
                registerAnimationData(decodeAnimation(&loader, node, dataInfo), dataInfo);
            });
        } else if (is(name, "texture_data")) {
            forEachChild(&loader, child, [&](stExpCsbNode* node, const char*) {
                registerTextureData(decodeTexture(&loader, node, dataInfo), dataInfo);
            });
        }
    });

    // A request exists only for a load through the loader; its flag was copied when the file was
    // queued, while a synchronous load asks the manager now.
    const bool autoLoad = dataInfo->request ? dataInfo->request->autoLoadSpriteFile
                                            : CCArmatureDataManager::sharedArmatureDataManager()->isAutoLoadSpriteFile();
    if (!autoLoad)
        return;
    // Sheets are gathered in a second walk, after every record has been registered.
    forEachChild(&loader, root, [&](stExpCsbNode* child, const char* name) {
        if (!is(name, "config_file_path"))
            return;
        forEachChild(&loader, child, [&](stExpCsbNode* path, const char*) {
            // Each child holds a path whose extension is cut at the last dot, so
            // "hero/hero0.plist" becomes "hero/hero0"; addSpriteSheet appends ".plist" and ".png"
            // again.
            std::string sheet = path->GetValue(&loader);
            const std::string::size_type dot = sheet.rfind('.');
            if (dot != std::string::npos)
                sheet.erase(dot);
            addSpriteSheet(sheet, dataInfo);
        });
    });
}

CCArmatureData* CCDataReaderHelper::decodeArmature(CsbLoader* loader, stExpCsbNode* node, _DataInfo* dataInfo)
{
    // The record starts with the reader's one reference, which registerArmatureData later hands to
    // the manager.
    CCArmatureData* armatureData = new CCArmatureData();
    armatureData->init();
    // By position: child 0 is not read, then the version, the name and the bones.
    if (stExpCsbNode* version = childAt(loader, node, 1)) {
        // The version is copied into dataInfo because decodeNode, decodeMovementBone and
        // decodeFrame branch on dataInfo->dataVersion. It therefore also applies to animations
        // read later from the same file.
        armatureData->dataVersion = floatOf(loader, version);
        dataInfo->dataVersion = armatureData->dataVersion;
    }
    if (stExpCsbNode* name = childAt(loader, node, 2))
        armatureData->name = name->GetValue(loader);
    if (stExpCsbNode* bones = childAt(loader, node, 3)) {
        forEachChild(loader, bones, [&](stExpCsbNode* boneNode, const char*) {
            // The RefPtr takes the decoder's reference and releases it when the iteration ends, so
            // the bone lives on only through what addBoneData keeps.
            auto boneData = CCRefPtr<CCBoneData>::adopt(decodeBone(loader, boneNode, dataInfo));
            armatureData->addBoneData(boneData);
        });
    }
    return armatureData;
}

CCBoneData* CCDataReaderHelper::decodeBone(CsbLoader* loader, stExpCsbNode* node, _DataInfo* dataInfo)
{
    CCBoneData* boneData = new CCBoneData();
    boneData->init();
    // The shared transform fields are read first; the loop below then reads the bone's own fields
    // from the same children.
    decodeNode(boneData, loader, node, dataInfo);
    forEachChild(loader, node, [&](stExpCsbNode* child, const char* name) {
        if (is(name, "name")) {
            boneData->name = child->GetValue(loader);
        } else if (is(name, "parent")) {
            boneData->parentName = child->GetValue(loader);
        } else if (is(name, "display_data")) {
            forEachChild(loader, child, [&](stExpCsbNode* displayNode, const char*) {
                // A display whose type is not found decodes to null and is skipped.
                auto displayData = CCRefPtr<CCDisplayData>::adopt(decodeBoneDisplay(loader, displayNode, dataInfo));
                if (displayData) {
                    boneData->addDisplayData(displayData);
                }
            });
        }
    });
    return boneData;
}

CCDisplayData* CCDataReaderHelper::decodeBoneDisplay(CsbLoader* loader, stExpCsbNode* node, _DataInfo* dataInfo)
{
    // The type must be the second child and carry the name displayType; otherwise the whole
    // display is dropped.
    stExpCsbNode* typeNode = childAt(loader, node, 1);
    if (!typeNode || !is(typeNode->GetName(loader), "displayType"))
        return nullptr;
    const int32_t displayType = intOf(loader, typeNode);
    stExpCsbNode* nameNode = childAt(loader, node, 0);

    CCDisplayData* displayData = nullptr;
    // Known types build their own subclass. Any other number yields an unnamed sprite display that
    // still keeps that number as its type, set below.
    switch (displayType) {
    case kCCDisplaySprite: {
        CCSpriteDisplayData* sprite = new CCSpriteDisplayData();
        sprite->displayName = nameNode->GetValue(loader);
        // The first skin places the sprite; an empty skin list leaves it on the bone.
        stExpCsbNode* skins = childAt(loader, node, 2);
        stExpCsbNode* skin = skins ? childAt(loader, skins, 0) : nullptr;
        // Fields the skin does not name keep their initial values.
        CCBaseData& transform = sprite->skinTransform;
        if (skin) {
            forEachChild(loader, skin, [&](stExpCsbNode* child, const char* name) {
                if (is(name, "x"))
                    transform.x = floatOf(loader, child) * s_PositionReadScale;
                else if (is(name, "y"))
                    transform.y = floatOf(loader, child) * s_PositionReadScale;
                else if (is(name, "cX"))
                    transform.scaleX = floatOf(loader, child);
                else if (is(name, "cY"))
                    transform.scaleY = floatOf(loader, child);
                else if (is(name, "kX"))
                    transform.skewX = floatOf(loader, child);
                else if (is(name, "kY"))
                    transform.skewY = floatOf(loader, child);
            });
        }
        // The content scale multiplies after s_PositionReadScale, and it also applies when no skin
        // set the position.
        transform.x *= dataInfo->contentScale;
        transform.y *= dataInfo->contentScale;
        displayData = sprite;
        break;
    }
    case kCCDisplayArmature:
        displayData = new CCArmatureDisplayData();
        displayData->displayName = nameNode->GetValue(loader);
        break;
    case kCCDisplayParticle:
        displayData = new CCParticleDisplayData();
        // The plist is found by name among all children, and the last one that passes the check
        // wins. With baseDir "data/", "fx/fire.plist" becomes "data/fx/fire.plist"; a refused path
        // leaves the name as it was.
        forEachChild(loader, node, [&](stExpCsbNode* child, const char* name) {
            const char* plist = child->GetValue(loader);
            if (is(name, "plist") && staysInFolder(plist, dataInfo))
                displayData->displayName = dataInfo->baseDir + plist;
        });
        break;
    default:
        displayData = new CCSpriteDisplayData();
        break;
    }
    displayData->displayType = displayType;
    return displayData;
}

CCAnimationData* CCDataReaderHelper::decodeAnimation(CsbLoader* loader, stExpCsbNode* node, _DataInfo* dataInfo)
{
    CCAnimationData* animationData = new CCAnimationData();
    forEachChild(loader, node, [&](stExpCsbNode* child, const char* name) {
        if (is(name, "name")) {
            animationData->name = child->GetValue(loader);
        } else if (is(name, "mov_data")) {
            forEachChild(loader, child, [&](stExpCsbNode* movementNode, const char*) {
                auto movementData = CCRefPtr<CCMovementData>::adopt(decodeMovement(loader, movementNode, dataInfo));
                animationData->addMovement(movementData);
            });
        }
    });
    return animationData;
}

CCMovementData* CCDataReaderHelper::decodeMovement(CsbLoader* loader, stExpCsbNode* node, _DataInfo* dataInfo)
{
    CCMovementData* movementData = new CCMovementData();
    forEachChild(loader, node, [&](stExpCsbNode* child, const char* name) {
        if (is(name, "name")) {
            movementData->name = child->GetValue(loader);
        } else if (is(name, "lp")) {
            // For example, "1" sets looping, and "0" or "yes" clear it.
            movementData->loop = flagOf(loader, child);
        } else if (is(name, "drTW")) {
            movementData->durationTween = intOf(loader, child);
        } else if (is(name, "to")) {
            movementData->durationTo = intOf(loader, child);
        } else if (is(name, "dr")) {
            movementData->duration = intOf(loader, child);
        } else if (is(name, "sc")) {
            movementData->scale = floatOf(loader, child);
        } else if (is(name, "twE")) {
            movementData->tweenEasing = intOf(loader, child);
        } else if (is(name, "mov_bone_data")) {
            forEachChild(loader, child, [&](stExpCsbNode* trackNode, const char*) {
                auto track = CCRefPtr<CCMovementBoneData>::adopt(decodeMovementBone(loader, trackNode, dataInfo));
                movementData->addMovementBoneData(track);
            });
        }
    });
    return movementData;
}

CCMovementBoneData* CCDataReaderHelper::decodeMovementBone(CsbLoader* loader, stExpCsbNode* node,
                                                           _DataInfo* dataInfo)
{
    CCMovementBoneData* track = new CCMovementBoneData();
    track->init();
    // Before kVersionCombined each frame carries its own duration (dr) and indices are built from
    // the durations; from that version on, each frame carries its index (fi).
    const bool durationsGiven = dataInfo->dataVersion < kVersionCombined;
    forEachChild(loader, node, [&](stExpCsbNode* child, const char* name) {
        if (is(name, "name")) {
            track->name = child->GetValue(loader);
        } else if (is(name, "dl")) {
            track->delay = floatOf(loader, child);
        } else if (is(name, "frame_data")) {
            forEachChild(loader, child, [&](stExpCsbNode* frameNode, const char*) {
                auto frameData = CCRefPtr<CCFrameData>::adopt(decodeFrame(loader, frameNode, dataInfo));
                // appendTimedFrame gives each frame the running total as its index, so durations
                // 3, 2, 4 give indices 0, 3, 5 and a track duration of 9.
                if (durationsGiven)
                    appendTimedFrame(track, frameData);
                else
                    track->addFrameData(frameData);
            });
        }
    });
    // Runs once all frames are in. Older versions get continuous skews, and timed tracks get a
    // closing frame at the total duration, 9 in the example above.
    finishTrack(track, dataInfo->dataVersion < kVersionChangeRotationRange, durationsGiven);
    return track;
}

CCFrameData* CCDataReaderHelper::decodeFrame(CsbLoader* loader, stExpCsbNode* node, _DataInfo* dataInfo)
{
    CCFrameData* frameData = new CCFrameData();
    // The shared transform is read before the frame's own fields below.
    decodeNode(frameData, loader, node, dataInfo);
    const bool durationsGiven = dataInfo->dataVersion < kVersionCombined;
    forEachChild(loader, node, [&](stExpCsbNode* child, const char* name) {
        if (is(name, "twE")) {
            frameData->tweenEasing = intOf(loader, child);
        } else if (is(name, "dI")) {
            frameData->displayIndex = intOf(loader, child);
        } else if (is(name, "bd_src")) {
            frameData->blendFunc.src = static_cast<GLenum>(intOf(loader, child));
        } else if (is(name, "bd_dst")) {
            frameData->blendFunc.dst = static_cast<GLenum>(intOf(loader, child));
        } else if (is(name, "tweenFrame")) {
            frameData->isTweenFrame = flagOf(loader, child);
        } else if (is(name, "evt")) {
            frameData->eventName = child->GetValue(loader);
        } else if (is(name, "dr")) {
            // dr is ignored in newer files and fi in older ones, so only one of duration and
            // frameIndex comes from the file.
            if (durationsGiven)
                frameData->duration = intOf(loader, child);
        } else if (is(name, "fi")) {
            if (!durationsGiven)
                frameData->frameIndex = intOf(loader, child);
        } else if (is(name, "twEP")) {
            // Parameters are collected in child order and passed as one array; an empty list
            // passes a count of 0.
            std::vector<float> params;
            forEachChild(loader, child,
                         [&](stExpCsbNode* param, const char*) { params.push_back(floatOf(loader, param)); });
            frameData->setEasingParams(params.data(), static_cast<int32_t>(params.size()));
        }
    });
    return frameData;
}

CCTextureData* CCDataReaderHelper::decodeTexture(CsbLoader* loader, stExpCsbNode* node, _DataInfo* dataInfo)
{
    CCTextureData* textureData = new CCTextureData();
    textureData->init();
    forEachChild(loader, node, [&](stExpCsbNode* child, const char* name) {
        if (is(name, "name")) {
            textureData->name = child->GetValue(loader);
        } else if (is(name, "width")) {
            textureData->width = floatOf(loader, child);
        } else if (is(name, "height")) {
            textureData->height = floatOf(loader, child);
        } else if (is(name, "pX")) {
            textureData->pivotX = floatOf(loader, child);
        } else if (is(name, "pY")) {
            textureData->pivotY = floatOf(loader, child);
        } else if (is(name, "contour_data")) {
            forEachChild(loader, child, [&](stExpCsbNode* contourNode, const char*) {
                auto contourData = CCRefPtr<CCContourData>::adopt(decodeContour(loader, contourNode, dataInfo));
                textureData->addContourData(contourData);
            });
        }
    });
    return textureData;
}

CCContourData* CCDataReaderHelper::decodeContour(CsbLoader* loader, stExpCsbNode* node, _DataInfo* dataInfo)
{
    (void)dataInfo;
    CCContourData* contourData = new CCContourData();
    contourData->init();
    stExpCsbNode* vertexList = nullptr;
    forEachChild(loader, node, [&](stExpCsbNode* child, const char* name) {
        // Only the first child named vertex is used; later ones are ignored.
        if (!vertexList && is(name, "vertex"))
            vertexList = child;
    });
    if (!vertexList)
        return contourData;
    // The file lists the outline the other way round.
    for (int i = vertexList->GetChildNum(); i-- > 0;) {
        // For example, a list A, B, C is stored as C, B, A.
        stExpCsbNode* vertex = childAt(loader, vertexList, i);
        stExpCsbNode* x = childAt(loader, vertex, 0);
        stExpCsbNode* y = childAt(loader, vertex, 1);
        // A vertex without an x or y child gets 0 in its place.
        CCPoint point(x ? floatOf(loader, x) : 0.0f, y ? floatOf(loader, y) : 0.0f);
        contourData->addVertex(&point);
    }
    return contourData;
}

void CCDataReaderHelper::decodeNode(CCBaseData* node, CsbLoader* loader, stExpCsbNode* csbNode, _DataInfo* dataInfo)
{
    // From kVersionColorReading on, the colour comes from a child named color; before that, the
    // first child holds it whatever its name.
    const bool colorByName = dataInfo->dataVersion >= kVersionColorReading;
    forEachChild(loader, csbNode, [&](stExpCsbNode* child, const char* name) {
        if (is(name, "x")) {
            // Positions are multiplied by the file's content scale, while skews and scales are
            // read unchanged.
            node->x = floatOf(loader, child) * dataInfo->contentScale;
        } else if (is(name, "y")) {
            node->y = floatOf(loader, child) * dataInfo->contentScale;
        } else if (is(name, "z")) {
            node->zOrder = intOf(loader, child);
        } else if (is(name, "kX")) {
            node->skewX = floatOf(loader, child);
        } else if (is(name, "kY")) {
            node->skewY = floatOf(loader, child);
        } else if (is(name, "cX")) {
            node->scaleX = floatOf(loader, child);
        } else if (is(name, "cY")) {
            node->scaleY = floatOf(loader, child);
        } else if (colorByName && is(name, "color")) {
            // hasColor is set even when readChannels rejects the node and leaves the channels
            // untouched.
            node->hasColor = true;
            readChannels(loader, child, node);
        }
    });
    if (colorByName)
        return;
    // Older exports keep the colour in the node's first child.
    stExpCsbNode* first = childAt(loader, csbNode, 0);
    // A first child with no children is taken to hold no colour, and hasColor keeps its earlier
    // value.
    if (first && first->GetChildNum() > 0) {
        node->hasColor = true;
        readChannels(loader, first, node);
    }
}

}  // namespace core2d

// Where the game's files resolve, and the names of icons and faces.
#include "GlobalFunctionResources.h"

#include <memory>
#include <string>

#include "SCAnimationHelp.h"
#include "SCImage.h"
#include "SCPath.h"

using VIZeridu::SCString;

SCString resPath(const char*, const char* name)
{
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
    return SCString(item ? "item/" : "icon/") + id + ".png";
}

SCString getFaceImagePath(unsigned int id)
{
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

/*
 * Turns a UI resource name into a file path by trying three locations in order through the shared
 * resource lookup and returning the first that resolves.
 */
#include "SCAnimationHelp.h"

#include <string>

#include "SCPath.h"

namespace VIZeridu {

SCAnimationHelp* SCAnimationHelp::getSingleton()
{
    static SCAnimationHelp instance;
    return &instance;
}

SCString* SCAnimationHelp::getRealUIResourcePath(const char* name, bool autoreleased, bool ignored)
{
    (void)ignored;
    if (!name)
        return nullptr;
    SCPath* lookup = SCPath::getSingleton();
    const std::string candidates[] = {std::string("common/UIResource_HD/") + name, std::string("common/") + name,
                                      name};
    // For "btn.png" the tries are "common/UIResource_HD/btn.png", "common/btn.png", then
    // "btn.png", so a high-definition copy wins when more than one exists.
    for (const std::string& candidate : candidates) {
        SCString* path = autoreleased ? lookup->getResourceFile(nullptr, candidate.c_str())
                                      : lookup->getResourceFileR(nullptr, candidate.c_str());
        if (path)
            return path;
    }
    return nullptr;
}

}  // namespace VIZeridu

#include "lua_Core2d_geometry.h"

#include <string>

#include "tolua_entry.h"

namespace core2d_script {

void checkRectSize(const char* entry, float width, float height)
{
    // Written so that a width or height that is not a number fails as well.
    if (!(width >= 0 && height >= 0))
        throw toluafix::ScriptError(std::string("error in function '") + entry +
                                    "': width and height of Rect must not less than 0.");
}

}  // namespace core2d_script

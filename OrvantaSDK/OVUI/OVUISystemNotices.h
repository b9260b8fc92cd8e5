// Where the kit's system notices go (keyboard, status-bar orientation, memory warning, a window
// becoming key). The kit does not know who listens: the package's notification centre installs
// the poster when it is made, and every listener registers through that centre, so no notice a
// listener could hear is lost. Before that a notice goes nowhere. Main thread only.
#pragma once

#include <functional>
#include <string>

#include <json/json.h>

namespace ovui {

class Window;

class SystemNotices {
public:
    // The window is the notice's object when there is one; userInfo is null when it carries none.
    using Poster = std::function<void(const std::string& name, Window* window, const Json::Value& userInfo)>;

    static void setPoster(Poster poster);
    static void post(const std::string& name, Window* window = nullptr, const Json::Value& userInfo = {});
};

}  // namespace ovui

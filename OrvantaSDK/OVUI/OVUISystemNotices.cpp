/*
 * One process-wide poster, replaced by each setPoster call; post forwards to it, or drops the
 * notice while it is empty.
 */
#include "OVUISystemNotices.h"

namespace ovui {

namespace {

SystemNotices::Poster& poster()
{
    static SystemNotices::Poster s_poster;
    return s_poster;
}

}  // namespace

void SystemNotices::setPoster(Poster p)
{
    poster() = std::move(p);
}

void SystemNotices::post(const std::string& name, Window* window, const Json::Value& userInfo)
{
    if (poster())
        poster()(name, window, userInfo);
}

}  // namespace ovui

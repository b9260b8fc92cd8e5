#include "OVBundleResources.h"

#include <cstdio>

#include "CCFileUtils.h"
#include "OVImageView.h"

namespace {

struct Bundle {
    bool initialized = false;
    std::string path;
};

Bundle& bundle()
{
    static Bundle s_bundle;
    return s_bundle;
}

bool isDirectory(const std::string& path)
{
    FILE* probe = std::fopen((path + "/.").c_str(), "r");
    if (!probe)
        return false;
    std::fclose(probe);
    return true;
}

}  // namespace

void OVBundleResources::initialize()
{
    Bundle& b = bundle();
    if (b.initialized)
        return;
    b.initialized = true;
    std::string root = core2d::CCFileUtils::getBundlePath();
    if (!root.empty() && root.back() != '/')
        root += '/';
    const std::string path = root + kBundleName;
    if (isDirectory(path)) {
        b.path = path;
        return;
    }
    // The line reads as it did when the toolbox was one file: whoever watches the log looks for
    // the toolbox's name and file.
    std::fprintf(stderr, "%s:%d\t%s\t%s\n", "OVUtil.cpp", __LINE__, "+[OVUtil initialize]",
                 "Load OrvantaSDk.bundle failed! Please add OrvantaSDK.bundle first.");
}

std::string OVBundleResources::bundlePath()
{
    initialize();
    return bundle().path;
}

ovui::ImagePtr OVBundleResources::imageNamed(const std::string& name)
{
    const std::string path = bundlePath();
    if (name.empty() || path.empty() || name.find("..") != std::string::npos)
        return nullptr;
    return ovui::Image::named(path + "/" + name);
}

ovui::ImagePtr OVBundleResources::imageUrlcache(const std::string& url, const std::string& placeholderName)
{
    if (url.empty())
        return nullptr;
    // As an image view would: the cached picture at once, else the placeholder while the load
    // goes on into the cache (no view has to outlive this call for it).
    OVImageRequest request;
    request.url = url;
    if (ovui::ImagePtr cached = OVImageView::ovr_sharedImageCache().cachedImageForRequest(request))
        return cached;
    OVImageView::loadIntoCache(request);
    return imageNamed(placeholderName);
}

ovui::Color OVBundleResources::colorWithHex(const std::string& hex)
{
    auto channel = [&](size_t at) -> float {
        if (hex.size() < at + 2)
            return 0;
        unsigned value = 0;
        for (size_t i = at; i < at + 2; ++i) {
            const char c = hex[i];
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 0;
            value = value * 16 + static_cast<unsigned>(d);
        }
        return static_cast<float>(value) / 255.0f;
    };
    return {channel(0), channel(2), channel(4), 1};
}

ovui::Color OVBundleResources::backgroundColor()
{
    return colorWithHex("f7f7f7");
}

void OVBundleResources::resetForTesting()
{
    bundle() = Bundle();
}

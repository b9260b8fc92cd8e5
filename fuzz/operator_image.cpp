// Reply bytes of a picture load through the URL image view's decoding: any bytes give a picture
// within the size limits or nothing, never a crash or an allocation past the limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "OVImageView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    ovui::ImagePtr image = OVImageView::decode(std::string(reinterpret_cast<const char*>(data), size), &error);
    if (image) {
        if (image->pixelWidth() > ovui::Image::kMaxSide || image->pixelHeight() > ovui::Image::kMaxSide)
            std::abort();
        (void)image->pixel(image->pixelWidth() - 1, image->pixelHeight() - 1);
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }
    return 0;
}

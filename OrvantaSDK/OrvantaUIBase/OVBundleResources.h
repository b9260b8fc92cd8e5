// The package's resource bundle: where it is, its images and the package's colours. Main thread
// only.
#pragma once

#include <string>

#include "OVUIGeometry.h"
#include "OVUIImage.h"

class OVBundleResources {
public:
    OVBundleResources() = delete;

    static constexpr const char* kBundleName = "OrvantaSDK.bundle";

    // Looks for the package's bundle once; without it one line goes to standard error.
    static void initialize();
    // The bundle's folder ("" when it is missing).
    static std::string bundlePath();

    // "OrvantaSDK.bundle/<name>" (".png" may be left out; "@2x" on a retina screen); null for an
    // empty name or a missing image.
    static ovui::ImagePtr imageNamed(const std::string& name);
    // The cached picture of the address, else the named placeholder; the load goes on and fills
    // the cache. Null for an empty address.
    static ovui::ImagePtr imageUrlcache(const std::string& url, const std::string& placeholderName);
    // Six hex digits RRGGBB.
    static ovui::Color colorWithHex(const std::string& hex);
    static ovui::Color backgroundColor();

    // The bundle is looked for again (tests).
    static void resetForTesting();
};

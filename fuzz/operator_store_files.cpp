// The keychain and defaults files of the operator package: any file contents load as a store
// (or are moved aside as damaged) and answer reads and a write without crashing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzScratchFile.h"
#include "OVStoreFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const vqfuzz::ScratchFolder folder("store");
    const std::string path = folder.file("ovr_keychain.json");
    std::remove((path + ".damaged").c_str());
    if (!vqfuzz::writeFile(path, data, size))
        return 0;
    Json::Value root;
    std::string error;
    const bool parsed = OVStoreFile::parse(std::string(reinterpret_cast<const char*>(data), size), root, error);
    if (parsed != root.isObject() && parsed)
        std::abort();
    OVStoreFile store(path);
    (void)store.item("OVGameCenter", "Device_UUID");
    (void)store.value("mid");
    if (!store.setItem("OVGameCenter", "Device_UUID", "00000000-0000-4000-8000-000000000000"))
        std::abort();  // a damaged file went aside, a good one is rewritten: both stay writable
    OVStoreFile again(path);
    if (again.item("OVGameCenter", "Device_UUID") != std::optional<std::string>("00000000-0000-4000-8000-000000000000"))
        std::abort();
    return 0;
}

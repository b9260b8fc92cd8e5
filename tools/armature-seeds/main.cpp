// Seeds for the armature_json fuzz target: the sample armature in each data version the reader
// tells apart, scaled, and cut short.
#include <cstdio>
#include <string>

#include "ArmatureJsonWriter.h"
#include "ArmatureSamples.h"
#include "FixtureFile.h"

using namespace vqfixture;

namespace {

ArmatureFile withVersion(std::optional<float> version)
{
    ArmatureFile file = unitA();
    file.armatures[0].version = version;
    return file;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    ArmatureFile scaled = withVersion(0.2f);
    scaled.contentScale = 2;
    const std::string whole = armatureJson(unitA());
    const bool ok = writeFile(folder, "unit_a", whole) &&
                    writeFile(folder, "unit_a_no_version", armatureJson(withVersion(std::nullopt))) &&
                    writeFile(folder, "unit_a_v0.2_scaled", armatureJson(scaled)) &&
                    writeFile(folder, "unit_a_v0.9", armatureJson(withVersion(0.9f))) &&
                    writeFile(folder, "unit_a_cut", whole.substr(0, whole.size() / 2));
    return ok ? 0 : 1;
}

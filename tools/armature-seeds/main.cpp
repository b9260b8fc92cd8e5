// Seeds for the armature fuzz targets: the sample armature in each data version the readers
// tell apart, scaled, and cut short; in XML also with the tool version that renames positions;
// in binary also compressed, and the hand-assembled file.
#include <cstdio>
#include <string>

#include "ArmatureCsbHand.h"
#include "ArmatureCsbWriter.h"
#include "ArmatureJsonWriter.h"
#include "ArmatureSamples.h"
#include "ArmatureXmlWriter.h"
#include "FixtureFile.h"

using namespace vqfixture;

namespace {

ArmatureFile withVersion(std::optional<float> version)
{
    // Copies the sample and sets the version of the first armature only; std::nullopt leaves it
    // unset.
    ArmatureFile file = unitA();
    file.armatures[0].version = version;
    return file;
}

bool jsonSeeds(const std::string& folder)
{
    // Version 0.2 combined with a content scale of 2.
    ArmatureFile scaled = withVersion(0.2f);
    scaled.contentScale = 2;
    const std::string whole = armatureJson(unitA());
    // The && chain stops at the first failed write, so later seeds in the same folder are skipped
    // and main reports failure.
    return writeFile(folder, "unit_a", whole) &&
           writeFile(folder, "unit_a_no_version", armatureJson(withVersion(std::nullopt))) &&
           writeFile(folder, "unit_a_v0.2_scaled", armatureJson(scaled)) &&
           writeFile(folder, "unit_a_v0.9", armatureJson(withVersion(0.9f))) &&
           writeFile(folder, "unit_a_cut", whole.substr(0, whole.size() / 2));
}

bool xmlSeeds(const std::string& folder)
{
    // The cut seed is the first half of this whole text, so the reader runs out partway through
    // the document.
    const std::string whole = armatureXml(unitA());
    return writeFile(folder, "unit_a", whole) && writeFile(folder, "unit_a_v2", armatureXml(unitA(), 2.0f)) &&
           writeFile(folder, "unit_a_cut", whole.substr(0, whole.size() / 2));
}

bool csbSeeds(const std::string& folder)
{
    ArmatureFile scaled = withVersion(0.2f);
    scaled.contentScale = 2;
    const std::string whole = armatureCsb(unitA());
    // The hand-assembled file comes first; passing true as the second argument asks the writer for
    // the compressed form.
    return writeFile(folder, "hand", handAssembledCsb()) && writeFile(folder, "unit_a", whole) &&
           writeFile(folder, "unit_a_compressed", armatureCsb(unitA(), true)) &&
           writeFile(folder, "unit_a_v0.2_scaled", armatureCsb(scaled)) &&
           writeFile(folder, "unit_a_v0.9", armatureCsb(withVersion(0.9f))) &&
           writeFile(folder, "unit_a_cut", whole.substr(0, whole.size() / 2));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string corpus = argv[1];
    // Each format gets its own subfolder of the corpus; because of &&, a failure among the JSON
    // seeds skips the XML and binary ones entirely.
    const bool ok = jsonSeeds(corpus + "/armature_json") && xmlSeeds(corpus + "/armature_xml") &&
                    csbSeeds(corpus + "/armature_csb");
    // 0 when every seed was written, 1 on a failed write; a wrong argument count has already
    // returned 2.
    return ok ? 0 : 1;
}

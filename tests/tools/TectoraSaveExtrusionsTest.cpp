// End-to-end runs of `tectora open … --save` on a storey of columns, beams, coverings,
// furniture, proxies and spaces: the records written, the file read back, and the saves that
// synchronize with the file opened or with a twin edited elsewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "tests/tools/SaveRoundTrip.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_extrusions_test {

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/extrusions/fixtures/";

// The columns, beams, zones and objects of a dump without what depends on the order the file
// gave the elements (host indices, layer indices, instance numbers, library-part indices and
// the running numbers of generated part names); an object carries the IFC kind of its part's
// "IFCS" text.
nlohmann::json Extrusions(const nlohmann::json& dump) {
    static const char* const kOrderKeys[] = {"index", "uniqueId", "layer", "libPart"};
    std::map<int, std::string> kinds;
    for (const nlohmann::json& part : dump.at("libraryParts")) {
        for (const nlohmann::json& section : part.at("sections")) {
            if (section.at("code") == "IFCS") kinds[part.at("index")] = section.value("text", "");
        }
    }
    nlohmann::json kept;
    for (const char* kind : {"column", "beam", "zone", "object"}) {
        nlohmann::json elements = dump.at("elements").value(kind, nlohmann::json::array());
        for (nlohmann::json& element : elements) {
            if (element.contains("libPart")) element["ifcs"] = kinds[element.at("libPart")];
            for (const char* key : kOrderKeys) element.erase(key);
            element["userData"].erase("instance");
        }
        kept[kind] = elements;
    }
    const std::string masked =
        std::regex_replace(kept.dump(), std::regex("(IFC151[A-Z]{2})[0-9]+"), "$1#");
    return nlohmann::json::parse(masked);
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class TectoraSaveExtrusionsTest : public SaveRoundTripTest {
protected:
    TectoraSaveExtrusionsTest() : SaveRoundTripTest("save_extrusions", "extrusions/fixtures") {}
    // The dump of the saved file opened in a new project.
    nlohmann::json Reopened() { return OpenedDump("out.ifc", "reopened"); }
};

}  // namespace

// A new file with the GlobalIds kept: its DATA equals the golden record for record, it checks
// without error, and read again it gives the same columns, beams, zones and objects.
TEST_F(TectoraSaveExtrusionsTest, ANewFileHoldsTheStoreyAndReadsBackTheSame) {
    const ToolRun run = OpenAndSave("extrusions.ifc", kNoReloading);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "\nsave: written\n")) << run.out;
    EXPECT_EQ(SavedDataSection(Written()), ReadTextWithoutCr(kFixtures + "extrusions-saved.txt"));

    const ToolRun check = CheckWritten();
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    EXPECT_TRUE(Has(check.out, ", errors: 0,")) << check.out;

    ExpectJsonNear(
        Extrusions(Reopened()),
        Extrusions(nlohmann::json::parse(ReadTextWithoutCr(kFixtures + "extrusions.json"))));
}

// Saved into the file it came from, the unchanged storey keeps its instances with their
// numbers, GlobalIds and text.
TEST_F(TectoraSaveExtrusionsTest, ReloadingTheOriginalKeepsTheUnchangedInstances) {
    const ToolRun run = OpenAndSave("extrusions.ifc", kReloadOriginal);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "\nsave: written\n")) << run.out;
    const std::map<int, std::string> before =
        CanonicalRecords(ReadTextWithoutCr(kFixtures + "extrusions.ifc"));
    std::map<int, std::string> after = CanonicalRecords(Written());
    // C1, C2, the leaning C3, B2, B3 (its section turned about the beam's axis), the covering,
    // the furniture, P1 and the two spaces with their shapes, solids, profiles, placements and
    // boundaries.
    for (int kept : {39,  34,  32,  31,  38,  48,  44,  41,  47,  59,  55,  53,  52,
                     58,  81,  77,  74,  72,  80,  100, 96,  95,  94,  93,  92,  91,
                     90,  99,  98,  97,  124, 117, 120, 136, 132, 135, 182, 178, 181,
                     214, 204, 201, 207, 213, 229, 224, 228}) {
        EXPECT_EQ(after[kept], before.at(kept)) << kept;
    }
}

// Saved into a twin edited elsewhere, the host wins: B2, moved there, gets only a new
// placement, and the placement it had leaves the file with its axes; C1 and S1, reshaped there,
// get new shapes in their own instances, and S1's old boundary is dropped.
TEST_F(TectoraSaveExtrusionsTest, ReloadingAnEditedTwinRewritesWhatTheHostChanged) {
    const ToolRun run = OpenAndSave("extrusions.ifc", kReloadOther, "extrusions-twin.ifc");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "\nsave: written\n")) << run.out;
    const std::map<int, std::string> twin =
        CanonicalRecords(ReadTextWithoutCr(kFixtures + "extrusions-twin.ifc"));
    std::map<int, std::string> saved = CanonicalRecords(Written());

    const std::string beam = saved[81];
    EXPECT_TRUE(Has(beam, "'0ExtrBeam00000000081',#1,") && Has(beam, ",#77,") &&
                !Has(beam, ",#80,"))
        << beam;
    for (int kept : {77, 76, 75, 74, 72}) EXPECT_EQ(saved[kept], twin.at(kept)) << kept;
    for (int replaced : {80, 79}) EXPECT_EQ(saved.count(replaced), 0u) << saved[replaced];

    const std::string column = saved[39];
    EXPECT_TRUE(Has(column, "'0ExtrColumn000000039',") && !Has(column, ",#34,")) << column;
    const std::string space = saved[214];
    EXPECT_TRUE(Has(space, "'0ExtrSpace0000000214',") && !Has(space, ",#204,") &&
                !Has(space, "(#213)"))
        << space;
    EXPECT_EQ(saved.count(213), 0u) << saved[213];
    for (int kept : {48, 124, 136, 182, 229}) {
        EXPECT_EQ(saved[kept], twin.at(kept)) << kept;
    }
}

}  // namespace tectora_save_extrusions_test

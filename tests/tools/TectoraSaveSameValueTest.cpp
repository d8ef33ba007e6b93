// A save into a twin of the opened file ("Reload other IFC file") writes every element whose value
// the host holds otherwise than the twin, however small the difference and however far from the
// origin, whatever precision the file's other directions are written with; the elements the
// twin holds as the host has them keep the twin's instances.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace same_value_pairs {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/tools/precision/";

struct PairCase {
    const char* source;  // opened; its twin is the same name with "-twin"
    const char* edited;  // the GlobalId of the element the twin holds otherwise
    const char* why;
};

const PairCase kPairs[] = {
    {"wall-1km-moved-5cm.ifc", "G0000000000000000014",
     "a wall 1 km out moved 5 cm, beside a wall whose direction has four decimals"},
    {"wall-1km-moved-5cm-exact-dirs.ifc", "G0000000000000000014",
     "the same with that direction exact"},
    {"wall-100m-moved-9mm.ifc", "G0000000000000000014", "a wall 100 m out moved 9 mm"},
    {"wall-1km-moved-0.9mm.ifc", "G0000000000000000014",
     "a wall 1 km out moved 0.9 mm, the file's points written with four decimals"},
    {"floor-turned-3e-4.ifc", "0000000000000000FLOR",
     "a 20 m floor turned 3e-4 rad, in a file whose storey direction has four decimals"},
    {"floor-turned-3e-4-exact-dirs.ifc", "0000000000000000FLOR",
     "the same with the storey's direction exact"},
};

std::string TwinOf(const std::string& source) {
    return source.substr(0, source.size() - 4) + "-twin.ifc";
}

class EditedInTwin : public ::testing::TestWithParam<PairCase> {};

TEST_P(EditedInTwin, IsWrittenWithTheHostsGeometryAndTheRestKeepsTheTwins) {
    const PairCase& c = GetParam();
    const fs::path folder = FreshTestFolder("same-value", fs::path(c.source).stem().string());
    // The reopened file must be the host's project (the edited element where the host has it),
    // and every product the twin holds as the source keeps its instance.
    EXPECT_EQ(CheckReloadOtherRoundTrip(kFixtures + c.source, kFixtures + TwinOf(c.source), folder,
                                        TwinKeep::kUneditedProducts),
              "")
        << c.why;
    // The edited element is not left as the twin has it, though the check's own comparison of
    // the reopened values would let a smaller edit pass.
    const auto resolved = [](const fs::path& path) {
        return ResolvedProducts(CanonicalRecords(ReadTextWithoutCr(path)));
    };
    const std::map<std::string, std::string> twin = resolved(kFixtures + TwinOf(c.source));
    const std::map<std::string, std::string> source = resolved(kFixtures + c.source);
    const std::map<std::string, std::string> written = resolved(folder / "out.ifc");
    ASSERT_TRUE(twin.count(c.edited) && written.count(c.edited)) << c.why;
    EXPECT_NE(twin.at(c.edited), source.at(c.edited)) << "the fixture edits " << c.edited;
    EXPECT_NE(written.at(c.edited), twin.at(c.edited)) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EditedInTwin, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<PairCase>& info) {
                             std::string name = FixtureCaseName(info.param.source);
                             for (char& c : name) c = c == '.' ? '_' : c;
                             return name;
                         });

}  // namespace
}  // namespace same_value_pairs

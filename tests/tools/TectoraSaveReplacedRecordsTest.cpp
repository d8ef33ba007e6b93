// "Reload other IFC file" into a twin whose elements the save writes anew: the twin's property
// sets, type definitions and representation contexts that were only those elements' own leave the
// written file; those another live element or shape still shares stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace {

const std::string kReplacedTestDir = std::string(LINTEL_TEST_DIR) + "/";

struct ReplacedCase {
    const char* source;
    const char* twin;
    // GlobalIds of the twin's records the written file no longer holds.
    std::set<std::string> dropped;
    // GlobalIds of the twin's records it still holds.
    std::set<std::string> kept;
};

const ReplacedCase kReplacedCases[] = {
    // The first door, which the twin frames from the other face, is one the host holds as the
    // open made it: its leaf goes back where the open read it, and its occurrence property set
    // and type definition stay, as do the second door's and the context every shape is drawn in.
    {"walls/fixtures/doors-windows.ifc",
     "walls/fixtures/doors-windows-twin.ifc",
     {},
     {"0DoorsSet00000000132", "0DoorsType0000000129", "0DoorsType0000000162",
      "0DoorsContext0000010"}},
    // A floor moved in the twin is written anew: its property set goes; a beam's property set
    // and the file's one context, which the other shapes are drawn in, stay.
    {"tools/fixtures/edits/twin-floor-holes-A.ifc",
     "tools/fixtures/edits/twin-floor-holes-B.ifc",
     {"5eNPYT00000000000013"},
     {"5eNPYT00000000000057", "5eNPYT00000000000002"}},
    // A wall made thicker in the twin, drawn in a context of its own: the wall's shape is
    // written anew and the context goes with it; the context the window is drawn in stays.
    {"walls/fixtures/twin-openings/thicker-wall-opening-slid.ifc",
     "tools/fixtures/edits/thicker-wall-own-context-twin.ifc",
     {"0WallOwnContext000500"},
     {"83HfHlGyKXZbt50f$8Pg"}},
};

class ReplacedRecords : public ::testing::TestWithParam<ReplacedCase> {};

TEST_P(ReplacedRecords, TheTwinsRecordsOnlyAReplacedElementHeldLeaveWithIt) {
    const ReplacedCase& c = GetParam();
    const std::filesystem::path folder = FreshTestFolder(
        "replaced-records", std::filesystem::path(c.twin).stem().string());
    const std::string twinText = ReadTextWithoutCr(kReplacedTestDir + c.twin);
    for (const std::set<std::string>* ids : {&c.dropped, &c.kept}) {
        for (const std::string& id : *ids) {
            ASSERT_NE(twinText.find("'" + id + "'"), std::string::npos) << c.twin << " " << id;
        }
    }
    // Nothing the written file holds is left with nothing referring to it, and the host's
    // project comes back from it.
    EXPECT_EQ(CheckReloadOtherRoundTrip(kReplacedTestDir + c.source, kReplacedTestDir + c.twin, folder), "")
        << c.twin;
    const std::string written = ReadTextWithoutCr(folder / "out.ifc");
    ASSERT_FALSE(written.empty());
    for (const std::string& id : c.dropped) {
        EXPECT_EQ(written.find("'" + id + "'"), std::string::npos) << "still written: " << id;
    }
    for (const std::string& id : c.kept) {
        EXPECT_NE(written.find("'" + id + "'"), std::string::npos) << "not written: " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Twins, ReplacedRecords, ::testing::ValuesIn(kReplacedCases),
                         [](const ::testing::TestParamInfo<ReplacedCase>& info) {
                             return FixtureCaseName(info.param.twin);
                         });

}  // namespace

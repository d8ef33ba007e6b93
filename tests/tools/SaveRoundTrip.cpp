#include "tests/tools/SaveRoundTrip.h"

#include <fstream>
#include <utility>

#include "tests/tools/SavedFileText.h"

namespace fs = std::filesystem;

namespace {

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kFixed = " --clock 2003-07-04T10:20:30 --guid-seed 1";

}  // namespace

SaveRoundTripTest::SaveRoundTripTest(std::string group, const std::string& fixtures)
    : group_(std::move(group)), fixtures_(std::string(LINTEL_TEST_DIR) + "/" + fixtures + "/") {}

void SaveRoundTripTest::SetUp() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = FreshTestFolder(group_, test->name());
    fs::create_directories(folder_ / "options");
    fs::create_directories(folder_ / "parts");
}

ToolRun SaveRoundTripTest::OpenAndSave(const std::string& fixture, const std::string& script,
                                       const std::string& other) {
    fs::copy_file(fixtures_ + fixture, folder_ / fixture, fs::copy_options::overwrite_existing);
    std::string lines = script;
    if (!other.empty()) {
        fs::copy_file(fixtures_ + other, folder_ / other, fs::copy_options::overwrite_existing);
        lines += "file " + (folder_ / other).string() + "\n";
    }
    std::ofstream(folder_ / "dialogs.txt", std::ios::binary) << lines;
    return RunToolKeepingErrorsApart("cd " + folder_.string() + " && " + kTool + " open " +
                                     fixture + " --options-folder options --library-folder parts" +
                                     kFixed + " --dialogs dialogs.txt --save out.ifc");
}

std::string SaveRoundTripTest::Written() const { return ReadTextWithoutCr(folder_ / "out.ifc"); }

ToolRun SaveRoundTripTest::CheckWritten() const {
    return RunToolKeepingErrorsApart(kTool + " check " + (folder_ / "out.ifc").string());
}

nlohmann::json SaveRoundTripTest::OpenedDump(const std::string& file,
                                             const std::string& libraryFolder) {
    const fs::path json = folder_ / (fs::path(file).stem().string() + ".json");
    fs::create_directories(folder_ / libraryFolder);
    const ToolRun run = RunToolKeepingErrorsApart("cd " + folder_.string() + " && " + kTool +
                                                  " open " + file + " --library-folder " +
                                                  libraryFolder + " --json " + json.string());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    return nlohmann::json::parse(ReadTextWithoutCr(json));
}

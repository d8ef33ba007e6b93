// Texts whose characters the host's single-byte texts cannot hold come back byte for byte when
// a project is saved unchanged into the file it came from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/tools/ToolRun.h"

namespace tectora_keeps_texts_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";

}  // namespace

TEST(TectoraKeepsTextsTest, AnUnchangedProjectSavedIntoItsFileKeepsEveryCharacter) {
    const fs::path folder = FreshTestFolder("keeps_texts", "wide");
    const fs::path file = folder / "wide-texts.ifc";
    fs::copy_file(fs::path(LINTEL_TEST_DIR) / "exchange/fixtures/wide-texts.ifc", file);
    const std::string kept[] = {
        "'M4 \\X2\\4E2D\\X0\\17fH \\X2\\0151\\X0\\'",  // outside the page, and a best-fit one
        "'\\X2\\0416\\X0\\jO\\X\\F8'",                  // outside the page, and a page byte
    };
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        const ToolRun run = RunTool(kTool + " open \"" + file.string() + "\" --save \"" +
                                    file.string() + "\" --method 5");
        ASSERT_EQ(run.exitCode, 0) << run.out;
        EXPECT_NE(run.out.find("<4E2D> is replaced with a blank"), std::string::npos);
        EXPECT_NE(run.out.find("<0151> is replaced with a similar character"), std::string::npos);
        const std::string text = ReadFileText(file);
        for (const std::string& k : kept) {
            EXPECT_NE(text.find(k), std::string::npos) << k << "\n" << text;
        }
    }
}

}  // namespace tectora_keeps_texts_test

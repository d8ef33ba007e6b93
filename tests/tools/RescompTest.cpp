// End-to-end runs of the resource compiler: what it writes, and the sources it refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CompilerRun {
    std::string messages;
    int exitCode = -1;
    std::string output;
};

CompilerRun Compile(const std::string& fixture) {
    const std::string folder = std::string(LINTEL_TEST_DIR) + "/tools/fixtures/rescomp/" + fixture;
    const std::string output = (std::filesystem::temp_directory_path() /
                                ("rescomp-" + fixture + "-" + std::to_string(::getpid()) + ".cpp"))
                                   .string();
    const std::string command = std::string(LINTEL_PYTHON) + " " + LINTEL_SOURCE_DIR +
                                "/tools/rescomp/rescomp.py --folder " + folder + " --output " +
                                output + " 2>&1";
    CompilerRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[1024];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.messages.append(buffer, read);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream file(output);
    std::stringstream text;
    text << file.rdbuf();
    run.output = text.str();
    std::filesystem::remove(output);
    return run;
}

}  // namespace

TEST(RescompTest, RefusesSourcesThatCannotBeCompiledAndNamesTheFile) {
    struct Case {
        const char* fixture;
        const char* message;
    };
    const Case cases[] = {
        {"not_cp1252", "STRS_1.json: string 2 holds '\xC4\x80', which code page 1252 lacks"},
        {"duplicate", "STRS_2_again.json: STRS 2 is also defined in STRS_2.json"},
        {"bad_id", "VXDG_0.json: \"id\" must be a number from 1 to 65535, found 0"},
        {"bad_icon", "ICNG_8.json: image 1, row 3: expected 3 pixels, found 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const CompilerRun run = Compile(c.fixture);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.messages.find(c.message), std::string::npos) << run.messages;
        EXPECT_TRUE(run.output.empty()) << "nothing is written";
    }
}

TEST(RescompTest, WritesCountPrefixedBytesSortedByTypeAndId) {
    const CompilerRun run = Compile("good");
    ASSERT_EQ(run.exitCode, 0) << run.messages;
    const std::size_t moduleId = run.output.find(
        "const std::uint8_t kResource0[] = {\n    0x08, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00, 0x00, "
        "0xFF, 0xFF, 0xFF, 0xFF,\n};");
    const std::size_t dialog = run.output.find(
        "const std::uint8_t kResource1[] = {\n    0x03, 0x00, 0x00, 0x00, 0x01, 0x02, 0x0A,\n};");
    EXPECT_NE(moduleId, std::string::npos) << run.output;
    EXPECT_NE(dialog, std::string::npos) << run.output;
    EXPECT_NE(
        run.output.find("{\"MDID\", 5, kResource0, 12u},\n    {\"VXDG\", 32510, kResource1, 7u},"),
        std::string::npos);
    EXPECT_NE(run.output.find("ModuleResourceTable = {2u, kResources};"), std::string::npos);
}

// An icon group is laid out as an icon file: its directory, one entry per image, and each image
// as a 32-bit bitmap drawn from the bottom row up, with a mask of its transparent pixels.
TEST(RescompTest, DrawsAnIconGroupFromItsRowsOfPaletteCharacters) {
    const CompilerRun run = Compile("icon");
    ASSERT_EQ(run.exitCode, 0) << run.messages;
    const std::size_t start = run.output.find("kResource0[] = {");
    ASSERT_NE(start, std::string::npos) << run.output;
    std::vector<int> bytes;
    std::istringstream values(run.output.substr(start, run.output.find("};", start) - start));
    for (std::string word; values >> word;) {
        if (word.rfind("0x", 0) == 0) bytes.push_back(std::stoi(word.substr(2), nullptr, 16));
    }
    const std::vector<int> expected = {
        0x56, 0x00, 0x00, 0x00,  // 86 bytes
        0x00, 0x00, 0x01, 0x00, 0x01, 0x00,  // an icon directory of one image
        0x02, 0x02, 0x00, 0x00, 0x01, 0x00, 0x20, 0x00, 0x40, 0x00, 0x00, 0x00, 0x16, 0x00,
        0x00, 0x00,  // 2 x 2, one plane, 32 bits, 64 bytes at offset 22
        0x28, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00,
        0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // its header
        0x00, 0x00, 0x00, 0x00, 0x30, 0x20, 0x10, 0xFF,  // the bottom row ".#", B G R A
        0x30, 0x20, 0x10, 0xFF, 0x00, 0x00, 0x00, 0x00,  // the top row "#."
        0x80, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00,  // the mask, bottom row first
    };
    EXPECT_EQ(bytes, expected);
    EXPECT_NE(run.output.find("{\"ICNG\", 7, kResource0, 90u}"), std::string::npos);
}

// End-to-end opens and saves of a file under names of every kind: the open imports it, the save
// writes into it with the name in FILE_NAME as the user sees it, and a name longer than the
// host takes is refused with its limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

// Named, so that the helpers meet no others' when the tests are compiled together.
namespace tectora_file_names_test {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kHouse = std::string(LINTEL_SOURCE_DIR) + "/examples/house.ifc";

// Runs the tool in the folder; generated library parts go to a folder of each run.
ToolRun RunIn(const fs::path& folder, const std::string& arguments) {
    static int run = 0;
    const std::string parts = "parts" + std::to_string(++run);
    fs::create_directories(folder / parts);
    return RunToolKeepingErrorsApart("cd " + folder.string() + " && " + kTool +
                                     " --library-folder " + parts + " " + arguments);
}

// The lines from "elements:" up to "library parts:" of an open's output: the element counts.
std::string ElementCounts(const std::string& out) {
    const std::size_t from = out.find("\nelements: ");
    const std::size_t to = out.find("\nlibrary parts: ", from);
    return from == std::string::npos ? "<none>" : out.substr(from, to - from);
}

// The GlobalIds of the example's products and spatial objects that a text holds.
std::set<std::string> ExampleGlobalIds(const std::string& text) {
    static const std::regex kGlobalId("'3hExampleHouse[0-9]{6}'");
    std::set<std::string> ids;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kGlobalId);
         it != std::sregex_iterator(); ++it) {
        ids.insert(it->str());
    }
    return ids;
}

TEST(TectoraFileNamesTest, AFileOpensAndSavesIntoItselfUnderAnyNameTheHostTakes) {
    struct Case {
        const char* what;
        std::string name;      // the file system's bytes
        std::string fileName;  // FILE_NAME's name as written; empty: the name is refused
    };
    const Case cases[] = {
        {"ASCII", "house.ifc", "house.ifc"},
        {"a u umlaut in UTF-8", "M\xC3\xBCller.ifc", "M\\X2\\00FC\\X0\\ller.ifc"},
        {"a CJK name", "\xE5\xBB\xBA\xE7\xAD\x91.ifc", "\\X2\\5EFA\\X0\\\\X2\\7B51\\X0\\.ifc"},
        {"a Latin-1 byte", "M\xFCller.ifc", "M\\X2\\00FC\\X0\\ller.ifc"},
        {"99 characters", std::string(95, 'n') + ".ifc", std::string(95, 'n') + ".ifc"},
        {"100 characters", std::string(96, 'n') + ".ifc", ""},
    };
    const std::string house = ReadFileText(kHouse);
    const std::set<std::string> houseIds = ExampleGlobalIds(house);
    ASSERT_FALSE(houseIds.empty());
    std::string houseCounts;
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = FreshTestFolder("tectora-file-names", std::to_string(++row));
        fs::copy_file(kHouse, folder / c.name);
        const std::string quoted = "'" + c.name + "'";
        const ToolRun saved = RunIn(folder, "open " + quoted + " --save " + quoted + " --method 5");
        if (c.fileName.empty()) {
            EXPECT_EQ(saved.exitCode, 1);
            EXPECT_NE(saved.out.find("\nopen: not imported (import failed)\nsave: not written\n"),
                      std::string::npos)
                << saved.out;
            EXPECT_NE(saved.out.find("alert: Error!: Error:   The file name is too long, at most "
                                     "99 bytes are allowed !"),
                      std::string::npos)
                << saved.out;
            EXPECT_EQ(saved.out.find("Unidentified failure"), std::string::npos) << saved.out;
            EXPECT_EQ(ReadFileText(folder / c.name), house) << "the file is as it was";
            continue;
        }
        ASSERT_EQ(saved.exitCode, 0) << saved.out << saved.err;
        EXPECT_NE(saved.out.find("\nopen: imported\nsave: written\n"), std::string::npos)
            << saved.out;
        if (houseCounts.empty()) houseCounts = ElementCounts(saved.out);
        EXPECT_EQ(ElementCounts(saved.out), houseCounts);
        const std::string text = ReadTextWithoutCr(folder / c.name);
        EXPECT_NE(text.find("\nFILE_NAME ('" + c.fileName + "', '"), std::string::npos)
            << text.substr(0, 600);
        EXPECT_EQ(ExampleGlobalIds(text), houseIds) << "the held file's products are kept";

        const ToolRun reopened = RunIn(folder, "open " + quoted);
        EXPECT_EQ(reopened.exitCode, 0) << reopened.out << reopened.err;
        EXPECT_NE(reopened.out.find("\nopen: imported\n"), std::string::npos) << reopened.out;
        EXPECT_EQ(ElementCounts(reopened.out), houseCounts);
    }
}

}  // namespace tectora_file_names_test

// End-to-end runs of `tectora` saving design grids: a grid made by the menu command from drafted
// lines, arcs and circles, a grid opened and saved as new, into its own file or into another
// file where it was moved, changed or given another shape, and grids whose library parts cannot
// be read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/GridDumps.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_grid_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
// The test host: the tool's command line with the test-only fault options.
const std::string kTestHost = std::string(LINTEL_BIN_DIR) + "/tectora-test";
const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/grids/fixtures/";
const std::string kHouse = std::string(LINTEL_TEST_DIR) + "/../examples/house.ifc";
const std::string kFixed = " --clock 2003-07-04T10:20:30 --guid-seed 1";

// The synchronize dialog: "No Reloading" with the GlobalIds kept, "Reload original", "Reload
// other IFC file".
const char kNoReloading[] = "32610 click 7\n32610 click 1\n";
const char kReloadOriginal[] = "32610 click 5\n32610 click 1\n";
const char kReloadOther[] = "32610 click 6\n32610 click 1\n";
// The grid of the fixtures and its placement are instances 40 to 91.
constexpr int kLastGridInstance = 99;

// The records of an IFC text with the characters of their strings decoded, so that "\\X\\0A" and
// "\\X2\\000A\\X0\\" read alike.
std::map<int, std::string> DecodedRecords(const std::string& text) {
    static const std::regex kEncoded("\\\\X\\\\([0-9A-F]{2})|\\\\X2\\\\00([0-9A-F]{2})\\\\X0\\\\");
    std::map<int, std::string> records = CanonicalRecords(text);
    for (auto& [number, record] : records) {
        std::string decoded;
        auto last = record.cbegin();
        for (std::sregex_iterator it(record.begin(), record.end(), kEncoded), end; it != end;
             ++it) {
            decoded.append(last, (*it)[0].first);
            const std::string hex = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            decoded += static_cast<char>(std::stoi(hex, nullptr, 16));
            last = (*it)[0].second;
        }
        decoded.append(last, record.cend());
        record = decoded;
    }
    return records;
}

// The numbers of the instances whose records hold the word.
std::vector<int> NumbersWith(const std::map<int, std::string>& records, const std::string& word) {
    std::vector<int> numbers;
    for (const auto& [number, record] : records) {
        if (record.find(word) != std::string::npos) numbers.push_back(number);
    }
    return numbers;
}

// The instance number that the argument at the position (from 0) names, "#n" or a list whose
// first member is "#n"; 0 for another value.
int Reference(const std::string& record, std::size_t position) {
    int depth = 0;
    std::size_t argument = 0;
    for (std::size_t at = record.find('('); at < record.size(); ++at) {
        const char c = record[at];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',' && depth == 1) {
            ++argument;
        } else if (argument == position && c == '#') {
            return std::stoi(record.substr(at + 1));
        } else if (argument == position && c != '\'') {
            return 0;
        }
    }
    return 0;
}

// The numbers in a text rounded to nine decimals, "-0" as "0": texts that differ only by the
// last bits of their numbers compare equal.
std::string Rounded(const std::string& text) {
    static const std::regex kNumber("-?[0-9]+\\.[0-9]+");
    std::string out;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), kNumber), end; it != end; ++it) {
        out.append(last, (*it)[0].first);
        char number[32];
        std::snprintf(number, sizeof number, "%.9f", std::stod(it->str()));
        out += std::string(number) == "-0.000000000" ? "0.000000000" : number;
        last = (*it)[0].second;
    }
    out.append(last, text.cend());
    return out;
}

// Every record of the expected text from instance first to last stands in the saved one
// unchanged.
void ExpectRecordsIn(int first, int last, const std::map<int, std::string>& expected,
                     std::map<int, std::string>& saved) {
    for (auto record = expected.lower_bound(first);
         record != expected.end() && record->first <= last; ++record) {
        EXPECT_EQ(saved[record->first], record->second) << record->first;
    }
}

// A grid project's dump without what names the instances of the file read (the storey's name,
// the object's user data) and the part's number, which the library folder decides.
void LeaveOutIdentities(nlohmann::ordered_json& dump) {
    dump.at("storeys").at(0).erase("name");
    dump.at("elements").at("object").at(0).erase("userData");
    dump.at("elements").at("object").at(0).erase("libPart");
    dump.at("libraryParts").at(0).erase("index");
}

class TectoraSaveGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = FreshTestFolder("save_grid", test->name());
        fs::create_directories(folder_ / "options");
        fs::create_directories(folder_ / "parts");
    }
    ToolRun Run(const std::string& arguments) {
        return RunToolKeepingErrorsApart(
            "cd " + folder_.string() + " && " + kTestHost + " " + arguments +
            " --options-folder options --library-folder parts" + kFixed);
    }
    // Opens grid.ifc (copied into the folder) and saves it as out.ifc with the dialog script;
    // the file dialog, when the script reloads another file, picks other.
    ToolRun OpenAndSave(const std::string& script, const std::string& other = "") {
        fs::copy_file(kFixtures + "grid.ifc", folder_ / "grid.ifc");
        std::string lines = script;
        if (!other.empty()) {
            fs::copy_file(kFixtures + other, folder_ / other);
            lines += "file " + (folder_ / other).string() + "\n";
        }
        std::ofstream(folder_ / "dialogs.txt", std::ios::binary) << lines;
        return Run("open grid.ifc --dialogs dialogs.txt --save out.ifc");
    }
    std::string Written() const { return ReadTextWithoutCr(folder_ / "out.ifc"); }
    // The dump of a file of the folder opened in a new project.
    nlohmann::ordered_json Opened(const std::string& file) {
        const ToolRun run = Run("open " + file + " --json opened.json");
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        return nlohmann::ordered_json::parse(ReadTextWithoutCr(folder_ / "opened.json"));
    }
    fs::path folder_;
};

}  // namespace

// Two crossing lines, an arc and a circle chosen with --select become one grid object; its
// IfcDesignGrid, opened in a new project, gives the same axes, intersections and values.
TEST_F(TectoraSaveGridTest, DraftedLinesArcsAndCirclesBecomeOneGridThatReadsBackTheSame) {
    const ToolRun run = Run("save made.ifc --drafting " + kFixtures +
                            "lines.txt --select '39:1 39:2 43:1 45:1' --menu 3 --json made.json");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\nelements: 5\n  object (6): 1\n  line (19): 2\n  arc (21): 1\n"
                           "  circle (22): 1\nlibrary parts: 1\nsave: written\n"),
              std::string::npos)
        << run.out;
    const std::map<int, std::string> records =
        CanonicalRecords(ReadTextWithoutCr(folder_ / "made.ifc"));
    EXPECT_EQ(NumbersWith(records, "=IFCDESIGNGRID(").size(), 1u);
    EXPECT_EQ(NumbersWith(records, "=IFCGRIDAXIS(").size(), 4u);
    // The second line crosses the first, and ends on the circle where it crosses it again.
    EXPECT_EQ(NumbersWith(records, "=IFCGRIDINTERSECTION(").size(), 3u);
    EXPECT_EQ(NumbersWith(records, "=IFCCONSTRAINTRELINTERSECTION(").size(), 3u);

    const nlohmann::ordered_json made =
        ComparedGridPart(nlohmann::ordered_json::parse(ReadTextWithoutCr(folder_ / "made.json")));
    const nlohmann::ordered_json opened = ComparedGridPart(Opened("made.ifc"));
    ASSERT_EQ(opened.at("elements").size(), 1u) << opened.at("elements").dump();
    const nlohmann::ordered_json& grid = opened.at("elements").at("object").at(0);
    const nlohmann::ordered_json& drafted = made.at("elements").at("object").at(0);
    EXPECT_EQ(Rounded(grid.at("parameters").dump()), Rounded(drafted.at("parameters").dump()));
    const auto script = [](const nlohmann::ordered_json& part, const std::string& name,
                           const char* code) {
        for (const auto& entry : part.at("libraryParts")) {
            if (entry.at("name") != name) continue;
            for (const auto& section : entry.at("sections")) {
                if (section.at("code") == code) return Rounded(section.value("text", ""));
            }
        }
        return std::string("no section");
    };
    for (const char* code : {"2DSC", "3DSC"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(script(opened, grid.at("libPartName"), code),
                  script(made, drafted.at("libPartName"), code));
    }
}

TEST_F(TectoraSaveGridTest, AFaultyDraftingFileStopsTheRunNamingTheLine) {
    struct Case {
        const char* text;  // null: no file
        const char* message;
    };
    const Case cases[] = {
        {"line 0 1 0 0 6 0\ncircle 0 1 3 3\n",
         "line 2: expected \"circle STOREY ATTRIBUTE CX CY R\""},
        {"arc 4 1 0 0 2 0 90\n", "line 1: no storey 4"},
        {nullptr, "the file cannot be read: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const fs::path file = folder_ / "drafting.txt";
        fs::remove(file);
        if (c.text != nullptr) std::ofstream(file, std::ios::binary) << c.text;
        const ToolRun run = Run("save made.ifc --drafting drafting.txt --menu 3");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "tectora: --drafting drafting.txt: " + std::string(c.message) + "\n");
        EXPECT_FALSE(fs::exists(folder_ / "made.ifc"));
    }
}

// "No Reloading": a new IfcDesignGrid whose DATA equals the golden record for record; it checks
// without error and opens as the grid did.
TEST_F(TectoraSaveGridTest, ANewFileHoldsTheGridAndReadsBackTheSame) {
    const ToolRun run = OpenAndSave(kNoReloading);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\nsave: written\n"), std::string::npos) << run.out;
    EXPECT_EQ(SavedDataSection(Written()), ReadTextWithoutCr(kFixtures + "grid-saved.txt"));

    const ToolRun check =
        RunToolKeepingErrorsApart(kTool + " check " + (folder_ / "out.ifc").string());
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    EXPECT_NE(check.out.find(", errors: 0,"), std::string::npos) << check.out;

    // The storey's name and the object's user data name the instances of the file read.
    nlohmann::ordered_json opened = ComparedGridPart(Opened("out.ifc"));
    nlohmann::ordered_json expected =
        nlohmann::ordered_json::parse(ReadTextWithoutCr(kFixtures + "grid.json"));
    // The library folder holds the part of the first open too, so the part's index may differ:
    // the object places the part made by this open.
    EXPECT_EQ(opened.at("elements").at("object").at(0).at("libPart"),
              opened.at("libraryParts").at(0).at("index"));
    for (nlohmann::ordered_json* dump : {&opened, &expected}) LeaveOutIdentities(*dump);
    EXPECT_EQ(opened, expected) << opened.dump(2);
}

// "Reload original": the unchanged grid keeps its IfcDesignGrid and every instance of it.
TEST_F(TectoraSaveGridTest, ReloadingTheOriginalKeepsTheGridAsRead) {
    const ToolRun run = OpenAndSave(kReloadOriginal);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::map<int, std::string> before =
        DecodedRecords(ReadTextWithoutCr(kFixtures + "grid.ifc"));
    std::map<int, std::string> after = DecodedRecords(Written());
    ExpectRecordsIn(40, kLastGridInstance, before, after);
}

// "Reload other IFC file": the host's grid against the grid of another file with its GlobalIds.
TEST_F(TectoraSaveGridTest, ReloadingAnotherFileMovesRewritesOrKeepsItsGrid) {
    {
        SCOPED_TRACE("moved there: only a new placement");
        SetUp();
        const ToolRun run = OpenAndSave(kReloadOther, "grid-moved.ifc");
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const std::map<int, std::string> other =
            DecodedRecords(ReadTextWithoutCr(kFixtures + "grid-moved.ifc"));
        std::map<int, std::string> saved = DecodedRecords(Written());
        const int placement = Reference(saved[43], 2);
        EXPECT_TRUE(placement != 42 &&
                    saved[placement].find("=IFCLOCALPLACEMENT(") != std::string::npos)
            << saved[43];
        const int axes = Reference(saved[placement], 2);
        EXPECT_NE(saved[Reference(saved[axes], 0)].find("((1000,2000,0))"), std::string::npos)
            << saved[axes];
        ExpectRecordsIn(44, kLastGridInstance, other, saved);
    }
    {
        SCOPED_TRACE("an interval other there: rewritten in place");
        SetUp();
        const ToolRun run = OpenAndSave(kReloadOther, "grid-interval.ifc");
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const std::map<int, std::string> other =
            DecodedRecords(ReadTextWithoutCr(kFixtures + "grid-interval.ifc"));
        std::map<int, std::string> saved = DecodedRecords(Written());
        for (int number : {43, 44, 57, 63, 67, 73, 81, 83, 85, 87}) {
            const std::string& record = other.at(number);
            const std::string globalId = record.substr(0, record.find(','));
            EXPECT_EQ(saved[number].substr(0, globalId.size()), globalId) << saved[number];
        }
        // B1 runs at y = 1000 again, and so do its crossings with A1 and A2.
        const std::string b1 = saved[Reference(saved[63], 3)];
        EXPECT_NE(saved[Reference(b1, 0)].find("((-1000,1000))"), std::string::npos) << b1;
        EXPECT_NE(saved[Reference(saved[83], 2)].find("((6000,1000,0))"), std::string::npos);
        EXPECT_NE(saved[Reference(saved[87], 2)].find("((0,1000,0))"), std::string::npos);
    }
    // Another shape there: the file's grid keeps its instance and GlobalId and takes the
    // host's levels, axes and intersections, so that it opens as the source's grid did.
    const auto expectHostsGrid = [this](const std::string& other) {
        SetUp();
        const ToolRun run = OpenAndSave(kReloadOther, other);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_EQ(run.out.find("Different DesignGrid shape"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\nsave: written\n"), std::string::npos) << run.out;
        std::map<int, std::string> saved = DecodedRecords(Written());
        EXPECT_NE(saved[43].find("IFCDESIGNGRID('0GridDesign000000043',"), std::string::npos)
            << saved[43];
        EXPECT_EQ(NumbersWith(saved, "IFCDESIGNGRID(").size(), 1u);
        EXPECT_TRUE(NumbersWith(saved, "'A3'").empty());
        const ToolRun check =
            RunToolKeepingErrorsApart(kTool + " check " + (folder_ / "out.ifc").string());
        EXPECT_NE(check.out.find(", errors: 0,"), std::string::npos) << check.out;
        nlohmann::ordered_json opened = ComparedGridPart(Opened("out.ifc"));
        nlohmann::ordered_json expected =
            nlohmann::ordered_json::parse(ReadTextWithoutCr(kFixtures + "grid.json"));
        for (nlohmann::ordered_json* dump : {&opened, &expected}) LeaveOutIdentities(*dump);
        EXPECT_EQ(opened, expected) << opened.dump(2);
    };
    {
        SCOPED_TRACE("one axis more there: the host's grid written into it");
        expectHostsGrid("grid-axis.ifc");
    }
    {
        SCOPED_TRACE("one axis more there, without a curve: the host's grid written into it");
        expectHostsGrid("grid-unset-axis.ifc");
    }
}

// A grid stands on the storey it was placed on: one the file placed on the lower of two storeys,
// or one the menu command made while the host's current storey is the lowest (the site raised
// 2 m under it); a deletion of the upper storey before the save leaves it there and in the file.
TEST_F(TectoraSaveGridTest, AGridStandsOnItsStoreyAndStaysWhenAnotherStoreyGoes) {
    struct Case {
        const char* fixture;
        const char* steps;  // before the save
    };
    const std::string command =
        " --drafting " + kFixtures + "menu3-lines.txt --select '39:1 39:2' --menu 3";
    const Case cases[] = {
        {"grid-on-lower-storey.ifc", ""},
        {"grid-on-lower-storey.ifc", " --delete storey:1"},
        {"menu3-site-raised.ifc", ""},
        {"menu3-site-raised.ifc", " --delete storey:1"},
    };
    const auto expectGridOnStorey0 = [](const nlohmann::ordered_json& dump) {
        ASSERT_TRUE(dump.at("elements").contains("object")) << dump.at("elements").dump();
        const nlohmann::ordered_json& objects = dump.at("elements").at("object");
        ASSERT_EQ(objects.size(), 1u) << objects.dump();
        EXPECT_EQ(objects.at(0).at("storey"), 0);
        EXPECT_DOUBLE_EQ(objects.at(0).at("level").get<double>(), 0.0);
    };
    for (const Case& c : cases) {
        const bool made = std::string(c.fixture).starts_with("menu3");
        SCOPED_TRACE(std::string(c.fixture) + c.steps);
        SetUp();
        fs::copy_file(kFixtures + c.fixture, folder_ / "model.ifc");
        fs::permissions(folder_ / "model.ifc", fs::perms::owner_write, fs::perm_options::add);
        const ToolRun run = Run("open model.ifc --json made.json" + std::string(c.steps) +
                                (made ? command : "") + " --save model.ifc --method 5");
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("\nsave: written\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("left out of the file"), std::string::npos) << run.out;
        const nlohmann::ordered_json dump =
            nlohmann::ordered_json::parse(ReadTextWithoutCr(folder_ / "made.json"));
        EXPECT_EQ(dump.at("currentStorey"), 0);
        expectGridOnStorey0(dump);
        const std::map<int, std::string> saved =
            CanonicalRecords(ReadTextWithoutCr(folder_ / "model.ifc"));
        EXPECT_EQ(NumbersWith(saved, "=IFCDESIGNGRID(").size(), 1u);
        expectGridOnStorey0(Opened("model.ifc"));
    }
}

// A grid whose library part cannot be read back (the read of its file failing) is never written
// without its levels and axes: where the model saved into holds the file's grid (a file reloaded
// for the save) that grid is kept as the file has it and the save is written as it is without the
// fault; where there is none (a save that writes every element anew, a grid the menu command
// made) the save is not written and leaves the user's file byte for byte as it was. The house has
// two grids, whose parts are read in turn: part:1 and part:2 fail one each.
TEST_F(TectoraSaveGridTest, AGridWhosePartCannotBeReadIsKeptAsTheFileHasItOrNotWritten) {
    const std::string menuGrid =
        " --drafting " + kFixtures + "lines.txt --select '39:1 39:2 43:1 45:1' --menu 3";
    const std::string house = ReadTextWithoutCr(kHouse);
    struct Case {
        const char* what;
        std::string command;
        const char* dialogs;  // the dialog script, null for none
        const char* fault;    // the read of a part that fails
        const char* target;   // the file the save writes
        bool targetBefore;    // the target holds the house before the run
        bool written;
    };
    const Case cases[] = {
        {"No Reloading into a new file, the first grid's part", "open house.ifc --save new.ifc",
         kNoReloading, "part:1", "new.ifc", false, false},
        {"No Reloading into a new file, the second grid's part", "open house.ifc --save new.ifc",
         kNoReloading, "part:2", "new.ifc", false, false},
        {"No Reloading into the opened file", "open house.ifc --save house.ifc", kNoReloading,
         "part:1", "house.ifc", true, false},
        {"the held save of a grid the menu made",
         "open house.ifc" + menuGrid + " --save house.ifc --method 5", nullptr, "part:1",
         "house.ifc", true, false},
        {"a new project's grid the menu made, over a file", "save made.ifc" + menuGrid,
         nullptr, "part:1", "made.ifc", true, false},
        {"another file reloaded, the first grid's part", "open house.ifc --save new.ifc",
         kReloadOther, "part:1", "new.ifc", false, true},
        {"another file reloaded, the second grid's part", "open house.ifc --save new.ifc",
         kReloadOther, "part:2", "new.ifc", false, true},
    };
    // Runs the case in a fresh folder, with the fault when given; answers the run.
    const auto runCase = [this, &house](const Case& c, const std::string& fault) {
        SetUp();
        std::ofstream(folder_ / "house.ifc", std::ios::binary) << house;
        for (const char* name : {c.targetBefore ? c.target : "house.ifc", "other.ifc"}) {
            std::ofstream(folder_ / name, std::ios::binary) << house;
        }
        std::string dialogs = c.dialogs != nullptr ? c.dialogs : "";
        if (c.dialogs == kReloadOther) dialogs += "file " + (folder_ / "other.ifc").string() + "\n";
        std::ofstream(folder_ / "dialogs.txt", std::ios::binary) << dialogs;
        return Run(c.command + " --dialogs dialogs.txt" +
                   (fault.empty() ? "" : " --fail-file-call " + fault));
    };
    const auto lastLine = [](const std::string& out) {
        const std::size_t end = out.find_last_not_of('\n');
        const std::size_t start = out.rfind('\n', end);
        return out.substr(start == std::string::npos ? 0 : start + 1, end - start);
    };
    const auto filesLeft = [this] {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            if (entry.is_regular_file()) names.insert(entry.path().filename().string());
        }
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", " + c.fault);
        const ToolRun sound = runCase(c, "");
        ASSERT_EQ(sound.exitCode, 0) << sound.out << sound.err;
        ASSERT_EQ(lastLine(sound.out), "save: written");
        const std::string soundData = SavedDataSection(ReadTextWithoutCr(folder_ / c.target));

        const ToolRun run = runCase(c, c.fault);
        EXPECT_EQ(run.exitCode, c.written ? 0 : 1) << run.out << run.err;
        EXPECT_EQ(lastLine(run.out), c.written ? "save: written" : "save: not written");
        EXPECT_NE(run.out.find(" could not be read back from its library part 'IFC151DG"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find(c.written ? "the file keeps it as it held it!"
                                         : "the file is not written, rather than hold the grid "
                                           "without its levels and axes!"),
                  std::string::npos)
            << run.out;
        std::set<std::string> expected = {"house.ifc", "other.ifc", "dialogs.txt"};
        if (c.written || c.targetBefore) expected.insert(c.target);
        EXPECT_EQ(filesLeft(), expected);
        if (!c.written) {
            if (c.targetBefore) {
                EXPECT_EQ(ReadTextWithoutCr(folder_ / c.target), house) << "byte-identical";
            }
            continue;
        }
        const std::string text = ReadTextWithoutCr(folder_ / c.target);
        EXPECT_EQ(SavedDataSection(text), soundData);
        const std::map<int, std::string> records = CanonicalRecords(text);
        EXPECT_EQ(NumbersWith(records, "=IFCDESIGNGRID(").size(), 2u);
        EXPECT_EQ(NumbersWith(records, ",'Structural grid',").size(), 2u);
        EXPECT_EQ(NumbersWith(records, "=IFCGRIDAXIS(").size(), 8u);
    }
}

}  // namespace tectora_save_grid_test

// End-to-end runs of `tectora save` and of the steps after `tectora open`: removals, the menu,
// the save, and the report of the dialogs that the add-ons ran.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/ToolRun.h"

namespace tectora_save_test {

namespace {

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kBin = std::string(LINTEL_BIN_DIR);
const std::string kHouse = std::string(LINTEL_SOURCE_DIR) + "/examples/house.ifc";
const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/tools/fixtures/";
// The probe first, so that its save and menu handlers are the ones found; Plinth opens.
const std::string kProbeFirst = " --addon " + kBin + "/libProbeAddOn.so --addon " + kBin +
                                "/libLintel.so --addon " + kBin + "/libPlinth.so";

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A fresh folder of this test program's run.
std::filesystem::path Folder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                         ("tectora-save-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string Script(const std::filesystem::path& folder, const std::string& text) {
    const std::filesystem::path path = folder / "script.txt";
    std::ofstream(path) << text;
    return path.string();
}

}  // namespace

TEST(TectoraSaveTest, SavesANewProjectThroughTheAddOnThatRegisteredSaving) {
    const std::filesystem::path folder = Folder("probe");
    const std::string out = (folder / "new.ifc").string();
    const ToolRun run = RunToolKeepingErrorsApart(kTool + " save " + out + " --addon " + kBin +
                                                  "/libProbeAddOn.so");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "report window:\n"
              "dialog: Probe Options (700): item 1\n"
              "storeys: 1\n"
              "  0: 0.000000 \"\"\n"
              "elements: 0\n"
              "library parts: 0\n"
              "save: written\n");
    EXPECT_EQ(ReadText(out), "probe method 4\n");
}

TEST(TectoraSaveTest, TheSaveLineAndExitCodeFollowTheHandlersAnswer) {
    struct Case {
        const char* name;
        const char* method;
        const char* script;      // the dialog script, or null
        const char* subfolder;   // the target's folder below the case's folder
        const char* written;     // the file's text, or null when nothing is written
        const char* dialogLine;  // or null: no dialog ran
    };
    const Case cases[] = {
        {"method 5 runs no dialog", "5", nullptr, "", "probe method 5\n", nullptr},
        {"cancelled options", "4", "700 click 2\n", "", nullptr,
         "\ndialog: Probe Options (700): item 2\n"},
        {"an unwritable target", "5", nullptr, "missing", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = Folder("answers");
        const std::string out = (folder / c.subfolder / "new.ifc").string();
        const std::string dialogs =
            c.script == nullptr ? "" : " --dialogs " + Script(folder, c.script);
        const ToolRun run =
            RunToolKeepingErrorsApart(kTool + " save " + out + " --method " + c.method + dialogs +
                                      " --addon " + kBin + "/libProbeAddOn.so");
        EXPECT_EQ(run.exitCode, c.written != nullptr ? 0 : 1) << run.err;
        EXPECT_NE(
            run.out.find(c.written != nullptr ? "\nsave: written\n" : "\nsave: not written\n"),
            std::string::npos)
            << run.out;
        EXPECT_EQ(run.out.find("dialog: ") != std::string::npos, c.dialogLine != nullptr)
            << run.out;
        if (c.dialogLine != nullptr) {
            EXPECT_NE(run.out.find(c.dialogLine), std::string::npos);
        }
        EXPECT_EQ(std::filesystem::exists(out), c.written != nullptr);
        if (c.written != nullptr) {
            EXPECT_EQ(ReadText(out), c.written);
        }
    }
}

TEST(TectoraSaveTest, WithoutAnAddOnThatSavesNothingIsWritten) {
    const std::filesystem::path folder = Folder("none");
    const ToolRun run = RunToolKeepingErrorsApart(kTool + " save " + (folder / "new.ifc").string() +
                                                  " --addon " + kBin + "/libPlinth.so");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("\nsave: not written\ntectora: no add-on registered \"ifc\" files "
                           "for saving\n"),
              std::string::npos)
        << run.out;
}

// The house has storeys 0 and 1: the removal, the menu's file dialog and the save follow the
// open in this order, and each step's failure shows in the exit code.
TEST(TectoraSaveTest, OpenThenDeletesRunsTheMenuAndSaves) {
    struct Case {
        const char* name;
        std::string args;
        int exitCode;
        std::vector<std::string> lines;
        const char* saved;  // the saved file's text, or null when none is saved
    };
    const std::filesystem::path folder = Folder("open");
    const std::string out = (folder / "out.ifc").string();
    const std::string chosen = (folder / "chosen.ifc").string();
    const std::string script = Script(folder, "file " + chosen + "\n");
    const Case cases[] = {
        {"every step",
         "--delete storey:1 --menu 1 --dialogs " + script + " --save " + out,
         0,
         {"file dialog: Probe File: " + chosen +
              "\nstoreys: 1\n  0: 0.000000 \"Ifc_Storey{#36}\"\n",
          "\ndialog: Probe Options (700): item 1\n", "\nopen: imported\nsave: written\n"},
         "probe method 4\n"},
        {"a cancelled file dialog",
         "--menu 1 --save " + out + " --method 5",
         0,
         {"file dialog: Probe File: cancelled\nstoreys: 2\n", "\nopen: imported\nsave: written\n"},
         "probe method 5\n"},
        {"a storey that is not there",
         "--delete storey:4,storey:0",
         1,
         {"storeys: 1\n  0: 3.000000 \"Ifc_Storey{#40}\"\n",
          "\nopen: imported\ntectora: --delete: storey 4 cannot be removed"},
         nullptr},
        {"an element that is not there",
         "--delete 1:999",
         1,
         {"storeys: 2\n", "\nopen: imported\ntectora: --delete: no element 1:999\n"},
         nullptr},
        {"a failing menu command",
         "--menu 2",
         1,
         {"\nopen: imported\ntectora: menu 32501 command 2 answered 0x81060002\n"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(out);
        const ToolRun run =
            RunToolKeepingErrorsApart(kTool + " open " + kHouse + " " + c.args + kProbeFirst);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        for (const std::string& line : c.lines) {
            EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
        }
        EXPECT_EQ(std::filesystem::exists(out), c.saved != nullptr);
        if (c.saved != nullptr) {
            EXPECT_EQ(ReadText(out), c.saved);
        }
    }
}

// Lintel's own save: the save line agrees with the exit code, and the run is compared with the
// golden files of a new project saved at a fixed time with fixed GUIDs.
TEST(TectoraSaveTest, ANewProjectSavedByLintelMatchesTheGoldenFiles) {
    const std::filesystem::path folder = Folder("golden");
    std::filesystem::create_directories(folder / "options");
    const ToolRun run = RunToolKeepingErrorsApart(
        "cd " + folder.string() + " && " + kTool +
        " save new.ifc --options-folder options --clock 2003-07-04T10:20:30 --guid-seed 1");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, ReadText(kFixtures + "save_new.txt"));
    EXPECT_EQ(ReadText((folder / "new.ifc").string()), ReadText(kFixtures + "save_new.ifc"));
}

namespace {

// The DATA lines of an IFC text, one per instance.
std::vector<std::string> DataLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '#') lines.push_back(line);
    }
    return lines;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Opens the structure fixture and saves it again with method 4 after the given steps.
ToolRun ResaveStructure(const std::filesystem::path& folder, const std::string& steps) {
    std::filesystem::create_directories(folder / "options");
    std::filesystem::copy_file(kFixtures + "structure.ifc", folder / "structure.ifc");
    return RunToolKeepingErrorsApart("cd " + folder.string() + " && " + kTool +
                                     " open structure.ifc --options-folder options" +
                                     " --clock 2003-07-04T10:20:30 --guid-seed 1" + steps +
                                     " --save out.ifc");
}

}  // namespace

// The stored file is read again and written with its numbers and GlobalIds; the add-on's own
// application joins the registry, and the column that the open could not make (it has no shape)
// stays as it was, not marked deleted. Nothing new uses an owner history of the export: none is
// written.
TEST(TectoraSaveTest, AnOpenedFileIsSynchronizedAndSavedKeepingItsInstances) {
    const std::filesystem::path folder = Folder("resave");
    const ToolRun run = ResaveStructure(folder, "");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(Contains(run.out, "\ndialog: IFC 1.51 Synchronize Option (32610): item 1\n"))
        << run.out;
    EXPECT_TRUE(Contains(run.out, "\nopen: imported\nsave: written\n")) << run.out;
    const std::string written = ReadText((folder / "out.ifc").string());
    EXPECT_EQ(written.find("FILE_DESCRIPTION"), written.rfind("FILE_DESCRIPTION"));
    for (const char* kept :
         {"#21 = IFCPROJECT ('3sStructure000000001', #9,", "#23 = IFCSITE ('3sStructure000000003', #9,",
          "#27 = IFCBUILDING ('3sStructure000000005', #9,",
          "#36 = IFCBUILDINGSTOREY ('3sStructure000000010', #9,",
          "#40 = IFCBUILDINGSTOREY ('3sStructure000000012', #9,",
          "#16 = IFCPROJECTAPPREGISTRY ((#6, #48));",
          "#48 = IFCREGISTEREDAPPLICATION ('Build 2003.0411', 'Tectora 8.0', #47);",
          "#41 = IFCCOLUMN ('3sStructure000000013', #9,"}) {
        EXPECT_TRUE(Contains(written, kept)) << kept << "\n" << written;
    }
    EXPECT_FALSE(Contains(written, "'Tectora', 'Orvane'")) << written;
    EXPECT_FALSE(Contains(written, "IFCOWNERHISTORY (1, 2,")) << "nothing is marked deleted";
    EXPECT_EQ(DataLines(written).size(), 48u) << "no second building, storey or site";
}

// A storey removed in the host keeps its instance, marked deleted with the foreign history's
// owner and creation kept.
TEST(TectoraSaveTest, AStoreyDeletedAfterTheOpenIsMarkedDeletedInTheSavedFile) {
    const std::filesystem::path folder = Folder("resave-delete");
    const ToolRun run = ResaveStructure(folder, " --delete storey:1");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string written = ReadText((folder / "out.ifc").string());
    EXPECT_TRUE(Contains(written, "#40 = IFCBUILDINGSTOREY ('3sStructure000000012', #54,"))
        << written;
    EXPECT_TRUE(Contains(written, "#53 = IFCAUDITTRAIL (1000000000, 1057314030, 1, 1, 1, 2, 1, (#52));"))
        << written;
    EXPECT_TRUE(Contains(written, "#54 = IFCOWNERHISTORY (1, 2, 'EXAMPLE', 'Example Architects', #53);"))
        << written;
    EXPECT_TRUE(Contains(written, "#36 = IFCBUILDINGSTOREY ('3sStructure000000010', #9,")) << written;
}

// Command 5 of the menu edits the team stored with the opened file; the actor stays.
TEST(TectoraSaveTest, TheProjectTeamCommandShowsTheTeamOfTheOpenedFile) {
    const std::filesystem::path folder = Folder("team");
    std::filesystem::create_directories(folder / "options");
    const std::string json = (folder / "project.json").string();
    const ToolRun run = RunToolKeepingErrorsApart(
        kTool + " open " + std::string(LINTEL_TEST_DIR) + "/exchange/fixtures/two-storeys.ifc" +
        " --options-folder " + (folder / "options").string() + " --menu 5 --json " + json);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(Contains(run.out, "\ndialog: Project Team (32510): item 1\n")) << run.out;
    EXPECT_TRUE(Contains(ReadText(json), "\"roleDescription\":\"Lead designer\"") ||
                Contains(ReadText(json), "\"roleDescription\": \"Lead designer\""))
        << ReadText(json);
}

// A project read without a team and an application registry gets them from its first save, and
// a save of the unchanged project into that file finds and keeps them: one of each, both named
// by the project.
TEST(TectoraSaveTest, AProjectWithoutRegistriesKeepsTheOnesItsFirstSaveWrote) {
    const std::filesystem::path folder = Folder("registries");
    std::filesystem::create_directories(folder / "options");
    std::filesystem::copy_file(
        std::string(LINTEL_TEST_DIR) + "/walls/fixtures/profile-position.ifc", folder / "held.ifc");
    const std::string original = ReadText((folder / "held.ifc").string());
    ASSERT_TRUE(
        Contains(original, "IFCPROJECT('0FillProject00000009',#1,(),(),(),#4,$,$,$,#8,$)"));
    std::string projects[2];
    for (std::string& project : projects) {
        const ToolRun run = RunToolKeepingErrorsApart(
            "cd " + folder.string() + " && " + kTool +
            " open held.ifc --options-folder options --save held.ifc --method 5");
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const std::string written = ReadText((folder / "held.ifc").string());
        for (const std::string& line : DataLines(written)) {
            if (Contains(line, "= IFCPROJECT (")) project = line;
        }
        std::size_t teams = 0;
        std::size_t applications = 0;
        for (const std::string& line : DataLines(written)) {
            teams += Contains(line, "= IFCPROJECTTEAMREGISTRY (");
            applications += Contains(line, "= IFCPROJECTAPPREGISTRY (");
        }
        EXPECT_EQ(teams, 1u) << written;
        EXPECT_EQ(applications, 1u) << written;
    }
    EXPECT_FALSE(Contains(projects[0], "#4, $, $,")) << projects[0];
    EXPECT_EQ(projects[1], projects[0]);
}

// The example with its team registry given twice under one number, both listing a number never
// defined: the save writes the later record alone, names it from the project and never turns the
// missing reference into "$"; the written file checks without a new error.
TEST(TectoraSaveTest, ARecordGivenTwiceIsWrittenOnceAndNothingOfItBecomesUnset) {
    const std::filesystem::path folder = Folder("given-twice");
    std::filesystem::create_directories(folder / "options");
    std::filesystem::copy_file(kFixtures + "record-given-twice.ifc", folder / "twice.ifc");
    const ToolRun run = RunToolKeepingErrorsApart(
        "cd " + folder.string() + " && " + kTool +
        " open twice.ifc --options-folder options --save out.ifc");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(Contains(run.out, "\nopen: imported\nsave: written\n")) << run.out;
    const std::string written = ReadText((folder / "out.ifc").string());
    std::vector<std::string> registries;
    std::string project;
    for (const std::string& line : DataLines(written)) {
        if (Contains(line, "= IFCPROJECTTEAMREGISTRY (")) registries.push_back(line);
        if (Contains(line, "= IFCPROJECT (")) project = line;
    }
    ASSERT_EQ(registries.size(), 1u) << written;
    EXPECT_EQ(registries[0].rfind("#8 = ", 0), 0u) << registries[0];
    EXPECT_FALSE(Contains(registries[0], "$")) << registries[0];
    EXPECT_TRUE(Contains(project, ", #8, ")) << project;
    const ToolRun check =
        RunToolKeepingErrorsApart(kTool + " check " + (folder / "out.ifc").string());
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_FALSE(Contains(check.out, "20049")) << check.out;
}

}  // namespace tectora_save_test

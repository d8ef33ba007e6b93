// Tests of the export driver and the synchronize before an export: the target model, the dialogs
// shown, the header records, the result, the written and replaced file and the held file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "addon/ui/CXOptions.h"
#include "addon/ui/OptionUnitFactors.h"
#include "exchange/drivers/ExportDriver.h"
#include "exchange/drivers/ImportDriver.h"
#include "exchange/file/ImportFile.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/projectdata/ProjectIdentities.h"
#include "platform/portway/IOFactory.h"
#include "platform/portway/PortwayControl.h"
#include "platform/vitrine/VitrineControl.h"
#include "platform/vxroot/SystemFiles.h"
#include "platform/vxroot/SystemSources.h"
#include "step/write/IFC_HeaderEntities.h"
#include "tests/addon/host/AddOnTestHost.h"
#include "tests/platform/vxroot/RecordingFileCalls.h"
#include "tests/schema/ExchangeTestSupport.h"

namespace export_driver_test {

namespace fs = std::filesystem;

namespace {

constexpr std::int16_t kOptionsDialog = 32580;
constexpr std::int16_t kSynchronizeDialog = 32610;
constexpr std::time_t kClock = 1057314030;  // 2003-07-04T10:20:30 UTC

std::time_t FixedClock() { return kClock; }

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

void Play(const char* script) {
    std::string error;
    ASSERT_TRUE(Vitrine::LoadScriptText(script, &error)) << error;
}

std::string Fixture(const char* name) {
    return ReadBytes(fs::path(LINTEL_TEST_DIR) / "exchange" / "fixtures" / name);
}

// A file record over texts of its own.
struct Record {
    std::string name;
    std::string path;
    FileNames names;

    explicit Record(const fs::path& file) : name(file.filename().string()), path(file.string()) {
        names.name = name.data();
        names.path = path.data();
    }
};

class ExportDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallExchange();
        folder_ = fs::path(testing::TempDir()) / "export_driver";
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "options");
        Portway::SetSpecialFolder(kIOSpecialOptions, (folder_ / "options").string().c_str());
        previousClock_ = IFC_FileNameHeader::SetClock(&FixedClock);
        SystemSources::SetUnixSeconds(kClock);
        ASSERT_TRUE(host_.Start());
        FreeProjectData();
        alertsBefore_ = Vitrine::Alerts().size();
        dialogsBefore_ = Vitrine::DialogRuns().size();
    }
    void TearDown() override {
        CloseImportFile();
        FreeProjectData();
        Vitrine::ResetDialogs();
        Portway::ClearFaults();
        Portway::SetSpecialFolder(kIOSpecialOptions, nullptr);
        IFC_FileNameHeader::SetClock(previousClock_);
        SystemSources::Reset();
        LengthUnitFactor = 1000.0;
        fs::remove_all(folder_);
    }

    // The ids of the modal dialogs run since the start, in order.
    std::vector<std::int16_t> Dialogs() const {
        std::vector<std::int16_t> ids;
        for (std::size_t k = dialogsBefore_; k < Vitrine::DialogRuns().size(); ++k)
            ids.push_back(Vitrine::DialogRuns()[k].resourceId);
        return ids;
    }
    std::vector<std::string> Alerts() const {
        std::vector<std::string> texts;
        for (std::size_t k = alertsBefore_; k < Vitrine::Alerts().size(); ++k)
            texts.push_back(Vitrine::Alerts()[k].text);
        return texts;
    }
    std::string Report() {
        std::string text;
        for (const HostReportLine& line : host_.State().reportWindow) text += line.text + "\n";
        return text;
    }
    // Stores the file with the project as the one last imported, as a successful open does.
    void StoreSourceFile(const Record& record) {
        LoadProjectData(true);
        SetSourceFile(&record.names);
    }
    // Imports a copy of the fixture into the host and stores it with the project, as opening it
    // does; the file is released afterwards.
    Record OpenFixture(const std::string& bytes, const char* name) {
        Record record(folder_ / name);
        WriteBytes(record.path, bytes);
        EXPECT_TRUE(ImportIfcFile(record.names, false));
        LoadProjectData(true);
        SaveProjectData(&record.names);
        CloseImportFile();
        return record;
    }
    void SetHost(std::uint32_t kind, std::uint16_t versionCode, std::uint16_t release) {
        host_.State().applicationKind = kind;
        host_.State().versionCode = versionCode;
        host_.State().release = release;
    }

    AddOnTestHost host_;
    fs::path folder_;
    std::size_t alertsBefore_ = 0;
    std::size_t dialogsBefore_ = 0;
    IFC_FileNameHeader::ClockFn previousClock_ = nullptr;
};

std::string LocalTimeStamp(std::time_t clock) {
    std::tm local{};
    localtime_r(&clock, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

}  // namespace

TEST_F(ExportDriverTest, ANewProjectIsWrittenAfterTheOptionsDialogWithTheHeaderRecords) {
    SetHost(0, 3, 15);
    const fs::path target = folder_ / "sub" / "new.ifc";
    fs::create_directories(target.parent_path());
    Record record(target);
    EXPECT_EQ(ExportIfcFile(record.names, false), 0);
    EXPECT_EQ(Dialogs(), std::vector<std::int16_t>{kOptionsDialog}) << "nothing stored: no sync";
    const std::string bytes = ReadBytes(target);
    EXPECT_NE(bytes.find("FILE_DESCRIPTION (('Tectora 7.00 Release 15 generated IFC file.', "
                         "'Build Number of the Lintel interface: 01011 (07-04-2003)"
                         "\\X2\\000D\\X0\\\\X2\\000A\\X0\\'), '2;1');\r\n"),
              std::string::npos)
        << bytes;
    EXPECT_NE(bytes.find("FILE_NAME ('new.ifc', '" + LocalTimeStamp(kClock) +
                         "', ('Architect'), ('Building Designer Office'), 'PreProc - Tessel "
                         "Version 1.5.1 Addendum 1 (24. August 1998)', 'Windows System', 'The "
                         "authorising person.');\r\n"),
              std::string::npos)
        << "the bare file name\n"
        << bytes;
    EXPECT_NE(bytes.find("FILE_SCHEMA (('IFC151'));"), std::string::npos);
    EXPECT_NE(bytes.find("IFCPROJECT"), std::string::npos);
    EXPECT_FALSE(fs::exists(target.string() + ".tmp")) << "the temporary file is moved";
    ASSERT_NE(GetImportFile(), nullptr) << "the new model is the current IFC file";
    EXPECT_EQ(std::string(GetImportFile()->Names().path), target.string());
}

TEST_F(ExportDriverTest, TheFirstDescriptionTextFollowsTheHostVersion) {
    struct Case {
        std::uint32_t kind;
        std::uint16_t versionCode;
        std::uint16_t release;
        const char* text;
    };
    const Case cases[] = {
        {0, 3, 15, "'Tectora 7.00 Release 15 generated IFC file.'"},
        {0, 1, 2, "'Tectora 6.00 Release 2 generated IFC file.'"},
        {0, 9, 1, "'Tectora 9.00 Release 1 generated IFC file.'"},
        {2, 3, 15, "'IFC file generated by Tectora''s Shapery 7.00 Release  15.'"},
        {5, 3, 15, "'IFC file generated by Orvane.'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetHost(c.kind, c.versionCode, c.release);
        CloseImportFile();
        Record record(folder_ / "version.ifc");
        ASSERT_EQ(ExportIfcFile(record.names, true), 0);
        const std::string bytes = ReadBytes(record.path);
        EXPECT_NE(bytes.find(std::string("FILE_DESCRIPTION ((") + c.text + ", "), std::string::npos)
            << bytes.substr(0, 300);
    }
    EXPECT_TRUE(Dialogs().empty()) << "a save without dialog shows none";
}

TEST_F(ExportDriverTest, ACancelledOptionsDialogWritesNothingAndHoldsNoFile) {
    Record record(folder_ / "kept.ifc");
    WriteBytes(record.path, "the earlier file");
    Play("32580 click 2\n");
    EXPECT_EQ(ExportIfcFile(record.names, false), -1);
    EXPECT_EQ(Dialogs(), std::vector<std::int16_t>{kOptionsDialog});
    EXPECT_EQ(ReadBytes(record.path), "the earlier file");
    EXPECT_EQ(GetImportFile(), nullptr);
    EXPECT_EQ(Report().find("Unable to write"), std::string::npos);
}

TEST_F(ExportDriverTest, AWriteFailureNamesThePathLeavesTheTargetAndKeepsTheModel) {
    struct Case {
        const char* name;
        fs::path target;
        bool failWrite;  // the channel refuses the first bytes; else the folder does not exist
        bool heldModel;  // a held model of more than one output block (else a new, small one)
    };
    const Case cases[] = {
        {"unwritable folder", folder_ / "missing" / "out.ifc", false, false},
        {"failing write", folder_ / "out.ifc", true, false},
        {"first of several blocks refused", folder_ / "out.ifc", true, true},
    };
    const Record source(folder_ / "two-storeys.ifc");
    WriteBytes(source.path, Fixture("two-storeys.ifc"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseImportFile();
        if (c.heldModel) {
            ASSERT_TRUE(ImportIfcFile(source.names, true));
        }
        host_.State().reportWindow.clear();
        Record record(c.target);
        if (c.failWrite) {
            WriteBytes(c.target, "the earlier file");
            Portway::FailNext(Portway::FaultKind::Write, 1);
        }
        EXPECT_EQ(ExportIfcFile(record.names, true), -1);
        Portway::ClearFaults();
        EXPECT_NE(
            Report().find("Error:   Unable to write the file:  '" + c.target.string() + "' !"),
            std::string::npos)
            << Report();
        if (c.failWrite) {
            EXPECT_EQ(ReadBytes(c.target), "the earlier file");
        }
        EXPECT_FALSE(fs::exists(c.target.string() + ".tmp"));
        EXPECT_NE(GetImportFile(), nullptr) << "the model written is current even so";
    }
}

TEST_F(ExportDriverTest, ASecondSaveWithoutDialogWritesTheHeldModelWithoutAsking) {
    const Record source = OpenFixture(Fixture("two-storeys.ifc"), "two-storeys.ifc");
    Record target(folder_ / "out.ifc");
    EXPECT_EQ(ExportIfcFile(target.names, true), 0);
    FI2File* held = GetImportFile();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(ExportIfcFile(target.names, true), 0);
    EXPECT_EQ(GetImportFile(), held) << "the same model is written again";
    EXPECT_EQ(Dialogs(), std::vector<std::int16_t>{kSynchronizeDialog})
        << "only the first save asks";
    const std::string bytes = ReadBytes(target.path);
    EXPECT_NE(bytes.find("#15 = IFCPROJECT ('2sTwoStoreys00000001'"), std::string::npos)
        << "numbers and GlobalIds of the re-read file stay\n"
        << bytes;
    EXPECT_EQ(ReadBytes(source.path), Fixture("two-storeys.ifc")) << "the source is only read";
}

// The model goes into the new file through the descriptor it was made with; the file reaches
// the disk before it replaces the target, and the folder is flushed after the move.
TEST_F(ExportDriverTest, TheSaveFlushesTheNewFileBeforeItsMoveAndTheFolderAfterIt) {
    const Record source = OpenFixture(Fixture("two-storeys.ifc"), "two-storeys.ifc");
    const std::string earlier = ReadBytes(source.path);
    RecordingFileCalls calls;
    EXPECT_EQ(ExportIfcFile(source.names, true), 0);
    ASSERT_EQ(calls.Names(), (std::vector<std::string>{"open", "write", "sync", "close", "rename",
                                                       "open", "sync", "close"}));
    const FileCall& made = calls.calls.front();
    EXPECT_EQ(made.flags & (O_CREAT | O_EXCL), O_CREAT | O_EXCL) << "made exclusively";
    EXPECT_EQ(fs::path(made.path).parent_path(), folder_);
    std::size_t k = 1;
    for (; calls.calls[k].name != "rename"; ++k) {
        EXPECT_EQ(calls.calls[k].descriptor, made.descriptor) << calls.calls[k].name;
    }
    EXPECT_EQ(calls.calls[k].path, made.path);
    EXPECT_EQ(calls.calls[k].to, source.path);
    EXPECT_EQ(fs::path(calls.calls[k + 1].path), folder_);
    EXPECT_EQ(calls.calls[k + 2].descriptor, calls.calls[k + 1].descriptor);
    const std::string written = ReadBytes(source.path);
    EXPECT_NE(written, earlier);
    EXPECT_NE(written.find("FILE_NAME ('two-storeys.ifc', "), std::string::npos);
}

// A folder that cannot be flushed after the new file has replaced the target (its open or its
// flush failing) leaves the save written: a warning line names the path, and the project's
// digests still describe the file written, so that the next save keeps what did not change.
TEST_F(ExportDriverTest, AFolderNotFlushedAfterTheMoveLeavesTheSaveWrittenWithItsDigests) {
    struct Case {
        const char* name;
        SystemFiles::FileCallKind call;
        std::uint32_t number;  // counted from the save: the re-read opens the file twice
    };
    const Case cases[] = {{"the folder's flush", SystemFiles::FileCallKind::Sync, 2},
                          {"the folder's open", SystemFiles::FileCallKind::Open, 3}};
    const Record source = OpenFixture(Fixture("two-storeys.ifc"), "two-storeys.ifc");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseImportFile();
        host_.State().reportWindow.clear();
        fs::remove(source.path);
        WriteBytes(source.path, Fixture("two-storeys.ifc"));
        SystemFiles::FailCallNumber(c.call, c.number);
        EXPECT_EQ(ExportIfcFile(source.names, true), 0);
        Portway::ClearFaults();
        EXPECT_NE(Report().find("Warning: The folder of the file '" + source.path +
                                "' could not be flushed to the disk"),
                  std::string::npos)
            << Report();
        EXPECT_EQ(Report().find("Unable to write"), std::string::npos) << Report();
        EXPECT_NE(
            ReadBytes(source.path).find("FILE_NAME ('two-storeys.ifc', '2003-07-04T10:20:30'"),
            std::string::npos)
            << "the file is the new one";
        const CXProjectData* data = GetProjectData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::string(data->digests.file.CStr()), source.path);
    }
}

// A file the user may not write (another user's, in a folder of the user's own) is not replaced,
// nor is one marked read-only: the save reports it and the file keeps its text and mode.
TEST_F(ExportDriverTest, AFileTheUserMayNotWriteIsNotReplaced) {
    struct Case {
        const char* what;
        fs::perms mode;
        std::optional<FileUser> user;
    };
    const Case cases[] = {
        {"another user's 644 file", fs::perms(0644),
         FileUser{::geteuid() + 1, ::getegid() + 1, {}}},
        {"the user's own 444 file", fs::perms(0444), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseImportFile();
        Record target(folder_ / "theirs.ifc");
        WriteBytes(target.path, "their file");
        fs::permissions(target.path, c.mode);
        host_.State().reportWindow.clear();
        SystemFiles::SetUser(c.user);
        EXPECT_EQ(ExportIfcFile(target.names, true), -1);
        SystemFiles::SetUser(std::nullopt);
        EXPECT_NE(Report().find("Unable to write the file:  '" + target.path + "' !"),
                  std::string::npos)
            << Report();
        EXPECT_EQ(ReadBytes(target.path), "their file");
        EXPECT_EQ(fs::status(target.path).permissions(), c.mode);
        std::size_t names = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            names += entry.is_regular_file() ? 1 : 0;
        }
        EXPECT_EQ(names, 1u) << "no new file is left";
        fs::permissions(target.path, fs::perms(0644));
        fs::remove(target.path);
    }
}

TEST_F(ExportDriverTest, AHeldFileKeepsItsUnitsWhateverTheOptionsSay) {
    std::string metres = Fixture("two-storeys.ifc");
    const std::string milli = "IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)";
    ASSERT_NE(metres.find(milli), std::string::npos);
    metres.replace(metres.find(milli), milli.size(), "IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)");
    OpenFixture(metres, "metres.ifc");
    ASSERT_EQ(GetOptions()->lengthUnit, 2) << "the options ask for millimetres";
    Record target(folder_ / "out.ifc");
    EXPECT_EQ(ExportIfcFile(target.names, true), 0);
    EXPECT_EQ(LengthUnitFactor, 1.0) << "lengths go into the metre file in metres";

    CloseImportFile();
    FreeProjectData();
    EXPECT_EQ(ExportIfcFile(target.names, true), 0);
    EXPECT_EQ(LengthUnitFactor, 1000.0) << "a new model follows the options";
}

TEST_F(ExportDriverTest, AStoredFileThatDoesNotFitIsReleasedWithAnAlert) {
    OpenFixture(Fixture("two-storeys.ifc"), "two-storeys.ifc");
    // The project data now name a project that the stored file does not hold.
    FindProjectData()->projects.GetAt(0).globalId = CXString("0OtherProject0000000");
    Record target(folder_ / "out.ifc");
    EXPECT_EQ(ExportIfcFile(target.names, true), -1);
    EXPECT_EQ(GetImportFile(), nullptr) << "the next save must not write into it";
    EXPECT_EQ(Alerts(),
              std::vector<std::string>{"The found IFC file doesn't fit to the plan file."});
    EXPECT_FALSE(fs::exists(target.path));
}

TEST_F(ExportDriverTest, TheSynchronizeChoicesDecideTheTarget) {
    struct Case {
        const char* name;
        const char* script;
        const char* otherFile;  // answer of the file dialog; null: cancelled
        std::int16_t result;
        bool held;  // the written model is the re-read file rather than a new one
    };
    const Case cases[] = {
        {"cancel", "32610 click 2\n", nullptr, -1, false},
        // "No Reloading" with the keep box cleared.
        {"no reloading", "32610 click 7\n32610 click 8\n32610 click 1\n", nullptr, 0, false},
        {"other file, cancelled", "32610 click 6\n32610 click 1\n", nullptr, -1, false},
        {"other file", "32610 click 6\n32610 click 1\n", "copy.ifc", 0, true},
    };
    const Record source = OpenFixture(Fixture("two-storeys.ifc"), "two-storeys.ifc");
    WriteBytes(folder_ / "copy.ifc", Fixture("two-storeys.ifc"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseImportFile();
        SetOptionKeepGlobalIds(true);
        Play(c.script);
        if (c.otherFile != nullptr) Vitrine::AnswerFileDialog((folder_ / c.otherFile).c_str());
        Record target(folder_ / "out.ifc");
        fs::remove(target.path);
        EXPECT_EQ(ExportIfcFile(target.names, true), c.result);
        EXPECT_EQ(fs::exists(target.path), c.result == 0);
        if (c.result != 0) {
            EXPECT_EQ(GetImportFile(), nullptr);
            continue;
        }
        const std::string bytes = ReadBytes(target.path);
        EXPECT_EQ(bytes.find("#15 = IFCPROJECT") != std::string::npos, c.held) << bytes;
        if (!c.held) {
            EXPECT_FALSE(GetOptionKeepGlobalIds()) << "the cleared box goes into the options";
        }
    }
    EXPECT_EQ(std::string(FindProjectData()->sourcePath.CStr()), source.path)
        << "the synchronize stores nothing";
}

TEST_F(ExportDriverTest, AFailedOpenLeavesNoFileSoTheSaveWritesANewModel) {
    Record other(folder_ / "other-schema.ifc");
    WriteBytes(other.path, Fixture("other-schema.ifc"));
    EXPECT_FALSE(ImportIfcFile(other.names, false));
    Record target(folder_ / "out.ifc");
    EXPECT_EQ(ExportIfcFile(target.names, false), 0);
    EXPECT_EQ(Dialogs(), std::vector<std::int16_t>{kOptionsDialog});
    EXPECT_NE(ReadBytes(target.path).find("IFCPROJECT"), std::string::npos);
}

TEST_F(ExportDriverTest, EachExportHandsOutTheStoredStoreyGlobalIdsAfresh) {
    LoadProjectData(true);
    const IFC_String first = GetStoreyGlobalId(0.0);
    ASSERT_TRUE(first.IsSet());
    Record target(folder_ / "out.ifc");
    ASSERT_EQ(ExportIfcFile(target.names, true), 0);
    const std::string bytes = ReadBytes(target.path);
    EXPECT_NE(bytes.find(std::string("IFCBUILDINGSTOREY ('") + first.Text() + "'"),
              std::string::npos)
        << "the storey handed out before the export is free again for its storey\n" << bytes;
}

}  // namespace export_driver_test

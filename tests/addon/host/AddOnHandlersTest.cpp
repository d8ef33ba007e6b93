// Tests of the file-type, menu, project-event and 'IFCI' handlers over recording exchange
// entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AddOnTestHost.h"
#include "addon/host/AddOnHandlers.h"
#include "addon/host/ExchangeEntries.h"
#include "addon/host/StoredAddOnData.h"
#include "platform/portway/IOFactory.h"
#include "platform/vitrine/VitrineControl.h"

extern "C" IOFactory* GetFactory();

namespace add_on_handlers_test {

using namespace tectora;

namespace {

// What the handlers called, in order; the import answers importAnswer, or throws.
struct Recorded {
    std::vector<std::string> calls;
    std::vector<std::string> importedPaths;
    std::vector<std::string> storedNames;
    bool importAnswer = true;
    bool importThrows = false;
    std::int16_t exportAnswer = 0;
    bool exportThrows = false;
    bool loadAnswer = true;  // of a load that reads the stored data
    bool teamAnswer = true;
};

Recorded& Record() {
    static Recorded recorded;
    return recorded;
}

bool Import(const FileNames& names, bool synchronizeOnly) {
    Record().calls.push_back(synchronizeOnly ? "sync" : "import");
    Record().importedPaths.push_back(names.path);
    if (Record().importThrows) throw 7;
    return Record().importAnswer;
}
void Close() { Record().calls.push_back("close"); }
void Dispose() { Record().calls.push_back("dispose"); }
void Free() { Record().calls.push_back("free"); }
bool Load(bool skipRead) {
    Record().calls.push_back(skipRead ? "load defaults" : "load");
    return skipRead || Record().loadAnswer;
}
bool Reload() {
    Record().calls.push_back("reload");
    return true;
}
std::int16_t Export(const FileNames& names, bool noDialog) {
    Record().calls.push_back(noDialog ? "export 5" : "export 4");
    Record().importedPaths.push_back(names.path);
    if (Record().exportThrows) throw 7;
    return Record().exportAnswer;
}
bool Team() {
    Record().calls.push_back("team");
    return Record().teamAnswer;
}
bool Save(const FileNames* names) {
    Record().calls.push_back(names != nullptr ? "save" : "save defaults");
    if (names != nullptr) Record().storedNames.push_back(std::string(names->path));
    return true;
}

const std::vector<std::string> kReset = {"close", "dispose", "load defaults", "save defaults",
                                         "free"};

class AddOnHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Record() = Recorded{};
        ExchangeEntries entries;
        entries.importIfcFile = &Import;
        entries.closeImportFile = &Close;
        entries.disposeActorsHandle = &Dispose;
        entries.freeProjectData = &Free;
        entries.loadProjectData = &Load;
        entries.saveProjectData = &Save;
        entries.reloadProjectData = &Reload;
        entries.exportIfcFile = &Export;
        entries.showProjectTeamDialog = &Team;
        InstallExchangeEntries(entries);
        ASSERT_TRUE(host_.Start());
        alertsBefore_ = Vitrine::Alerts().size();
    }
    void TearDown() override { InstallExchangeEntries(ExchangeEntries{}); }

    // The parameter record for a file in the temporary folder, with an optional second name.
    std::int32_t Open(std::int16_t method, const std::string& name, const char* second = nullptr,
                      bool throughModuleCommand = false) {
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        IOFactory* factory = GetFactory();
        IOLocation* location = factory->ops->NewLocationFromPath(factory, path.c_str());
        FileTypeParams params{};
        params.method = method;
        params.location = location;
        params.secondName = second;
        const std::int32_t answer =
            throughModuleCommand ? ModuleCommandHandler(&params) : FileTypeHandler(&params);
        factory->ops->DeleteLocation(factory, location);
        return answer;
    }
    static std::int32_t Menu(std::uint32_t command) {
        const MenuParams params{32501, command};
        return MenuCommandHandler(&params);
    }
    std::vector<std::string> NewAlerts() const {
        std::vector<std::string> texts;
        for (std::size_t k = alertsBefore_; k < Vitrine::Alerts().size(); ++k)
            texts.push_back(Vitrine::Alerts()[k].text);
        return texts;
    }

    AddOnTestHost host_;
    std::size_t alertsBefore_ = 0;
};

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string kFailureAlert = "Error:   Unidentified failure!\r\n";

}  // namespace

TEST_F(AddOnHandlersTest, OpeningImportsStoresTheSecondNameAndClosesTheFile) {
    EXPECT_EQ(Open(1, "a.ifc", "b.ifc"), 0);
    EXPECT_EQ(Record().calls, (std::vector<std::string>{"free", "import", "save", "close",
                                                        "load defaults"}));
    ASSERT_EQ(Record().storedNames.size(), 1u);
    const std::filesystem::path imported(Record().importedPaths[0]);
    EXPECT_EQ(imported.filename(), "a.ifc");
    EXPECT_EQ(std::filesystem::path(Record().storedNames[0]), imported.parent_path() / "b.ifc")
        << "the second name lies in the folder of the first";
}

TEST_F(AddOnHandlersTest, WithoutASecondNameTheStoredFileIsTheOpenedOne) {
    EXPECT_EQ(Open(1, "a.ifc"), 0);
    ASSERT_EQ(Record().storedNames.size(), 1u);
    EXPECT_EQ(Record().storedNames[0], Record().importedPaths[0]);
}

TEST_F(AddOnHandlersTest, AFailedImportStoresNothingAndStillAnswersZero) {
    Record().importAnswer = false;
    EXPECT_EQ(Open(1, "a.ifc"), 0);
    EXPECT_EQ(Record().calls, (std::vector<std::string>{"free", "import", "load defaults"}));
    EXPECT_TRUE(NewAlerts().empty());
}

TEST_F(AddOnHandlersTest, OtherMethodsDoNothing) {
    for (std::int16_t method : {2, 3}) {
        SCOPED_TRACE(method);
        EXPECT_EQ(Open(method, "a.ifc"), 0);
        EXPECT_TRUE(Record().calls.empty());
    }
}

TEST_F(AddOnHandlersTest, ANameOrPathThatDoesNotFitIsRefusedWithItsLimit) {
    const std::string kNameAlert =
        "Error:   The file name is too long, at most 99 bytes are allowed !\r\n";
    const std::string kPathAlert =
        "Error:   The file path is too long, at most 299 bytes are allowed !\r\n";
    struct Case {
        const char* what;
        std::int16_t method;
        bool throughModuleCommand;
        std::string name;  // below the temporary folder
        std::int32_t answer;
        std::vector<std::string> calls;
        const std::string& alert;
    };
    const std::string name99 = std::string(95, 'n') + ".ifc";
    const std::string name100 = std::string(96, 'n') + ".ifc";
    const std::string longPath = std::string(250, 'f') + "/" + std::string(60, 'n') + ".ifc";
    const Case cases[] = {
        {"a name of 99 bytes opens", 1, false, name99, 0,
         {"free", "import", "save", "close", "load defaults"}, kNameAlert},
        {"a name of 100 bytes", 1, false, name100, APIERR_FAILURE, Concat({"free"}, kReset),
         kNameAlert},
        {"a name of 100 bytes handed over", 1, true, name100, -1, Concat({"free"}, kReset),
         kNameAlert},
        {"a name of 100 bytes saved", 5, false, name100, APIERR_FAILURE, kReset, kNameAlert},
        {"a path of more than 299 bytes", 1, false, longPath, APIERR_FAILURE,
         Concat({"free"}, kReset), kPathAlert},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record() = Recorded{};
        alertsBefore_ = Vitrine::Alerts().size();
        EXPECT_EQ(Open(c.method, c.name, nullptr, c.throughModuleCommand), c.answer);
        EXPECT_EQ(Record().calls, c.calls) << "nothing is read or written";
        if (c.answer == 0) {
            EXPECT_TRUE(NewAlerts().empty());
        } else {
            EXPECT_EQ(NewAlerts(), std::vector<std::string>{c.alert});
        }
    }
}

TEST_F(AddOnHandlersTest, AnExceptionInTheFileTypeHandlerAlertsAndResets) {
    Record().importThrows = true;
    EXPECT_EQ(Open(1, "a.ifc"), APIERR_FAILURE);
    EXPECT_EQ(Record().calls, Concat({"free", "import"}, kReset));
    EXPECT_EQ(NewAlerts(), std::vector<std::string>{kFailureAlert});
}

// The events that start or end a project bring the exchange state to rest; a project that closes
// keeps the data stored with it (no defaults are written over them), the others get defaults.
TEST_F(AddOnHandlersTest, ProjectEventsThatStartOrEndAProjectResetTheExchangeState) {
    const std::vector<std::string> kRelease = {"close", "free"};
    struct Case {
        std::int32_t event;
        const std::vector<std::string>* calls;  // null: none
    };
    const Case cases[] = {{1, &kReset},  {2, &kReset},    {4, nullptr}, {8, nullptr},
                          {16, nullptr}, {32, &kRelease}, {64, &kReset}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Record().calls.clear();
        EXPECT_EQ(ProjectEventHandler(c.event), 0);
        EXPECT_EQ(Record().calls, c.calls != nullptr ? *c.calls : std::vector<std::string>{});
    }
}

// A project opened from its store keeps the data the add-on stored with it: they are read, not
// overwritten with defaults; closing it leaves them stored as they are.
TEST_F(AddOnHandlersTest, AProjectOpenedWithStoredDataReadsThem) {
    ASSERT_EQ(WriteStoredAddOnData("WW", 2), 0);
    EXPECT_EQ(ProjectEventHandler(2), 0);
    EXPECT_EQ(Record().calls, (std::vector<std::string>{"close", "reload"}));
    Record().calls.clear();
    EXPECT_EQ(ProjectEventHandler(32), 0);
    EXPECT_EQ(Record().calls, (std::vector<std::string>{"close", "free"}));
}

TEST_F(AddOnHandlersTest, TheModuleCommandImportsInsideItsOperation) {
    const std::size_t operationsBefore = host_.State().operations.size();
    EXPECT_EQ(Open(1, "a.ifc", nullptr, true), -1);
    EXPECT_EQ(Record().calls, (std::vector<std::string>{"free", "import", "save", "close",
                                                        "load defaults"}));
    ASSERT_EQ(host_.State().operations.size(), operationsBefore + 1);
    EXPECT_EQ(host_.State().operations.back().title, "Reading IFC 1.5.1 File");
    EXPECT_TRUE(host_.State().operations.back().ended);
}

TEST_F(AddOnHandlersTest, AnExceptionInTheModuleCommandEndsItsOperationAndResets) {
    Record().importThrows = true;
    EXPECT_EQ(Open(1, "a.ifc", nullptr, true), -1);
    EXPECT_EQ(Record().calls, Concat({"free", "import"}, kReset));
    EXPECT_EQ(NewAlerts(), std::vector<std::string>{kFailureAlert});
    ASSERT_FALSE(host_.State().operations.empty());
    EXPECT_TRUE(host_.State().operations.back().ended);
}

TEST_F(AddOnHandlersTest, ASaveWithTheDialogStoresTheFileOnlyWhenItWasWritten) {
    struct Case {
        std::int16_t answer;
        std::vector<std::string> calls;
    };
    // No add-on data are stored with the fresh project, so project data are made first.
    const Case cases[] = {
        {0, {"load defaults", "reload", "export 4", "save", "close"}},
        {-1, {"load defaults", "reload", "export 4", "close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Record() = Recorded{};
        Record().exportAnswer = c.answer;
        EXPECT_EQ(Open(4, "a.ifc", "b.ifc"), c.answer);
        EXPECT_EQ(Record().calls, c.calls);
        if (c.answer == 0) {
            ASSERT_EQ(Record().storedNames.size(), 1u);
            EXPECT_EQ(std::filesystem::path(Record().storedNames[0]).filename(), "b.ifc");
        }
    }
    EXPECT_TRUE(NewAlerts().empty());
}

TEST_F(AddOnHandlersTest, ASaveWithoutDialogStoresNothingAndKeepsTheFile) {
    for (std::int16_t answer : {0, -1}) {
        SCOPED_TRACE(answer);
        Record() = Recorded{};
        Record().exportAnswer = answer;
        EXPECT_EQ(Open(5, "a.ifc", "b.ifc"), answer);
        EXPECT_EQ(Record().calls, std::vector<std::string>{"export 5"});
        EXPECT_EQ(std::filesystem::path(Record().importedPaths[0]).filename(), "a.ifc");
    }
}

TEST_F(AddOnHandlersTest, AnExceptionInASaveAlertsAndResets) {
    Record().exportThrows = true;
    EXPECT_EQ(Open(5, "a.ifc"), APIERR_FAILURE);
    EXPECT_EQ(Record().calls, Concat({"export 5"}, kReset));
    EXPECT_EQ(NewAlerts(), std::vector<std::string>{kFailureAlert});
}

TEST_F(AddOnHandlersTest, MenuCommandsWithoutWorkHereAnswerZeroAndDoNothing) {
    for (std::uint32_t command : {0u, 3u, 4u, 6u, 8u}) {
        SCOPED_TRACE(command);
        const std::size_t dialogsBefore = Vitrine::DialogRuns().size();
        EXPECT_EQ(Menu(command), 0);
        EXPECT_TRUE(Record().calls.empty());
        EXPECT_EQ(Vitrine::DialogRuns().size(), dialogsBefore);
    }
    EXPECT_EQ(MenuCommandHandler(nullptr), 0);
}

TEST_F(AddOnHandlersTest, TheProjectTeamCommandNeedsStoredDataAndKeepsOrDropsTheEdits) {
    struct Case {
        const char* name;
        bool stored;
        bool confirmed;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"nothing stored", false, true, {"load"}},
        {"OK", true, true, {"load", "team", "save defaults"}},
        {"Cancel", true, false, {"load", "team", "reload"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record() = Recorded{};
        Record().loadAnswer = c.stored;
        Record().teamAnswer = c.confirmed;
        EXPECT_EQ(Menu(5), 0);
        EXPECT_EQ(Record().calls, c.calls);
    }
}

TEST_F(AddOnHandlersTest, TheOptionsCommandShowsTheOptionsDialog) {
    const std::size_t dialogsBefore = Vitrine::DialogRuns().size();
    EXPECT_EQ(Menu(2), 0);
    ASSERT_EQ(Vitrine::DialogRuns().size(), dialogsBefore + 1);
    EXPECT_EQ(Vitrine::DialogRuns().back().resourceId, 32580);
}

TEST_F(AddOnHandlersTest, AnExceptionInAMenuCommandAlertsResetsAndAnswersZero) {
    Record().loadAnswer = true;
    InstallExchangeEntries([] {
        ExchangeEntries entries = GetExchangeEntries();
        entries.showProjectTeamDialog = []() -> bool { throw 7; };
        return entries;
    }());
    EXPECT_EQ(Menu(5), 0);
    EXPECT_EQ(Record().calls, Concat({"load"}, kReset));
    EXPECT_EQ(NewAlerts(), std::vector<std::string>{kFailureAlert});
}

}  // namespace add_on_handlers_test

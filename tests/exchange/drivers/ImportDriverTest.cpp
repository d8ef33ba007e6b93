// Tests of the import driver: schema check, header report, toolkit counts, project count, the
// held file, and the table lookup; also the element registry on a model read by the driver.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "exchange/registry/CXElementRegistry.h"
#include "exchange/drivers/ImportDriver.h"
#include "exchange/materials/TableRowReader.h"
#include "exchange/file/ImportFile.h"
#include "exchange/identity/UserData.h"
#include "platform/host/HostProgress.h"
#include "platform/vitrine/VitrineControl.h"
#include "platform/vxroot/SystemFiles.h"
#include "tests/addon/host/AddOnTestHost.h"
#include "tests/schema/ExchangeTestSupport.h"

namespace import_driver_test {

namespace {

// A file in the test's temporary folder with its file-name record.
class TempIfcFile {
public:
    TempIfcFile(const std::string& name, const std::string& bytes)
        : name_(name), path_(testing::TempDir() + "driver_" + name) {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (file != nullptr) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        names_.name = name_.data();
        names_.path = path_.data();
    }
    TempIfcFile(const TempIfcFile&) = delete;
    TempIfcFile& operator=(const TempIfcFile&) = delete;
    ~TempIfcFile() { std::remove(path_.c_str()); }
    const FileNames& Names() const { return names_; }

private:
    std::string name_;
    std::string path_;
    FileNames names_;
};

const std::string kProject = "#1=IFCPROJECT('0YvctVUKr0kugbFTf53O9L',$,'Project',$,$,$,$,$,$);\n";
const std::string kSecondProject =
    "#2=IFCPROJECT('1YvctVUKr0kugbFTf53O9L',$,'Project',$,$,$,$,$,$);\n";

class ImportDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallExchange();
        ASSERT_TRUE(host_.Start());
        alertsBefore_ = Vitrine::Alerts().size();
    }
    void TearDown() override { CloseImportFile(); }

    // The report window's lines since the start, each without its line end.
    std::string Report() {
        std::string text;
        for (const HostReportLine& line : host_.State().reportWindow) text += line.text + "\n";
        return text;
    }
    std::size_t NewAlertCount() const { return Vitrine::Alerts().size() - alertsBefore_; }
    // The instance of that number in the held file.
    static IFC_Root_Hnd Instance(std::uint32_t number) {
        FI2File* file = GetImportFile();
        for (IFC_Instance* i = file->LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
            if (i->number_ == number) return IFC_Root_Hnd(i);
        }
        return IFC_Root_Hnd();
    }

    AddOnTestHost host_;
    std::size_t alertsBefore_ = 0;
};

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

TEST_F(ImportDriverTest, AFileOfAnotherSchemaIsRefusedWithALineAndAnAlertAndNotHeld) {
    TempIfcFile file("other.ifc", ExchangeText(kProject, "2;1", "'IFC151X'"));
    EXPECT_FALSE(ImportIfcFile(file.Names(), false));
    EXPECT_EQ(GetImportFile(), nullptr) << "a file that failed to open is not held";
    EXPECT_EQ(Occurrences(Report(), "Error:   The file does not belong to the IFC-schema !"), 1u);
    ASSERT_EQ(NewAlertCount(), 1u);
    EXPECT_EQ(Vitrine::Alerts().back().text,
              "Error:   The file does not belong to the IFC-schema !\r\n");
    EXPECT_EQ(Report().find("Name:"), std::string::npos) << "no header block";
}

TEST_F(ImportDriverTest, TheProjectCountIsReported) {
    struct Case {
        const char* name;
        std::string data;
        const char* schema;
        const char* error;  // null: no error line
    };
    const Case cases[] = {
        {"one project", kProject, "'IFC151'", nullptr},
        {"the addendum", kProject, "'IFC151ADDENDUM1'", nullptr},
        {"none", "", "'IFC151'", "Error:   Project is not found in the file !"},
        {"two", kProject + kSecondProject, "'IFC151'",
         "Error:   More than one project found in the file !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_.State().reportWindow.clear();
        TempIfcFile file("projects.ifc", ExchangeText(c.data, "2;1", c.schema));
        EXPECT_TRUE(ImportIfcFile(file.Names(), false));
        EXPECT_NE(GetImportFile(), nullptr) << "the file read stays held";
        const std::string report = Report();
        EXPECT_EQ(Occurrences(report, "\nError:   "), c.error != nullptr ? 1u : 0u) << report;
        if (c.error != nullptr) {
            EXPECT_NE(report.find(c.error), std::string::npos) << report;
        }
        EXPECT_NE(report.find("\nName:                t.ifc\r\n"), std::string::npos) << report;
        EXPECT_NE(report.find("Toolbox Error:     "), std::string::npos) << report;
        CloseImportFile();
        EXPECT_EQ(GetImportFile(), nullptr);
    }
}

// A read cancelled after its DATA section (at its last poll, in the validation) or in its header
// imports nothing and holds nothing; the toolkit's message says it was cancelled.
TEST_F(ImportDriverTest, ACancelledReadImportsNothingAndHoldsNoFile) {
    TempIfcFile file("cancel.ifc", ExchangeText(kProject + kSecondProject));
    HostProgressWindow& window = host_.State().Part<HostProgressWindow>();
    ASSERT_TRUE(ImportIfcFile(file.Names(), true));
    CloseImportFile();
    const std::int32_t polls = window.polls;
    ASSERT_GT(polls, 2);
    for (const bool synchronizeOnly : {false, true}) {
        for (const std::int32_t poll : {polls - 1, 0}) {
            SCOPED_TRACE(std::string(synchronizeOnly ? "synchronize" : "import") + " at poll " +
                         std::to_string(poll));
            host_.State().reportWindow.clear();
            window.polls = 0;
            window.cancelled = false;
            window.cancelAfterPolls = poll;
            EXPECT_FALSE(ImportIfcFile(file.Names(), synchronizeOnly));
            window.cancelAfterPolls = -1;
            EXPECT_TRUE(window.cancelled);
            EXPECT_EQ(GetImportFile(), nullptr) << "a part of a model is not held";
            const std::string report = Report();
            EXPECT_EQ(report.find("Toolbox Error:"), std::string::npos) << report;
            EXPECT_EQ(report.find("More than one project"), std::string::npos) << report;
            EXPECT_EQ(Occurrences(report, "Error     20045: Process was aborted!"), 1u) << report;
        }
    }
}

// A read that did not take in the whole file (a read of the disk failing, the file ending short)
// imports nothing and holds nothing, also when it only reads the file again for a save; the
// toolkit says why. A file read whole with an invalid instance is imported as read.
TEST_F(ImportDriverTest, OnlyAReadOfTheWholeFileIsImportedOrHeld) {
    struct Case {
        const char* name;
        std::string bytes;
        std::uint32_t failingRead;  // 0: none; else the read of the disk, from 1, that fails
        const char* message;        // the toolkit's
        bool imported;
    };
    const std::string whole = ExchangeText(kProject + kSecondProject);
    const Case cases[] = {
        {"a read of the disk failing", whole, 2,
         "driver_short.ifc>, line 1, column 0: Couldn't read the file; the input ends here", false},
        {"the file ending short", whole.substr(0, whole.find("#2=")), 0, "Unexpected end of file!",
         false},
        {"an invalid instance", ExchangeText("#1=IFCPROJECT($,$,'Project',$,$,$,$,$,$);\n"), 0,
         "Error     20046: ", true},
    };
    for (const bool synchronizeOnly : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (synchronizeOnly ? ", synchronize" : ", import"));
            host_.State().reportWindow.clear();
            TempIfcFile file("short.ifc", c.bytes);
            SystemFiles::FailCallNumber(SystemFiles::FileCallKind::Read, c.failingRead);
            EXPECT_EQ(ImportIfcFile(file.Names(), synchronizeOnly), c.imported);
            SystemFiles::FailCallNumber(SystemFiles::FileCallKind::Read, 0);
            EXPECT_EQ(GetImportFile() != nullptr, c.imported);
            const std::string report = Report();
            EXPECT_NE(report.find(c.message), std::string::npos) << report;
            EXPECT_EQ(report.find("More than one project"), std::string::npos) << report;
            CloseImportFile();
        }
    }
}

TEST_F(ImportDriverTest, ASynchronizeReadsTheModelWithoutHeaderOrCounts) {
    TempIfcFile file("sync.ifc", ExchangeText(kProject));
    EXPECT_TRUE(ImportIfcFile(file.Names(), true));
    ASSERT_NE(GetImportFile(), nullptr);
    EXPECT_TRUE(Instance(1).IsKindOf(IFC_Project_Hnd::kEntityCode));
    EXPECT_EQ(Report().find("Name:"), std::string::npos);
    EXPECT_EQ(Report().find("Toolbox"), std::string::npos);
}

TEST_F(ImportDriverTest, TheFirstTableOfTheNameIsFoundWithoutRegardToCase) {
    const std::string data =
        "#1=IFCTABLE($,'Other',());\n#2=IFCTABLE($,'surface-material table',());\n"
        "#3=IFCTABLE($,'Surface-Material Table',());\n";
    TempIfcFile file("tables.ifc", ExchangeText(data));
    ASSERT_TRUE(ImportIfcFile(file.Names(), true));
    IFC_Table_Hnd table;
    EXPECT_EQ(FindIfcTable(*GetImportFile(), "Surface-Material Table", &table), 2);
    EXPECT_EQ(table.GetNumber(), 2u);
    IFC_Table_Hnd untouched;
    EXPECT_EQ(FindIfcTable(*GetImportFile(), "Fill-Material Table", &untouched), 0);
    EXPECT_FALSE(untouched.IsSet());
}

TEST_F(ImportDriverTest, TheRegistryKeepsLinksInOrderAndFindsEachInstanceByItself) {
    const std::string data = "#1=IFCPROJECT($,$,'A',$,$,$,$,$,$);\n"
                             "#2=IFCPROJECT($,$,'B',$,$,$,$,$,$);\n"
                             "#3=IFCPROJECT('2YvctVUKr0kugbFTf53O9L',$,'C',$,$,$,$,$,$);\n";
    TempIfcFile file("registry.ifc", ExchangeText(data));
    ASSERT_TRUE(ImportIfcFile(file.Names(), true));
    const IFC_Root_Hnd first = Instance(1);
    const IFC_Root_Hnd second = Instance(2);
    AddElementLink(11, 6, first);
    AddElementLink(12, 6, second);
    AddElementLink(13, 6, Instance(2));
    AddElementLink(14, 60, first);
    std::uint32_t key = 0;
    EXPECT_TRUE(FindElementKey(first, 6, &key));
    EXPECT_EQ(key, 11u);
    EXPECT_TRUE(FindElementKey(second, 6, &key));
    EXPECT_EQ(key, 12u) << "without ProjectIds each instance finds its own key, the first link";
    EXPECT_EQ(FindLinkHandle(6, 12), second);
    EXPECT_FALSE(FindLinkHandle(60, 14).IsSet()) << "a type of 60 has no table";
    EXPECT_EQ(std::string(FindElementTable(6)->LinkAt(0).id), "Empty ProjectID.....");
    std::int32_t type = -1;
    EXPECT_FALSE(FindElementKeyAnyType(Instance(3), &type, &key));
    CloseImportFile();
    EXPECT_EQ(FindElementTable(6)->Count(), 0) << "closing the file empties the registry";
}

TEST_F(ImportDriverTest, UserDataOnANullHandleIsReportedAndNotAttached) {
    AttachUserData(IFC_Hnd(), 52, 0);
    EXPECT_NE(Report().find("Warning: Try to add UserData to an undefined IfcHandle !"),
              std::string::npos)
        << Report();
    TempIfcFile file("userdata.ifc", ExchangeText(kProject));
    ASSERT_TRUE(ImportIfcFile(file.Names(), true));
    AttachUserData(Instance(1), 52, 1);
    AttachUserData(Instance(1), 42, 1);
    ASSERT_NE(FindUserData(Instance(1)), nullptr);
    EXPECT_EQ(FindUserData(Instance(1))->Kind(), 42u) << "the later datum replaces the first";
}

// Each row links the key to the instance in the type's table, in row order; the lookup of the
// key afterwards answers the expected instance (0: none) and id text.
TEST_F(ImportDriverTest, RegistryLinksAnswerTheFirstLinkAndIgnoreTypesWithoutTable) {
    const std::string data = "#1=IFCPROJECT($,$,'A',$,$,$,$,$,$);\n"
                             "#2=IFCPROJECT('2YvctVUKr0kugbFTf53O9L',$,'B',$,$,$,$,$,$);\n";
    TempIfcFile file("links.ifc", ExchangeText(data));
    ASSERT_TRUE(ImportIfcFile(file.Names(), true));
    struct Row {
        std::int32_t type;
        std::uint32_t key;
        std::uint32_t instance;
        std::uint32_t foundInstance;
        const char* foundId;
    };
    const Row rows[] = {
        {7, 31, 2, 2, "2YvctVUKr0kugbFTf53O9L"},
        {7, 31, 1, 2, "2YvctVUKr0kugbFTf53O9L"},  // registered twice: the first link holds
        {8, 32, 1, 1, "Empty ProjectID....."},    // no ProjectId
        {60, 33, 1, 0, nullptr},                  // a type without table keeps nothing
        {-1, 34, 1, 0, nullptr},
    };
    for (const Row& row : rows) AddElementLink(row.key, row.type, Instance(row.instance));
    for (const Row& row : rows) {
        const IFC_Root_Hnd found = FindLinkHandle(row.type, row.key);
        EXPECT_EQ(found.GetNumber(), row.foundInstance) << row.key;
        if (row.foundId == nullptr) {
            EXPECT_EQ(FindElementTable(row.type), nullptr) << row.key;
            continue;
        }
        const CXElementTable& table = *FindElementTable(row.type);
        EXPECT_STREQ(table.LinkAt(0).id, row.foundId) << row.key;
    }
    std::int32_t type = -1;
    std::uint32_t key = 0;
    ASSERT_TRUE(FindElementKeyAnyType(Instance(1), &type, &key));
    EXPECT_EQ(type, 7);
    EXPECT_EQ(key, 31u) << "the second link of key 31, not type 60's";
    EXPECT_EQ(FindElementTable(7)->Count(), 2);
}

}  // namespace import_driver_test

// Whole-file writes: the DATA records in both layouts and mappings, and read -> write round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "step/file/IFC_UDRecord.h"
#include "step/schema/IFC_EntityDesc.h"
#include "tests/schema/ExchangeTestSupport.h"

namespace ifc_file_write_test {

namespace {

// Reads `data` (messages captured and dropped) and answers the DATA section written back.
std::string RoundTrip(std::string_view data, bool spaced, std::int32_t conformance = 0,
                      std::string_view level = "2;1") {
    InstallExchange();
    TempSource source(ExchangeText(data, level));
    IFC_File file;
    MessageCapture capture;
    file.Read(source.Path(), false);
    return DataSection(WriteModel(file, spaced, conformance));
}

TEST(IFC_FileWriteTest, WritesRecordsInTheirForm) {
    struct Case {
        const char* data;
        bool spaced;
        std::int32_t conformance;
        const char* written;
    };
    const Case cases[] = {
        {"#5=IFCCARTESIANPOINT((0.,0.,0.));\n", false, 0, "#5=IFCCARTESIANPOINT((0.,0.,0.));\n"},
        {"#5=IFCCARTESIANPOINT((0.,0.,0.));\n", true, 0,
         "#5 = IFCCARTESIANPOINT ((0., 0., 0.));\n"},
        // The derived dimensions of an SI unit are written "*" whatever the record held.
        {"#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n", false, 0,
         "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"},
        // An instance of one entity is always written in internal mapping.
        {"#2=IFCACTORROLE(.ARCHITECT.,'x');\n", false, 1, "#2=IFCACTORROLE(.ARCHITECT.,'x');\n"},
        // Under conformance class 2 a subtype instance is written in external mapping.
        {"#5=IFCCARTESIANPOINT((1.,2.));\n", false, 1,
         "#5=(IFCCARTESIANPOINT((1.,2.)) IFCGEOMETRICREPRESENTATIONITEM() IFCPOINT());\n"},
        {"#5=IFCCARTESIANPOINT((1.,2.));\n", true, 1,
         "#5 = (IFCCARTESIANPOINT ((1., 2.)) IFCGEOMETRICREPRESENTATIONITEM () IFCPOINT ());\n"},
        // A complex record read in external mapping comes back in internal mapping in class 1.
        {"#5=(IFCCARTESIANPOINT((1.,2.))IFCGEOMETRICREPRESENTATIONITEM()IFCPOINT());\n", false, 0,
         "#5=IFCCARTESIANPOINT((1.,2.));\n"},
        {"#8=!MYENT('A',#5,$,.X.,(1,2.5),IFCLABEL('t'));\n#5=IFCCARTESIANPOINT((0.,0.));\n", false,
         0, "#8=!MYENT('A',#5,$,.X.,(1,2.5),IFCLABEL('t'));\n#5=IFCCARTESIANPOINT((0.,0.));\n"},
        {"#8=!MYENT('A',#5);\n#5=IFCCARTESIANPOINT((0.,0.));\n", true, 0,
         "#8 = ! MYENT ('A', #5);\n#5 = IFCCARTESIANPOINT ((0., 0.));\n"},
        {"#9=(!A(1)!B(2));\n", false, 0, "#9=(!A(1)!B(2));\n"},
        {"#9=!NOTHING();\n", false, 0, "#9=!NOTHING();\n"},
        // A wall's material is derived: "*" in its place whatever the partial holds.
        {"#9=IFCWALL('abc',$,$,$,$,$,$,$,$,*,.SOLIDWALL.,$,$,$);\n", false, 0,
         "#9=IFCWALL('abc',$,$,$,$,$,$,$,$,*,.SOLIDWALL.,$,$,$);\n"},
        // Unset attributes are written "$", one per attribute.
        {"#3=IFCACTORROLE($,$);\n", false, 0, "#3=IFCACTORROLE($,$);\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(RoundTrip(c.data, c.spaced, c.conformance), c.written);
    }
}

TEST(IFC_FileWriteTest, UserDefinedRecordKeepsItsKeywordAndFootprint) {
    InstallExchange();
    TempSource source(ExchangeText("#8=!myent('A',#3,$);\n#3=IFCCARTESIANPOINT((0.,0.));\n"));
    IFC_File file;
    MessageCapture capture;
    file.Read(source.Path(), false);
    IFC_Instance* instance = file.LeastRecent();
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(instance->type_->leaf_, 186);
    const auto* partial =
        static_cast<const IFC_UserDefined_Partial*>(instance->GetPartial(kUserDefinedEntity));
    ASSERT_NE(partial->Record(), nullptr);
    EXPECT_STREQ(partial->Record()->Name(), "MYENT");
    ASSERT_EQ(partial->Record()->Parameters().size(), 3u);
    EXPECT_EQ(partial->Record()->Parameters()[1].Instance(), file.MostRecent());
    // 16 for the block, the list (16 + 20 per parameter + 3 for the string 'A') and "MYENT" + 1.
    EXPECT_EQ(instance->Footprint(), 16u + (16 + 20 * 3 + 3) + 6);
}

TEST(IFC_FileWriteTest, OpenEndedEntityKeepsFurtherParametersVerbatim) {
    EXPECT_EQ(RoundTrip("#4=IFCSPACEPROGRAMGROUP('g',$,$,$,$,$,$,'extra',(#1,.E.),2.5);\n", false),
              "#4=IFCSPACEPROGRAMGROUP('g',$,$,$,$,$,$,'extra',(#1,.E.),2.5);\n");
}

TEST(IFC_FileWriteTest, WrittenFileReadsBackEqualAndWritesTheSameBytes) {
    const std::string example = ReadFileBytes(LINTEL_TEST_DIR "/../examples/house.ifc");
    ASSERT_FALSE(example.empty());
    InstallExchange();
    for (bool spaced : {false, true}) {
        SCOPED_TRACE(spaced);
        TempSource source(example, "house.ifc");
        IFC_File first;
        MessageCapture capture;
        ASSERT_TRUE(first.Read(source.Path(), false));
        const std::string once = WriteModel(first, spaced);
        TempSource written(once, "once.ifc");
        IFC_File second;
        ASSERT_TRUE(second.Read(written.Path(), false));
        EXPECT_EQ(second.Count(), first.Count());
        const std::string twice = WriteModel(second, spaced);
        EXPECT_EQ(DataSection(twice), DataSection(once));
        EXPECT_EQ(twice.substr(twice.find("FILE_SCHEMA")), once.substr(once.find("FILE_SCHEMA")));
    }
}

TEST(IFC_FileWriteTest, RecordGivenTwiceIsReplacedByTheLaterOneAndWrittenOnce) {
    struct Case {
        const char* name;
        const char* data;
        std::string written;
    };
    const Case cases[] = {
        // References read before and after the second record name the one instance it describes.
        {"references on both sides",
         "#4=IFCCARTESIANPOINT((1.,0.));\n#5=IFCAXIS2PLACEMENT2D(#4,$);\n"
         "#4=IFCCARTESIANPOINT((2.,0.));\n#6=IFCAXIS2PLACEMENT2D(#4,$);\n",
         "#5=IFCAXIS2PLACEMENT2D(#4,$);\n#4=IFCCARTESIANPOINT((2.,0.));\n"
         "#6=IFCAXIS2PLACEMENT2D(#4,$);\n"},
        // A reference to a number never defined stays named in the one record written.
        {"twice with a number never defined",
         "#8=IFCPROJECTTEAMREGISTRY((#999));\n#8=IFCPROJECTTEAMREGISTRY((#999));\n",
         "#8=IFCPROJECTTEAMREGISTRY((#999));\n"},
        // The later record may be of another entity; three records leave the last.
        {"three times, entities changing",
         "#3=IFCACTORROLE(.ARCHITECT.,$);\n#3=IFCCARTESIANPOINT((1.,0.));\n"
         "#7=IFCORGANIZATION('Q',$,(#3),$);\n#3=IFCACTORROLE(.CLIENT.,$);\n",
         "#7=IFCORGANIZATION('Q',$,(#3),$);\n#3=IFCACTORROLE(.CLIENT.,$);\n"},
        // A user-defined record replaced by a schema record, and one referring to itself.
        {"user-defined and self-referring",
         "#2=!MINE(1);\n#2=IFCACTORROLE(.CLIENT.,$);\n#9=!OWN(#9);\n#9=!OWN(#9,2);\n",
         "#2=IFCACTORROLE(.CLIENT.,$);\n#9=!OWN(#9,2);\n"},
    };
    InstallExchange();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempSource source(ExchangeText(c.data));
        IFC_File file;
        MessageCapture capture;
        file.Read(source.Path(), false);
        EXPECT_NE(std::find(capture.Codes().begin(), capture.Codes().end(), 20014),
                  capture.Codes().end());
        EXPECT_EQ(ModelCount(file), static_cast<std::uint32_t>(std::count(
                                        c.written.begin(), c.written.end(), '\n')));
        capture.Clear();
        const std::string data = DataSection(WriteModel(file, false));
        EXPECT_EQ(data, c.written);
        EXPECT_EQ(capture.Texts(), std::vector<std::string>{});
    }
}

TEST(IFC_FileWriteTest, InstanceOfNoKnownEntityIsNotWrittenAndItsReferencesStay) {
    InstallExchange();
    TempSource source(
        ExchangeText("#15=(IFCNAEMDUNIT(*,.PLANEANGLEUNIT.));\n"
                     "#16=IFCUNITASSIGNMENT((#15));\n"));
    IFC_File file;
    MessageCapture capture;
    file.Read(source.Path(), false);
    EXPECT_EQ(capture.Codes(), (std::vector<int>{20016, 20047, 20055}));
    const std::string once = WriteModel(file, true);
    EXPECT_EQ(DataSection(once), "#16 = IFCUNITASSIGNMENT ((#15));\n");
    // The written file reads with the reference left unresolved and writes the same bytes.
    TempSource written(once, "once.ifc");
    IFC_File second;
    capture.Clear();
    second.Read(written.Path(), false);
    EXPECT_EQ(capture.Codes(), (std::vector<int>{20013, 20047}));
    EXPECT_EQ(WriteModel(second, true), once);
}

TEST(IFC_FileWriteTest, DeletedInstanceIsNotWrittenAndItsReferencesBecomeUnset) {
    InstallExchange();
    TempSource source(
        ExchangeText("#6=IFCCARTESIANPOINT((0.,0.,0.));\n"
                     "#7=IFCAXIS2PLACEMENT3D(#6,$,$);\n"));
    IFC_File file;
    MessageCapture capture;
    file.Read(source.Path(), false);
    file.LeastRecent()->flags_ |= IFC_Instance::kDeleted;
    EXPECT_EQ(DataSection(WriteModel(file, false)), "#7=IFCAXIS2PLACEMENT3D($,$,$);\n");
}

TEST(IFC_FileWriteTest, EmptyStoreWritesTheFrameAndHeader) {
    InstallExchange();
    TempSource source(ExchangeText(""));
    IFC_File file;
    MessageCapture capture;
    file.Read(source.Path(), false);
    const std::string bytes = WriteModel(file, false);
    EXPECT_EQ(bytes.rfind("ISO-10303-21;\nHEADER;\n", 0), 0u);
    EXPECT_NE(bytes.find("FILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\nENDSEC;\nEND-ISO-10303-21;\n"),
              std::string::npos);
}

class CancellingFile : public IFC_File {
public:
    bool cancel = false;
    bool IsAborted() override { return cancel; }
};

TEST(IFC_FileWriteTest, CancelledWriteEndsTheFileAndAnswersFailure) {
    InstallExchange();
    TempSource source(ExchangeText("#5=IFCCARTESIANPOINT((0.,0.));\n"));
    CancellingFile file;
    MessageCapture capture;
    ASSERT_TRUE(file.Read(source.Path(), false));
    file.cancel = true;
    IFC_FileNameHeader fileName;
    IFC_FileDescriptionHeader description;
    file.GetFileName(fileName);
    file.GetFileDescription(description);
    TempSource out("", "cancelled.ifc");
    EXPECT_FALSE(file.Write(out.Path(), 0, fileName, description, false, false));
    const std::string bytes = ReadFileBytes(out.Path());
    EXPECT_EQ(DataSection(bytes), "");
    EXPECT_EQ(bytes.substr(bytes.size() - 26), "ENDSEC;\nEND-ISO-10303-21;\n");
    EXPECT_EQ(capture.Texts().back(), "Error     20045: Process was aborted!");
}

TEST(IFC_FileWriteTest, UnopenableOutputAnswersFailure) {
    InstallExchange();
    IFC_File file;
    MessageCapture capture;
    IFC_FileNameHeader fileName;
    IFC_FileDescriptionHeader description;
    EXPECT_FALSE(file.Write("/nonexistent/dir/out.ifc", 0, fileName, description, true, false));
}

}  // namespace

namespace {

class ProgressFile : public IFC_File {
public:
    struct Step {
        std::uint32_t current, total;
        std::int32_t phase;
        bool operator==(const Step&) const = default;
    };
    std::vector<Step> steps;
    void Progress(std::uint32_t current, std::uint32_t total, std::int32_t phase) override {
        if (phase != kActivityReading) {
            steps.push_back({current, total, phase});
        }
    }
};

TEST(IFC_FileWriteTest, ReportsProgressOfWritingAndCheckingPerInstance) {
    InstallExchange();
    TempSource source(
        ExchangeText("#1=IFCACTORROLE(.ARCHITECT.,$);\n#2=IFCACTORROLE(.CLIENT.,$);\n"));
    ProgressFile file;
    MessageCapture capture;
    ASSERT_TRUE(file.Read(source.Path(), false));
    using Step = ProgressFile::Step;
    EXPECT_EQ(file.steps, (std::vector<Step>{{1, 2, 2}, {2, 2, 2}}));
    file.steps.clear();
    IFC_FileNameHeader fileName;
    IFC_FileDescriptionHeader description;
    file.GetFileName(fileName);
    file.GetFileDescription(description);
    TempSource out("", "progress.ifc");
    ASSERT_TRUE(file.Write(out.Path(), 0, fileName, description, false, true));
    EXPECT_EQ(file.steps,
              (std::vector<Step>{
                  {1, 5, 1}, {2, 5, 1}, {3, 5, 1}, {4, 5, 1}, {5, 5, 1}, {1, 2, 2}, {2, 2, 2}}));
}

}  // namespace

}  // namespace ifc_file_write_test

// Tests of the check of a save into a model whose read dropped records: each dropped record is
// written as the file had it, or the write is refused with a line naming it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ExportModelSupport.h"
#include "exchange/export/SkippedRecordsCheck.h"

namespace {

using SkippedRecordsCheckTest = ExportModelTest;

// A placement whose closing parenthesis is missing (#3), the point behind it (#4) and the local
// placement that refers to it (#5).
constexpr const char* kDamagedPlacement =
    "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#2=IFCDIRECTION((0.,0.,1.));\n"
    "#3=IFCAXIS2PLACEMENT3D(#1,#2,$;\n"
    "#4=IFCCARTESIANPOINT((1.,0.,0.));\n"
    "#5=IFCLOCALPLACEMENT('0000000000000000000P',$,#3);\n";

IFC_Instance* FindNumber(IFC_File& file, std::uint32_t number) {
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        if (i->number_ == number) return i;
    }
    return nullptr;
}

TEST_F(SkippedRecordsCheckTest, ADroppedRecordIsWrittenAsTheFileHadItOrTheWriteIsRefused) {
    struct Case {
        const char* name;
        std::uint32_t deleted;  // 0: none
        const char* reason;     // empty: the record is kept
    };
    const Case cases[] = {
        {"nothing changed", 0, ""},
        {"the record that refers to it removed", 5,
         "(the record #5 that refers to it is not written)"},
        {"an instance it refers to removed", 1, "(it refers to #1, which is not written)"},
        {"the record behind it removed", 4, "(the record #4 that followed it is not written)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FI2File file(nullptr, 0, 0);
        ReadDataInto(file, kDamagedPlacement);
        ASSERT_EQ(file.SkippedRecords().size(), 1u);
        EXPECT_EQ(file.SkippedRecords()[0].text, "#3=IFCAXIS2PLACEMENT3D(#1,#2,$;");
        const CXSkippedReferrers referrers = NoteSkippedReferrers(file);
        EXPECT_EQ(referrers, (CXSkippedReferrers{{5}}));
        if (c.deleted != 0) IFC_Hnd(FindNumber(file, c.deleted)).MarkDeleted();
        MessageCapture capture;
        const bool kept = CheckSkippedRecords(file, referrers, true);
        ASSERT_EQ(capture.Texts().size(), 1u);
        if (c.reason[0] == '\0') {
            EXPECT_TRUE(kept);
            EXPECT_EQ(capture.Codes(), std::vector<int>{10060});
            EXPECT_NE(DataOf(file).find("#2=IFCDIRECTION((0.,0.,1.));\n"
                                        "#3=IFCAXIS2PLACEMENT3D(#1,#2,$;\n#4=IFCCARTESIANPOINT"),
                      std::string::npos)
                << DataOf(file);
            continue;
        }
        EXPECT_FALSE(kept);
        EXPECT_EQ(capture.Codes(), std::vector<int>{20059});
        EXPECT_NE(capture.Texts()[0].find("The record #3, which the read could not read, would be "
                                          "lost " +
                                          std::string(c.reason) + "; the file is not written!"),
                  std::string::npos)
            << capture.Texts()[0];
    }
}

// A kept record of an entity the schema does not know, referring to a point, to a number the file
// never defined (#7) and, inside its string, to nothing; a direction and a point beside it.
constexpr const char* kKeptNote =
    "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#2=IFCDIRECTION((0.,0.,1.));\n"
    "#9=IFCNOTE('#1 stays',#1,(#2,#7));\n"
    "#4=IFCCARTESIANPOINT((1.,0.,0.));\n";

// The instances numbered anew after the read: the kept record's references follow the instances
// they named, its own number, the number never defined and its string stay; it is written before
// the record that followed it, under that record's new number, and the referrers noted before
// are found under theirs.
TEST_F(SkippedRecordsCheckTest, AKeptRecordFollowsTheInstancesItNamesWhenTheyAreNumberedAnew) {
    FI2File file(nullptr, 0, 0);
    ReadDataInto(file, kKeptNote);
    ASSERT_EQ(file.SkippedRecords().size(), 1u);
    const CXSkippedReferrers referrers = NoteSkippedReferrers(file);
    file.Renumber();  // newest first, passing over #7 and #9: #4 -> 1, #2 -> 2, #1 -> 3
    EXPECT_EQ(file.SkippedRecords()[0].text, "#9=IFCNOTE('#1 stays',#3,(#2,#7));");
    EXPECT_EQ(file.SkippedRecords()[0].follower, 1u);
    EXPECT_EQ(file.NumberSinceRead(4), 1u);
    EXPECT_EQ(file.NumberSinceRead(1), 3u);
    // A second renumbering follows the first.
    IFC_Hnd(FindNumber(file, 2)).MarkDeleted();
    file.Renumber();
    EXPECT_EQ(file.NumberSinceRead(1), 3u);
    EXPECT_EQ(file.SkippedRecords()[0].text, "#9=IFCNOTE('#1 stays',#3,(#2,#7));");
    MessageCapture capture;
    EXPECT_FALSE(CheckSkippedRecords(file, referrers, true)) << "the direction is not written";
    EXPECT_NE(capture.Texts()[0].find("(it refers to #2, which is not written)"), std::string::npos)
        << capture.Texts()[0];
}

// The numbers a kept record holds, its own and one its text names that the file never defined,
// are given to no new instance; the text is written as the file had it.
TEST_F(SkippedRecordsCheckTest, NewInstancesPassOverTheNumbersAKeptRecordHolds) {
    FI2File file(nullptr, 0, 0);
    ReadDataInto(file,
                 "#95=IFCNOTEB('x');\n#96=IFCCARTESIANPOINT((0.,0.,0.));\n"
                 "#97=IFCNOTE('y',#94,#95,#96);\n");
    ASSERT_EQ(file.SkippedRecords().size(), 2u);
    EXPECT_EQ(file.NextNumber(), 93u) << "94 and 95 below the lowest are held";
    EXPECT_TRUE(file.IsUnresolved(97));
    const CXSkippedReferrers referrers = NoteSkippedReferrers(file);
    MessageCapture capture;
    EXPECT_TRUE(CheckSkippedRecords(file, referrers, true));
    EXPECT_EQ(capture.Codes(), (std::vector<int>{10060, 10060}));
    EXPECT_NE(DataOf(file).find("#95=IFCNOTEB('x');\n#96=IFCCARTESIANPOINT((0.,0.,0.));\n"
                                "#97=IFCNOTE('y',#94,#95,#96);\n"),
              std::string::npos)
        << DataOf(file);
}

// A number given to two records: the earlier record is not in the model, so the file is not
// written into itself; a file written elsewhere is, with a warning.
TEST_F(SkippedRecordsCheckTest, ANumberGivenTwiceRefusesTheSaveIntoItsOwnFile) {
    FI2File file(nullptr, 0, 0);
    ReadDataInto(file,
                 "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCDIRECTION((0.,0.,1.));\n"
                 "#1=IFCDIRECTION((1.,0.,0.));\n#1=IFCDIRECTION((0.,1.,0.));\n");
    EXPECT_EQ(file.RepeatedNumbers(), std::vector<std::uint32_t>{1});
    {
        MessageCapture capture;
        EXPECT_FALSE(CheckSkippedRecords(file, {}, true));
        EXPECT_EQ(capture.Codes(), std::vector<int>{20059});
        EXPECT_NE(capture.Texts()[0].find("The record #1, which the file gives more than once, "
                                          "would be lost (a later record of its number took its "
                                          "place); the file is not written!"),
                  std::string::npos)
            << capture.Texts()[0];
    }
    MessageCapture capture;
    EXPECT_TRUE(CheckSkippedRecords(file, {}, false));
    EXPECT_EQ(capture.Codes(), std::vector<int>{10061});
    EXPECT_NE(capture.Texts()[0].find("The record #1 is given more than once in the file read; "
                                      "only its last record is in the written file!"),
              std::string::npos)
        << capture.Texts()[0];
}

// A project written anew holds none of the records its file's open dropped, nor the earlier
// records of a number the file gave twice: a warning names each.
TEST_F(SkippedRecordsCheckTest, ASaveWrittenAnewNamesTheRecordsItCannotHold) {
    MessageCapture capture;
    WarnSkippedRecordsLeftOut({{264, 271}, {0, 300}, {1, 0, true}});
    EXPECT_EQ(capture.Codes(), (std::vector<int>{10061, 10061, 10061}));
    EXPECT_NE(capture.Texts()[0].find("The record #264 of the file opened could not be read and is "
                                      "not in the written file!"),
              std::string::npos);
    EXPECT_NE(capture.Texts()[1].find("The text of line 300 of the file opened could not be read "
                                      "and is not in the written file!"),
              std::string::npos);
    EXPECT_NE(capture.Texts()[2].find("The record #1 is given more than once in the file opened; "
                                      "its earlier records are not in the written file!"),
              std::string::npos);
}

}  // namespace

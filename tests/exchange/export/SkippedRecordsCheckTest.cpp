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
        const bool kept = CheckSkippedRecords(file, referrers);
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

// A project written anew holds none of the records its file's open dropped: a warning names each.
TEST_F(SkippedRecordsCheckTest, ASaveWrittenAnewNamesTheRecordsItCannotHold) {
    MessageCapture capture;
    WarnSkippedRecordsLeftOut({{264, 271}, {0, 300}});
    EXPECT_EQ(capture.Codes(), (std::vector<int>{10061, 10061}));
    EXPECT_NE(capture.Texts()[0].find("The record #264 of the file opened could not be read and is "
                                      "not in the written file!"),
              std::string::npos);
    EXPECT_NE(capture.Texts()[1].find("The text of line 300 of the file opened could not be read "
                                      "and is not in the written file!"),
              std::string::npos);
}

}  // namespace

// User-defined instances: their parameters kept as read, compared and written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "step/file/IFC_UDRecord.h"
#include "step/schema/IFC_EntityDesc.h"
#include "tests/schema/ExchangeTestSupport.h"

namespace {

const IFC_UDRecord& RecordOf(IFC_Instance& instance) {
    return *static_cast<const IFC_UserDefined_Partial*>(instance.GetPartial(kUserDefinedEntity))
                ->Record();
}

TEST(IFC_UserDefinedTest, KeepsEveryParameterKindAndWritesItBack) {
    InstallExchange();
    TempSource source(
        ExchangeText("#3=IFCCARTESIANPOINT((0.,0.));\n"
                     "#7=!MYPART(1,2.5,'A',.ON.,$,*,#3,(1,2),MYTYPE(4),!OWN(5),(),"
                     "2147483647);\n"));
    IFC_File file;
    MessageCapture capture;
    file.Read(source.Path(), false);
    ASSERT_EQ(file.Count(), 2u);
    const IFC_UDRecord& record = RecordOf(*file.MostRecent());
    std::vector<std::uint32_t> tags;
    for (const IFC_UDParam& p : record.Parameters()) {
        tags.push_back(p.GetTag());
    }
    EXPECT_EQ(tags, (std::vector<std::uint32_t>{2, 3, 4, 1, 8, 9, 7, 6, 0, 0, 6, 2}));
    // A typed parameter keeps the form it was read in, an empty list stays empty, and the
    // integer that stands for "unset" in attributes is kept as the value read.
    EXPECT_EQ(DataSection(WriteModel(file, false)),
              "#3=IFCCARTESIANPOINT((0.,0.));\n"
              "#7=!MYPART(1,2.5,'A',.ON.,$,*,#3,(1,2),MYTYPE(4),!OWN(5),(),2147483647);\n");
    EXPECT_EQ(DataSection(WriteModel(file, true)),
              "#3 = IFCCARTESIANPOINT ((0., 0.));\n"
              "#7 = ! MYPART (1, 2.5, 'A', .ON., $, *, #3, (1, 2), MYTYPE (4), ! OWN (5), (), "
              "2147483647);\n");
}

TEST(IFC_UserDefinedTest, ValuesEqualToTheUnsetPatternsAreWrittenAsTheyWereRead) {
    InstallExchange();
    const std::string fixture = ReadFileBytes(LINTEL_TEST_DIR
                                              "/schema/fixtures/user_defined_unset_patterns.ifc");
    ASSERT_FALSE(fixture.empty());
    TempSource source(fixture, "user_defined_unset_patterns.ifc");
    IFC_File file;
    MessageCapture capture;
    ASSERT_TRUE(file.Read(source.Path(), false));
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{});
    EXPECT_EQ(WriteModel(file, true), fixture);
}

TEST(IFC_UserDefinedTest, ComparesParametersByTagThenValue) {
    InstallExchange();
    TempSource source(
        ExchangeText("#1=!A($,$,1,1.,'x','x',#2,#2);\n#2=IFCCARTESIANPOINT((0.,0.));\n"));
    IFC_File file;
    MessageCapture capture;
    file.Read(source.Path(), false);
    const std::vector<IFC_UDParam>& p = RecordOf(*file.LeastRecent()).Parameters();
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[0].Compare(p[1]), 2u);  // two unset parameters
    EXPECT_EQ(p[2].Compare(p[3]), 0u);  // an integer and a real, equal in value
    EXPECT_EQ(p[4].Compare(p[5]), 2u);
    EXPECT_EQ(p[6].Compare(p[7]), 2u);
    file.MostRecent()->flags_ |= IFC_Instance::kDeleted;
    EXPECT_EQ(p[6].Compare(p[7]), 1u);  // a deleted instance is unknown
    EXPECT_EQ(DataSection(WriteModel(file, false)), "#1=!A($,$,1,1.,'x','x',$,$);\n");
}

TEST(IFC_UserDefinedTest, ComplexRecordOfUserDefinedEntitiesKeepsItsRecordsInOrder) {
    InstallExchange();
    TempSource source(ExchangeText("#9=(!a(1)!B(#9));\n"));
    IFC_File file;
    MessageCapture capture;
    file.Read(source.Path(), false);
    ASSERT_EQ(file.Count(), 1u);
    const auto* partial = static_cast<const IFC_UserDefined_Partial*>(
        file.MostRecent()->GetPartial(kUserDefinedEntity));
    ASSERT_NE(partial->Records(), nullptr);
    ASSERT_EQ(partial->Records()->size(), 2u);
    EXPECT_STREQ((*partial->Records())[0].Name(), "A");
    EXPECT_STREQ((*partial->Records())[1].Name(), "B");
    EXPECT_EQ((*partial->Records())[1].Parameters()[0].Instance(), file.MostRecent());
    EXPECT_EQ(DataSection(WriteModel(file, false)), "#9=(!A(1)!B(#9));\n");
}

}  // namespace

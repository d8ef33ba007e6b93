// Tests of the check of an export's model before it is written: which findings stop the write and
// how the report names the instance and the host element it was made for.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <unordered_set>

#include "../ExportModelSupport.h"
#include "addon/elements/ElementTypeIds.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/export/ExportCheck.h"

namespace {

using ExportCheckTest = ExportModelTest;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST_F(ExportCheckTest, TheElementWhoseExportMadeAnInstanceIsFoundByItsNumber) {
    CXExportBuilder builder(&file_, nullptr, nullptr);
    CXExportedElements elements;
    builder.NewPoint(1.0, 0.0, 0.0);  // #1, made outside any element
    elements.Begin(file_, WallTypeId(), 4);
    builder.NewPoint(2.0, 0.0, 0.0);  // #2
    builder.NewPoint(3.0, 0.0, 0.0);  // #3
    elements.End(file_, "0000100000000000000W");
    elements.Begin(file_, ColumnTypeId(), 7);  // makes nothing
    elements.End(file_, nullptr);
    elements.Begin(file_, ZoneTypeId(), 2);
    builder.NewPoint(4.0, 0.0, 0.0);  // #4
    elements.End(file_, "0000200000000000000Z");
    struct Case {
        std::uint32_t number;
        std::int32_t type;  // 0: no element
        std::int32_t index;
    };
    const Case cases[] = {{1, 0, 0},
                          {2, WallTypeId(), 4},
                          {3, WallTypeId(), 4},
                          {4, ZoneTypeId(), 2},
                          {5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const CXExportedElements::Element* element = elements.Find(c.number);
        if (c.type == 0) {
            EXPECT_EQ(element, nullptr);
            continue;
        }
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->type, c.type);
        EXPECT_EQ(element->index, c.index);
    }
    EXPECT_EQ(elements.Find(2)->globalId, "0000100000000000000W");
}

TEST_F(ExportCheckTest, AValueTheWriterWouldWriteAsUnsetStopsTheWriteNamingItsElement) {
    CXExportBuilder builder(&file_, nullptr, nullptr);
    CXExportedElements elements;
    builder.NewPoint(1.0, 2.0, 3.0);
    {
        MessageCapture messages;
        EXPECT_TRUE(CheckExportedModel(file_, {}, elements));
        EXPECT_TRUE(messages.Texts().empty());
    }
    elements.Begin(file_, WallTypeId(), 3);
    builder.NewPoint(kInfinity, 0.0, 0.0);  // #2
    elements.End(file_, "0000100000000000000W");
    MessageCapture messages;
    EXPECT_FALSE(CheckExportedModel(file_, {}, elements));
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_EQ(messages.Texts()[0],
              "Error     20049: Instance #2, attribute 1: The aggregation shall not contain "
              "optional elements!");
    EXPECT_EQ(messages.Texts()[1],
              "Error     20057: Instance #2 (IFCCARTESIANPOINT) made for the host wall 3 "
              "(GlobalId '0000100000000000000W') would be written invalid; the file is not "
              "written!");
}

TEST_F(ExportCheckTest, FindingsTheModelHeldBeforeTheExportDoNotStopTheWrite) {
    CXExportBuilder builder(&file_, nullptr, nullptr);
    builder.NewPoint(kInfinity, 0.0, 0.0);
    std::unordered_set<std::string> before;
    {
        MessageCapture messages;
        before = ModelErrors(file_);
        EXPECT_TRUE(messages.Texts().empty()) << "the findings are kept apart";
    }
    EXPECT_EQ(before.size(), 1u);
    MessageCapture messages;
    EXPECT_TRUE(CheckExportedModel(file_, before, CXExportedElements()));
    EXPECT_TRUE(messages.Texts().empty());
    builder.NewPoint(0.0, kInfinity, 0.0);
    EXPECT_FALSE(CheckExportedModel(file_, before, CXExportedElements()));
    EXPECT_EQ(messages.Codes(), (std::vector<int>{20049, 20057}));
}

}  // namespace

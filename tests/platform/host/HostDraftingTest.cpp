// Tests of the drafting reader: lines, arcs and circles put into the project, and the lines it
// refuses.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/HostDrafting.h"

namespace {

void ExpectFields(const HostProject& project, std::int32_t type, std::int32_t index,
                  std::int16_t storey, std::int16_t pen,
                  const std::vector<std::pair<std::size_t, double>>& values) {
    const HostElement* element = project.elements.Find(type, index);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(ReadRecordField<std::int16_t>(element->record, ElementField::kStorey), storey);
    EXPECT_EQ(ReadRecordField<std::int16_t>(element->record, 64), pen);
    for (const auto& [offset, value] : values) {
        EXPECT_DOUBLE_EQ(ReadRecordField<double>(element->record, offset), value) << offset;
    }
}

}  // namespace

TEST(HostDraftingTest, LinesArcsAndCirclesGoIntoTheProjectInOrder) {
    HostProject project;
    std::int16_t ground = 0;
    ASSERT_EQ(project.storeys.InsertAbove(ground, 3.0, "upper"), 0u);
    ASSERT_NE(project.storeys.Find(1), nullptr);
    const std::string text =
        "# drafting\r\n"
        "\n"
        "line 0 1 0 0 6 0\r\n"
        "  arc 1 7 1 2 3 90 -45\n"
        "circle 0 255 3 3 0.5\n"
        "line 1 2 -1.5 2e-1 4 5";
    std::string error;
    ASSERT_TRUE(AddHostDrafting(text, project, &error)) << error;
    EXPECT_EQ(project.elements.Count(HostType::kLine), 2);
    EXPECT_EQ(project.elements.Count(HostType::kArc), 1);
    EXPECT_EQ(project.elements.Count(HostType::kCircle), 1);
    constexpr double kDegree = std::numbers::pi / 180.0;
    ExpectFields(project, HostType::kLine, 1, 0, 1, {{144, 0}, {152, 0}, {160, 6}, {168, 0}});
    ExpectFields(project, HostType::kLine, 2, 1, 2, {{144, -1.5}, {152, 0.2}, {160, 4}, {168, 5}});
    ExpectFields(project, HostType::kArc, 1, 1, 7,
                 {{144, 1}, {152, 2}, {160, 3}, {184, 90 * kDegree}, {192, -45 * kDegree}});
    ExpectFields(project, HostType::kCircle, 1, 0, 255, {{128, 3}, {136, 3}, {144, 0.5}});
}

TEST(HostDraftingTest, AFaultyLineIsNamedAndNothingIsAdded) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"line 0 1 0 0 6 0\nspline 0 1 0 0\n",
         "line 2: unknown element \"spline\", expected line, arc or circle"},
        {"line 0 1 0 0 6\n", "line 1: expected \"line STOREY ATTRIBUTE X1 Y1 X2 Y2\""},
        {"# arc\n\narc 0 1 0 0 2 0 x\n",
         "line 3: expected \"arc STOREY ATTRIBUTE CX CY R BEGIN END\""},
        {"circle 0 1 0 0 1 2\n", "line 1: expected \"circle STOREY ATTRIBUTE CX CY R\""},
        {"circle 0 1 0 nan 1\n", "line 1: expected \"circle STOREY ATTRIBUTE CX CY R\""},
        {"line 3 1 0 0 6 0\n", "line 1: no storey 3"},
        {"line 0 0 0 0 6 0\n", "line 1: drawing attribute 0 is not from 1 to 255"},
        {"circle 0 1 0 0 0\n", "line 1: the radius must be above 0"},
        {"arc 0 1 0 0 -2 0 90\n", "line 1: the radius must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HostProject project;
        std::string error;
        EXPECT_FALSE(AddHostDrafting(c.text, project, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(project.elements.Types().empty());
    }
}

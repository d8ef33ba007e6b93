// Tests of the element walk over the host's selection, the GlobalId report command and the
// host's progress window.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ElementsTestHost.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "addon/elements/ElementWalk.h"
#include "addon/elements/EntryFlag.h"
#include "addon/elements/GlobalIdReport.h"
#include "addon/elements/ProgressWindow.h"
#include "platform/host/HostProgress.h"
#include "platform/host/HostSelection.h"
#include "platform/host/HostUserData.h"

namespace {

struct Created {
    std::int32_t index = 0;
    std::uint32_t uniqueId = 0;
};

// Creates an element of the type from the host's defaults; with a GlobalId it carries its
// user data for that instance number.
Created Create(std::int32_t type, const char* globalId = nullptr, std::uint32_t instance = 0) {
    ElemRecords records = AllocRecords(1);
    GetElementDefaults(records, 0, type, false);
    const std::int32_t code = globalId != nullptr
                                  ? CreateRecordElementWithUserData(records, 0, globalId, instance)
                                  : CreateRecordElement(records, 0);
    Created created;
    if (code == 0) created = {GetRecordIndex(records, 0), GetRecordElemId(records, 0)};
    FreeRecords(&records);
    return created;
}

std::vector<std::string> ReportWindow(ElementsTestHost& host) {
    std::vector<std::string> lines;
    for (const HostReportLine& line : host.Host().State().reportWindow) lines.push_back(line.text);
    return lines;
}

std::string IdsText(const char* label, const Created& element) {
    char text[96];
    std::snprintf(text, sizeof text, "Sel: %s { TC_ID: %6u }{ TC_UID: %6u } ", label,
                  static_cast<unsigned>(element.index), static_cast<unsigned>(element.uniqueId));
    return text;
}

void Select(ElementsTestHost& host, const char* text) {
    std::string error;
    ASSERT_TRUE(ParseHostSelection(text, host.Host().State().Part<HostSelection>(), &error))
        << error;
}

struct Visit {
    std::int32_t type, index;
    std::int16_t storey;
    bool operator==(const Visit&) const = default;
};

struct Visits {
    HostProject* project;
    std::vector<Visit> seen;
    std::size_t stopAfter = 1000;
};

bool Record(ElemRecords records, std::int32_t i, void* param) {
    auto* visits = static_cast<Visits*>(param);
    visits->seen.push_back({GetRecordType(records, i), GetRecordIndex(records, i),
                            visits->project->storeys.Current()});
    return visits->seen.size() < visits->stopAfter;
}

}  // namespace

TEST(ElementWalkTest, MapsSelectionKindsToElementTypes) {
    struct Case {
        std::int32_t kind, type;
    };
    const Case cases[] = {{1, 1},   {4, 1},   {5, 2},  {8, 3},   {9, 4},   {12, 5}, {13, 6},
                          {14, 7},  {16, 8},  {19, 9}, {21, 10}, {22, 0},  {30, 0}, {32, 0},
                          {33, 17}, {35, 17}, {36, 0}, {38, 0},  {40, 19}, {41, 0}, {42, 0},
                          {43, 21}, {46, 22}, {47, 0}, {0, 0},   {-3, 0}};
    for (const Case& c : cases) EXPECT_EQ(ElementTypeOfSelectionKind(c.kind), c.type) << c.kind;
}

TEST(ElementWalkTest, ReportsAWallAndAZoneAndPassesOverKindThirty) {
    ElementsTestHost host;
    ASSERT_TRUE(host.Started());
    const Created wall = Create(WallTypeId(), "0123456789abcdefghij", 88);
    const Created zone = Create(ZoneTypeId(), "ZZZZZZZZZZzzzzzzzzzz", 7);
    ASSERT_NE(wall.index, 0);
    ASSERT_NE(zone.index, 0);
    const std::string selection =
        "2:" + std::to_string(wall.index) + ", 30:1, 34:" + std::to_string(zone.index);
    Select(host, selection.c_str());

    EXPECT_TRUE(ReportSelectedElements());
    EXPECT_EQ(ReportWindow(host),
              (std::vector<std::string>{
                  IdsText("Wall  ", wall) +
                      " { InstNum:     88 }{ ifcGloballyUniqueId: { 0123456789abcdefghij }} ##",
                  IdsText("Zone  ", zone) +
                      " { InstNum:      7 }{ ifcGloballyUniqueId: { ZZZZZZZZZZzzzzzzzzzz }} ##"}));
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(ElementWalkTest, ElementsWithoutTheirOwnUserDataGetTheLineOfPlusSigns) {
    ElementsTestHost host;
    ASSERT_TRUE(host.Started());
    const Created wall = Create(WallTypeId(), "AAAAAAAAAAAAAAAAAAAA", 5);
    const Created door = Create(DoorTypeId());
    const Created column = Create(ColumnTypeId());
    ASSERT_NE(door.index, 0);
    // The door carries the wall's block, which names the wall's unique id.
    auto& blocks = host.Host().State().Part<HostUserData>().byUniqueId;
    blocks[door.uniqueId] = blocks.at(wall.uniqueId);
    const std::string selection =
        "11:" + std::to_string(door.index) + " 5:" + std::to_string(column.index) + " 40:1";
    Select(host, selection.c_str());

    EXPECT_TRUE(ReportSelectedElements());
    const std::string plusSigns = " " + std::string(71, '+');
    EXPECT_EQ(ReportWindow(host), (std::vector<std::string>{IdsText("Door  ", door) + plusSigns,
                                                            IdsText("Column", column) + plusSigns}))
        << "a line (kind 40) has no label and gets no line";
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(ElementWalkTest, WritesNothingWithoutASelectionOrForAnElementThatCannotBeRead) {
    ElementsTestHost host;
    ASSERT_TRUE(host.Started());
    EXPECT_TRUE(ReportSelectedElements());
    EXPECT_TRUE(ReportWindow(host).empty());

    Select(host, "1:99");
    EXPECT_TRUE(ReportSelectedElements());
    EXPECT_TRUE(ReportWindow(host).empty());
}

TEST(ElementWalkTest, WalksTheDirectSelectionInOrderAndStopsWhenTheCallbackSays) {
    ElementsTestHost host;
    ASSERT_TRUE(host.Started());
    Select(host, "1:3 30:1 15:2 45:4");
    ElemRecords records = AllocRecords(1);
    Visits visits{&host.Project(), {}};
    EXPECT_TRUE(ForEachElement(records, 0, &visits, &Record));
    EXPECT_EQ(visits.seen, (std::vector<Visit>{{1, 3, 0}, {8, 2, 0}, {22, 4, 0}}));

    visits = Visits{&host.Project(), {}, 2};
    EXPECT_TRUE(ForEachSelected(records, 0, &visits, &Record));
    EXPECT_EQ(visits.seen.size(), 2u);
    FreeRecords(&records);
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(ElementWalkTest, WalksAnotherSelectionStoreyByStoreyAndRestoresTheCurrentStorey) {
    ElementsTestHost host;
    ASSERT_TRUE(host.Started());
    host.Project().storeys.Reset(-1, {-3.0, 0.0, 3.0});
    host.Project().storeys.MakeCurrent(1);
    Select(host, "walk=2; 1:1@1 13:2@-1 5:3@0 1:4@1");
    ElemRecords records = AllocRecords(1);
    Visits visits{&host.Project(), {}};
    ForEachElement(records, 0, &visits, &Record);
    EXPECT_EQ(visits.seen, (std::vector<Visit>{{6, 2, -1}, {2, 3, 0}, {1, 1, 1}, {1, 4, 1}}));
    EXPECT_EQ(host.Project().storeys.Current(), 1);

    visits.seen.clear();
    host.Host().FailSlot(tectora::kSlotEnvironmentRequest, tectora::APIERR_FAILURE);
    EXPECT_FALSE(ForEachElement(records, 0, &visits, &Record));
    EXPECT_TRUE(visits.seen.empty()) << "no storey table, no walk";
    FreeRecords(&records);
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(ElementWalkTest, AnswersFalseWhenTheHostRefusesTheSelection) {
    ElementsTestHost host;
    ASSERT_TRUE(host.Started());
    Select(host, "1:1");
    host.Host().FailSlot(tectora::kSlotSelectionGet, tectora::APIERR_FAILURE);
    ElemRecords records = AllocRecords(1);
    Visits visits{&host.Project(), {}};
    EXPECT_FALSE(ForEachSelected(records, 0, &visits, &Record));
    EXPECT_TRUE(visits.seen.empty());
    FreeRecords(&records);
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(ElementWalkTest, RejectsMalformedSelectionTexts) {
    HostSelection selection;
    selection.entries = {{1, 1, 0}};
    std::string error;
    for (const char* text : {"1", "1:x", "a:2", "1:2@", "walk=2 1:2", "1:2@1@2"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseHostSelection(text, selection, &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(selection.entries.size(), 1u) << "a rejected text changes nothing";
    EXPECT_TRUE(ParseHostSelection("", selection, &error));
    EXPECT_TRUE(selection.entries.empty());
}

TEST(ElementWalkTest, DrivesTheHostsProgressWindow) {
    ElementsTestHost host;
    ASSERT_TRUE(host.Started());
    HostProgressWindow& window = host.Host().State().Part<HostProgressWindow>();
    EXPECT_EQ(OpenProgressWindow("Export"), 0);
    EXPECT_EQ(SetProgressPhase("Walls", 40), 0);
    EXPECT_EQ(SetProgressValue(12), 0);
    EXPECT_FALSE(IsProgressCancelled());
    EXPECT_EQ(CloseProgressWindow(), 0);
    EXPECT_EQ(window.events.Texts(), (std::vector<std::string>{"open Export", "phase Walls 40", "value 12",
                                                       "cancel?", "close"}));
    window.cancelAfterPolls = 0;
    EXPECT_TRUE(IsProgressCancelled());
    host.Host().FailSlot(tectora::kSlotInterfaceRequest, tectora::APIERR_FAILURE);
    EXPECT_FALSE(IsProgressCancelled()) << "only the cancel answer means cancelled";

    EXPECT_EQ(SetEntryFlag(true), 0);
    EXPECT_EQ(host.Host().State().entryFlags.back(), true);
}

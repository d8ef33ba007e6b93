// Tests of the wall import road: which walls make records, and what a refused wall leaves out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "exchange/identity/UserData.h"
#include "platform/host/HostProject.h"
#include "platform/host/HostSlotRegistry.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "walls/WallImport.h"

namespace {

// The host's element creation, refusing walls while installed.
tectora::HostFunc gCreate = nullptr;

std::int32_t CreateAnythingButWalls(std::uint32_t token, void* element,
                                    tectora::ElementMemo* memo) {
    if (ReadRecordField<std::int32_t>(element, ElementField::kType) == HostType::kWall) {
        return tectora::APIERR_FAILURE;
    }
    return reinterpret_cast<tectora::SlotFunc<tectora::kSlotElementCreate>>(gCreate)(token, element,
                                                                                     memo);
}

struct WallsRefused {
    WallsRefused() {
        gCreate = hostslots::Implementations()[tectora::kSlotElementCreate];
        InstallHostSlot<tectora::kSlotElementCreate>(&CreateAnythingButWalls);
    }
    ~WallsRefused() { hostslots::Implementations()[tectora::kSlotElementCreate] = gCreate; }
};

}  // namespace

TEST(WallImportTest, ConvertsOnlyWallsWithOnePieceOrABrep) {
    FixtureModel model("wall-shapes.ifc", "walls");
    ASSERT_TRUE(model.Started());
    struct Case {
        std::uint32_t wall;
        std::int16_t answer;
        std::int32_t count;
        std::int32_t type;
    };
    const Case cases[] = {
        {132, 0, 1, WallTypeId()},  // bounding box and B-rep: the B-rep box is read
        {29, 0, 1, WallTypeId()},   // an unset representation type reads as a box
        {48, -1, 0, 0},             // one solid of two segments: not simple, no B-rep
    };
    CXImportContext context{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        std::int32_t count = -1;
        ElemRecords records = nullptr;
        EXPECT_EQ(ConvertIfcWall(context, model.Get<IFC_Wall_Hnd>(c.wall), &count, &records),
                  c.answer);
        EXPECT_EQ(count, c.count);
        if (c.count > 0) {
            EXPECT_EQ(GetRecordType(records, 0), c.type);
        }
        for (std::int32_t i = 0; i < count; ++i) FreeRecordMemo(records, i);
        FreeRecords(&records);
    }
}

TEST(WallImportTest, EveryWallKeepsItsUserDataEvenWithoutElement) {
    FixtureModel model("wall-shapes.ifc", "walls");
    CXImportContext context{};
    const IFC_Wall_Hnd wall = model.Get<IFC_Wall_Hnd>(48);
    ImportWall(context, wall);
    const UserData* data = FindUserData(wall);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Kind(), 53u);
    EXPECT_EQ(data->InstanceNumber(), 48u);
    EXPECT_EQ(model.Host().State().Part<HostProject>().elements.Count(HostType::kWall), 0);
}

TEST(WallImportTest, HolesOfAWallTheHostRefusesAreNotMade) {
    FixtureModel model("walls.ifc", "walls");
    ASSERT_TRUE(model.Started());
    CXImportContext context{};
    {
        const WallsRefused refused;
        ImportWall(context, model.Get<IFC_Wall_Hnd>(39));
    }
    const HostProject& project = model.Host().State().Part<HostProject>();
    EXPECT_EQ(project.elements.Count(HostType::kWall), 0);
    EXPECT_EQ(project.elements.Count(HostType::kDoor), 0);
    EXPECT_EQ(project.elements.Count(HostType::kWindow), 0);
    const std::string refusal = "Error:   Creation of Wall element failed !\r";
    // This host has no library folder: the part of the hole that needs one is refused too.
    std::vector<std::string> expected(4, refusal);
    expected.insert(expected.begin(), "ERROR: (Do_LibObjectFromCStr) err = 0x81060074");
    EXPECT_EQ(model.NewReportLines(), expected) << "a hole's part, the wall and its three holes";
}

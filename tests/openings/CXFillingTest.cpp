// Tests of the doors and windows that fill a wall's openings: their leaf, property sets, copies
// and host records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/LibPartParams.h"
#include "exchange/file/ImportFile.h"
#include "exchange/identity/UserData.h"
#include "openings/CXDoor.h"
#include "openings/CXWindow.h"
#include "platform/host/HostLibrary.h"
#include "platform/host/HostOpeningParts.h"
#include "tests/addon/elements/LibPartTestSupport.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "walls/CXWall.h"

namespace {

// The doors and windows of door-choices.ifc, all filling its opening #20 of a wall 0.3 thick
// along X, with a length factor of 1.
class CXFillingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(model_.Started());
        ClearPropertyTypeDefCache();
        line_.thickness = 0.3;
    }
    void TearDown() override { ClearPropertyTypeDefCache(); }

    CXDoor Door(std::uint32_t door, std::uint32_t leaf = 30) {
        return CXDoor(Opening(), model_.Get<IFC_Door_Hnd>(door), Leaf(leaf), line_, 0.0, 0.0, 1.0,
                      1.0);
    }
    CXWindow Window(std::uint32_t window) {
        return CXWindow(Opening(), model_.Get<IFC_Window_Hnd>(window), Leaf(30), line_, 0.0, 0.0,
                        1.0, 1.0);
    }
    IFC_OpeningElement_Hnd Opening() { return model_.Get<IFC_OpeningElement_Hnd>(20); }
    IFC_LocalPlacement_Hnd Leaf(std::uint32_t leaf) {
        return model_.Get<IFC_LocalPlacement_Hnd>(leaf);
    }

    FixtureModel model_{"door-choices.ifc", "walls"};
    OpeningWallLine line_;
};

// A record array of one record, given back with its memo.
class OneRecord {
public:
    OneRecord() : records_(AllocRecords(1)) {}
    ~OneRecord() {
        FreeRecordMemo(records_, 0);
        FreeRecords(&records_);
    }
    OneRecord(const OneRecord&) = delete;
    OneRecord& operator=(const OneRecord&) = delete;

    ElemRecords Records() const { return records_; }
    template <class T>
    T Field(std::size_t offset) const {
        return ReadRecordField<T>(GetRecordPtr(records_, 0)->element, offset);
    }
    std::uint8_t Byte(std::size_t offset) const { return Field<std::uint8_t>(offset); }

private:
    ElemRecords records_;
};

std::string PartName(FixtureModel& model, std::int32_t index) {
    const HostLibPart* part = model.Host().State().Part<HostLibrary>().Get(index);
    return part != nullptr ? part->name : "<none>";
}

}  // namespace

TEST_F(CXFillingTest, MeasuresTheLeafFromTheStartFaceOrFromTheOtherFace) {
    // The opening runs from y -0.15 to 0.15; each leaf lies at x 1.
    struct Case {
        std::uint32_t leaf;
        double reveal;
        std::uint8_t sideFlag;
    };
    const Case cases[] = {
        {30, 0.1, 0},       // 0.1 in, X along the wall
        {31, 0.05, 1},      // 0.25 in, X against the wall: 0.05 from the other face
        {32, 0.3, 0},       // just beyond the far face: the thickness
        {33, 0.299995, 0},  // just short of it
        {34, 0.0, 0},       // within 1e-5 of the start face
        {35, 0.3, 0},       // beyond the far face: at the nearer face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaf);
        const CXDoor door = Door(104, c.leaf);
        EXPECT_NEAR(door.reveal, c.reveal, 1e-9);
        EXPECT_EQ(door.sideFlag, c.sideFlag);
        EXPECT_EQ(door.valid, 1);
        EXPECT_DOUBLE_EQ(door.width, 1.0);
        EXPECT_DOUBLE_EQ(door.height, 2.1);
        EXPECT_DOUBLE_EQ(door.position.x, 1.0);
    }
}

// The host measures the reveal from the wall's face: where the opening, running from y -0.15
// to 0.15, begins before a straight wall or inside it, the leaf is measured from the face the
// opening enters the wall through. A leaf outside the wall and a wall of unknown faces keep the
// measure from the opening's start. A curved wall measures along its radius from its outer face:
// about a centre 5 to the left of the wall's start its outer face lies at radius 5.1, which the
// leaf stands beyond, so it counts at that face.
TEST_F(CXFillingTest, MeasuresTheLeafFromTheFaceWhereTheOpeningEntersTheWall) {
    struct Case {
        const char* name;
        bool facesKnown;
        double firstFace;
        double radius;
        std::uint32_t leaf;
        double reveal;
        std::uint8_t sideFlag;
    };
    const Case cases[] = {
        {"flush with the face", true, -0.15, 0.0, 30, 0.1, 0},
        {"flush, X against the wall", true, -0.15, 0.0, 31, 0.05, 1},
        {"begins 0.05 before the wall", true, -0.1, 0.0, 30, 0.05, 0},
        {"before the wall, X against it", true, -0.1, 0.0, 31, 0.1, 1},
        {"begins 0.05 inside the wall", true, -0.2, 0.0, 30, 0.15, 0},
        {"the leaf before the wall's face", true, -0.1, 0.0, 34, 0.0, 0},
        {"a curved wall, the leaf beyond its outer face", true, -0.1, 5.0, 30, 0.0, 0},
        {"faces unknown", false, -0.1, 0.0, 30, 0.1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line_.facesKnown = c.facesKnown;
        line_.firstFace = c.firstFace;
        line_.radius = c.radius;
        const CXDoor door = Door(104, c.leaf);
        EXPECT_NEAR(door.reveal, c.reveal, 1e-9);
        EXPECT_EQ(door.sideFlag, c.sideFlag);
    }
}

// The host cuts its openings from the wall's first face and measures the reveal from the face
// the side flag names: the first, or the second for a leaf whose X axis runs against the wall.
// The opening runs from y -0.15 to 0.15: along a wall that runs along X it is cut from the first
// face, along one that runs back along -X from the second. Leaf 30 stands 0.1 in with X along
// +X, leaf 31 0.25 in with X along -X.
TEST_F(CXFillingTest, MeasuresTheLeafAgainstTheWallWhicheverFaceTheOpeningIsCutFrom) {
    struct Case {
        const char* name;
        double wallDirection;
        std::uint32_t leaf;
        double reveal;
        std::uint8_t sideFlag;
    };
    const Case cases[] = {
        {"cut from the first face, leaf along", 1.0, 30, 0.1, 0},
        {"cut from the first face, leaf turned", 1.0, 31, 0.05, 1},
        {"cut from the second face, leaf turned", -1.0, 30, 0.1, 1},
        {"cut from the second face, leaf along", -1.0, 31, 0.05, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line_.facesKnown = true;
        line_.firstFace = -0.15;
        line_.direction = P3Vector(c.wallDirection, 0.0, 0.0);
        const CXDoor door = Door(104, c.leaf);
        EXPECT_NEAR(door.reveal, c.reveal, 1e-9);
        EXPECT_EQ(door.sideFlag, c.sideFlag);
    }
}

TEST_F(CXFillingTest, ChoosesThePropertySetByTheOrderOfTheSharedSets) {
    struct Case {
        const char* what;
        std::uint32_t door;
        const char* libPartName;  // empty: no property set
        double frameWidth;        // 0.06 when the type set was read
        std::uint8_t hingeAtStart;
        std::uint8_t sideFlag;
        bool answer;
        const char* name;  // the name buffer after the walk
    };
    const Case cases[] = {
        {"single swing, then the type set", 100, "IFC_DoorSglSwing", 0.06, 0, 0, true,
         "Pset_DoorType"},
        {"the type set first", 101, "", 0.06, 0, 0, true, "Pset_DoorType"},
        {"single swing, then an unknown set", 102, "IFC_DoorSglSwing", 0.1, 1, 0, true,
         "Pset_DoorSglSwing"},
        {"outward single swing, then double swing", 103, "IFC_DoorDblSwing", 0.1, 1, 1, true,
         "Pset_DoorDblSwing"},
        {"no type definition", 104, "", 0.1, 1, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CXDoor door = Door(c.door);
        EXPECT_STREQ(door.libPartName.CStr(), c.libPartName);
        EXPECT_EQ(door.pset != nullptr, c.libPartName[0] != '\0');
        EXPECT_DOUBLE_EQ(door.frameWidth, c.frameWidth);
        EXPECT_EQ(door.HingeAtStart, c.hingeAtStart);
        EXPECT_EQ(door.SwingToInterior, 1);
        EXPECT_EQ(door.sideFlag, c.sideFlag);
        EXPECT_EQ(door.libPartCode, kNoDoorPartCode);
        EXPECT_EQ(door.fillingNumber, c.door);
        EXPECT_EQ(door.instanceNumber, 20u) << "the opening keeps its own identity";

        char name[kPsetNameSize];
        std::memset(name, 'x', sizeof name);
        EXPECT_EQ(door.ReadPropertySets("Pset_DoorType", name), c.answer);
        EXPECT_STREQ(name, c.name);
    }
    // The sets' values: the single swing's of door #100 and #102, the double swing's of #103.
    const CXDoor first = Door(100);
    const auto* swing = dynamic_cast<const Pset_DoorSglSwing*>(first.pset.get());
    ASSERT_NE(swing, nullptr);
    EXPECT_DOUBLE_EQ(swing->NominalWidth, 0.9);
    EXPECT_TRUE(swing->IsLeftHanded());
    EXPECT_NE(dynamic_cast<const Pset_DoorSglSwing*>(Door(102).pset.get()), nullptr);
    const CXDoor replaced = Door(103);
    const auto* doubleSwing = dynamic_cast<const Pset_DoorDblSwing*>(replaced.pset.get());
    ASSERT_NE(doubleSwing, nullptr);
    EXPECT_DOUBLE_EQ(doubleSwing->ThresholdHeight, 0.02);
    EXPECT_GT(PropertyTypeDefCache().Count(), 0u) << "the type definitions are cached";
}

TEST_F(CXFillingTest, ACopyHasItsOwnPropertySetAndOnlyItsKindsFields) {
    const CXDoor source = Door(100);
    PagedArray<CXDoor> doors;
    CXDoor& copy = doors.Append(source);
    ASSERT_NE(copy.pset, nullptr);
    EXPECT_NE(copy.pset.get(), source.pset.get());
    EXPECT_DOUBLE_EQ(static_cast<const Pset_DoorSglSwing&>(*copy.pset).NominalWidth, 0.9);
    EXPECT_EQ(copy.HingeAtStart, 0);
    EXPECT_EQ(copy.fillingNumber, 100u);
    EXPECT_STREQ(copy.fillingGlobalId, "0ChoicesDoor00000100");
    EXPECT_STREQ(copy.libPartName.CStr(), "IFC_DoorSglSwing");
    EXPECT_DOUBLE_EQ(copy.reveal, 0.1);

    // From another kind only the opening part is taken.
    CXWindow window = Window(121);
    window.AssignFrom(source);
    EXPECT_DOUBLE_EQ(window.reveal, 0.1);
    EXPECT_STREQ(window.libPartName.CStr(), "IFC_DoorSglSwing");
    EXPECT_EQ(window.fillingNumber, 121u);
    EXPECT_NE(dynamic_cast<const Pset_WindowCasement*>(window.pset.get()), nullptr);
    // A source without set leaves none.
    copy.AssignFrom(Door(104));
    EXPECT_EQ(copy.pset, nullptr);
    EXPECT_EQ(copy.HingeAtStart, 1);
}

TEST_F(CXFillingTest, MakesHostDoorsByTheirSetsPartTheirParametersOrTheSimplePart) {
    HostLibrary& library = model_.Host().State().Part<HostLibrary>();
    AddOpeningParts(library);
    AddHostPart(model_.Host().State(), 3, "Garden Door", {MakeNumberParam("Leaf", 1, 0.04)});
    struct Case {
        const char* what;
        std::uint32_t door;
        const char* part;
        double width;
        double reveal;
        std::uint8_t mirrored;  // the left-handed flag
        std::uint8_t referenceSide;
    };
    const Case cases[] = {
        {"by the set's part, NominalWidth its width", 100, "IFC_DoorSglSwing", 0.9, 0.1, 1, 0},
        {"by the single swing before an unknown set", 102, "IFC_DoorSglSwing", 0.9, 0.1, 1, 0},
        {"without a set, body or parameters", 104, "IFC_SimpleDoor", 1.0, 0.1, 0, 0},
        // Hinged at the end and swinging in: left-handed; the reference side on the other face
        // measures the reveal from there.
        {"by the part the parameters name", 105, "Garden Door", 1.0, 0.2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OneRecord record;
        CXDoor door = Door(c.door);
        door.layerIndex = 2;
        ASSERT_TRUE(door.CreateHostDoor(record.Records(), 0));
        EXPECT_EQ(GetRecordType(record.Records(), 0), DoorTypeId());
        EXPECT_EQ(PartName(model_, GetRecordLibPartIndex(record.Records(), 0)), c.part);
        EXPECT_DOUBLE_EQ(record.Field<double>(ElementField::kOpeningWidth), c.width);
        EXPECT_DOUBLE_EQ(record.Field<double>(ElementField::kOpeningHeight), 2.1);
        // The centre is the opening's; NominalWidth changes only the width.
        EXPECT_DOUBLE_EQ(record.Field<double>(ElementField::kOpeningPosition), 1.5);
        EXPECT_NEAR(record.Field<double>(ElementField::kOpeningReveal), c.reveal, 1e-12);
        EXPECT_EQ(record.Byte(ElementField::kOpeningMirrored), c.mirrored);
        EXPECT_EQ(record.Byte(ElementField::kOpeningSide), 0);
        EXPECT_EQ(record.Byte(ElementField::kOpeningReferenceSide), c.referenceSide);
        EXPECT_EQ(GetRecordLayer(record.Records(), 0), 2);
        EXPECT_EQ(GetRecordInstNum(record.Records(), 0), c.door);
        EXPECT_EQ(std::string(GetRecordGlobalIdPtr(record.Records(), 0)),
                  "0ChoicesDoor00000" + std::to_string(c.door));
    }
}

TEST_F(CXFillingTest, AWindowWhoseSetTakesTheIfcShapeIsASimpleWindow) {
    AddOpeningParts(model_.Host().State().Part<HostLibrary>());
    struct Case {
        std::uint32_t window;
        const char* part;
    };
    const Case cases[] = {{120, "IFC_SimpleWindow"}, {121, "IFC_WindowCasement"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const OneRecord record;
        CXWindow window = Window(c.window);
        ASSERT_NE(dynamic_cast<const Pset_WindowCasement*>(window.pset.get()), nullptr);
        ASSERT_TRUE(window.CreateHostWindow(record.Records(), 0));
        EXPECT_EQ(GetRecordType(record.Records(), 0), WindowTypeId());
        EXPECT_EQ(PartName(model_, GetRecordLibPartIndex(record.Records(), 0)), c.part);
        EXPECT_NEAR(record.Field<double>(ElementField::kOpeningReveal), 0.1, 1e-12);
        EXPECT_EQ(GetRecordInstNum(record.Records(), 0), c.window);
    }
    // Only the part of the set takes its values.
    const OneRecord record;
    Window(121).CreateHostWindow(record.Records(), 0);
    double hinged = 0.0;
    EXPECT_TRUE(GetIfcNumParam(record.Records(), 0, "FILEF", &hinged));
    EXPECT_EQ(hinged, 1.0);
}

TEST(CXFillingBrepTest, ADoorWithOnlyItsTypeSetAndABrepLeafGetsAWallHolePart) {
    FixtureModel model("doors-windows.ifc", "walls");
    ASSERT_TRUE(model.Started());
    LibPartFolder folder;
    OpeningWallLine line;
    line.thickness = 0.3;
    const CXDoor door(model.Get<IFC_OpeningElement_Hnd>(212), model.Get<IFC_Door_Hnd>(265),
                      model.Get<IFC_LocalPlacement_Hnd>(264), line, 0.0, 0.0, 1000.0, 1.0);
    EXPECT_EQ(door.pset, nullptr);
    EXPECT_DOUBLE_EQ(door.frameWidth, 0.06);
    EXPECT_DOUBLE_EQ(door.frameDepth, 0.08);
    EXPECT_EQ(door.HingeAtStart, 0);
    const OneRecord record;
    ASSERT_TRUE(door.CreateHostDoor(record.Records(), 0));
    const HostLibPart* part =
        model.Host().State().Part<HostLibrary>().Get(GetRecordLibPartIndex(record.Records(), 0));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->name.rfind("IFC151DO", 0), 0u) << part->name;
    const HostLibSection* section = part->Section(tectora::FourCc("3DSC"), 0);
    ASSERT_NE(section, nullptr);
    const std::string script(section->data.begin(), section->data.end());
    const std::size_t begin = script.find(
        "! DocName:IFCDOOR_WALLHOLE\n\n!\n!\n! begin of WALLHOLE for door or window\n!\n\nADDX ");
    EXPECT_NE(begin, std::string::npos) << script;
    EXPECT_GT(script.find("\n\nDEL 1\n\n!\n! end of WALLHOLE for door or window\n!"), begin);
    // A wall hole has neither reveal nor sides.
    EXPECT_EQ(record.Field<double>(ElementField::kOpeningReveal), 0.0);
    EXPECT_EQ(record.Byte(ElementField::kOpeningSide), 0);
    EXPECT_EQ(record.Byte(ElementField::kOpeningReferenceSide), 0);
}

TEST(CXWallFillingsTest, ReadsDoorsAndWindowsAndReportsFillersItCannotPlace) {
    FixtureModel model("filler-trouble.ifc", "walls");
    ASSERT_TRUE(model.Started());
    CXWall wall(model.Get<IFC_Wall_Hnd>(29), 1, 1.0, 1.0);
    ASSERT_EQ(wall.IsSimple, 1);
    model.NewReportLines();
    wall.ReadOpenings();
    EXPECT_EQ(wall.openings.Count(), 0) << "both openings are filled";
    ASSERT_EQ(wall.doors.Count(), 1);
    ASSERT_EQ(wall.windows.Count(), 1);
    EXPECT_EQ(wall.doors.GetAt(0).fillingNumber, 63u);
    EXPECT_EQ(wall.windows.GetAt(0).fillingNumber, 73u);
    EXPECT_EQ(model.NewReportLines(),
              std::vector<std::string>{"Error:   Unknown filler in wall, not handled (#65)!\r"});
    struct Case {
        std::uint32_t filling;
        std::uint32_t kind;
    };
    for (const Case& c : {Case{63, 45}, Case{73, 54}}) {
        SCOPED_TRACE(c.filling);
        const UserData* data = FindUserData(model.Get<IFC_Hnd>(c.filling));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->Kind(), c.kind);
        EXPECT_EQ(data->InstanceNumber(), c.filling);
    }

    // A filling beyond the wall's usable openings is reported and not taken.
    std::int32_t placed = 2;
    wall.ReadFilling(model.Get<IFC_OpeningElement_Hnd>(46), model.Get<IFC_BuildingElement_Hnd>(63),
                     2, 0.3, placed);
    EXPECT_EQ(placed, 2);
    EXPECT_EQ(wall.doors.Count(), 1);
    EXPECT_EQ(model.NewReportLines(),
              std::vector<std::string>{"Error:   Superfluous Door #46 at Wall #29 !\r"});
}

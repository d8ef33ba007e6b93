// Tests of the export of a wall's doors and windows: the opening and its relations, the leaf's
// placement, shapes and property sets, and the update of instances an earlier import made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "addon/libparts/ScriptTextBuffer.h"
#include "addon/ui/CXOptions.h"
#include "brep/BrepBodyWriter.h"
#include "brep/CManSolBRep.h"
#include "entities/IFC151Creators.gen.h"
#include "entities/IFC151EntityConstants.gen.h"
#include "exchange/file/ImportFile.h"
#include "exchange/registry/CXElementRegistry.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/ProductShapes.h"
#include "openings/CXOpening.h"
#include "openings/FillingExport.h"
#include "openings/FillingFromHost.h"
#include "openings/PsetReader.h"
#include "platform/host/HostModel3D.h"
#include "platform/host/HostOpeningParts.h"
#include "platform/host/HostScriptBodies.h"
#include "step/values/IFC_AggrIter.h"
#include "tests/addon/elements/LibPartTestSupport.h"
#include "tests/exchange/ExportModelSupport.h"
#include "tests/geometry/VectorExpect.h"
#include "tests/openings/HostFillingSupport.h"
#include "tests/walls/FileExportSupport.h"

namespace door_window_export_test {

namespace {

std::int32_t CountInstances(IFC_File& file) {
    std::int32_t count = 0;
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        if (!i->IsDeleted()) ++count;
    }
    return count;
}

std::int32_t CountOfKind(IFC_File& file, std::uint32_t entity) {
    std::int32_t count = 0;
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        if (IFC_Hnd(i).IsKindOf(entity)) ++count;
    }
    return count;
}

template <class T>
T First(IFC_File& file, std::uint32_t entity) {
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        if (IFC_Hnd(i).IsKindOf(entity) && !i->IsDeleted()) return T(i);
    }
    return T();
}

class FillingExportTest : public WallDoorExportTest {
protected:
    void SetUp() override {
        WallDoorExportTest::SetUp();
        elements_.MakeEmpty();
    }
    void AddHostParts() override {
        AddHostPart(host_.State(), 3, "Garden Door");
        WallDoorExportTest::AddHostParts();
    }

    // The leaf's origin and X axis in the frame of its opening.
    static void LeafFrame(const IFC_Obj_Hnd& openingElement, const IFC_Door_Hnd& door,
                          P3Vector* origin, P3Vector* xAxis) {
        LocalTran opening = PlacementToLocalTran(
            IFC_OpeningElement_Hnd(openingElement.Instance()).GetLocalPlacement());
        const LocalTran global = PlacementToLocalTran(door.GetLocalPlacement());
        opening.InverseTransformPoint(global.Origin(), origin);
        opening.InverseTransformDirection(global.TransformDirection(P3Vector::XAxis), xAxis);
    }

    // The opening element measured as the import measures it, on that wall.
    static CXOpening ReadBack(const IFC_Obj_Hnd& opening) {
        OpeningWallLine line;
        line.thickness = kThickness;
        return CXOpening(IFC_OpeningElement_Hnd(opening.Instance()), IFC_LocalPlacement_Hnd(), line,
                         0.0, 0.0, kMillimetres, 1.0);
    }

    xL<IFC_Obj_Hnd> elements_;
};

// The script of a box from corner to corner + size, in host coordinates.
std::string BoxScript(const P3Vector& corner, const P3Vector& size) {
    CManSolBRep box(1.0);
    for (int k = 0; k < 8; ++k) {
        box.vertices.Append({corner.x + ((k == 1 || k == 2 || k == 5 || k == 6) ? size.x : 0.0),
                             corner.y + ((k == 2 || k == 3 || k == 6 || k == 7) ? size.y : 0.0),
                             corner.z + (k >= 4 ? size.z : 0.0)});
    }
    const std::int32_t faces[] = {0, 3, 2, 1, -1, -2, 4, 5, 6, 7, -1, -2, 0, 1, 5, 4, -1, -2,
                                  1, 2, 6, 5, -1, -2, 2, 3, 7, 6, -1, -2, 3, 0, 4, 7, -1, -2};
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(std::size(faces)); ++k) {
        if (k == 0 || faces[k - 1] == -2) box.faceStarts.Append(k);
        box.faceStream.Append(faces[k]);
    }
    ScriptTextBuffer script;
    WriteBrepBody(box.vertices, box.faceStream, box.faceStarts, script);
    std::string text;
    for (std::int32_t i = 0; i < script.Count(); ++i) text += script.GetAt(i).CStr();
    return text;
}

HostFillingSpec Spec(const char* part) {
    HostFillingSpec spec;
    spec.part = part;
    return spec;
}

}  // namespace

TEST_F(FillingExportTest, AnEmptyHoleWritesOnlyItsOpeningAndVoidsRelation) {
    CXDoor door = PlacedDoor(Spec(nullptr));
    ASSERT_EQ(door.emptyHole, 1);
    const std::int32_t before = CountInstances(file_);
    EXPECT_TRUE(ExportDoor(door, builder_, wall_, elements_, OpeningWallLine()));
    EXPECT_GT(CountInstances(file_), before);
    EXPECT_EQ(CountOfKind(file_, kIfcOpeningElement), 1);
    EXPECT_EQ(CountOfKind(file_, kIfcRelVoidsElement), 1);
    EXPECT_EQ(CountOfKind(file_, kIfcDoor), 0);
    EXPECT_EQ(CountOfKind(file_, kIfcRelFillsElement), 0);
    ASSERT_EQ(elements_.Count(), 1);
    const auto opening = First<IFC_OpeningElement_Hnd>(file_, kIfcOpeningElement);
    EXPECT_EQ(FindLinkHandle(OpeningTypeId(), door.hostElementId).Instance(), opening.Instance());
    EXPECT_EQ(std::string(opening.GetProjectId().Text()), std::string(door.fillingGlobalId))
        << "the opening keeps the hole's identity";
    const std::string data = Data();
    const std::string relation =
        Record(data, First<IFC_Hnd>(file_, kIfcRelVoidsElement).GetNumber());
    EXPECT_NE(relation.find(",.T.,.T.,#" + std::to_string(wall_.GetNumber()) + ",#" +
                            std::to_string(opening.GetNumber())),
              std::string::npos)
        << relation;
}

TEST_F(FillingExportTest, PlacesTheLeafByItsSideAndOnCurvedWallsByItsMiddle) {
    struct Case {
        const char* what;
        std::uint8_t openingSide;
        double arcAngle;
        P3Vector origin;
        P3Vector xAxis;
    };
    // Width 0.9, reveal 0.1 (0.2 from the other face with the side flag), millimetres.
    const Case cases[] = {
        {"from the start face", 0, 0.0, {0, 100, 0}, {1, 0, 0}},
        {"side flag", 1, 0.0, {900, 100, 0}, {-1, 0, 0}},
        {"curved", 0, std::numbers::pi / 2, {-450, 100, 0}, {1, 0, 0}},
        {"curved with the side flag", 1, std::numbers::pi / 2, {450, 100, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostFillingSpec spec = Spec("IFC_SimpleDoor");
        spec.openingSide = c.openingSide;
        CXDoor door(CreateHostFilling(DoorTypeId(), hostWall_, spec), kThickness, kMillimetres,
                    1.0);
        door.SetWall(P3Vector(), P3Vector(20, 0, 0), c.arcAngle, kThickness, 0.0, 2);
        ASSERT_TRUE(door.PlaceInWall());
        xL<IFC_Obj_Hnd> elements;
        elements.MakeEmpty();
        ExportDoor(door, builder_, wall_, elements, OpeningWallLine());
        ASSERT_EQ(elements.Count(), 2);
        IFC_Obj_Hnd opening, leaf;
        elements.GetAt(opening, 0);
        elements.GetAt(leaf, 1);
        ASSERT_TRUE(leaf.IsKindOf(kIfcDoor));
        P3Vector origin, xAxis;
        LeafFrame(opening, IFC_Door_Hnd(leaf.Instance()), &origin, &xAxis);
        ExpectVector(origin, c.origin, 1e-6);
        ExpectVector(xAxis, c.xAxis, 1e-9);
    }
}

TEST_F(FillingExportTest, WritesTheDoorOrWindowWithItsTypeAndPropertySets) {
    AddHostPart(host_.State(), 2, "Round Window");
    struct Case {
        std::int32_t hostType;
        const char* part;
        const char* type;
        const char* set;
    };
    const std::int32_t door = DoorTypeId();
    const std::int32_t window = WindowTypeId();
    const Case cases[] = {
        {door, "IFC_DoorSglSwing", ".SINGLESWING.", "'Pset_DoorSglSwing'"},
        {door, "Garden Door", ".SINGLESWING.", "'Pset_DoorGeneral'"},
        {door, "IFC_DoorSliding", ".SLIDE.", "'Pset_DoorSliding'"},
        {door, "IFC_SimpleDoor", ".SINGLESWING.", "'Pset_DoorType'"},
        {window, "IFC_WindowAwning", ".AWNING.", "'Pset_WindowAwning'"},
        {window, "IFC_SimpleWindow", ".SLIDING.", "'Pset_WindowType'"},
        {window, "Round Window", ".SLIDING.", "'Pset_WindowGeneral'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        const std::int32_t index = CreateHostFilling(c.hostType, hostWall_, Spec(c.part));
        xL<IFC_Obj_Hnd> elements;
        elements.MakeEmpty();
        std::uint32_t hostElementId = 0;
        std::string globalId;
        if (c.hostType == door) {
            CXDoor filling(index, kThickness, kMillimetres, 1.0);
            filling.SetWall(P3Vector(), P3Vector(6, 0, 0), 0.0, kThickness, 0.0, 2);
            ASSERT_TRUE(filling.PlaceInWall());
            ExportDoor(filling, builder_, wall_, elements, OpeningWallLine());
            hostElementId = filling.hostElementId;
            globalId = filling.fillingGlobalId;
        } else {
            CXWindow filling(index, kThickness, kMillimetres, 1.0);
            filling.SetWall(P3Vector(), P3Vector(6, 0, 0), 0.0, kThickness, 0.0, 2);
            ASSERT_TRUE(filling.PlaceInWall());
            ExportWindow(filling, builder_, wall_, elements, OpeningWallLine());
            hostElementId = filling.hostElementId;
            globalId = filling.fillingGlobalId;
        }
        ASSERT_EQ(elements.Count(), 2);
        IFC_Obj_Hnd opening, leaf;
        elements.GetAt(opening, 0);
        elements.GetAt(leaf, 1);
        const std::string data = Data();
        const std::string record = Record(data, leaf.GetNumber());
        const std::string entity = c.hostType == door ? "IFCDOOR('" : "IFCWINDOW('";
        EXPECT_EQ(record.rfind(entity + globalId + "'", 0), 0u) << record;
        EXPECT_NE(record.find(c.type), std::string::npos) << record;
        xPT typeDefinition;
        leaf.GetTypeDefinitions().GetAt(typeDefinition, 0);
        ASSERT_TRUE(typeDefinition.IsLive());
        EXPECT_NE(Record(data, typeDefinition.GetNumber()).find(c.set), std::string::npos);
        EXPECT_EQ(FindLinkHandle(c.hostType, hostElementId).Instance(), leaf.Instance());
        const IFC_ProductShape_Hnd shape =
            IFC_OpeningElement_Hnd(opening.Instance()).GetProductShape();
        EXPECT_STREQ(shape.GetDescriptor().Text(), c.hostType == door ? "DOOR" : "WINDOW");
    }
    // "No TypeDescriptor" is the type sets' descriptor.
    EXPECT_NE(Data().find("'No TypeDescriptor'"), std::string::npos);
}

TEST_F(FillingExportTest, TheOpeningIsARectangleOrThePolylineOfItsOutline) {
    CXDoor door = PlacedDoor(Spec("IFC_SimpleDoor"));
    ExportDoor(door, builder_, wall_, elements_, OpeningWallLine());
    const std::string data = Data();
    const auto rectangle = First<IFC_RectangleProfileDef_Hnd>(file_, kIfcRectangleProfileDef);
    ASSERT_TRUE(rectangle.IsLive());
    EXPECT_DOUBLE_EQ(rectangle.GetXDim(), 2100.0);
    EXPECT_DOUBLE_EQ(rectangle.GetYDim(), 900.0);
    std::int32_t contexts = 0;
    for (IFC_Instance* i = file_.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        if (!IFC_Hnd(i).IsKindOf(kIfcRepresentationContext)) continue;
        const std::string record = Record(data, i->number_);
        const std::string tail = record.substr(record.find("',") + 2);
        EXPECT_TRUE(tail == ".DESIGN.,.PLAN.,3)" || tail == ".OUTLINE.,.PLAN.,4)") << record;
        ++contexts;
    }
    EXPECT_EQ(contexts, 2);

    CXDoor shaped = PlacedDoor(Spec("IFC_SimpleDoor"));
    for (const P3Vector& p : {P3Vector(0, 0, 0), P3Vector(0, 0.9, 0), P3Vector(2.1, 0.45, 0)}) {
        shaped.outline.Append(p);
    }
    const std::int32_t polylines = CountOfKind(file_, kIfcPolyline);
    ExportDoor(shaped, builder_, wall_, elements_, OpeningWallLine());
    EXPECT_EQ(CountOfKind(file_, kIfcPolyline), polylines + 1);
    EXPECT_EQ(CountOfKind(file_, kIfcArbitraryProfileDef), 1);
}

TEST_F(FillingExportTest, AHoleOutlineReadsBackWithItsWidthHeightAndPlace) {
    struct Case {
        const char* what;
        std::vector<P3Vector> outline;  // along the wall, up
    };
    const Case cases[] = {
        {"rectangle", {{0, 0, 0}, {0.9, 0, 0}, {0.9, 2.1, 0}, {0, 2.1, 0}}},
        {"gabled", {{0, 0, 0}, {0.9, 0, 0}, {0.9, 1.8, 0}, {0.45, 2.1, 0}, {0, 1.8, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        elements_.MakeEmpty();
        CXDoor hole = PlacedDoor(Spec(nullptr));
        for (const P3Vector& p : c.outline) hole.outline.Append(p);
        ExportDoor(hole, builder_, wall_, elements_, OpeningWallLine());
        ASSERT_EQ(elements_.Count(), 1);
        IFC_Obj_Hnd opening;
        elements_.GetAt(opening, 0);
        const CXOpening back = ReadBack(opening);
        EXPECT_NEAR(back.width, 0.9, 1e-9);
        EXPECT_NEAR(back.height, 2.1, 1e-9);
        EXPECT_NEAR(back.position.x, 1.0, 1e-9);
        EXPECT_NEAR(back.position.z, 0.0, 1e-9);
        ASSERT_EQ(back.outline.Count(), static_cast<std::int32_t>(c.outline.size()));
        double lowest = 1e9, highest = -1e9;
        for (std::int32_t i = 0; i < back.outline.Count(); ++i) {
            lowest = std::min(lowest, back.outline.GetAt(i).y);
            highest = std::max(highest, back.outline.GetAt(i).y);
        }
        EXPECT_NEAR(highest - lowest, 2.1, 1e-9) << "the outline's y runs up";
    }
}

// An empty hole holds its offset across the wall: the opening is cut from the face nearer to it,
// the first (y -0.3) or the second (y 0), and reads back with that face's offset, its outline
// and place as from the first face.
TEST_F(FillingExportTest, AnEmptyHoleIsCutFromTheFaceItsOffsetNames) {
    const std::vector<P3Vector> gabled = {
        {0, 0, 0}, {0.9, 0, 0}, {0.9, 1.8, 0}, {0.45, 2.1, 0}, {0.2, 1.9, 0}};
    struct Case {
        double across;
        double face;
    };
    const Case cases[] = {{-0.3, -0.3}, {-0.2, -0.3}, {-0.05, 0.0}, {0.0, 0.0}, {0.15, 0.0}};
    std::vector<P3Vector> firstFaceOutline;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.across);
        elements_.MakeEmpty();
        CXDoor hole = PlacedDoor(Spec(nullptr));
        for (const P3Vector& p : gabled) hole.outline.Append(p);
        hole.position.y = c.across;
        ASSERT_TRUE(hole.PlaceInWall());
        ExportDoor(hole, builder_, wall_, elements_, OpeningWallLine());
        ASSERT_EQ(elements_.Count(), 1);
        IFC_Obj_Hnd opening;
        elements_.GetAt(opening, 0);
        const CXOpening back = ReadBack(opening);
        EXPECT_NEAR(back.position.y, c.face, 1e-9);
        EXPECT_NEAR(back.position.x, 1.0, 1e-9);
        EXPECT_NEAR(back.position.z, 0.0, 1e-9);
        EXPECT_NEAR(back.width, 0.9, 1e-9);
        EXPECT_NEAR(back.height, 2.1, 1e-9);
        EXPECT_NEAR(back.placement.depth, kThickness, 1e-9);
        ASSERT_EQ(back.outline.Count(), static_cast<std::int32_t>(gabled.size()));
        if (firstFaceOutline.empty()) {
            for (std::int32_t i = 0; i < back.outline.Count(); ++i) {
                firstFaceOutline.push_back(back.outline.GetAt(i));
            }
            continue;
        }
        for (std::int32_t i = 0; i < back.outline.Count(); ++i) {
            ExpectVector(back.outline.GetAt(i), firstFaceOutline[static_cast<std::size_t>(i)]);
        }
    }
}

TEST_F(FillingExportTest, TheBrepSwitchGivesTheLeafABoxAndRestoresTheFlags) {
    GetOptions()->doorWindowBrep = 1;
    builder_.flags[0] = 0;
    builder_.flags[1] = 0;
    CXDoor door = PlacedDoor(Spec("IFC_SimpleDoor"));
    ExportDoor(door, builder_, wall_, elements_, OpeningWallLine());
    EXPECT_EQ(builder_.flags[0], 0);
    EXPECT_EQ(builder_.flags[1], 0);
    IFC_Obj_Hnd leaf;
    elements_.GetAt(leaf, 1);
    const IFC_ProductShape_Hnd shape = IFC_Door_Hnd(leaf.Instance()).GetProductShape();
    ASSERT_TRUE(shape.IsLive());
    IFC_ShapeRep_Hnd box;
    shape.GetShapeRepresentations().GetAt(box, 0);
    EXPECT_EQ(box.GetRepresentationType(), kBoundingBoxRepresentation);
    EXPECT_STREQ(box.GetUsageDescriptor().Text(), "DOOR");
    const std::string record = Record(Data(), box.GetContextOfItems().GetNumber());
    EXPECT_EQ(record.substr(record.find("',") + 2), ".DESIGN.,.PLAN.,1)") << record;

    // Without the switch the leaf has no shape.
    GetOptions()->doorWindowBrep = 0;
    CXDoor plain = PlacedDoor(Spec("IFC_SimpleDoor"));
    xL<IFC_Obj_Hnd> elements;
    elements.MakeEmpty();
    ExportDoor(plain, builder_, wall_, elements, OpeningWallLine());
    elements.GetAt(leaf, 1);
    EXPECT_FALSE(IFC_Door_Hnd(leaf.Instance()).GetProductShape().IsSet());
}

TEST_F(FillingExportTest, ReexportUpdatesOnlyWhatChangedOnTheHost) {
    struct Case {
        const char* what;
        double width;
        std::uint8_t openingSide;
        bool newInstances;
        bool resized;
        bool newLeafPlacement;
    };
    const Case cases[] = {
        {"unchanged", 0.9, 0, false, false, false},
        // The leaf is placed in the opening, so it moves with the opening written anew.
        {"100 mm wider", 1.0, 0, true, true, true},
        {"flipped", 0.9, 1, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CXDoor first = PlacedDoor(Spec("IFC_DoorSglSwing"));
        xL<IFC_Obj_Hnd> elements;
        elements.MakeEmpty();
        ExportDoor(first, builder_, wall_, elements, OpeningWallLine());
        IFC_Obj_Hnd written;
        elements.GetAt(written, 1);
        const IFC_Door_Hnd ifcDoor(written.Instance());
        const IFC_LocalPlacement_Hnd leafPlacement = ifcDoor.GetLocalPlacement();
        IFC_Obj_Hnd openingObj;
        elements.GetAt(openingObj, 0);
        const IFC_OpeningElement_Hnd opening(openingObj.Instance());
        const IFC_LocalPlacement_Hnd openingPlacement = opening.GetLocalPlacement();
        const IFC_ProductShape_Hnd openingShape = opening.GetProductShape();

        HostFillingSpec spec = Spec("IFC_DoorSglSwing");
        spec.width = c.width;
        spec.openingSide = c.openingSide;
        CXDoor again = PlacedDoor(spec);
        again.registeredHandle = IFC_Root_Hnd(ifcDoor.Instance());
        const std::int32_t before = CountInstances(file_);
        xL<IFC_Obj_Hnd> none;
        none.MakeEmpty();
        ExportDoor(again, builder_, wall_, none, OpeningWallLine());
        EXPECT_EQ(none.Count(), 0);
        EXPECT_EQ(CountInstances(file_) > before, c.newInstances);
        const auto box = [&]() {
            IFC_ShapeRep_Hnd rep;
            opening.GetProductShape().GetShapeRepresentations().GetAt(rep, 0);
            IFC_GeometricRepItem_Hnd item;
            for (IFC_ISet<IFC_GeometricRepItem_Hnd> it(rep.GetItems()); it.HasCurrent();
                 it.Next()) {
                it.Current(item);
            }
            const IFC_AttDrivenExtrudedSolid_Hnd solid(item.Instance());
            IFC_AttDrivenExtrudedSegment_Hnd segment;
            solid.GetSegments().GetAt(segment, 0);
            return IFC_RectangleProfileDef_Hnd(segment.GetProfileDef().Instance()).GetYDim();
        }();
        EXPECT_DOUBLE_EQ(box, c.width * kMillimetres);
        EXPECT_EQ(ifcDoor.GetLocalPlacement().Instance() != leafPlacement.Instance(),
                  c.newLeafPlacement);
        // A changed opening gets its placement and shape anew, together.
        EXPECT_EQ(opening.GetLocalPlacement().Instance() != openingPlacement.Instance(),
                  c.newInstances);
        // The shape the save wrote is sized anew in place: its records stay, and its bounding
        // box takes the new width along the wall, the depth across it and the height up.
        EXPECT_EQ(opening.GetProductShape().Instance(), openingShape.Instance());
        IFC_ShapeRep_Hnd boxRep;
        opening.GetProductShape().GetShapeRepresentations().GetAt(boxRep, 1);
        ASSERT_EQ(boxRep.GetRepresentationType(), kBoundingBoxRepresentation);
        IFC_GeometricRepItem_Hnd boxItem;
        for (IFC_ISet<IFC_GeometricRepItem_Hnd> it(boxRep.GetItems()); it.HasCurrent(); it.Next()) {
            it.Current(boxItem);
        }
        const IFC_BoundingBox_Hnd boundingBox(boxItem.Instance());
        EXPECT_DOUBLE_EQ(boundingBox.GetXDim(), c.width * kMillimetres);
        EXPECT_DOUBLE_EQ(boundingBox.GetYDim(), kThickness * kMillimetres);
        EXPECT_DOUBLE_EQ(boundingBox.GetZDim(), 2.1 * kMillimetres);
        if (c.resized) {
            EXPECT_NE(
                Data().find("IFCSIMPLEPROPERTY('NominalWidth',IFCPOSITIVELENGTHMEASURE(1000."),
                std::string::npos);
        }
    }
}

TEST_F(FillingExportTest, AnOpeningShapeIsSizedInPlaceOnlyWhereItHasTheFormTheSaveWrites) {
    struct Case {
        const char* what;
        P3Vector segmentShift;
        P3Vector cornerShift;
        bool reversedAxis;
        std::int32_t hostOutlinePoints;
        std::int32_t writtenOutlinePoints;
        bool boxDeleted;
        bool takesHostSize;
    };
    const Case cases[] = {
        {"as written", {}, {}, false, 0, 0, false, true},
        {"segment elsewhere in the opening", {0.1, 0, 0}, {}, false, 0, 0, false, false},
        {"box from another corner", {}, {0, 0, 0.05}, false, 0, 0, false, false},
        {"extruded the other way", {}, {}, true, 0, 0, false, false},
        {"the host's opening has an outline", {}, {}, false, 4, 0, false, false},
        {"a polyline profile", {}, {}, false, 0, 4, false, false},
        // The representation still lists the box: a shape with an item it lacks is not kept.
        {"its box deleted", {}, {}, false, 0, 0, true, false},
    };
    const CXDoor door = PlacedDoor(Spec("IFC_DoorSglSwing"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagedArray<P3Vector> written;
        for (std::int32_t i = 0; i < c.writtenOutlinePoints; ++i) {
            written.Append(P3Vector(i % 2 == 0 ? 0.0 : 0.9, i < 2 ? 0.0 : 2.1, 0.0));
        }
        const IFC_ProductShape_Hnd shape =
            WriteOpeningShape(door.placement, builder_, kMillimetres, "DOOR", written);
        if (c.boxDeleted) {
            for (IFC_IBag<IFC_ShapeRep_Hnd> reps(shape.GetShapeRepresentations());
                 reps.HasCurrent(); reps.Next()) {
                IFC_ShapeRep_Hnd representation;
                reps.Current(representation);
                IFC_IBag<IFC_GeometricRepItem_Hnd> items(representation.GetItems());
                IFC_GeometricRepItem_Hnd item;
                items.Current(item);
                if (item.IsKindOf(kIfcBoundingBox)) IFC_Hnd(item.Instance()).MarkDeleted();
            }
        }
        CXOpeningPlacement host = door.placement;
        host.segmentOrigin = host.segmentOrigin + c.segmentShift;
        host.profileCorner = host.profileCorner + c.cornerShift;
        if (c.reversedAxis) host.segmentAxis = host.segmentAxis * -1.0;
        EXPECT_EQ(OpeningShapeTakesHostSize(shape, host, c.hostOutlinePoints, kMillimetres),
                  c.takesHostSize);
    }
}

TEST_F(FillingExportTest, ADoorTooWideForItsCurvedWallIsSkippedWithOneLine) {
    HostFillingSpec spec = Spec("IFC_SimpleDoor");
    spec.width = 2.5;
    const std::int32_t index = CreateHostFilling(DoorTypeId(), hostWall_, spec);
    // An arc of half a circle from (0, 0) to (2, 0): radius 1.
    const PlaceFilling place = [](CXOpening& filling) {
        filling.SetWall(P3Vector(), P3Vector(2, 0, 0), std::numbers::pi, kThickness, 0.0, 2);
        return filling.PlaceInWall();
    };
    const auto& window = host_.State().reportWindow;
    const std::size_t before = window.size();
    PagedArray<CXDoor> doors;
    CollectWallDoors(index, kThickness, kMillimetres, 1.0, place, doors);
    EXPECT_EQ(doors.Count(), 0);
    ASSERT_EQ(window.size(), before + 1);
    EXPECT_EQ(window.back().text.rfind("Error:   Opening width too large: 2.500000 !", 0), 0u);
}

TEST_F(FillingExportTest, TheBodyOfTheHostDoorShapesItsOpening) {
    GetOptions()->doorWindowBrep = 1;
    CXDoor door = PlacedDoor(Spec("IFC_DoorSglSwing"));
    ASSERT_NE(door.hostIndex, 0u);
    // The leaf: a box 0.9 by 0.05 by 2.1 at the reveal, 1 m along the wall.
    HostModel3D& model = host_.State().Part<HostModel3D>();
    std::vector<HostModelBody> bodies =
        ReadScriptBodies(BoxScript(P3Vector(1.0, -0.2, 0.0), P3Vector(0.9, 0.05, 2.1)));
    ASSERT_EQ(bodies.size(), 1u);
    for (HostModelBody& body : bodies) {
        body.elementType = DoorTypeId();
        body.elementIndex = static_cast<std::int32_t>(door.hostIndex);
        for (int k = 0; k < 12; ++k) body.transformation[k] = (k % 5 == 0) ? 1.0 : 0.0;
        model.bodies.push_back(body);
    }
    model.elementBodies[{DoorTypeId(), static_cast<std::int32_t>(door.hostIndex)}] = {
        static_cast<std::int32_t>(model.bodies.size()), 1};

    ExportDoor(door, builder_, wall_, elements_, OpeningWallLine());
    IFC_Obj_Hnd opening, leaf;
    elements_.GetAt(opening, 0);
    elements_.GetAt(leaf, 1);
    const xL<IFC_ShapeRep_Hnd> leafReps =
        IFC_Door_Hnd(leaf.Instance()).GetProductShape().GetShapeRepresentations();
    ASSERT_EQ(leafReps.Count(), 2) << "the box and the faceted body";
    IFC_ShapeRep_Hnd body;
    leafReps.GetAt(body, 1);
    EXPECT_EQ(body.GetRepresentationType(), kArbitraryRepresentation);

    // The opening's rectangle became the polyline of the leaf's outline, (up, along) the wall.
    EXPECT_EQ(CountOfKind(file_, kIfcArbitraryProfileDef), 1);
    const auto rectangle = First<IFC_RectangleProfileDef_Hnd>(file_, kIfcRectangleProfileDef);
    EXPECT_FALSE(rectangle.IsSet()) << "the rectangle is not written";
    IFC_ShapeRep_Hnd solid;
    IFC_OpeningElement_Hnd(opening.Instance())
        .GetProductShape()
        .GetShapeRepresentations()
        .GetAt(solid, 0);
    EXPECT_EQ(solid.GetRepresentationType(), kAdvancedRepresentation);
    const std::string data = Data();
    const auto polyline = First<IFC_Hnd>(file_, kIfcPolyline);
    std::string points;
    for (IFC_Instance* i = file_.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        const std::string record = Record(data, i->number_);
        if (record.rfind("IFCCARTESIANPOINT((", 0) == 0 &&
            record.find(",", 19) != std::string::npos &&
            record.find(",", record.find(",", 19) + 1) == std::string::npos) {
            points += record.substr(18) + " ";
        }
    }
    EXPECT_NE(Record(data, polyline.GetNumber()), "") << points;
    EXPECT_NE(points.find("(2100.,0.)"), std::string::npos) << points;
    EXPECT_NE(points.find("(2100.,899.99"), std::string::npos) << points;
}

TEST_F(FillingExportTest, SetsCommonLengthsInTheOccurrenceSetOfTheCommonSet) {
    CXDoor door = PlacedDoor(Spec("IFC_DoorSglSwing"));
    ExportDoor(door, builder_, wall_, elements_, OpeningWallLine());
    IFC_Obj_Hnd leaf;
    elements_.GetAt(leaf, 1);
    const PsetTableRow* table = Pset_DoorDblSwing::Table();
    ASSERT_EQ(leaf.GetOccurrenceProperties().Count(), 0) << "the first door shares its set";

    // No occurrence set of the common set: a new one of the type definition holds the value.
    EXPECT_TRUE(SetCommonPropertyValue(builder_, table, leaf, "NominalWidth", 1000.0));
    ASSERT_EQ(leaf.GetOccurrenceProperties().Count(), 1);
    xOP occurrence;
    leaf.GetOccurrenceProperties().GetAt(occurrence, 0);
    xPT typeDefinition;
    leaf.GetTypeDefinitions().GetAt(typeDefinition, 0);
    EXPECT_EQ(occurrence.GetTypeReference().Instance(), typeDefinition.Instance());
    EXPECT_STREQ(occurrence.GetDescriptor().Text(), "Pset_DoorSglSwing");
    IFC_Property_Hnd member;
    occurrence.GetHasProperties().GetAt(member, 0);
    const xP common(member.Instance());
    EXPECT_STREQ(common.GetDescriptor().Text(), "CommonDoorProperties");

    // A second property joins that set; a property it holds takes the new value.
    EXPECT_TRUE(SetCommonPropertyValue(builder_, table, leaf, "NominalHeight", 2200.0));
    EXPECT_TRUE(SetCommonPropertyValue(builder_, table, leaf, "nominalwidth", 1100.0));
    EXPECT_EQ(leaf.GetOccurrenceProperties().Count(), 1);
    EXPECT_EQ(common.GetHasProperties().Count(), 2);
    const std::string data = Data();
    EXPECT_NE(data.find("IFCSIMPLEPROPERTY('NominalWidth',IFCPOSITIVELENGTHMEASURE(1100.))"),
              std::string::npos);
    EXPECT_NE(data.find("IFCSIMPLEPROPERTY('NominalHeight',IFCPOSITIVELENGTHMEASURE(2200.))"),
              std::string::npos);

    // A property outside the common set, or an element without type definition: nothing.
    EXPECT_FALSE(SetCommonPropertyValue(builder_, table, leaf, "PanelWidth", 1.0));
    EXPECT_FALSE(SetCommonPropertyValue(builder_, table, IFC_Obj_Hnd(wall_.Instance()),
                                        "NominalWidth", 1.0));
}

TEST_F(FillingExportTest, ARegisteredOpeningIsKeptWhileUnchangedAndElseReshaped) {
    CXDoor first = PlacedDoor(Spec(nullptr));
    ExportDoor(first, builder_, wall_, elements_, OpeningWallLine());
    IFC_Obj_Hnd element;
    elements_.GetAt(element, 0);
    const IFC_OpeningElement_Hnd opening(element.Instance());
    const IFC_LocalPlacement_Hnd placement = opening.GetLocalPlacement();
    const IFC_ProductShape_Hnd shape = opening.GetProductShape();

    // The same hole again: not one instance more, placement and shape as they were.
    CXDoor same = PlacedDoor(Spec(nullptr));
    same.registeredHandle = IFC_Root_Hnd(opening.Instance());
    const std::int32_t before = CountInstances(file_);
    xL<IFC_Obj_Hnd> none;
    none.MakeEmpty();
    ExportDoor(same, builder_, wall_, none, OpeningWallLine());
    EXPECT_EQ(CountInstances(file_), before);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_TRUE(opening.GetLocalPlacement() == placement);
    EXPECT_TRUE(opening.GetProductShape() == shape);

    // A door wider than the hole: the opening is reused with a placement and shape of its size.
    HostFillingSpec wider = Spec("IFC_SimpleDoor");
    wider.width = 1.2;
    CXDoor door = PlacedDoor(wider);
    door.registeredHandle = IFC_Root_Hnd(opening.Instance());
    xL<IFC_Obj_Hnd> elements;
    elements.MakeEmpty();
    ExportDoor(door, builder_, wall_, elements, OpeningWallLine());
    EXPECT_EQ(CountOfKind(file_, kIfcOpeningElement), 1);
    EXPECT_EQ(CountOfKind(file_, kIfcRelVoidsElement), 1);
    ASSERT_EQ(elements.Count(), 1) << "only the door is new";
    EXPECT_FALSE(opening.GetProductShape() == shape);
    const CXOpening back = ReadBack(element);
    EXPECT_NEAR(back.width, 1.2, 1e-9);
    EXPECT_NEAR(back.position.x, door.position.x, 1e-9);
    const std::string data = Data();
    const auto fills = First<IFC_Hnd>(file_, kIfcRelFillsElement);
    EXPECT_NE(
        Record(data, fills.GetNumber()).find(",#" + std::to_string(opening.GetNumber()) + ","),
        std::string::npos);
}

}  // namespace door_window_export_test

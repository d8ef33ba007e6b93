// Tests of the space export: quantities, the property sets of each space, dropped boundaries and
// a space object that cannot be placed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/ui/OptionUnitFactors.h"
#include "exchange/registry/CXElementRegistry.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/drivers/SpaceExport.h"
#include "addon/elements/ElementBuilders.h"
#include "exchange/drivers/SpaceImport.h"
#include "exchange/drivers/SpatialExport.h"
#include "step/values/IFC_AggrIter.h"
#include "tests/exchange/ExportModelSupport.h"

namespace space_export_test {

namespace {

// A space over a 4000 x 3000 rectangle from (0, 10000), 2500 high, named "Kitchen", with its
// four quantities, in millimetres.
const char* const kKitchen =
    "#1=IFCOWNERHISTORY(1,1,'TEST','Kitchen',$);\n"
    "#2=IFCCARTESIANPOINT((0.,0.,0.));\n#3=IFCDIRECTION((0.,0.,1.));\n"
    "#4=IFCDIRECTION((1.,0.,0.));\n#5=IFCAXIS2PLACEMENT3D(#2,#3,#4);\n"
    "#6=IFCREPRESENTATIONCONTEXT('2sSpace0000000000006',.DESIGN.,.PLAN.,3);\n"
    "#7=IFCCARTESIANPOINT((0.,0.));\n#8=IFCDIRECTION((1.,0.));\n"
    "#9=IFCAXIS2PLACEMENT2D(#7,#8);\n"
    "#10=IFCRECTANGLEPROFILEDEF(#9,.AREA.,4000.,3000.);\n"
    "#11=IFCATTDRIVENEXTRUDEDSEGMENT(*,*,2500.,#5,#10);\n"
    "#12=IFCATTDRIVENEXTRUDEDSOLID((#11));\n"
    "#13=IFCSHAPEREPRESENTATION((#12),#6,.STANDARD.,'Body');\n"
    "#14=IFCPRODUCTSHAPE('2sSpace0000000000014',(#13),'Space');\n"
    "#15=IFCCARTESIANPOINT((0.,10000.,0.));\n#16=IFCAXIS2PLACEMENT3D(#15,#3,#4);\n"
    "#17=IFCLOCALPLACEMENT('2sSpace0000000000017',$,#16);\n"
    "#18=IFCSIMPLEPROPERTY('SpaceName',IFCDESCRIPTIVEMEASURE('Kitchen'));\n"
    "#19=IFCPROPERTYSET('2sSpace0000000000019','CommonSpaceProperties',(#18));\n"
    "#20=IFCOCCURRENCEPROPERTYSET('2sSpace0000000000020','Pset_SpaceOccupied',(#19),#23);\n"
    "#21=IFCSPACEBOUNDARY('2sSpace0000000000021',#1,(),(),(),#17,$,$,$,.F.,$);\n"
    "#22=IFCSPACE('2sSpace0000000000022',#1,(#23),(#20),(),#17,#14,$,$,.OCCUPIED.,(#21),14000.,"
    "12.,30.,2500.);\n"
    "#23=IFCPROPERTYTYPEDEF('2sSpace0000000000023',#1,'Pset_SpaceOccupied','IfcSpace',"
    "'OCCUPIED',$,.CROSSDOMAIN.,(),$);\n";

class SpaceExportTest : public ExportModelTest {
protected:
    void SetUp() override {
        ExportModelTest::SetUp();
        LengthUnitFactor = 1000.0;
        ClearElementRegistry();
    }
    void TearDown() override {
        ClearElementRegistry();
        LengthUnitFactor = 1.0;
        ExportModelTest::TearDown();
    }
    // The kitchen read into the export's file, with the further records, and imported as host
    // zone 1.
    IFC_Space_Hnd ImportKitchen(const std::string& further = "") {
        EXPECT_TRUE(ReadInto(kKitchen + further));
        const auto space = InstanceNumbered<IFC_Space_Hnd>(file_, 22);
        ImportSpace(space);
        return space;
    }
    // Host zone 1 (or index) exported as the storey walk hands it over.
    std::int16_t ExportZone(xL<IFC_Obj_Hnd>& objects, std::int32_t index = 1) {
        ElemRecords records = AllocRecords(1);
        SetRecordType(records, 0, ZoneTypeId());
        SetRecordIndex(records, 0, index);
        EXPECT_TRUE(GetRecordElement(records, 0));
        EXPECT_TRUE(GetRecordMemo(records, 0));
        const std::int16_t answer =
            ExportSpaceEntry(builder_, records, 0, IFC_BldgStorey_Hnd(), objects);
        FreeRecordMemo(records, 0);
        FreeRecords(&records);
        return answer;
    }

    // A host wall 0.3 thick and 3 high on the zone's storey, from begin to end (in metres),
    // linked to the IfcWall #number of the file as if it had been exported.
    void AddExportedWall(const P3Vector& begin, const P3Vector& end, std::uint32_t number) {
        ElemRecords wall = AllocRecords(1);
        GetElementDefaults(wall, 0, WallTypeId(), false);
        std::uint8_t* element = GetRecordPtr(wall, 0)->element;
        const double line[4] = {begin.x, begin.y, end.x, end.y};
        std::memcpy(element + ElementField::kWallBeginX, line, sizeof line);
        WriteRecordField<double>(element, ElementField::kWallBaseOffset, 0.0);
        WriteRecordField<double>(element, ElementField::kWallHeight, 3.0);
        WriteRecordField<double>(element, ElementField::kWallThickness, 0.3);
        WriteRecordField<std::int32_t>(element, ElementField::kWallReferenceCode, 2);
        EXPECT_EQ(CreateRecordElement(wall, 0), 0);
        FreeRecords(&wall);
        std::int32_t count = 0;
        GetElementCount(WallTypeId(), &count);
        AddElementLink(GetElemIdByIndex(count, WallTypeId()), WallTypeId(),
                       InstanceNumbered<IFC_Root_Hnd>(file_, number));
    }

    CXExportBuilder builder_{&file_, nullptr, nullptr};
};

// An IfcWall of the file that a host wall can stand for.
const char* const kWall =
    "#30=IFCMATERIAL('Brick',$);\n#31=IFCMATERIALLAYER(#30,0.,300.,1);\n"
    "#32=IFCMATERIALLAYERSET('Brick 300',(#31));\n#33=IFCMATERIALLAYERSETUSAGE(#32,0.,.T.);\n"
    "#34=IFCWALL('2sSpace0000000000034',#1,(),(),(),#17,$,$,$,*,.LAYEREDWALL.,#33,$,$);\n";

std::size_t Occurrences(const std::string& text, const std::string& word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos;
         at = text.find(word, at + word.size())) {
        ++count;
    }
    return count;
}

}  // namespace

TEST(SpaceQuantities, WritesOnlyQuantitiesAboveZeroInFileUnits) {
    constexpr double kUnset = IFC_Real::kUnset;
    struct Case {
        const char* name;
        double perimeter, area, height;
        CXSpaceQuantities expected;
    };
    const Case cases[] = {
        {"zone area 20, height 2.5", 18.0, 20.0, 2.5, {18000.0, 20.0, 50.0 * 1e9, 2500.0}},
        {"zone height 0", 18.0, 20.0, 0.0, {18000.0, 20.0, kUnset, kUnset}},
        {"space object", 0.0, 0.0, 0.0, {kUnset, kUnset, kUnset, kUnset}},
        {"negative area", 18.0, -20.0, 2.5, {18000.0, kUnset, kUnset, 2500.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CXSpaceQuantities q =
            SpaceQuantities(c.perimeter, c.area, c.height, 1000.0, 1.0, 1e9);
        EXPECT_DOUBLE_EQ(q.perimeter, c.expected.perimeter);
        EXPECT_DOUBLE_EQ(q.area, c.expected.area);
        EXPECT_DOUBLE_EQ(q.volume, c.expected.volume);
        EXPECT_DOUBLE_EQ(q.height, c.expected.height);
    }
}

TEST_F(SpaceExportTest, EachSpaceWritesItsOwnTypeDefinitionAndOccurrenceSet) {
    xL<xPT> types;
    types.MakeEmpty();
    xL<xOP> occurrences;
    occurrences.MakeEmpty();
    ExportSpaceProperties(builder_, types, occurrences, "Kitchen", "K1");
    EXPECT_EQ(Data(),
              "#1=IFCPROPERTYTYPEDEF('00001000000000000000',$,'Pset_SpaceOccupied','IfcSpace',"
              "'OCCUPIED',$,.CROSSDOMAIN.,(),$);\n"
              "#2=IFCSIMPLEPROPERTY('SpaceName',IFCDESCRIPTIVEMEASURE('Kitchen'));\n"
              "#3=IFCSIMPLEPROPERTY('SpaceNumber',IFCDESCRIPTIVEMEASURE('K1'));\n"
              "#4=IFCPROPERTYSET('00002000000000000000','CommonSpaceProperties',(#2,#3));\n"
              "#5=IFCSIMPLEPROPERTY('CodeUseType',IFCDESCRIPTIVEMEASURE(''));\n"
              "#6=IFCSIMPLEPROPERTY('Occupants',IFCINTEGER(0));\n"
              "#7=IFCOCCURRENCEPROPERTYSET('00003000000000000000','Pset_SpaceOccupied',"
              "(#4,#5,#6),#1);\n");
    ExportSpaceProperties(builder_, types, occurrences, "Hall", "");
    const std::string data = Data();
    EXPECT_EQ(Occurrences(data, "IFCPROPERTYTYPEDEF("), 2u);
    EXPECT_EQ(Occurrences(data, "IFCOCCURRENCEPROPERTYSET("), 2u);
    EXPECT_NE(data.find("(#11,#12,#13),#8);"), std::string::npos);
    EXPECT_EQ(types.Count(), 2u);
    EXPECT_EQ(occurrences.Count(), 2u);
}

TEST_F(SpaceExportTest, DroppedBoundariesTakeTheRelationsThatProvideThemAlong) {
    ASSERT_TRUE(ReadInto(
        "#1=IFCOWNERHISTORY(1,1,'TEST',$,$);\n"
        "#2=IFCCARTESIANPOINT((0.,0.,0.));\n#3=IFCDIRECTION((0.,0.,1.));\n"
        "#4=IFCAXIS2PLACEMENT3D(#2,#3,$);\n#5=IFCLOCALPLACEMENT('2sSpace0000000000005',$,#4);\n"
        "#10=IFCSPACE('2sSpace0000000000010',#1,(),(),(),#5,$,$,$,.OCCUPIED.,(#11,#14),$,$,$,$);\n"
        "#11=IFCSPACEBOUNDARY('2sSpace0000000000011',#1,(),(),(),#5,$,$,$,.T.,$);\n"
        "#12=IFCCOLUMN('2sSpace0000000000012',#1,(),(),(),#5,$,$,$,$,.SIMPLECOLUMN.,$,$);\n"
        "#13=IFCRELSEPARATESSPACES('2sSpace0000000000013',#1,(),.F.,.F.,#12,(#11));\n"
        "#14=IFCSPACEBOUNDARY('2sSpace0000000000014',#1,(),(),(),#5,$,$,$,.F.,$);\n"));
    const auto space = InstanceNumbered<IFC_Space_Hnd>(file_, 10);
    ASSERT_TRUE(space.IsLive());
    EXPECT_TRUE(DeleteSpaceBoundaries(space));
    const std::string data = Data();
    for (const char* gone : {"#11=", "#13=", "#14="}) {
        EXPECT_EQ(Record(data, std::stoul(std::string(gone).substr(1))), "") << gone;
    }
    EXPECT_NE(Record(data, 10), "");
    EXPECT_NE(Record(data, 12), "");
}

TEST_F(SpaceExportTest, AnElementTheHostCannotGiveFailsTheStorey) {
    // A space object without placement, and a zone without outline: nothing is written and
    // the storey walk hears of it.
    for (const std::int32_t type : {ObjectTypeId(), ZoneTypeId()}) {
        SCOPED_TRACE(type);
        ElemRecords records = AllocRecords(1);
        ASSERT_NE(records, nullptr);
        ClearRecord(records, 0);
        SetRecordType(records, 0, type);
        SetRecordIndex(records, 0, 4711);
        xL<IFC_Obj_Hnd> objects;
        objects.MakeEmpty();
        EXPECT_EQ(ExportSpaceEntry(builder_, records, 0, IFC_BldgStorey_Hnd(), objects),
                  kSpaceNotExported);
        if (type == ZoneTypeId()) {
            EXPECT_FALSE(ExportElement(builder_, records, 0, IFC_BldgStorey_Hnd(), objects));
        }
        EXPECT_EQ(objects.Count(), 0u);
        EXPECT_EQ(Data(), "");
        FreeRecords(&records);
    }
}

TEST_F(SpaceExportTest, AnUnchangedImportedSpaceStaysAsItWas) {
    ImportKitchen();
    const std::string before = Data();
    xL<IFC_Obj_Hnd> objects;
    objects.MakeEmpty();
    EXPECT_EQ(ExportZone(objects), kSpaceExported);
    EXPECT_EQ(objects.Count(), 0u);
    EXPECT_EQ(Data(), before);
}

TEST_F(SpaceExportTest, ANewZoneBecomesASpaceWithShapeQuantitiesSetsAndBoundaries) {
    ImportKitchen();
    ClearElementRegistry();
    xL<IFC_Obj_Hnd> objects;
    objects.MakeEmpty();
    ASSERT_EQ(ExportZone(objects), kSpaceExported);
    ASSERT_EQ(objects.Count(), 1u);
    const std::string data = Data();
    IFC_IList<IFC_Obj_Hnd> walk(objects);
    IFC_Obj_Hnd written;
    walk.Current(written);
    EXPECT_EQ(Record(data, written.GetNumber()),
              "IFCSPACE('0000S000000000000000',#85,(#86),(#92),(#122),#45,#42,$,$,.OCCUPIED.,"
              "(#57,#62,#67,#72,#77,#82),14000.,12.,30.,2500.)");
    // The outline in the frame of its first edge, the box of its extent, placed where the
    // zone's first point stands.
    EXPECT_EQ(Record(data, 29), "IFCPOLYLINE((#24,#25,#26,#27,#28))");
    EXPECT_EQ(Record(data, 26), "IFCCARTESIANPOINT((4000.,3000.))");
    EXPECT_EQ(Record(data, 35), "IFCATTDRIVENEXTRUDEDSEGMENT(*,*,2500.,#34,#30)");
    EXPECT_EQ(Record(data, 39), "IFCBOUNDINGBOX(#33,4000.,3000.,2500.)");
    EXPECT_EQ(Record(data, 42), "IFCPRODUCTSHAPE('00003000000000000000',(#38,#41),'Space')");
    EXPECT_EQ(Record(data, 43), "IFCCARTESIANPOINT((0.,10000.,0.))");
    EXPECT_EQ(Record(data, 45), "IFCLOCALPLACEMENT('00004000000000000000',$,#44)");
    // Four sides, floor and ceiling at the space's placement: virtual without walls.
    EXPECT_EQ(Occurrences(data, ",#45,"), 1u + 6u);
    EXPECT_EQ(Occurrences(data, "$,$,.F.,$);"), 7u);
    // The zone's name describes the space's own owner history and fills its sets.
    EXPECT_EQ(Record(data, 85), "IFCOWNERHISTORY($,0,$,'Kitchen',#84)");
    EXPECT_EQ(Record(data, 87), "IFCSIMPLEPROPERTY('SpaceName',IFCDESCRIPTIVEMEASURE('Kitchen'))");
    EXPECT_EQ(Record(data, 92),
              "IFCOCCURRENCEPROPERTYSET('0000P000000000000000','Pset_SpaceOccupied',"
              "(#89,#90,#91),#86)");
    // The imported space is left alone.
    EXPECT_EQ(Record(data, 22),
              "IFCSPACE('2sSpace0000000000022',#1,(#23),(#20),(),#17,#14,$,$,.OCCUPIED.,(#21),"
              "14000.,12.,30.,2500.)");
}

TEST_F(SpaceExportTest, AMovedSpaceGetsOnlyANewPlacement) {
    const IFC_Space_Hnd space = ImportKitchen();
    // The file holds the space 1000 to the right of where the host's zone stands.
    const IFC_Axis2Placement3D_Hnd axes = builder_.NewAxis2Placement3DFromVectors(
        P3Vector(1000.0, 10000.0, 0.0), P3Vector::ZAxis, P3Vector::XAxis);
    space.SetLocalPlacement(
        builder_.NewLocalPlacement(IFC_ObjectWithPlacementSelect(), IFC_Axis2Placement(axes)));
    const std::string before = Data();
    xL<IFC_Obj_Hnd> objects;
    objects.MakeEmpty();
    EXPECT_EQ(ExportZone(objects), kSpaceExported);
    EXPECT_EQ(objects.Count(), 0u);
    const std::string data = Data();
    EXPECT_EQ(Record(data, 29), "IFCCARTESIANPOINT((0.,10000.,0.))");
    EXPECT_EQ(Record(data, 30), "IFCAXIS2PLACEMENT3D(#29,#25,#26)");
    EXPECT_EQ(Record(data, 31), "IFCLOCALPLACEMENT('00002000000000000000',$,#30)");
    EXPECT_EQ(Record(data, 32), "");
    EXPECT_EQ(Record(data, 22),
              "IFCSPACE('2sSpace0000000000022',#1,(#23),(#20),(),#31,#14,$,$,.OCCUPIED.,(#21),"
              "14000.,12.,30.,2500.)");
    EXPECT_EQ(data.substr(0, data.find("#22=")), before.substr(0, before.find("#22=")));
}

TEST_F(SpaceExportTest, AWallAlongAnEdgeMakesItsBoundaryPhysical) {
    ImportKitchen(kWall);
    ClearElementRegistry();
    // Along the kitchen's lower edge, from (0, 10) to (4, 10).
    AddExportedWall(P3Vector(0.0, 10.0, 0.0), P3Vector(4.0, 10.0, 0.0), 34);
    xL<IFC_Obj_Hnd> objects;
    objects.MakeEmpty();
    ASSERT_EQ(ExportZone(objects), kSpaceExported);
    const std::string data = Data();
    EXPECT_EQ(Occurrences(data, ",.T.,$);"), 1u) << data;
    EXPECT_EQ(Occurrences(data, ",.F.,$);"), 1u + 5u) << data;
    EXPECT_EQ(Occurrences(data, "IFCRELSEPARATESSPACES("), 1u) << data;
    EXPECT_NE(data.find(",#34,("), std::string::npos) << data;
}

TEST_F(SpaceExportTest, AReshapedSpaceIsUpdatedInPlaceWithNewBoundaries) {
    ImportKitchen();
    // The file's kitchen is 1000 wider than the host's zone.
    InstanceNumbered<IFC_RectangleProfileDef_Hnd>(file_, 10).SetXDim(5000.0);
    xL<IFC_Obj_Hnd> objects;
    objects.MakeEmpty();
    ASSERT_EQ(ExportZone(objects), kSpaceExported);
    EXPECT_EQ(objects.Count(), 0u);
    const std::string data = Data();
    EXPECT_EQ(Occurrences(data, "IFCSPACE("), 1u);
    // Its old boundary is gone, its type definitions and owner history (named as the zone)
    // stay; shape, placement, sets, quantities and boundaries are new.
    EXPECT_EQ(Record(data, 21), "");
    const std::string record = Record(data, 22);
    EXPECT_EQ(record.rfind("IFCSPACE('2sSpace0000000000022',#1,(#23),(#", 0), 0u) << record;
    EXPECT_EQ(record.find(",#17,#14,"), std::string::npos) << record;
    EXPECT_NE(record.find(",14000.,12.,30.,2500.)"), std::string::npos) << record;
    EXPECT_EQ(Occurrences(data, "IFCSPACEBOUNDARY("), 6u);
    EXPECT_EQ(Occurrences(data, "IFCBOUNDINGBOX(#"), 1u);
    EXPECT_NE(data.find(",4000.,3000.,2500.);"), std::string::npos);
}

namespace {

// The host zone renamed and renumbered as a user does it in the host.
void RenameZone(std::int32_t index, const char* name, const char* number) {
    ElemRecords records = AllocRecords(1);
    SetRecordType(records, 0, ZoneTypeId());
    SetRecordIndex(records, 0, index);
    ASSERT_TRUE(GetRecordElement(records, 0));
    ASSERT_TRUE(GetRecordMemo(records, 0));
    ASSERT_NE(GetZoneRecord(records, 0, 1.0), nullptr);
    SetZoneNameParam(records, 0, name);
    SetZoneNumberParam(records, 0, number);
    EXPECT_TRUE(ChangeRecordElement(records, 0));
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
}

}  // namespace

// A zone whose outline did not change keeps its space, instance and GlobalId, and the space
// takes the zone's name and number: in place where its occurrence sets hold them, in an
// occurrence set of its own where they do not. A name longer than a zone keeps is no rename, nor
// is the name a zone gets when the file gives it none.
TEST_F(SpaceExportTest, AKeptSpaceTakesTheZonesNewNameAndNumber) {
    const std::string longName = "Kitchen with a long, long name";
    struct Case {
        const char* what;
        std::string fileName;
        const char* name;
        const char* number;
        bool changed;
        std::uint32_t occurrenceSets;
    };
    const Case cases[] = {
        {"renamed", "Kitchen", "Pantry", "", true, 1},
        {"renumbered", "Kitchen", "Kitchen", "K2", true, 2},
        {"both", "Kitchen", "Pantry", "P1", true, 2},
        {"kept, the name cut", longName, nullptr, "", false, 1},
        {"kept, no name in the file", "", nullptr, "", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ASSERT_TRUE(ReadInto(kKitchen));
        IFC_MeasureValue value;
        value.InitDescriptiveMeasureCell(IFC_String(c.fileName.c_str()));
        InstanceNumbered<IFC_SimpleProperty_Hnd>(file_, 18).SetValueComponent(value);
        const auto space = InstanceNumbered<IFC_Space_Hnd>(file_, 22);
        ImportSpace(space);
        // The zone the space became: the last of the host's zones.
        std::int32_t zone = 0;
        ASSERT_TRUE(GetElementCount(ZoneTypeId(), &zone));
        if (c.name != nullptr) RenameZone(zone, c.name, c.number);
        const std::string before = Data();
        xL<IFC_Obj_Hnd> objects;
        objects.MakeEmpty();
        ASSERT_EQ(ExportZone(objects, zone), kSpaceExported);
        EXPECT_EQ(objects.Count(), 0u);
        const std::string data = Data();
        if (!c.changed) {
            EXPECT_EQ(data, before);
            continue;
        }
        EXPECT_EQ(Occurrences(data, "IFCSPACE("), 1u);
        const std::string record = Record(data, 22);
        EXPECT_EQ(record.rfind("IFCSPACE('2sSpace0000000000022',#1,(#23),(#20", 0), 0u) << record;
        EXPECT_NE(record.find(",#17,#14,$,$,.OCCUPIED.,(#21),14000.,12.,30.,2500.)"),
                  std::string::npos)
            << record;
        EXPECT_EQ(space.GetOccurrenceProperties().Count(), c.occurrenceSets);
        EXPECT_EQ(Occurrences(data, "IFCOCCURRENCEPROPERTYSET("), c.occurrenceSets);
        EXPECT_EQ(Record(data, 18),
                  std::string("IFCSIMPLEPROPERTY('SpaceName',IFCDESCRIPTIVEMEASURE('") + c.name +
                      "'))");
        char name[kSpaceTextSize];
        char number[kSpaceTextSize];
        ReadSpaceTexts(space, name, number);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(number, c.number);
        // Saved again unchanged, nothing more is written.
        const std::string saved = Data();
        ASSERT_EQ(ExportZone(objects, zone), kSpaceExported);
        EXPECT_EQ(Data(), saved);
    }
}

// Two rooms bounded by one boundary and separated by one wall: when the first changes, its own
// boundary goes while the shared one stays, and the relation keeps the second room's boundary.
TEST_F(SpaceExportTest, TheOtherRoomOfASharedWallKeepsItsBoundary) {
    std::string kitchen = kKitchen;
    const std::string bounded = "(#21),14000.";
    kitchen.replace(kitchen.find(bounded), bounded.size(), "(#21,#54),14000.");
    ASSERT_TRUE(ReadInto(
        kitchen + kWall +
        "#50=IFCSPACE('2sSpace0000000000050',#1,(),(),(),#17,#14,$,$,.OCCUPIED.,(#21,#52),$,$,$,"
        "$);\n"
        "#51=IFCRELSEPARATESSPACES('2sSpace0000000000051',#1,(),.F.,.F.,#34,(#54,#52));\n"
        "#52=IFCSPACEBOUNDARY('2sSpace0000000000052',#1,(),(),(),#17,$,$,$,.T.,$);\n"
        "#54=IFCSPACEBOUNDARY('2sSpace0000000000054',#1,(),(),(),#17,$,$,$,.T.,$);\n"));
    ImportSpace(InstanceNumbered<IFC_Space_Hnd>(file_, 22));
    const std::string before = Data();
    // The file's kitchen is 1000 wider than the host's zone: the kitchen is written anew.
    InstanceNumbered<IFC_RectangleProfileDef_Hnd>(file_, 10).SetXDim(5000.0);
    xL<IFC_Obj_Hnd> objects;
    objects.MakeEmpty();
    ASSERT_EQ(ExportZone(objects), kSpaceExported);
    const std::string data = Data();
    EXPECT_EQ(Record(data, 54), "") << "the kitchen's own boundary goes";
    EXPECT_EQ(Record(data, 21), Record(before, 21)) << "the shared boundary stays";
    EXPECT_EQ(Record(data, 52), Record(before, 52));
    EXPECT_EQ(Record(data, 51),
              "IFCRELSEPARATESSPACES('2sSpace0000000000051',#1,(),.F.,.F.,#34,(#52))");
    EXPECT_EQ(Record(data, 50), Record(before, 50));
    EXPECT_EQ(Record(data, 22).find("(#21,#54)"), std::string::npos) << Record(data, 22);
}

}  // namespace space_export_test

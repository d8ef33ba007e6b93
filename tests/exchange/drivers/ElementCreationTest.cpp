// Tests of the element creators: extruded products by host type through a double of the
// extrusion model, zone values, and B-rep products made into placed library-part objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ImportModelTest.h"
#include "../ProductExtrusionDouble.h"
#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "exchange/drivers/ElementCreation.h"
#include "exchange/properties/ElementParams.h"
#include "platform/host/HostLibrary.h"
#include "tests/addon/elements/LibPartTestSupport.h"

namespace {

using Calls = std::vector<std::string>;

// An owner history with the descriptor (a quoted text or $), a placement #5 at (1000, 2000, 0)
// millimetres and a product shape #9 whose one representation has the given type; the product
// #10 follows.
std::string ProductData(const std::string& product, const char* descriptor = "$",
                        const char* representationType = ".STANDARD.") {
    return std::string("#1=IFCOWNERHISTORY(1,1,'TEST',") + descriptor +
           ",$);\n#2=IFCCARTESIANPOINT((1000.,2000.,0.));\n#3=IFCDIRECTION((0.,0.,1.));\n"
           "#4=IFCAXIS2PLACEMENT3D(#2,#3,$);\n#5=IFCLOCALPLACEMENT('2sCreation0000000001',$,#4);\n"
           "#6=IFCBOUNDINGBOX(#2,4000.,5000.,2500.);\n"
           "#7=IFCREPRESENTATIONCONTEXT('2sCreation0000000002',.DESIGN.,.ISOMETRIC.,4);\n"
           "#8=IFCSHAPEREPRESENTATION((#6),#7," +
           representationType +
           ",$);\n#9=IFCPRODUCTSHAPE('2sCreation0000000003',(#8),$);\n"
           "#11=IFCSPACEBOUNDARY('2sCreation0000000004',#1,(),(),(),#5,$,$,$,.F.,$);\n" +
           product;
}

std::string Column() {
    return "#10=IFCCOLUMN('2sColumn000000000001',#1,(),(),(),#5,#9,$,$,$,.SIMPLECOLUMN.,$,$);\n";
}
std::string Beam() {
    return "#10=IFCBEAM('2sBeam00000000000001',#1,(),(),(),#5,#9,$,$,$,.SIMPLEBEAM.,$,$);\n";
}
// A space with the four calculated values (each a REAL or $).
std::string Space(const char* perimeter, const char* area, const char* volume, const char* height) {
    return std::string(
               "#10=IFCSPACE('2sSpace0000000000001',#1,(),(),(),#5,#9,$,$,.OCCUPIED.,"
               "(#11),") +
           perimeter + "," + area + "," + volume + "," + height + ");\n";
}

class ElementCreationTest : public ImportModelTest {
protected:
    void SetUp() override {
        ImportModelTest::SetUp();
        records_ = AllocRecords(1);
    }
    void TearDown() override {
        FreeRecordMemo(records_, 0);
        FreeRecords(&records_);
        ImportModelTest::TearDown();
    }
    std::uint16_t CreateFromExtrusion(std::int32_t kind, const char* kindText = "IFCX_STANDARD") {
        return CreateElementFromExtrusion(Number<IFC_Obj_Hnd>(10), records_, 0, kind, kindText,
                                          "CO");
    }

    ProductExtrusionInstall extrusion_;
    ElemRecords records_ = nullptr;
};

TEST_F(ElementCreationTest, AColumnBecomesAHostColumnOnlyWhenItsExtrusionCanBeOne) {
    struct Case {
        const char* name;
        bool canBeColumn;
        std::int32_t kind;
        const char* kindText;
        std::int32_t type;
        Calls calls;
    };
    const Case cases[] = {
        {"standard object",
         false,
         2,
         "IFCCOLUMN_STANDARD",
         ObjectTypeId(),
         {"FitsHostColumn", "WriteLibraryPart 6", "SetHostPlacement"}},
        {"advanced object",
         false,
         3,
         "IFCCOLUMN_ADVANCED",
         ObjectTypeId(),
         {"FitsHostColumn", "WriteLibraryPart 6", "SetHostPlacement"}},
        {"host column",
         true,
         2,
         "IFCCOLUMN_STANDARD",
         ColumnTypeId(),
         {"FitsHostColumn", "PrepareColumn", "CreateHostColumn", "SetHostPlacement"}},
    };
    ReadData(ProductData(Column()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProductExtrusionInstall fresh;
        gExtrusionScript.canBeColumn = c.canBeColumn;
        ClearRecord(records_, 0);
        EXPECT_EQ(CreateFromExtrusion(c.kind, c.kindText), kCreationDone);
        EXPECT_EQ(gExtrusionLog.calls, c.calls);
        EXPECT_EQ(GetRecordType(records_, 0), c.type);
        EXPECT_EQ(gExtrusionLog.representationKind, c.kind);
        EXPECT_EQ(gExtrusionLog.lengthFactor, 1000.0);
        if (c.type == ObjectTypeId()) {
            EXPECT_EQ(gExtrusionLog.kindText, c.kindText);
            EXPECT_EQ(gExtrusionLog.furtherText, "CO");
        } else {
            EXPECT_EQ(gExtrusionLog.projectId, "2sColumn000000000001");
        }
    }
}

TEST_F(ElementCreationTest, ABeamOfBoundingBoxKindIsPreparedBeforeTheBeamTest) {
    struct Case {
        std::int32_t kind;
        bool canBeBeam;
        Calls calls;
    };
    const Case cases[] = {
        {1,
         true,
         {"PrepareBoxBeam", "FitsHostBeam", "PrepareBeam", "CreateHostBeam", "SetHostPlacement"}},
        {2, true, {"FitsHostBeam", "PrepareBeam", "CreateHostBeam", "SetHostPlacement"}},
        {1, false, {"PrepareBoxBeam", "FitsHostBeam", "WriteLibraryPart 6", "SetHostPlacement"}},
    };
    ReadData(ProductData(Beam()));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", beam " << c.canBeBeam);
        ProductExtrusionInstall fresh;
        gExtrusionScript.canBeBeam = c.canBeBeam;
        ClearRecord(records_, 0);
        EXPECT_EQ(CreateFromExtrusion(c.kind), kCreationDone);
        EXPECT_EQ(gExtrusionLog.calls, c.calls);
        EXPECT_EQ(gExtrusionLog.projectId, c.canBeBeam ? "2sBeam00000000000001" : "");
    }
}

TEST_F(ElementCreationTest, CutRecordsReachTheMemoEvenWhenTheCreatorFails) {
    ReadData(ProductData(Column()));
    gExtrusionScript.canBeColumn = true;
    gExtrusionScript.withCuts = true;
    gExtrusionScript.createSucceeds = false;
    EXPECT_EQ(CreateFromExtrusion(2), kCreationFailed);
    EXPECT_EQ(GetGableCount(records_, 0), 1);
    GableValues gable{};
    ASSERT_TRUE(GetGable(records_, 0, 0, &gable));
    EXPECT_EQ(gable.c, 1.0);
    EXPECT_EQ(gable.d, -2.5);
    EXPECT_EQ(gExtrusionLog.calls, (Calls{"FitsHostColumn", "PrepareColumn", "CreateHostColumn"}))
        << "no placement after a failed creation";
}

TEST_F(ElementCreationTest, WithoutAnExtrusionModelNothingIsCreated) {
    ReadData(ProductData(Column()));
    InstallProductExtrusionFactory(nullptr);
    EXPECT_EQ(CreateFromExtrusion(2), kCreationFailed);
    EXPECT_EQ(GetRecordType(records_, 0), 0);
}

TEST_F(ElementCreationTest, ASpaceThatCanBeAZoneTakesItsSetValuesInHostUnits) {
    struct Case {
        const char* name;
        const char* perimeter;
        const char* area;
        const char* height;
        double lengthFactor;
        double expected[3];  // perimeter, area, height as the zone creator found them
    };
    const Case cases[] = {
        {"only the area", "$", "20.", "$", 1000.0, {0.0, 20.0, 0.0}},
        {"millimetres", "18000.", "20.", "2500.", 1000.0, {18.0, 20.0, 2.5}},
        {"metres", "18.", "20.", "2.5", 1.0, {18.0, 20.0, 2.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadData(ProductData(Space(c.perimeter, c.area, "$", c.height)));
        ProductExtrusionInstall fresh;
        gExtrusionScript.canBeZone = true;
        LengthUnitFactor = c.lengthFactor;
        ClearRecord(records_, 0);
        EXPECT_EQ(CreateFromExtrusion(2, "IFCSPACE_STANDARD"), kCreationDone);
        EXPECT_EQ(GetRecordType(records_, 0), ZoneTypeId());
        EXPECT_EQ(gExtrusionLog.projectId, "2sSpace0000000000001");
        EXPECT_DOUBLE_EQ(gExtrusionLog.perimeter, c.expected[0]);
        EXPECT_DOUBLE_EQ(gExtrusionLog.area, c.expected[1]);
        EXPECT_DOUBLE_EQ(gExtrusionLog.height, c.expected[2]);
    }
}

TEST_F(ElementCreationTest, ASpaceWithoutCalculatedValuesKeepsTheZoneCreatorsValues) {
    ReadData(ProductData(Space("$", "$", "$", "$")));
    gExtrusionScript.canBeZone = true;
    // What the zone view holds once the record is set up, before any zone value.
    ElemRecords fresh = AllocRecords(1);
    ASSERT_TRUE(SetupImportElement(fresh, 0, ZoneTypeId()));
    double perimeter = -1, area = -1, height = -1;
    GetZoneMeasures(fresh, 0, &perimeter, &area, nullptr, &height);
    FreeRecords(&fresh);

    EXPECT_EQ(CreateFromExtrusion(2, "IFCSPACE_STANDARD"), kCreationDone);
    EXPECT_EQ(gExtrusionLog.perimeter, perimeter);
    EXPECT_EQ(gExtrusionLog.area, area);
    EXPECT_EQ(gExtrusionLog.height, height);
}

TEST_F(ElementCreationTest, TheZoneIsNamedAfterTheOwnerHistorysDescriptor) {
    struct Case {
        const char* descriptor;
        std::string name;
    };
    const Case cases[] = {
        {"$", "Undefined Space Name"},
        {"'Kitchen'", "Kitchen"},
        {"'Living room with a view of the garden 40'", "Living room with a view of the "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor);
        ReadData(ProductData(Space("$", "$", "$", "$"), c.descriptor));
        ProductExtrusionInstall fresh;
        gExtrusionScript.canBeZone = true;
        ClearRecord(records_, 0);
        EXPECT_EQ(CreateFromExtrusion(2, "IFCSPACE_STANDARD"), kCreationDone);
        EXPECT_EQ(GetZoneNameField(records_, 0), c.name);
    }
}

TEST_F(ElementCreationTest, ASpaceThatCannotBeAZoneBecomesAnObject) {
    ReadData(ProductData(Space("$", "$", "$", "$")));
    EXPECT_EQ(CreateFromExtrusion(3, "IFCSPACE_ADVANCED"), kCreationDone);
    EXPECT_EQ(gExtrusionLog.calls, (Calls{"FitsHostZone", "WriteLibraryPart 6", "SetHostPlacement"}));
    EXPECT_EQ(GetRecordType(records_, 0), ObjectTypeId());
    EXPECT_EQ(gExtrusionLog.kindText, "IFCSPACE_ADVANCED");
}

class BrepCreationTest : public ElementCreationTest {
protected:
    std::vector<HostLibPart>& Parts() { return host_.State().Part<HostLibrary>().parts; }

    LibPartFolder folder_;
};

TEST_F(BrepCreationTest, ABrepProductBecomesAPlacedLibraryPartObject) {
    ReadData(ProductData(Space("$", "$", "$", "$"), "$", ".ARBITRARY."));
    EXPECT_EQ(CreateLibPartElementFromBrep(Number<IFC_Obj_Hnd>(10), records_, 0,
                                           "IFCSPACE_ARBITRARY", "SP"),
              kCreationDone);
    EXPECT_EQ(GetRecordType(records_, 0), ObjectTypeId());
    ASSERT_EQ(Parts().size(), 1u);
    EXPECT_EQ(Parts()[0].name.rfind("IFC151SP", 0), 0u) << Parts()[0].name;
    const HostLibSection* kind = Parts()[0].Section(tectora::FourCc("IFCS"), 0xFFFF);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(std::string(kind->data.begin(), kind->data.end()), "IFCSPACE_ARBITRARY");
    const ObjectView* view = GetObjectRecord(records_, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_DOUBLE_EQ(view->posX, 1.0);
    EXPECT_DOUBLE_EQ(view->posY, 2.0);
}

TEST_F(BrepCreationTest, NoPartIsMadeForAnInstanceWithoutUsableBrep) {
    struct Case {
        const char* name;
        std::string data;
    };
    const Case cases[] = {
        {"neither product nor proxy",
         ProductData("#10=IFCGROUP('2sGroup0000000000001',#1,(),(),(),'G');\n")},
        {"no product shape",
         ProductData("#10=IFCSPACE('2sSpace0000000000001',#1,(),(),(),#5,$,$,$,.OCCUPIED.,"
                     "(#11),$,$,$,$);\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadData(c.data);
        ClearRecord(records_, 0);
        EXPECT_EQ(CreateLibPartElementFromBrep(Number<IFC_Obj_Hnd>(10), records_, 0,
                                               "IFCSPACE_ARBITRARY", "SP"),
                  kCreationFailed);
    }
    EXPECT_TRUE(Parts().empty());
}

}  // namespace

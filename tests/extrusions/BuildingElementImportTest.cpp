// Tests of the building-element translators: the representation each chooser takes, and what an
// imported element carries or the report gets when nothing is made.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "exchange/export/ExportIdentity.h"
#include "exchange/identity/UserData.h"
#include "exchange/import/ImportDispatcher.h"
#include "exchange/registry/CXElementRegistry.h"
#include "extrusions/BuildingElementImport.h"
#include "platform/host/HostLibrary.h"
#include "platform/host/HostProject.h"
#include "platform/host/HostSlotRegistry.h"
#include "tests/addon/elements/LibPartTestSupport.h"
#include "tests/exchange/ImportModelTest.h"
#include "tests/exchange/ProductExtrusionDouble.h"
#include "tests/extrusions/ExtrusionsStoreyTest.h"

namespace {

using Chooser = std::int16_t (*)(const IFC_Product_Hnd&, ElemRecords, std::int32_t);

// The attributes of each entity after its Classification.
std::string OwnAttributes(const std::string& entity) {
    if (entity == "IFCBEAM") return "$,.SIMPLEBEAM.,$,$";
    if (entity == "IFCCOLUMN") return "$,.SIMPLECOLUMN.,$,$";
    if (entity == "IFCCOVERING") return "*,.FLOORING.,#23,$";
    if (entity == "IFCBUILTIN") return "$,.CABINET.";
    if (entity == "IFCFURNITURE") return "$,.TABLE.,$";
    if (entity == "IFCFIXTURE") return "$,.ELECTRICAL.";
    return "$,.AIRFILTER.";  // IFCEQUIPMENT
}

// A product #10 (its entity text from the placement #5 and the shape #9 on) whose shape holds
// one representation of a 4000 x 300 x 500 millimetre box per listed type; no shape for an
// empty list.
std::string ProductData(const std::string& product, const std::vector<const char*>& types) {
    std::string data =
        "#1=IFCOWNERHISTORY(1,1,'TEST',$,$);\n#2=IFCCARTESIANPOINT((0.,0.,0.));\n"
        "#3=IFCDIRECTION((0.,0.,1.));\n#4=IFCAXIS2PLACEMENT3D(#2,#3,$);\n"
        "#5=IFCLOCALPLACEMENT('2sChooser00000000005',$,#4);\n"
        "#6=IFCBOUNDINGBOX(#2,4000.,300.,500.);\n"
        "#7=IFCREPRESENTATIONCONTEXT('2sChooser00000000007',.DESIGN.,.PLAN.,3);\n"
        "#20=IFCMATERIAL('Plaster',$);\n#21=IFCMATERIALLAYER(#20,0.,20.,1);\n"
        "#22=IFCMATERIALLAYERSET('Covering',(#21));\n#23=IFCMATERIALLAYERSETUSAGE(#22,0.,.T.);\n";
    std::string list;
    for (std::size_t k = 0; k < types.size(); ++k) {
        const std::string number = "#" + std::to_string(11 + k);
        data += number + "=IFCSHAPEREPRESENTATION((#6),#7," + types[k] + ",$);\n";
        list += (k == 0 ? "" : ",") + number;
    }
    if (!types.empty()) data += "#9=IFCPRODUCTSHAPE('2sChooser00000000009',(" + list + "),$);\n";
    const std::string shape = types.empty() ? "$" : "#9";
    return data + "#10=" + product + "('2sChooser00000000010',#1,(),(),(),#5," + shape + ",$,$," +
           OwnAttributes(product) + ");\n";
}

class ChooserTest : public ImportModelTest {
protected:
    std::vector<HostLibPart>& Parts() { return host_.State().Part<HostLibrary>().parts; }
    // The "IFCS" text of the last part made.
    std::string LastPartKind() {
        const HostLibSection* kind = Parts().back().Section(tectora::FourCc("IFCS"), 0xFFFF);
        return kind == nullptr ? "" : std::string(kind->data.begin(), kind->data.end());
    }

    LibPartFolder folder_;
};

TEST_F(ChooserTest, EachKindTakesTheRepresentationsItsWalkAllows) {
    const char* box = ".BOUNDINGBOX.";
    const char* standard = ".STANDARD.";
    const char* advanced = ".ADVANCED.";
    const char* arbitrary = ".ARBITRARY.";
    struct Case {
        const char* name;
        const char* entity;
        Chooser chooser;
        std::vector<const char*> types;
        bool creationSucceeds;
        std::int16_t answer;
        std::vector<std::int32_t> kinds;  // of the extrusion models made, in order
        const char* text;                 // the last kind text handed on, or the part's
        const char* partPrefix;           // of a B-rep part made, or none
    };
    // clang-format off
    const Case cases[] = {
        {"beam, one box", "IFCBEAM", &CreateBeamElement, {box}, true, 0, {1},
         "IFCBEAM_STANDARD", nullptr},
        {"beam, one unset", "IFCBEAM", &CreateBeamElement, {"$"}, true, 0, {1},
         "IFCBEAM_STANDARD", nullptr},
        {"beam, box then standard", "IFCBEAM", &CreateBeamElement, {box, standard}, true, 0,
         {2}, "IFCBEAM_STANDARD", nullptr},
        {"beam, boxes only", "IFCBEAM", &CreateBeamElement, {box, box}, true, -1, {}, "",
         nullptr},
        {"beam, advanced", "IFCBEAM", &CreateBeamElement, {advanced}, true, 0, {3},
         "IFCBEAM_ADVANCED", nullptr},
        {"beam, failed standard before advanced", "IFCBEAM", &CreateBeamElement,
         {standard, advanced}, false, -1, {2}, "IFCBEAM_STANDARD", nullptr},
        {"beam, arbitrary", "IFCBEAM", &CreateBeamElement, {arbitrary}, true, 0, {},
         "IFCBEAM_ARBITRARY", "IFC151BE"},
        {"column, standard", "IFCCOLUMN", &CreateColumnElement, {box, standard}, true, 0, {2},
         "IFCCOLUMN_STANDARD", nullptr},
        {"covering, all failing, then its box", "IFCCOVERING", &CreateCoveringElement,
         {standard, box, advanced}, false, -1, {2, 3, 1}, "IFCCOVERING_STANDARD", nullptr},
        {"covering, advanced after a failed standard", "IFCCOVERING", &CreateCoveringElement,
         {standard, advanced}, false, -1, {2, 3}, "IFCCOVERING_ADVANCED", nullptr},
        {"built-in, only a box", "IFCBUILTIN", &CreateBuiltInElement, {box}, true, -1, {}, "",
         nullptr},
        {"built-in, advanced", "IFCBUILTIN", &CreateBuiltInElement, {advanced}, true, 0, {},
         "IFCBUILTIN_ADVANCED", "IFC151BU"},
        {"furniture, one box", "IFCFURNITURE", &CreateFurnitureElement, {box}, true, 0, {1},
         "IDS_IFCFURNITURE_STANDARD", nullptr},
        {"furniture, standard", "IFCFURNITURE", &CreateFurnitureElement, {standard}, true, 0,
         {}, "IDS_IFCFURNITURE_STANDARD", "IFC151FU"},
        // Two boxes make no B-rep: the standard representation fails, the box follows.
        {"fixture, box then standard", "IFCFIXTURE", &CreateFixtureElement, {box, standard},
         true, 0, {1}, "IDS_IFCFIXTURE_STANDARD", nullptr},
        {"equipment, no shape", "IFCEQUIPMENT", &CreateEquipmentElement, {}, true, -1, {}, "",
         nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadData(ProductData(c.entity, c.types), false);  // an unset type is not valid
        ProductExtrusionInstall spy;
        gExtrusionScript.createSucceeds = c.creationSucceeds;
        const std::size_t partsBefore = Parts().size();
        ElemRecords records = AllocRecords(1);
        EXPECT_EQ(c.chooser(Number<IFC_Product_Hnd>(10), records, 0), c.answer);
        EXPECT_EQ(gExtrusionLog.kinds, c.kinds);
        if (c.partPrefix == nullptr) {
            EXPECT_EQ(gExtrusionLog.kindText, c.text);
            EXPECT_EQ(Parts().size(), partsBefore);
        } else {
            ASSERT_EQ(Parts().size(), partsBefore + 1);
            EXPECT_EQ(Parts().back().name.rfind(c.partPrefix, 0), 0u) << Parts().back().name;
            EXPECT_EQ(LastPartKind(), c.text);
        }
        FreeRecordMemo(records, 0);
        FreeRecords(&records);
    }
}

// The host's element creation, refusing everything while installed.
struct CreationRefused {
    CreationRefused() {
        create = hostslots::Implementations()[tectora::kSlotElementCreate];
        InstallHostSlot<tectora::kSlotElementCreate>(
            [](std::uint32_t, void*, tectora::ElementMemo*) -> std::int32_t {
                return tectora::APIERR_FAILURE;
            });
    }
    ~CreationRefused() { hostslots::Implementations()[tectora::kSlotElementCreate] = create; }
    tectora::HostFunc create = nullptr;
};

using ImportedStoreyTest = ExtrusionsStoreyTest;

TEST_F(ImportedStoreyTest, EveryElementKeepsItsUserDataAndAMadeOneItsRegistryLink) {
    struct Case {
        const char* name;
        std::uint32_t number;
        std::uint32_t userData;
        std::int32_t type;  // of the element made, 0 for none
    };
    const Case cases[] = {
        {"turned column", 39, static_cast<std::uint32_t>(ColumnTypeId()), ColumnTypeId()},
        {"leaning column", 59, static_cast<std::uint32_t>(ColumnTypeId()), ObjectTypeId()},
        {"box beam", 64, static_cast<std::uint32_t>(ObjectTypeId()), BeamTypeId()},
        {"covering", 124, static_cast<std::uint32_t>(ObjectTypeId()), ObjectTypeId()},
        {"furniture", 136, static_cast<std::uint32_t>(ObjectTypeId()), ObjectTypeId()},
        {"built-in of a box", 141, static_cast<std::uint32_t>(ObjectTypeId()), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t before = c.type == 0 ? 0 : Elements().Count(c.type);
        Dispatch(c.number);
        const IFC_Obj_Hnd object = model_.Get<IFC_Obj_Hnd>(c.number);
        const UserData* data = FindUserData(object);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->Kind(), c.userData);
        EXPECT_EQ(data->InstanceNumber(), c.number);
        if (c.type != 0) {
            EXPECT_EQ(Elements().Count(c.type), before + 1);
            std::uint32_t key = 0;
            EXPECT_TRUE(FindElementKey(object, c.type, &key));
        }
    }
    EXPECT_TRUE(model_.NewReportLines().empty()) << "nothing made and nothing refused is silent";
}

TEST_F(ImportedStoreyTest, ARefusedElementIsReportedWithItsKindsError) {
    struct Case {
        std::uint32_t number;
        const char* line;
    };
    const Case cases[] = {
        {39, "Error:   Creation of Column element failed !\r"},
        {64, "Error:   Creation of Beam element failed !\r"},
        {124, "Error:   Creation of Covering element failed !\r"},
        {136, "Error:   Creation of Furniture element failed !\r"},
    };
    const CreationRefused refused;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Dispatch(c.number);
        EXPECT_EQ(model_.NewReportLines(), std::vector<std::string>{c.line});
    }
    EXPECT_EQ(Elements().Count(ColumnTypeId()) + Elements().Count(BeamTypeId()) +
                  Elements().Count(ObjectTypeId()),
              0);
}

// Furniture of a file of extruded solids on a storey 3 m up, read in metres.
class FurnitureFileTest : public ::testing::Test {
protected:
    explicit FurnitureFileTest(const char* file) : model_(file, "extrusions") {}
    void SetUp() override {
        ASSERT_TRUE(model_.Started());
        lengthFactor_ = LengthUnitFactor;
        LengthUnitFactor = 1.0;
        ClearElementRegistry();
    }
    void TearDown() override {
        ClearElementRegistry();
        LengthUnitFactor = lengthFactor_;
    }

    double lengthFactor_ = 1.0;

    FixtureModel model_;
    LibPartFolder folder_;
};

// A rectangle under a segment moved and turned by a quarter, and a polygon with a corner cut
// under a turned placement.
class ExtrudedFurnitureTest : public FurnitureFileTest {
protected:
    ExtrudedFurnitureTest() : FurnitureFileTest("furniture-extruded.ifc") {}
};

// A circle, and a square tapered to half: solids the B-rep does not read.
class RoundExtrudedFurnitureTest : public FurnitureFileTest {
protected:
    RoundExtrudedFurnitureTest() : FurnitureFileTest("furniture-extruded-round.ifc") {}
};

// The corners of the VERT statements of a generated part's 3D script, in their order.
std::vector<P3Vector> ScriptVertices(const std::string& text) {
    std::vector<P3Vector> corners;
    for (std::size_t at = text.find("\nVERT "); at != std::string::npos;
         at = text.find("\nVERT ", at + 1)) {
        P3Vector p;
        if (std::sscanf(text.c_str() + at, "\nVERT %lf, %lf, %lf", &p.x, &p.y, &p.z) == 3) {
            corners.push_back(p);
        }
    }
    return corners;
}

TEST_F(ExtrudedFurnitureTest, EachComesInAsAFacetedObjectOfItsPrism) {
    struct Case {
        std::uint32_t number;
        // of the object: the product's placement; with no storey made, the level is its height
        // in the project
        double x, y, level, angle;
        // the prism's corners in the object's frame, bottom ring then top ring
        std::vector<P3Vector> corners;
    };
    const double quarter = std::acos(0.0);
    const Case cases[] = {
        {34, 2.0, 1.0, 3.0, 0.0,
         {{0.5, 0.25, 0.1}, {0.5, 1.65, 0.1}, {-0.3, 1.65, 0.1}, {-0.3, 0.25, 0.1},
          {0.5, 0.25, 0.85}, {0.5, 1.65, 0.85}, {-0.3, 1.65, 0.85}, {-0.3, 0.25, 0.85}}},
        {55, -3.0, 4.0, 3.0, quarter,
         {{0, 0, 0}, {1.2, 0, 0}, {1.2, 0.5, 0}, {0.9, 0.8, 0}, {0, 0.8, 0},
          {0, 0, 0.7}, {1.2, 0, 0.7}, {1.2, 0.5, 0.7}, {0.9, 0.8, 0.7}, {0, 0.8, 0.7}}},
    };
    const HostElementStore& elements = model_.Host().State().Part<HostProject>().elements;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const IFC_Obj_Hnd furniture = model_.Get<IFC_Obj_Hnd>(c.number);
        CXImportContext context{};
        DispatchImportObject(furniture, context);
        EXPECT_TRUE(model_.NewReportLines().empty());
        std::uint32_t key = 0;
        ASSERT_TRUE(FindElementKey(furniture, ObjectTypeId(), &key));
        const std::int32_t index = elements.Count(ObjectTypeId());
        ObjectView view{};
        Matrix3x4 placement;
        ASSERT_TRUE(GetLibPartPlacement(&view, index, ObjectTypeId(), &placement));
        EXPECT_NEAR(view.posX, c.x, 1e-9);
        EXPECT_NEAR(view.posY, c.y, 1e-9);
        EXPECT_NEAR(view.level, c.level, 1e-9);
        EXPECT_NEAR(view.angle, c.angle, 1e-9);
        const std::vector<HostLibPart>& parts = model_.Host().State().Part<HostLibrary>().parts;
        ASSERT_FALSE(parts.empty());
        const HostLibSection* script = parts.back().Section(tectora::FourCc("3DSC"), 0);
        ASSERT_NE(script, nullptr);
        const std::string text(script->data.begin(), script->data.end());
        const std::vector<P3Vector> vertices = ScriptVertices(text);
        ASSERT_EQ(vertices.size(), c.corners.size()) << text;
        for (const P3Vector& corner : c.corners) {
            bool found = false;
            for (const P3Vector& v : vertices) found = found || (v - corner).Length() < 1e-9;
            EXPECT_TRUE(found) << corner.x << ", " << corner.y << ", " << corner.z;
        }
        EXPECT_EQ(text.find("EXTRUDE"), std::string::npos);
    }
    EXPECT_EQ(elements.Count(ObjectTypeId()), 2);
}

TEST_F(RoundExtrudedFurnitureTest, EachComesInAsAnObjectOfItsExtrusion) {
    struct Case {
        std::uint32_t number;
        const char* body;  // the statement of its part's 3D script
    };
    const Case cases[] = {{34, "\nCYLIND "}, {48, "\nSWEEP "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const IFC_Obj_Hnd furniture = model_.Get<IFC_Obj_Hnd>(c.number);
        CXImportContext context{};
        DispatchImportObject(furniture, context);
        EXPECT_TRUE(model_.NewReportLines().empty());
        std::uint32_t key = 0;
        ASSERT_TRUE(FindElementKey(furniture, ObjectTypeId(), &key));
        const std::vector<HostLibPart>& parts = model_.Host().State().Part<HostLibrary>().parts;
        ASSERT_FALSE(parts.empty());
        const HostLibSection* script = parts.back().Section(tectora::FourCc("3DSC"), 0);
        ASSERT_NE(script, nullptr);
        const std::string text(script->data.begin(), script->data.end());
        EXPECT_NE(text.find(c.body), std::string::npos) << text;
        EXPECT_EQ(text.find("\nVERT "), std::string::npos) << text;
    }
    EXPECT_EQ(model_.Host().State().Part<HostProject>().elements.Count(ObjectTypeId()), 2);
}

// Elements whose shape is a solid no element can be made of: revolved solids under the
// library-part kinds, extruded and revolved ones under proxies, revolved ones (plain or clipped) under columns,
// beams and coverings.
class UnmadeShapesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(model_.Started());
        ClearElementRegistry();
    }
    void TearDown() override { ClearElementRegistry(); }

    FixtureModel model_{"unmade-shapes.ifc", "extrusions"};
    LibPartFolder folder_;
};

TEST_F(UnmadeShapesTest, EachElementOfWhichNothingIsMadeIsReported) {
    struct Case {
        std::uint32_t number;
        const char* entity;
    };
    const Case cases[] = {
        {50, "IFCFURNITURE"}, {51, "IFCPROXY"},    {52, "IFCBUILTIN"},
        {53, "IFCCOLUMN"},    {54, "IFCCOVERING"}, {55, "IFCBEAM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entity);
        CXImportContext context{};
        DispatchImportObject(model_.Get<IFC_Obj_Hnd>(c.number), context);
        EXPECT_EQ(model_.NewReportLines(),
                  std::vector<std::string>{"Not imported: #" + std::to_string(c.number) + " " +
                                           c.entity +
                                           ", no element could be made of its shape\r"});
    }
    const HostElementStore& elements = model_.Host().State().Part<HostProject>().elements;
    EXPECT_EQ(elements.Count(ColumnTypeId()) + elements.Count(BeamTypeId()) +
                  elements.Count(ObjectTypeId()),
              0);
}

}  // namespace

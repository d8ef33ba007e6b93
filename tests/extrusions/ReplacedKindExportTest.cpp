// Tests of the export of an element kept from a file as an entity that its exporter would not
// write (an IfcBuiltIn that became an object written as a proxy, the IfcSite of the site's
// shape): the instance stays under its GlobalId whatever the edit, is untouched while the
// element is unchanged, moves with it, and takes the element's solid when that changed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/ui/OptionUnitFactors.h"
#include "brep/CManSolBRep.h"
#include "exchange/drivers/ProjectImport.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/import/CXImportContext.h"
#include "exchange/import/ImportDispatcher.h"
#include "exchange/import/SpatialImport.h"
#include "exchange/registry/CXElementRegistry.h"
#include "extrusions/ElementExport.h"
#include "platform/host/HostLibrary.h"
#include "platform/host/HostProject.h"
#include "tests/addon/elements/LibPartTestSupport.h"
#include "tests/exchange/ExportModelSupport.h"

namespace {

// A faceted box 1000 x 600 x 750 (#103) shaping an IfcBuiltIn placed at (2000, 1000, 0) and an
// IfcSite placed at (5000, 0, 0), in millimetres.
const char* const kModel =
    "#1=IFCOWNERHISTORY(1,1,'TEST',$,$);\n"
    "#6=IFCCARTESIANPOINT((0.,0.,0.));\n#7=IFCDIRECTION((0.,0.,1.));\n"
    "#8=IFCDIRECTION((1.,0.,0.));\n"
    "#25=IFCREPRESENTATIONCONTEXT('3oReplaced0000000025',.DESIGN.,.PLAN.,3);\n"
    "#74=IFCCARTESIANPOINT((0.,0.,0.));\n#75=IFCCARTESIANPOINT((1000.,0.,0.));\n"
    "#76=IFCCARTESIANPOINT((1000.,600.,0.));\n#77=IFCCARTESIANPOINT((0.,600.,0.));\n"
    "#78=IFCCARTESIANPOINT((0.,0.,750.));\n#79=IFCCARTESIANPOINT((1000.,0.,750.));\n"
    "#80=IFCCARTESIANPOINT((1000.,600.,750.));\n#81=IFCCARTESIANPOINT((0.,600.,750.));\n"
    "#82=IFCPOLYLOOP((#74,#77,#76,#75));\n#83=IFCFACEOUTERBOUND(#82,.T.);\n"
    "#84=IFCFACE((#83));\n"
    "#85=IFCPOLYLOOP((#78,#79,#80,#81));\n#86=IFCFACEOUTERBOUND(#85,.T.);\n"
    "#87=IFCFACE((#86));\n"
    "#88=IFCPOLYLOOP((#74,#75,#79,#78));\n#89=IFCFACEOUTERBOUND(#88,.T.);\n"
    "#90=IFCFACE((#89));\n"
    "#91=IFCPOLYLOOP((#75,#76,#80,#79));\n#92=IFCFACEOUTERBOUND(#91,.T.);\n"
    "#93=IFCFACE((#92));\n"
    "#94=IFCPOLYLOOP((#76,#77,#81,#80));\n#95=IFCFACEOUTERBOUND(#94,.T.);\n"
    "#96=IFCFACE((#95));\n"
    "#97=IFCPOLYLOOP((#77,#74,#78,#81));\n#98=IFCFACEOUTERBOUND(#97,.T.);\n"
    "#99=IFCFACE((#98));\n"
    "#100=IFCCLOSEDSHELL((#84,#87,#90,#93,#96,#99));\n#101=IFCFACETEDBREP(#100);\n"
    "#102=IFCSHAPEREPRESENTATION((#101),#25,.ARBITRARY.,'ExpGeom-Arbitrary');\n"
    "#103=IFCPRODUCTSHAPE('3oReplaced0000000103',(#102),$);\n"
    "#104=IFCCARTESIANPOINT((2000.,1000.,0.));\n#105=IFCAXIS2PLACEMENT3D(#104,#7,#8);\n"
    "#106=IFCLOCALPLACEMENT('3oReplaced0000000106',$,#105);\n"
    "#107=IFCBUILTIN('3oReplaced0000000107',#1,(),(),(),#106,#103,$,$,$,.CABINET.);\n"
    "#108=IFCCARTESIANPOINT((5000.,0.,0.));\n#109=IFCAXIS2PLACEMENT3D(#108,#7,#8);\n"
    "#110=IFCLOCALPLACEMENT('3oReplaced0000000110',$,#109);\n"
    "#111=IFCSITE('3oReplaced0000000111',#1,(),(),(),#110,#103,$,$,.BUILDINGSITE.,(52,21,0),"
    "(4,53,0),0.,$,$);\n";

constexpr std::uint32_t kBuiltIn = 107;
constexpr std::uint32_t kSite = 111;

// What the user did to the object between the import and the export.
enum class Edit { kNone, kMoved, kReshaped };

struct Case {
    const char* name;
    std::uint32_t imported;
    Edit edit;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ReplacedKindExportTest : public ExportModelTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ExportModelTest::SetUp();
        LengthUnitFactor = 1000.0;
        ClearElementRegistry();
        ASSERT_TRUE(ReadInto(kModel));
    }
    void TearDown() override {
        ClearElementRegistry();
        LengthUnitFactor = 1.0;
        ExportModelTest::TearDown();
    }
    // Imports the instance as host object 1.
    void Import(std::uint32_t number) {
        CXImportContext context{};
        if (number == kSite) {
            context.site = InstanceNumbered<IFC_Site_Hnd>(file_, number);
            ProcessIFCSite(context);
        } else {
            DispatchImportObject(InstanceNumbered<IFC_Obj_Hnd>(file_, number), context);
        }
        ASSERT_EQ(host_.State().Part<HostProject>().elements.Count(ObjectTypeId()), 1);
    }
    // Moves host object 1 by one metre along x, or stretches its part's body.
    void Apply(Edit edit) {
        ElemRecords records = AllocRecords(1);
        SetRecordType(records, 0, ObjectTypeId());
        SetRecordIndex(records, 0, 1);
        ASSERT_TRUE(GetRecordElement(records, 0));
        if (edit == Edit::kMoved) {
            std::uint8_t* element = GetRecordPtr(records, 0)->element;
            const double x = ReadRecordField<double>(element, ElementField::kObjectX);
            WriteRecordField<double>(element, ElementField::kObjectX, x + 1.0);
            ASSERT_TRUE(ChangeRecordElement(records, 0));
        }
        if (edit == Edit::kReshaped) {
            const std::int32_t part =
                ReadRecordField<std::int32_t>(GetRecordPtr(records, 0)->element,
                                              ElementField::kLibPart);
            HostLibPart& generated = host_.State().Part<HostLibrary>().parts.at(
                static_cast<std::size_t>(part - 1));
            ASSERT_TRUE(generated.HoldSections());
            for (HostLibSection& section : generated.sections) {
                if (section.code != tectora::FourCc("3DSC")) continue;
                // Twice as long along x: no placement makes it the solid it was.
                const std::string stretch = "XFORM 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0\n";
                section.data.insert(section.data.begin(), stretch.begin(), stretch.end());
            }
        }
        FreeRecords(&records);
    }
    // Host object 1 exported as the storey walk hands it over.
    void Export(xL<IFC_Obj_Hnd>& products) {
        products.MakeEmpty();
        ElemRecords records = AllocRecords(1);
        SetRecordType(records, 0, ObjectTypeId());
        SetRecordIndex(records, 0, 1);
        ASSERT_TRUE(GetRecordElement(records, 0));
        EXPECT_EQ(ExportObject(builder_, records, 0, IFC_ObjectWithPlacementSelect(), products),
                  kExportDone);
        FreeRecordMemo(records, 0);
        FreeRecords(&records);
    }
    // Whether the product has the solid of host object 1; a site's is taken in the site's own
    // frame, as its element holds it.
    bool SameSolidAsHost(const IFC_Root_Hnd& product) {
        ElemRecords records = AllocRecords(1);
        SetRecordType(records, 0, ObjectTypeId());
        SetRecordIndex(records, 0, 1);
        EXPECT_TRUE(GetRecordElement(records, 0));
        Matrix3x4 identity;
        identity.SetIdentity();
        const CManSolBRep host(records, 0, LengthUnitFactor, identity, false);
        FreeRecordMemo(records, 0);
        FreeRecords(&records);
        CManSolBRep read(product, LengthUnitFactor, 0);
        if (product.IsKindOf(IFC_Site_Hnd::kEntityCode)) {
            read.origin = P3Vector();
            read.axis = P3Vector::ZAxis;
            read.refDirection = P3Vector::XAxis;
        }
        return host.valid && read.valid && read.IsEqual(host);
    }

    CXExportBuilder builder_{&file_, nullptr, nullptr};
    LibPartFolder folder_;
};

TEST_P(ReplacedKindExportTest, TheKeptEntityStaysUntilTheSolidChanges) {
    const Case& c = GetParam();
    Import(c.imported);
    const IFC_Product_Hnd kept = InstanceNumbered<IFC_Product_Hnd>(file_, c.imported);
    const IFC_LocalPlacement_Hnd placement = kept.GetLocalPlacement();
    const IFC_ProductShape_Hnd shape = kept.GetProductShape();
    Apply(c.edit);

    xL<IFC_Obj_Hnd> products;
    Export(products);

    EXPECT_FALSE(IsDeletedObject(kept)) << "the kept instance stays in the file";
    EXPECT_EQ(products.Count(), 0u) << "no second instance beside the kept one";
    // The site's placement carries its buildings: a changed site takes a new shape, never a
    // new placement. A reshaped built-in is written anew in its own instance: placement and
    // shape.
    const bool builtInEdited = c.edit != Edit::kNone && c.imported == kBuiltIn;
    EXPECT_EQ(kept.GetLocalPlacement().Instance() != placement.Instance(), builtInEdited);
    const bool reshaped = c.edit != Edit::kNone &&
                          (c.imported == kSite || c.edit == Edit::kReshaped);
    EXPECT_EQ(kept.GetProductShape().Instance() != shape.Instance(), reshaped);
    EXPECT_TRUE(SameSolidAsHost(kept)) << "the kept instance has the element's solid";
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ReplacedKindExportTest,
    testing::Values(Case{"BuiltInUnchanged", kBuiltIn, Edit::kNone},
                    Case{"BuiltInMoved", kBuiltIn, Edit::kMoved},
                    Case{"BuiltInReshaped", kBuiltIn, Edit::kReshaped},
                    Case{"SiteUnchanged", kSite, Edit::kNone},
                    Case{"SiteMoved", kSite, Edit::kMoved},
                    Case{"SiteReshaped", kSite, Edit::kReshaped}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

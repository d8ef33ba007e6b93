// Tests of the export of library-part objects by the IFC kind their part names: the kind read
// from the "IFCS" text or the part's name, and the kinds and modes that write nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/FI2File.h"
#include "exchange/materials/CXFillTable.h"
#include "exchange/materials/CXMatTable.h"
#include "extrusions/ElementExport.h"
#include "platform/host/HostLibrary.h"
#include "tests/addon/elements/BuilderTestFixture.h"
#include "tests/addon/elements/LibPartTestSupport.h"
#include "tests/extrusions/ExtrusionsStoreyTest.h"

namespace {

// The column of extrusions.ifc that leans, imported as an object of a generated part.
constexpr std::uint32_t kLeaningColumn = 59;

// The object part type of the host's library.
constexpr std::int32_t kObjectPartType = 4;
// The sub-ident of a part's IFCS section.
constexpr std::uint16_t kIfcsSubIdent = 0xFFFF;

class ElementExportTest : public ElementBuildersTest {
protected:
    // Record 0 becomes an element of the type placing a new part of that name, with the IFCS
    // section when one is given.
    void PlacePart(std::int32_t type, const std::string& name, const char* ifcs) {
        HostState& state = host_.Host().State();
        const std::int32_t index = AddHostPart(state, kObjectPartType, name);
        if (ifcs != nullptr) {
            HostLibSection section;
            section.code = tectora::FourCc("IFCS");
            section.subIdent = kIfcsSubIdent;
            section.data.assign(ifcs, ifcs + std::char_traits<char>::length(ifcs));
            state.Part<HostLibrary>().parts[static_cast<std::size_t>(index - 1)].sections.push_back(
                section);
        }
        ClearRecord(records_, 0);
        SetRecordType(records_, 0, type);
        WriteRecordField<std::int32_t>(GetRecordPtr(records_, 0)->element, ElementField::kLibPart,
                                       index);
    }
    // The last line of the host's report window.
    std::string LastReportLine() {
        const auto& window = host_.Host().State().reportWindow;
        return window.empty() ? "" : window.back().text;
    }
};

// The body of the product's shape: its representation type, and per clipping half space
// whether the plane is bounded; -1 without a body.
struct WrittenBody {
    std::int32_t representationType = -1;
    std::vector<bool> boundedPlanes;
};

WrittenBody BodyOf(const IFC_Obj_Hnd& product) {
    WrittenBody body;
    const xL<IFC_ShapeRep_Hnd> representations =
        IFC_Product_Hnd(product.Instance()).GetProductShape().GetShapeRepresentations();
    IFC_ShapeRep_Hnd first;
    representations.GetAt(first, 0);
    if (!first.IsLive()) return body;
    body.representationType = static_cast<std::int32_t>(first.GetRepresentationType());
    IFC_GeometricRepItem_Hnd item;
    first.GetItems().GetAt(item, 0);
    if (!item.IsKindOf(IFC_AttDrivenClippedExtrudedSolid_Hnd::kEntityCode)) return body;
    const xL<IFC_HalfSpaceSolid_Hnd> halfSpaces =
        IFC_AttDrivenClippedExtrudedSolid_Hnd(item.Instance()).GetClippingHalfSpaces();
    for (std::uint32_t k = 0; k < halfSpaces.Count(); ++k) {
        IFC_HalfSpaceSolid_Hnd halfSpace;
        halfSpaces.GetAt(halfSpace, static_cast<std::int32_t>(k));
        body.boundedPlanes.push_back(
            halfSpace.GetBaseSurface().IsKindOf(IFC_CurveBoundedPlane_Hnd::kEntityCode));
    }
    return body;
}

}  // namespace

TEST_F(ElementExportTest, TheKindComesFromTheIfcsTextAndFailingThatFromThePartName) {
    struct Case {
        const char* name;
        std::int32_t type;
        const char* partName;
        const char* ifcs;
        std::int32_t code;
    };
    const Case cases[] = {
        {"advanced beam text with more behind", ObjectTypeId(), "Girder", "IFCBEAM_ADVANCED 2",
         kIfcCodeBeamAdvanced},
        {"covering name, no text", ObjectTypeId(), "IFC_COVERING_ARBITRARY123", nullptr,
         kIfcCodeCoveringArbitrary},
        {"lamp with a column text", LampTypeId(), "Lamp", "IFCCOLUMN_STANDARD", kIfcCodeProxy},
        {"built-in text", ObjectTypeId(), "Cabinet", "IFCBUILTIN_STANDARD", kIfcCodeProxy},
        {"proxy text before a column name", ObjectTypeId(), "IFC_COLUMN_STANDARD",
         "IFCPROXY_ARBITRARY", kIfcCodeProxy},
        {"unknown text, beam name", ObjectTypeId(), "IFC_BEAM_STANDARD 7", "SOMETHING",
         kIfcCodeBeamStandard},
        {"fixture text", ObjectTypeId(), "Tap", "IDS_IFCFIXTURE_STANDARD", kIfcCodeFixture},
        {"design grid text", ObjectTypeId(), "Grid", "IFCDESIGNGRID", kIfcCodeDesignGrid},
        {"discrete element name", ObjectTypeId(), "IFC_DISCRETEELEMENT_STANDARD", nullptr,
         kIfcCodeDiscreteElement},
        {"plain part", ObjectTypeId(), "Chair", nullptr, kIfcCodeProxy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacePart(c.type, c.partName, c.ifcs);
        EXPECT_EQ(GetLibPartIfcCode(records_, 0), c.code);
    }
    ClearRecord(records_, 0);
    SetRecordType(records_, 0, ColumnTypeId());
    EXPECT_EQ(GetLibPartIfcCode(records_, 0), kIfcCodeProxy);
}

TEST_F(ElementExportTest, KindsWithoutExportAreNamedInTheReportAndNotWritten) {
    FI2File file;
    CXExportBuilder builder(&file, nullptr, nullptr);
    xL<IFC_Obj_Hnd> products;
    products.MakeEmpty();
    const IFC_ObjectWithPlacementSelect storey;
    PlacePart(ObjectTypeId(), "Toaster", "IDS_IFCELECTRICALAPPLIANCE_STANDARD");
    for (const std::int32_t code : {kIfcCodeProxy, kIfcCodeElectricalAppliance,
                                    kIfcCodeDistributionElement, kIfcCodeDiscreteElement,
                                    kIfcCodeDesignGrid, kIfcCodeCount}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ExportObjectByIfcCode(builder, records_, 0, storey, products, code),
                  kExportFailed);
        EXPECT_NE(LastReportLine().find("'Toaster'"), std::string::npos) << LastReportLine();
    }
    EXPECT_EQ(products.Count(), 0u);
}

TEST_F(ElementExportTest, ModesOutsideTheKindsAnswerFailureWithoutWriting) {
    FI2File file;
    CXExportBuilder builder(&file, nullptr, nullptr);
    xL<IFC_Obj_Hnd> products;
    products.MakeEmpty();
    const IFC_ObjectWithPlacementSelect storey;
    PlacePart(ObjectTypeId(), "Box", nullptr);
    using Exporter = std::int16_t (*)(CXExportBuilder&, ElemRecords, std::int32_t,
                                      const IFC_ObjectWithPlacementSelect&, xL<IFC_Obj_Hnd>&,
                                      std::int32_t);
    const Exporter exporters[] = {&ExportBeam,      &ExportColumn,  &ExportCovering,
                                  &ExportFurniture, &ExportFixture, &ExportEquipment};
    for (const Exporter exporter : exporters) {
        for (const std::int32_t mode : {0, 1, 5}) {
            SCOPED_TRACE(mode);
            EXPECT_EQ(exporter(builder, records_, 0, storey, products, mode), kExportFailed);
        }
    }
    EXPECT_EQ(products.Count(), 0u);
}

// A column's cuts are written over unbounded planes, a beam's over the planes its cut records
// bound; both make the body Advanced.
TEST_F(ElementExportTest, CutColumnsAndBeamsAreWrittenAdvanced) {
    struct Case {
        const char* name;
        bool column;
        bool bounded;
    };
    const Case cases[] = {{"column", true, false}, {"beam", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeRecordMemo(records_, 0);
        ClearRecord(records_, 0);
        if (c.column) {
            BuildColumn(records_, 0, "", 0, 5.0, 2.0, 0.4, 0.3, 0.0, 3.0, 0, 0);
        } else {
            const double line[4] = {0.0, 0.0, 4.0, 0.0};
            std::int32_t words[8];
            std::memcpy(words, line, sizeof words);
            const double measures[4] = {0.2, 0.05, 3.0, 0.5};
            BuildBeam(records_, 0, "", words, measures);
        }
        ASSERT_TRUE(AllocGables(records_, 0, 1));
        SetGable(records_, 0, 0, {0.6, 0, 0.8, 1, 1, 0, 0, 4});
        FI2File file;
        CXFillTable fills;
        CXMatTable materials;
        CXExportBuilder builder(&file, &fills, &materials);
        xL<IFC_Obj_Hnd> products;
        products.MakeEmpty();
        const std::int16_t answer =
            c.column ? ExportColumn(builder, records_, 0, IFC_ObjectWithPlacementSelect(),
                                    products, kExportStandard)
                     : ExportBeam(builder, records_, 0, IFC_ObjectWithPlacementSelect(), products,
                                  kExportStandard);
        EXPECT_EQ(answer, kExportDone);
        ASSERT_EQ(products.Count(), 1u);
        IFC_Obj_Hnd product;
        products.GetAt(product, 0);
        const WrittenBody body = BodyOf(product);
        EXPECT_EQ(body.representationType, kExportAdvanced);
        EXPECT_EQ(body.boundedPlanes, std::vector<bool>{c.bounded});
    }
}

// An object whose IFCS text says column but whose 3D script the model reader does not know
// still has a body in the host: it is written as a faceted IfcColumn, never as a solid
// without segments.
TEST_F(ExtrusionsStoreyTest, AColumnObjectOfAForeignScriptIsWrittenFaceted) {
    for (const bool registered : {false, true}) {
        SCOPED_TRACE(registered);
        ClearElementRegistry();
        Dispatch(kLeaningColumn);
        const std::int32_t index = Elements().Count(ObjectTypeId());
        const HostElement* object = Elements().Find(ObjectTypeId(), index);
        ASSERT_NE(object, nullptr);
        HostLibrary& library = model_.Host().State().Part<HostLibrary>();
        const std::int32_t part = ReadRecordField<std::int32_t>(object->record, ElementField::kLibPart);
        HostLibPart& generated = library.parts[static_cast<std::size_t>(part - 1)];
        ASSERT_TRUE(generated.HoldSections());
        for (HostLibSection& section : generated.sections) {
            if (section.code != tectora::FourCc("3DSC")) continue;
            const std::string lead = "ADDX 0\n";
            section.data.insert(section.data.begin(), lead.begin(), lead.end());
        }
        if (!registered) ClearElementRegistry();

        FI2File file;
        CXFillTable fills;
        CXMatTable materials;
        CXExportBuilder builder(&file, &fills, &materials);
        xL<IFC_Obj_Hnd> products;
        products.MakeEmpty();
        ElemRecords records = AllocRecords(1);
        ClearRecord(records, 0);
        SetRecordType(records, 0, ObjectTypeId());
        SetRecordIndex(records, 0, index);
        ASSERT_TRUE(GetRecordElement(records, 0));
        EXPECT_EQ(ExportObject(builder, records, 0, IFC_ObjectWithPlacementSelect(), products),
                  kExportDone);
        FreeRecordMemo(records, 0);
        FreeRecords(&records);

        IFC_Product_Hnd column;
        if (registered) {
            EXPECT_EQ(products.Count(), 0u);
            column = model_.Get<IFC_Product_Hnd>(kLeaningColumn);
        } else {
            ASSERT_EQ(products.Count(), 1u);
            IFC_Obj_Hnd written;
            products.GetAt(written, 0);
            column = IFC_Product_Hnd(written.Instance());
        }
        EXPECT_TRUE(column.IsKindOf(IFC_Column_Hnd::kEntityCode));
        EXPECT_TRUE(column.GetLocalPlacement().IsLive());
        const IFC_String descriptor = column.GetProductShape().GetDescriptor();
        ASSERT_TRUE(descriptor.IsSet());
        EXPECT_EQ(std::string(descriptor.Text()), "ExpGeom Product");
    }
}

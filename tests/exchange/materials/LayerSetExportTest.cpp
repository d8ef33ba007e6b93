// Tests of the layer-set export: slab usages sharing one layer set, fallback names, covering
// side layers and the composites of beams and columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ExportModelSupport.h"
#include "addon/elements/Attributes.h"
#include "addon/elements/CXElemRecord.h"
#include "addon/elements/ElementTypeIds.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/materials/CXFillTable.h"
#include "exchange/materials/CXMatTable.h"
#include "exchange/materials/LayerSetExport.h"
#include "platform/tectora/ElementRecordFields.h"

namespace {

// Offsets of the host slab record the slab view reads.
constexpr std::size_t kSlabThickness = 88;
constexpr std::size_t kSlabFill = 68;

class LayerSetExportTest : public ExportModelTest {
protected:
    void TearDown() override {
        FreeRecords(&records_);
        ExportModelTest::TearDown();
    }

    // Record i as a slab of the thickness (metres) and the composite or fill index.
    void Slab(std::int32_t i, double thickness, std::int16_t index) {
        SetRecordType(records_, i, SlabTypeId());
        std::uint8_t* host = GetRecordPtr(records_, i)->element;
        WriteRecordField<double>(host, kSlabThickness, thickness);
        WriteRecordField<std::int16_t>(host, kSlabFill, index);
    }

    CXFillTable fills_;
    CXMatTable materials_;
    CXExportBuilder builder_{&file_, &fills_, &materials_};
    ElemRecords records_ = AllocRecords(3);
};

TEST_F(LayerSetExportTest, SlabsOfOneCompositeAndThicknessShareOneLayerSet) {
    const std::int16_t fills[2] = {1, FindOrCreateFill("Brick")};
    const double thicknesses[2] = {0.1, 0.15};
    ASSERT_TRUE(CreateComposite("Floor", 2, fills, thicknesses));
    const std::int16_t floor = FindCompositeOrFill("Floor");
    Slab(0, 0.25, floor);
    Slab(1, 0.25, floor);
    Slab(2, 0.3, floor);
    std::int32_t layers = 0;
    const IFC_MaterialLayerSetUsage_Hnd first = ExportSlabMaterial(builder_, records_, 0, 1000.0,
                                                                   &layers);
    EXPECT_EQ(layers, 2);
    const IFC_MaterialLayerSetUsage_Hnd second =
        ExportSlabMaterial(builder_, records_, 1, 1000.0, nullptr);
    const IFC_MaterialLayerSetUsage_Hnd thicker =
        ExportSlabMaterial(builder_, records_, 2, 1000.0, nullptr);
    EXPECT_NE(first.Instance(), second.Instance()) << "every slab has its own usage";
    EXPECT_EQ(first.GetForLayerSet().Instance(), second.GetForLayerSet().Instance());
    EXPECT_NE(first.GetForLayerSet().Instance(), thicker.GetForLayerSet().Instance());
    EXPECT_EQ(builder_.layerSets.Count(), 2);
    const std::string data = Data();
    EXPECT_NE(data.find("IFCMATERIALLAYER(#5,0.,100.,1);"), std::string::npos) << data;
    EXPECT_NE(data.find("IFCMATERIALLAYERSET('Floor',(#6,#8));"), std::string::npos) << data;
    EXPECT_NE(data.find("IFCMATERIALLAYERSETUSAGE(#9,0.,.T.);"), std::string::npos) << data;
}

TEST_F(LayerSetExportTest, AnUnnamedIndexGivesTheFallbackName) {
    Slab(0, 0.2, -7);
    ExportSlabMaterial(builder_, records_, 0, 1.0, nullptr);
    const std::string data = Data();
    EXPECT_NE(data.find("IFCMATERIALLAYERSET('MissFloorFill (-7)',(#6));"), std::string::npos)
        << data;
    // The layer has a material of the set's name, so that the file is valid and the layer
    // reads back.
    EXPECT_NE(data.find("#5=IFCMATERIAL('MissFloorFill (-7)',#4);"), std::string::npos) << data;
    EXPECT_NE(data.find("IFCMATERIALLAYER(#5,0.,0.2,1);"), std::string::npos) << data;
}

TEST_F(LayerSetExportTest, ACoveringHasThinSideLayersWhereItsMaterialsDiffer) {
    MaterialInfo glass{};
    ASSERT_EQ(CreateMaterial("Glass", &glass), 2);
    const IFC_MaterialLayerSet_Hnd sides =
        ExportSideLayerSet(builder_, IFC_String("Pane"), 0.2, 1, 2, 1);
    const IFC_MaterialLayerSet_Hnd plain =
        ExportSideLayerSet(builder_, IFC_String("Plain"), 0.2, 1, 1, 1);
    const IFC_MaterialLayerSet_Hnd thin =
        ExportSideLayerSet(builder_, IFC_String("Thin"), 5e-5, 1, 2, 1);
    struct Expected {
        double offset;
        double thickness;
    };
    const auto check = [](const IFC_MaterialLayerSet_Hnd& set, std::vector<Expected> expected) {
        const xL<IFC_MatLayer_Hnd> layers = set.GetHasMaterialLayers();
        ASSERT_EQ(layers.Count(), expected.size());
        for (std::uint32_t k = 0; k < layers.Count(); ++k) {
            IFC_MatLayer_Hnd layer;
            layers.GetAt(layer, static_cast<std::int32_t>(k));
            EXPECT_NEAR(layer.GetOffsetFromMLSBase(), expected[k].offset, 1e-15) << k;
            EXPECT_NEAR(layer.GetLayerThickness(), expected[k].thickness, 1e-15) << k;
        }
    };
    check(sides, {{0.0, 2e-5}, {2e-5, 0.2 - 4e-5}, {0.2 - 2e-5, 2e-5}});
    check(plain, {{0.0, 0.2}});
    check(thin, {{0.0, 5e-5}});
    IFC_MatLayer_Hnd core;
    sides.GetHasMaterialLayers().GetAt(core, 1);
    EXPECT_EQ(std::string(core.GetMaterial().GetMaterialName().Text()), "Glass");
    EXPECT_EQ(materials_.GetCount(), 2) << "one row per surface material";
}

TEST_F(LayerSetExportTest, ABeamCompositeListsTheFillsOfItsSkins) {
    const std::int16_t fills[3] = {FindOrCreateFill("Steel"), FindOrCreateFill("Foam"),
                                   FindOrCreateFill("Steel")};
    const double thicknesses[3] = {0.01, 0.1, 0.01};
    ASSERT_TRUE(CreateComposite("Panel", 3, fills, thicknesses));
    const IFC_MaterialSelect composite =
        ExportMaterialComposite(builder_, FindCompositeOrFill("Panel"), IFC_String("Panel"));
    ExportMaterialComposite(builder_, 1, IFC_String("Solid Fill"));
    EXPECT_TRUE(composite.Reference().IsKindOf(IFC_MaterialComposite_Hnd::kEntityCode));
    const std::string data = Data();
    EXPECT_NE(data.find("IFCMATERIALCOMPOSITE((#5,#6,#5));"), std::string::npos) << data;
    EXPECT_NE(data.find("IFCMATERIALCOMPOSITE((#8));"), std::string::npos) << data;
    EXPECT_EQ(fills_.GetCount(), 3);
}

}  // namespace

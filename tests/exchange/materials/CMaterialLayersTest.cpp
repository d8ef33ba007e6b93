// Tests of material layer sets: the normalised stack, the host composite or fill an imported set
// becomes, and the warnings on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ExportModelSupport.h"
#include "addon/elements/Attributes.h"
#include "addon/ui/OptionUnitFactors.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/materials/CMaterialLayers.h"
#include "platform/host/HostState.h"

namespace {

struct LayerSpec {
    const char* name;
    double offset;
    double thickness;
    std::int16_t priority;
};

struct Expected {
    const char* name;
    double offset;
    double thickness;
};

class CMaterialLayersTest : public ExportModelTest {
protected:
    void SetUp() override {
        ExportModelTest::SetUp();
        savedFactor_ = LengthUnitFactor;
        LengthUnitFactor = 1.0;
    }
    void TearDown() override {
        LengthUnitFactor = savedFactor_;
        ExportModelTest::TearDown();
    }

    std::vector<std::string> ReportLines() {
        std::vector<std::string> lines;
        for (const HostReportLine& line : host_.State().reportWindow) lines.push_back(line.text);
        return lines;
    }

    IFC_MaterialLayerSet_Hnd NewSet(const char* name, const std::vector<LayerSpec>& specs) {
        xL<IFC_MatLayer_Hnd> layers;
        for (const LayerSpec& spec : specs) {
            const IFC_Mat_Hnd material = NewMaterial(file_, IFC_String(std::string_view(spec.name)),
                                                     IFC_ClassificationList_Hnd());
            layers.Add(NewMaterialLayer(file_, material, spec.offset, spec.thickness,
                                        spec.priority));
        }
        return NewMaterialLayerSet(file_, IFC_String(std::string_view(name)), layers);
    }

    static CMaterialLayers Stack(const std::vector<LayerSpec>& specs) {
        CMaterialLayers set;
        for (const LayerSpec& spec : specs) {
            CLayer& layer = set.layers[set.count++];
            layer.name = spec.name;
            layer.hostIndex = static_cast<std::int16_t>(set.count);
            layer.offset = spec.offset;
            layer.thickness = spec.thickness;
            layer.priority = spec.priority;
        }
        return set;
    }

    double savedFactor_ = 1.0;
};

TEST_F(CMaterialLayersTest, NormalizeMakesOneContiguousStackFromZero) {
    struct Case {
        const char* what;
        std::vector<LayerSpec> layers;
        std::vector<Expected> stack;
    };
    const Case cases[] = {
        {"contiguous layers stay as they are",
         {{"A", 0.0, 0.1, 0}, {"B", 0.1, 0.2, 0}},
         {{"A", 0.0, 0.1}, {"B", 0.1, 0.2}}},
        {"the higher priority wins the overlap",
         {{"A", 0.1, 0.1, 5}, {"B", 0.0, 0.3, 0}},
         {{"B", 0.0, 0.1}, {"A", 0.1, 0.1}, {"B", 0.2, 0.1}}},
        {"among equal priorities the later layer wins",
         {{"A", 0.1, 0.1, 0}, {"B", 0.0, 0.3, 0}},
         {{"B", 0.0, 0.1}, {"B", 0.1, 0.1}, {"B", 0.2, 0.1}}},
        {"a gap between layers is an empty fill",
         {{"A", 0.0, 0.1, 0}, {"B", 0.2, 0.1, 0}},
         {{"A", 0.0, 0.1}, {"Empty Fill", 0.1, 0.1}, {"B", 0.2, 0.1}}},
        {"a stack above zero starts at zero, as thick as its layers",
         {{"A", 0.05, 0.1, 0}, {"B", 0.15, 0.1, 0}},
         {{"A", 0.0, 0.1}, {"B", 0.1, 0.1}}},
        {"a stack below zero starts at zero, as thick as its layers",
         {{"A", -0.15, 0.1, 0}, {"B", -0.05, 0.2, 0}},
         {{"A", 0.0, 0.1}, {"B", 0.1, 0.2}}},
        {"a gap in a stack above zero keeps its width",
         {{"A", 0.05, 0.1, 0}, {"B", 0.25, 0.1, 0}},
         {{"A", 0.0, 0.1}, {"Empty Fill", 0.1, 0.1}, {"B", 0.2, 0.1}}},
        {"an overlap in a stack above zero",
         {{"A", 0.15, 0.1, 5}, {"B", 0.05, 0.3, 0}},
         {{"B", 0.0, 0.1}, {"A", 0.1, 0.1}, {"B", 0.2, 0.1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMaterialLayers set = Stack(c.layers);
        ASSERT_TRUE(set.Normalize());
        ASSERT_EQ(set.count, static_cast<std::int16_t>(c.stack.size()));
        for (std::size_t k = 0; k < c.stack.size(); ++k) {
            EXPECT_STREQ(set.layers[k].name.CStr(), c.stack[k].name) << k;
            EXPECT_NEAR(set.layers[k].offset, c.stack[k].offset, 1e-12) << k;
            EXPECT_NEAR(set.layers[k].thickness, c.stack[k].thickness, 1e-12) << k;
        }
    }
    // Two layers of a wall 0.3 thick that the file stacks from 0.05 above the set's base.
    CMaterialLayers above = Stack({{"Layer 0", 0.05, 0.2, 1}, {"Layer 1", 0.25, 0.1, 1}});
    ASSERT_TRUE(above.Normalize());
    ASSERT_EQ(above.count, 2);
    EXPECT_EQ(above.layers[0].hostIndex, 1);
    EXPECT_EQ(above.layers[1].hostIndex, 2);
    EXPECT_NEAR(above.GetTotalThickness(), 0.3, 1e-12);
    CMaterialLayers empty;
    EXPECT_FALSE(empty.Normalize());
}

TEST_F(CMaterialLayersTest, AppendLayerRefusesAFullSetAnUnnamedOrAThinLayer) {
    CMaterialLayers set;
    EXPECT_FALSE(set.AppendLayer("", 1, 0.1));
    EXPECT_FALSE(set.AppendLayer("Thin", 1, 1e-5));
    for (int k = 0; k < kMaxMaterialLayers; ++k) EXPECT_TRUE(set.AppendLayer("Brick", 1, 0.1));
    EXPECT_FALSE(set.AppendLayer("Brick", 1, 0.1));
    EXPECT_EQ(set.count, kMaxMaterialLayers);
    EXPECT_NEAR(set.layers[7].offset, 0.7, 1e-12);
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{"Warning: layer has no name!\r",
                                                       "Warning: layer thickness less than "
                                                       "0.000010 m!\r",
                                                       "Warning: more material layers than 8!\r"}));
}

TEST_F(CMaterialLayersTest, AnUnnamedSetTakesTheFirstFreeNoNameAndBecomesAComposite) {
    const std::int16_t fills[2] = {1, 1};
    const double thicknesses[2] = {0.1, 0.1};
    ASSERT_TRUE(CreateComposite("NoName1", 2, fills, thicknesses));
    ASSERT_TRUE(CreateComposite("NoName2", 2, fills, thicknesses));
    const CMaterialLayers set(NewSet("", {{"Brick", 0, 0.1, 0}, {"Stone", 0.1, 0.2, 0}}));
    EXPECT_STREQ(set.name.CStr(), "NoName3");
    EXPECT_EQ(set.composite, 1);
    ASSERT_LT(FindCompositeOrFill("NoName3"), 0);
    std::int16_t skins = 0;
    double total = 0;
    char name[kAttributeNameSize] = "NoName3";
    ASSERT_TRUE(GetCompositeInfo(0, name, &skins, &total));
    EXPECT_EQ(skins, 2);
    EXPECT_NEAR(total, 0.3, 1e-12);
    EXPECT_GT(FindFill("Stone"), 0) << "a fill is made for a layer the host lacks";
}

TEST_F(CMaterialLayersTest, AOneLayerSetBecomesTheFillOfItsMaterial) {
    const CMaterialLayers set(NewSet("Outer", {{"Clay", 0, 0.2, 0}}));
    EXPECT_STREQ(set.name.CStr(), "Clay");
    EXPECT_GT(FindCompositeOrFill("Clay"), 0);
    EXPECT_EQ(FindCompositeOrFill("Outer"), 0) << "no composite is made";
}

TEST_F(CMaterialLayersTest, NineLayersWarnAndMakeACompositeOfEight) {
    std::vector<LayerSpec> nine;
    for (int k = 0; k < 9; ++k) nine.push_back({"Brick", 0.1 * k, 0.1, 0});
    const CMaterialLayers set(NewSet("Thick", nine));
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{"Warning: More than 8 Material Layer:9 !\r"}));
    std::int16_t skins = 0;
    char name[kAttributeNameSize] = "Thick";
    ASSERT_TRUE(GetCompositeInfo(0, name, &skins, nullptr));
    EXPECT_EQ(skins, 8);
}

TEST_F(CMaterialLayersTest, ADifferentCompositeOfTheNameStaysAndIsReported) {
    const std::int16_t fills[2] = {1, 1};
    const double thicknesses[2] = {0.1, 0.1};
    ASSERT_TRUE(CreateComposite("Cavity", 2, fills, thicknesses));
    const std::int16_t existing = FindCompositeOrFill("Cavity");
    const IFC_MaterialLayerSetUsage_Hnd usage = NewMaterialLayerSetUsage(
        file_, NewSet("Cavity", {{"Brick", 0, 0.1, 0}, {"Stone", 0.1, 0.3, 0}}), 0.5,
        IFC_Bool::kTrue);
    double total = 0;
    std::int32_t sense = 0;
    double offset = 0;
    std::int16_t index = 0;
    ReadMaterialLayerUsage(usage, &total, &sense, &offset, &index);
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{
                                 "Warning: Different composit wall: Cavity already exists !\r"}));
    EXPECT_EQ(index, existing);
    EXPECT_NEAR(total, 0.4, 1e-12);
    EXPECT_EQ(sense, 2);
    EXPECT_EQ(offset, 0.5);
    EXPECT_EQ(FindFill("Stone"), 0) << "nothing is created";
}

}  // namespace

// Layers lie on a raster where each is a whole number of its steps thick, read from the digits
// of a sixteenth of an inch or of a millimetre alike, and in feet on sixty-fourths of an inch
// where the file's last decimal rounds each step.
TEST_F(CMaterialLayersTest, LayersLieOnARasterWhereEachIsAWholeNumberOfSteps) {
    struct Case {
        const char* what;
        std::vector<LayerSpec> layers;
        double step;
        bool onRaster;
        double rounding = 0.0;
    };
    constexpr double kFoot64 = 1.0 / 768.0;  // a sixty-fourth of an inch in feet
    constexpr double kNinth = 0.5e-9;        // what a ninth decimal rounds
    const Case cases[] = {
        {"sixteenths", {{"Concrete", 0, 4.9375, 0}, {"Brick", 4.9375, 4.9375, 0}}, 0.0625, true},
        {"one layer off them", {{"Concrete", 0, 3.25, 0}, {"Brick", 3.25, 3.3, 0}}, 0.0625, false},
        {"millimetres", {{"Concrete", 0, 0.125, 0}, {"Brick", 0.125, 0.083, 0}}, 0.001, true},
        {"no step", {{"Concrete", 0, 0.125, 0}}, 0.0, false},
        {"no layer", {}, 0.001, false},
        {"feet on sixty-fourths, nine decimals",
         {{"Concrete", 0, 0.399739583, 0}, {"Insulation", 0.399739583, 0.3984375, 0}},
         kFoot64,
         true,
         kNinth},
        {"the same read without the rounding", {{"Concrete", 0, 0.399739583, 0}}, kFoot64, false},
        {"a layer two units of the ninth decimal off them",
         {{"Concrete", 0, 0.399739585, 0}},
         kFoot64,
         false,
         kNinth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LayersLieOnRaster(NewSet("Set", c.layers), c.step, c.rounding), c.onRaster);
    }
    EXPECT_FALSE(LayersLieOnRaster(IFC_MaterialLayerSet_Hnd(), 0.001)) << "no set";
}

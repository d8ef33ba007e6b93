// Tests of the export filter: the snapshot of layers, storey and selection that each mode takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../addon/elements/ElementsTestHost.h"
#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/ui/CXOptions.h"
#include "exchange/elements/CXElementsForSave.h"
#include "platform/host/HostAttributeTables.h"
#include "platform/host/HostSelection.h"
#include "platform/portway/IOFactory.h"
#include "platform/portway/PortwayControl.h"

namespace {

// A host with three storeys (-1, 0, 1; 0 current) and layers 1 to 3, layer 2 hidden; the
// options are read from an empty folder, so each test sets the mode it needs.
class CXElementsForSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Started());
        folder_ = std::filesystem::temp_directory_path() / "elements_for_save_test";
        std::filesystem::create_directories(folder_);
        Portway::SetSpecialFolder(kIOSpecialOptions, folder_.string().c_str());
        FreeOptions();
        host_.Project().storeys.Reset(-1, {-3.0, 0.0, 3.0});
        host_.Project().storeys.MakeCurrent(0);
        host_.Project().attributes.Add(HostAttributeKind::kLayer, "Walls");
        host_.Project().attributes.Add(HostAttributeKind::kLayer, "Hidden");
        SetLayerHidden(2, true);
        records_ = AllocRecords(1);
    }
    void TearDown() override {
        FreeRecords(&records_);
        FreeOptions();
        Portway::SetSpecialFolder(kIOSpecialOptions, nullptr);
        std::filesystem::remove_all(folder_);
    }

    void SetLayerHidden(std::int32_t layer, bool hidden) {
        HostAttribute* attribute = host_.Project().attributes.Edit(HostAttributeKind::kLayer, layer);
        ASSERT_NE(attribute, nullptr);
        attribute->record[tectora::AttributeField::kFlags] = hidden ? 1 : 0;
    }
    void SetMode(std::int32_t mode) { GetOptions()->filterMode = mode; }
    void Select(const char* text) {
        std::string error;
        ASSERT_TRUE(ParseHostSelection(text, host_.Host().State().Part<HostSelection>(), &error))
            << error;
    }
    // Record 0 as a wall on that layer and storey with that unique id.
    ElemRecords Element(std::int16_t layer, std::int16_t storey, std::uint32_t uniqueId = 0) {
        ClearRecord(records_, 0);
        SetRecordType(records_, 0, WallTypeId());
        SetRecordElemId(records_, 0, uniqueId);
        std::uint8_t* host = GetRecordPtr(records_, 0)->element;
        WriteRecordField<std::int16_t>(host, ElementField::kLayer, layer);
        WriteRecordField<std::int16_t>(host, ElementField::kStorey, storey);
        return records_;
    }
    // Creates a wall on the storey and answers its index and unique id.
    std::pair<std::int32_t, std::uint32_t> CreateWall(std::int16_t storey) {
        host_.Project().storeys.MakeCurrent(storey);
        ElemRecords records = AllocRecords(1);
        GetElementDefaults(records, 0, WallTypeId(), false);
        EXPECT_EQ(CreateRecordElement(records, 0), 0);
        const auto created = std::make_pair(GetRecordIndex(records, 0), GetRecordElemId(records, 0));
        FreeRecords(&records);
        host_.Project().storeys.MakeCurrent(0);
        return created;
    }

    ElementsTestHost host_;
    std::filesystem::path folder_;
    ElemRecords records_ = nullptr;
};

TEST_F(CXElementsForSaveTest, EachModeTestsLayersAndStoreyAsItSays) {
    struct Case {
        std::int32_t mode;
        std::int16_t layer;
        std::int16_t storey;
        bool accepted;
    };
    const Case cases[] = {
        {1, 2, 1, true},   {9, 0, -1, true},  {0, 2, 1, true},    {2, 1, 1, true},
        {2, 3, -1, true},  {2, 2, 0, false},  {2, 0, 0, false},   {2, 4, 0, false},
        {3, 2, 0, true},   {3, 1, 1, false},  {4, 1, 0, true},    {4, 1, 1, false},
        {4, 2, 0, false},  {4, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", layer " << c.layer
                                        << ", storey " << c.storey);
        SetMode(c.mode);
        const CXElementsForSave filter;
        EXPECT_EQ(filter.Accepts(Element(c.layer, c.storey), 0), c.accepted);
    }
}

TEST_F(CXElementsForSaveTest, AllLayersHiddenOrNoLayersRefuseEveryElement) {
    SetMode(2);
    for (std::int32_t layer = 1; layer <= 3; ++layer) SetLayerHidden(layer, true);
    const CXElementsForSave allHidden;
    host_.Host().FailSlot(tectora::kSlotAttributeGetCount, tectora::APIERR_FAILURE);
    const CXElementsForSave noLayers;
    for (std::int16_t layer = 0; layer <= 3; ++layer) {
        EXPECT_FALSE(allHidden.Accepts(Element(layer, 0), 0)) << layer;
        EXPECT_FALSE(noLayers.Accepts(Element(layer, 0), 0)) << layer;
    }
}

TEST_F(CXElementsForSaveTest, TheFilterIsASnapshotOfTheHostWhenItWasBuilt) {
    SetMode(4);
    const CXElementsForSave filter;
    SetLayerHidden(1, true);
    SetLayerHidden(2, false);
    host_.Project().storeys.MakeCurrent(1);
    EXPECT_TRUE(filter.Accepts(Element(1, 0), 0));
    EXPECT_FALSE(filter.Accepts(Element(2, 0), 0));
    EXPECT_FALSE(filter.Accepts(Element(1, 1), 0));
}

TEST_F(CXElementsForSaveTest, TheSelectionAloneDecidesInModeFive) {
    SetMode(5);
    const CXElementsForSave nothingSelected;
    EXPECT_FALSE(nothingSelected.Accepts(Element(1, 0, 1), 0));

    const auto [upperIndex, upperId] = CreateWall(1);
    const auto [groundIndex, groundId] = CreateWall(0);
    const std::string selection = "walk=2; 1:" + std::to_string(upperIndex) + "@1";
    Select(selection.c_str());
    const CXElementsForSave filter;
    EXPECT_TRUE(filter.Accepts(Element(2, 1, upperId), 0)) << "on its own storey, hidden layer";
    EXPECT_FALSE(filter.Accepts(Element(1, 0, groundId), 0));
    ClearRecord(records_, 0);
    SetRecordType(records_, 0, ColumnTypeId());
    SetRecordElemId(records_, 0, upperId);
    EXPECT_FALSE(filter.Accepts(records_, 0)) << "the type counts as well";
    EXPECT_EQ(host_.Project().storeys.Current(), 0);
}

}  // namespace

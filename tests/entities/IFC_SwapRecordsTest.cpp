// Tests of the swap-file records: byte forms, round trips, unreadable records and the store's use
// of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "EntitiesTestSupport.h"
#include "entities/IFC151Partials.gen.h"
#include "entities/IFC_PartialEngine.h"
#include "entities/IFC_SwapRecords.h"
#include "step/store/IFC_InstanceFile.h"
#include "step/store/IFC_InstanceList.h"
#include "step/store/IFC_InstanceTables.h"
#include "tests/step/MessageCapture.h"
#include "tests/step/store/MemoryStream.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A temporary file standing in for the swap file.
class SwapStream {
public:
    SwapStream() : stream_(std::tmpfile()) {}
    ~SwapStream() { std::fclose(stream_); }
    SwapStream(const SwapStream&) = delete;
    SwapStream& operator=(const SwapStream&) = delete;

    std::FILE* Get() { return stream_; }
    Bytes Contents() {
        std::fflush(stream_);
        std::rewind(stream_);
        Bytes bytes;
        for (int c = std::fgetc(stream_); c != EOF; c = std::fgetc(stream_)) {
            bytes.push_back(static_cast<unsigned char>(c));
        }
        std::clearerr(stream_);
        std::rewind(stream_);
        return bytes;
    }
    void Replace(const Bytes& bytes) {
        std::FILE* fresh = std::tmpfile();
        if (!bytes.empty()) {
            std::fwrite(bytes.data(), 1, bytes.size(), fresh);
        }
        std::rewind(fresh);
        std::fclose(stream_);
        stream_ = fresh;
    }

private:
    std::FILE* stream_;
};

Bytes WrittenPartial(std::uint32_t entity, const void* record) {
    SwapStream stream;
    IFC_SwapWritePartial(entity, record, stream.Get());
    return stream.Contents();
}

Bytes Word(std::uint32_t value) {
    return {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

const Bytes kUnsetReal = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0x7F};

// Writes a leaf instance's records and reads them into a fresh instance of the same leaf.
void RoundTrip(IFC_Instance& from, IFC_Instance& to) {
    SwapStream stream;
    IFC_SwapWriteLeaf(from, stream.Get());
    std::rewind(stream.Get());
    IFC_DestroyLeafPartials(to);
    IFC_SwapReadLeaf(to, stream.Get());
    EXPECT_FALSE(std::ferror(stream.Get()));
    EXPECT_FALSE(std::feof(stream.Get()));
}

}  // namespace

TEST(IFC_SwapRecordsTest, WritesEveryValueFormInItsByteLayout) {
    TestInstance root(kIfcProject);
    auto& projectId = root.Get<IFC_Root_Partial>(kIfcRoot).ProjectId;
    EXPECT_EQ(WrittenPartial(kIfcRoot, &projectId), Word(0xFFFFFFFFu));
    projectId = IFC_String("");
    EXPECT_EQ(WrittenPartial(kIfcRoot, &projectId), Word(0));
    projectId = IFC_String("ab");
    EXPECT_EQ(WrittenPartial(kIfcRoot, &projectId), (Bytes{2, 0, 0, 0, 'a', 'b'}));

    TestInstance beam(kIfcBeam);
    auto& ownBeam = beam.Get<IFC_Beam_Partial>(kIfcBeam);
    ownBeam.GenericType = 2;
    EXPECT_EQ(WrittenPartial(kIfcBeam, &ownBeam), Concat({Word(2), kUnsetReal, kUnsetReal}));

    TestInstance measure(kIfcMeasureWithUnit);
    auto& ownMeasure = measure.Get<IFC_MeasureWithUnit_Partial>(kIfcMeasureWithUnit);
    ownMeasure.ValueComponent.InitDescriptiveMeasureCell(IFC_String("abc"));
    EXPECT_EQ(WrittenPartial(kIfcMeasureWithUnit, &ownMeasure),
              (Bytes{0x10, 0x03, 0x00, 0x00, 0x00, 'a', 'b', 'c', 0xFF}));

    // An unset NUMBER: value bytes, type word 2, filler 0.
    TestInstance cost(kIfcCostElement);
    auto& ownCost = cost.Get<IFC_CostElement_Partial>(kIfcCostElement);
    ownCost.Quantity.value.real = 0.0;
    const Bytes written = WrittenPartial(kIfcCostElement, &ownCost);
    ASSERT_GE(written.size(), 16u);
    EXPECT_EQ(Bytes(written.end() - 16, written.end()), Concat({Bytes(8, 0), Word(2), Word(0)}));
}

TEST(IFC_SwapRecordsTest, ALeafRecordHoldsTheChainsRecordsRootFirst) {
    TestInstance point(kIfcCartesianPoint);
    point.Get<IFC_CartesianPoint_Partial>(kIfcCartesianPoint).Coordinates =
        xL<IFC_Real>{IFC_Real{1.0}, IFC_Real{2.0}, IFC_Real{3.0}};
    SwapStream stream;
    IFC_SwapWriteLeaf(point.Record(), stream.Get());
    const Bytes bytes = stream.Contents();
    // IfcGeometricRepresentationItem and IfcPoint add nothing.
    ASSERT_EQ(bytes.size(), 4u + 3 * 8);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), Word(3));
    double second = 0.0;
    std::memcpy(&second, bytes.data() + 12, sizeof second);
    EXPECT_EQ(second, 2.0);

    // A 2D composite curve holds only the composite curve's record: a list and a LOGICAL.
    TestInstance curve(kIfc2DCompositeCurve);
    SwapStream curveStream;
    IFC_SwapWriteLeaf(curve.Record(), curveStream.Get());
    EXPECT_EQ(curveStream.Contents(), Concat({Word(0xFFFFFFFFu), Word(0xFFFFFFFFu)}));
}

TEST(IFC_SwapRecordsTest, ReadsBackWhatItWroteKeepingUnsetEmptyAndFurtherParameters) {
    TestInstance target(kIfcOwnerHistory);
    TestInstance wall(kIfcWall);
    wall.Get<IFC_Root_Partial>(kIfcRoot).ProjectId = IFC_String("");
    auto& object = wall.Get<IFC_Object_Partial>(kIfcObject);
    object.OwnerHistory = IFC_Hnd(&target.Record());
    object.TypeDefinitions.MakeEmpty();
    wall.Get<IFC_BuildingElement_Partial>(kIfcBuildingElement).HasMaterial =
        IFC_MaterialSelect(IFC_Hnd(&target.Record()));
    wall.Get<IFC_Wall_Partial>(kIfcWall).calcWallArea = 12.5;

    TestInstance copy(kIfcWall);
    RoundTrip(wall.Record(), copy.Record());
    EXPECT_TRUE(copy.Get<IFC_Root_Partial>(kIfcRoot).ProjectId.IsSet());
    EXPECT_EQ(copy.Get<IFC_Root_Partial>(kIfcRoot).ProjectId.Length(), 0u);
    const auto& copied = copy.Get<IFC_Object_Partial>(kIfcObject);
    EXPECT_EQ(copied.OwnerHistory.Instance(), &target.Record());
    EXPECT_TRUE(copied.TypeDefinitions.IsSet());
    EXPECT_EQ(copied.TypeDefinitions.Count(), 0u);
    EXPECT_FALSE(copied.OccurrenceProperties.IsSet());
    EXPECT_EQ(copy.Get<IFC_BuildingElement_Partial>(kIfcBuildingElement).HasMaterial.Reference(),
              IFC_Hnd(&target.Record()));
    EXPECT_EQ(copy.Get<IFC_Wall_Partial>(kIfcWall).calcWallArea, 12.5);
    EXPECT_EQ(copy.Get<IFC_Wall_Partial>(kIfcWall).calcWallVolume, IFC_Real::kUnset);

    // An open-ended entity keeps the parameters beyond its known attributes.
    TestInstance group(kIfcSpaceProgramGroup);
    group.Get<IFC_SpaceProgramGroup_Partial>(kIfcSpaceProgramGroup).extraParameters =
        IFC_String("1,'x'");
    TestInstance groupCopy(kIfcSpaceProgramGroup);
    RoundTrip(group.Record(), groupCopy.Record());
    EXPECT_EQ(
        groupCopy.Get<IFC_SpaceProgramGroup_Partial>(kIfcSpaceProgramGroup).extraParameters.View(),
        "1,'x'");
}

TEST(IFC_SwapRecordsTest, RecordsWhoseLengthsCountsOrKindsDoNotFitAreNotRead) {
    // Each record is a point's coordinate list or a measure with unit; the bytes lie.
    struct Case {
        const char* name;
        std::uint32_t leaf;
        Bytes bytes;
    };
    const Case cases[] = {
        {"count beyond the bytes left", kIfcCartesianPoint,
         Concat({Word(0x7FFFFFF0u), kUnsetReal})},
        {"list cut short", kIfcCartesianPoint, Concat({Word(3), kUnsetReal})},
        {"string length beyond the bytes left", kIfcMeasureWithUnit,
         Concat({Bytes{16}, Word(0xFFFFFFF0u), Bytes{'a', 0xFF}})},
        {"measure kind out of range", kIfcMeasureWithUnit, Bytes{30, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF}},
        {"measure kind 0", kIfcMeasureWithUnit, Bytes{0, 0xFF}},
        {"empty record", kIfcMeasureWithUnit, Bytes{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwapStream stream;
        stream.Replace(c.bytes);
        TestInstance instance(c.leaf);
        IFC_DestroyLeafPartials(instance.Record());
        IFC_SwapReadLeaf(instance.Record(), stream.Get());
        EXPECT_TRUE(std::feof(stream.Get()) || std::ferror(stream.Get()));
        if (c.leaf == kIfcCartesianPoint) {
            EXPECT_FALSE(
                instance.Get<IFC_CartesianPoint_Partial>(kIfcCartesianPoint).Coordinates.IsSet());
        } else {
            const auto& own = instance.Get<IFC_MeasureWithUnit_Partial>(kIfcMeasureWithUnit);
            EXPECT_FALSE(own.ValueComponent.IsSet());
            EXPECT_FALSE(own.UnitComponent.IsSet());
        }
    }
}

TEST(IFC_SwapRecordsTest, EveryLeafTheUserDefinedOneIncludedIsInstalled) {
    const IFC_InstanceTables& tables = IFC_GetInstanceTables();
    for (std::uint32_t leaf = 0; leaf <= kIfcUserDefined; ++leaf) {
        EXPECT_NE(tables.swapWriteTable[leaf], nullptr) << leaf;
        EXPECT_NE(tables.swapReadTable[leaf], nullptr) << leaf;
    }
    EXPECT_NE(tables.swapWriteComplex, nullptr);
    EXPECT_NE(tables.swapReadComplex, nullptr);
}

TEST(IFC_SwapRecordsTest, TheStoreSwapsPointsOutAndBackUnderATinyBudget) {
    IFC_InstanceFile store(nullptr, 100000, 300000);
    ASSERT_TRUE(store.HasSwapFile());
    const IFC_InstanceType* type = IFC_InstanceTypeRegistry::ForLeaf(kIfcCartesianPoint);
    std::vector<IFC_Instance*> made;
    for (int i = 0; i < 8; ++i) {
        IFC_ReorderSuspension suspension(store);
        IFC_Instance* point = store.NewInstance(type, store.NextNumber());
        point->InitAllPartials();
        static_cast<IFC_CartesianPoint_Partial*>(point->GetPartial(kIfcCartesianPoint))
            ->Coordinates = xL<IFC_Real>{IFC_Real{1.0 * i}, IFC_Real{2.0}};
        point->SetFootprint(60000);
        store.AppendInstance(*point);
        made.push_back(point);
    }
    ASSERT_TRUE(made[0]->IsSwappedOut());
    MessageCapture messages;
    for (int i = 0; i < 8; ++i) {
        auto* own =
            static_cast<IFC_CartesianPoint_Partial*>(made[i]->GetPartial(kIfcCartesianPoint));
        ASSERT_EQ(own->Coordinates.Count(), 2u) << i;
        IFC_Real first;
        own->Coordinates.GetAt(first, 0);
        EXPECT_EQ(first.value, 1.0 * i);
    }
    EXPECT_TRUE(messages.Texts().empty());
}

namespace {

// A store whose swap file is a memory stream the test can cut or corrupt.
class MemorySwapStore : public IFC_InstanceFile {
public:
    MemorySwapStore() : IFC_InstanceFile(nullptr, 100000, 300000) {
        ReplaceSwapStream(memory_.Open());
    }
    std::vector<char>& Bytes() { return memory_.bytes; }

private:
    store_test::MemoryStream memory_;
};

std::vector<IFC_Instance*> MakeBeams(IFC_InstanceFile& store, IFC_Instance* history, int n) {
    const IFC_InstanceType* type = IFC_InstanceTypeRegistry::ForLeaf(kIfcBeam);
    std::vector<IFC_Instance*> made;
    for (int i = 0; i < n; ++i) {
        IFC_ReorderSuspension suspension(store);
        IFC_Instance* beam = store.NewInstance(type, store.NextNumber());
        beam->InitAllPartials();
        static_cast<IFC_Root_Partial*>(beam->GetPartial(kIfcRoot))->ProjectId = IFC_String("abc");
        static_cast<IFC_Object_Partial*>(beam->GetPartial(kIfcObject))->OwnerHistory =
            IFC_Hnd(history);
        static_cast<IFC_Beam_Partial*>(beam->GetPartial(kIfcBeam))->GenericType = 1 + i % 2;
        beam->SetFootprint(60000);
        store.AppendInstance(*beam);
        made.push_back(beam);
    }
    return made;
}

}  // namespace

TEST(IFC_SwapRecordsTest, ABrokenRecordRestoresTheBeamWithDefaultsAndOneMessage) {
    // Record layout: footprint (4), ProjectId (4 + 3), then the IfcObject part.
    constexpr std::size_t kInsideObject = 4 + 7 + 3;
    constexpr std::size_t kProjectIdLength = 4;
    struct Case {
        const char* name;
        bool cut;  // else the ProjectId length is made to claim more than the file holds
    };
    for (const Case& c : {Case{"cut inside IfcObject", true}, Case{"lying length", false}}) {
        SCOPED_TRACE(c.name);
        TestInstance history(kIfcOwnerHistory);
        MemorySwapStore store;
        std::vector<IFC_Instance*> made = MakeBeams(store, &history.Record(), 7);
        ASSERT_TRUE(made[4]->IsSwappedOut());
        const std::size_t offset = made[4]->swapOffset_;
        if (c.cut) {
            store.Bytes().resize(offset + kInsideObject);
        } else {
            const Bytes huge = Word(0x7FFFFFF0u);
            std::memcpy(store.Bytes().data() + offset + kProjectIdLength, huge.data(), 4);
        }
        MessageCapture messages;
        auto* root = static_cast<IFC_Root_Partial*>(made[4]->GetPartial(kIfcRoot));
        EXPECT_FALSE(root->ProjectId.IsSet());
        EXPECT_FALSE(static_cast<IFC_Object_Partial*>(made[4]->GetPartial(kIfcObject))
                         ->OwnerHistory.IsSet());
        EXPECT_EQ(static_cast<IFC_Beam_Partial*>(made[4]->GetPartial(kIfcBeam))->GenericType, 0u);
        EXPECT_EQ(made[4]->Footprint(), 0u);
        ASSERT_EQ(messages.Codes(), std::vector<int>{20056});
        EXPECT_EQ(messages.Body(0), "Error reading the temporary swapfile: Instance #" +
                                        std::to_string(made[4]->number_) +
                                        " is restored with default values!");
        // The records before it read back whole.
        auto* earlier = static_cast<IFC_Beam_Partial*>(made[3]->GetPartial(kIfcBeam));
        EXPECT_EQ(earlier->GenericType, 2u);
        EXPECT_EQ(static_cast<IFC_Root_Partial*>(made[3]->GetPartial(kIfcRoot))->ProjectId.View(),
                  "abc");
        EXPECT_EQ(messages.Texts().size(), 1u);
    }
}

TEST(IFC_SwapRecordsTest, AnInstanceOfSeveralLeavesHoldsItsRecordsInAscendingEntityIndex) {
    // A point that is also a direction: both chains, no single leaf.
    IFC_InstanceType type;
    type.Init();
    for (std::uint32_t entity :
         {kIfcGeometricRepresentationItem, kIfcPoint, kIfcCartesianPoint, kIfcDirection}) {
        type.AddPartial(entity);
    }
    type.leaf_ = IFC_InstanceType::kLeafNone;
    TestInstance both(&type);
    both.Get<IFC_CartesianPoint_Partial>(kIfcCartesianPoint).Coordinates =
        xL<IFC_Real>{IFC_Real{1.0}};
    both.Get<IFC_Direction_Partial>(kIfcDirection).DirectionRatios =
        xL<IFC_Real>{IFC_Real{0.0}, IFC_Real{1.0}};
    SwapStream stream;
    IFC_SwapWriteComplex(both.Record(), stream.Get());
    const Bytes one = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    const Bytes zero(8, 0);
    EXPECT_EQ(stream.Contents(), Concat({Word(1), one, Word(2), zero, one}));

    TestInstance copy(&type);
    IFC_DestroyAllPartials(copy.Record());
    IFC_SwapReadComplex(copy.Record(), stream.Get());
    EXPECT_FALSE(std::feof(stream.Get()));
    EXPECT_EQ(copy.Get<IFC_CartesianPoint_Partial>(kIfcCartesianPoint).Coordinates.Count(), 1u);
    EXPECT_EQ(copy.Get<IFC_Direction_Partial>(kIfcDirection).DirectionRatios.Count(), 2u);
}

// Tests of the instance record: construction, flags, the locator rule and its swap-in.
#include <gtest/gtest.h>

#include "step/store/IFC_Instance.h"
#include "step/store/IFC_InstanceFile.h"
#include "step/store/IFC_InstanceTypeRegistry.h"
#include "tests/step/store/TestPartial.h"

using namespace store_test;

TEST(IFC_InstanceTest, NewRecordHasZeroFootprintAndNoLinks) {
    IFC_InstanceFile store(nullptr, 0, 0);
    IFC_InstanceType type;
    type.Init();
    type.AddPartial(4, 16);
    IFC_Instance* instance = store.NewInstance(&type, 9);
    EXPECT_EQ(instance->owner_, &store);
    EXPECT_EQ(instance->type_, &type);
    EXPECT_EQ(instance->number_, 9u);
    EXPECT_EQ(instance->flags_, 0);
    EXPECT_EQ(instance->older_, nullptr);
    EXPECT_EQ(instance->newer_, nullptr);
    EXPECT_EQ(instance->backRefs_, nullptr);
    EXPECT_EQ(instance->numberLink_, nullptr);
    EXPECT_EQ(instance->userData_, nullptr);
    ASSERT_NE(instance->data_, nullptr);
    EXPECT_EQ(instance->Footprint(), 0u);
    // Not yet appended: using it leaves the list alone even with reordering on.
    EXPECT_NE(instance->GetPartial(4), nullptr);
    EXPECT_EQ(store.Count(), 0u);
}

TEST(IFC_InstanceTest, PlaceholderHasTheEmptyTypeAndNoBlockUntilTakenOver) {
    IFC_InstanceFile store(nullptr, 0, 0);
    IFC_Instance* placeholder =
        store.NewInstance(IFC_InstanceTypeRegistry::EmptyType(), 5, IFC_Instance::kPlaceholder);
    EXPECT_EQ(placeholder->data_, nullptr);
    for (std::uint32_t e = 0; e < IFC_InstanceType::kSlotCount; ++e) {
        EXPECT_EQ(placeholder->GetPartial(e), nullptr);
    }

    IFC_InstanceType type;
    type.Init();
    type.AddPartial(4, 16);
    placeholder->type_ = &type;
    placeholder->flags_ = 0;
    placeholder->ReplaceDataBlock();
    ASSERT_NE(placeholder->data_, nullptr);
    EXPECT_EQ(placeholder->Footprint(), 0u);
    EXPECT_NE(placeholder->GetPartial(4), nullptr);
}

TEST(IFC_InstanceTest, SetterTurnsValidCopyIntoStaleOnly) {
    struct Case {
        std::uint8_t before, after;
    };
    const Case cases[] = {
        {0, 0},
        {IFC_Instance::kSwapValid, IFC_Instance::kSwapStale},
        {IFC_Instance::kSwapStale, IFC_Instance::kSwapStale},
        {IFC_Instance::kDeleted | IFC_Instance::kSwapValid,
         IFC_Instance::kDeleted | IFC_Instance::kSwapStale},
    };
    for (const Case& c : cases) {
        IFC_Instance instance;
        instance.flags_ = c.before;
        instance.NoteChanged();
        EXPECT_EQ(instance.flags_, c.after) << int(c.before);
    }
}

TEST(IFC_InstanceTest, LocatorsAnswerPartialsAtTheirOffsets) {
    IFC_InstanceFile store(nullptr, 0, 0);
    IFC_InstanceType type;
    type.Init();
    type.AddPartial(30, 1, 1, 1);
    type.AddPartial(31, 12, 24, 8);
    IFC_Instance* instance = store.NewInstance(&type, 1);
    store.AppendInstance(*instance);
    auto* first = static_cast<std::uint8_t*>(instance->GetPartial(30));
    auto* second = static_cast<std::uint8_t*>(instance->GetPartial(31));
    EXPECT_EQ(first, instance->data_ + type.offsets_[30]);
    EXPECT_EQ(second - first, static_cast<std::ptrdiff_t>(type.offsets_[31] - type.offsets_[30]));
    EXPECT_EQ(instance->GetPartial(32), nullptr);
    EXPECT_EQ(instance->GetPartial(IFC_InstanceType::kSlotCount), nullptr);
}

TEST(IFC_InstanceTest, LocatorSwapsInstanceInAndAnswersTheNewBlock) {
    const IFC_InstanceType* type = InstallTestEntity();
    IFC_InstanceFile store(nullptr, 100000, 300000);
    IFC_Instance* first = MakeTestInstance(store, type, 41);
    for (int i = 0; i < 6; ++i) {
        MakeTestInstance(store, type, i);
    }
    ASSERT_TRUE(first->IsSwappedOut());
    EXPECT_EQ(first->Footprint(), 0u);

    void* partial = first->GetPartial(kTestEntity);
    EXPECT_FALSE(first->IsSwappedOut());
    EXPECT_EQ(partial, first->data_ + type->offsets_[kTestEntity]);
    EXPECT_EQ(static_cast<TestPartial*>(partial)->count, 41);
    EXPECT_EQ(store.MostRecent(), first);
}

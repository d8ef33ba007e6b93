// Tests that the swap-out walk of a store starts again from the old end after a swap-in.
#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <vector>

#include "step/schema/IFC_SchemaTables.h"
#include "step/store/IFC_InstanceFile.h"
#include "step/store/IFC_InstanceTables.h"
#include "step/values/IFC_Primitives.h"
#include "step/values/IFC_SwapIO.h"
#include "tests/step/store/TestPartial.h"

namespace ifc_instance_file_swap_walk_test {

namespace {

constexpr std::uint32_t kEntity = 12;

struct Partial {
    IFC_Int count;
};

Partial& Raw(IFC_Instance& instance) { return store_test::RawPartial<Partial, kEntity>(instance); }

void SwapWrite(IFC_Instance& instance, std::FILE* stream) {
    ifc_swap::WriteU32(stream, static_cast<std::uint32_t>(Raw(instance).count.value));
}

void SwapRead(IFC_Instance& instance, std::FILE* stream) {
    Partial& p = *new (&Raw(instance)) Partial();
    std::uint32_t count = 0;
    ifc_swap::ReadU32(stream, count);
    p.count.value = static_cast<std::int32_t>(count);
}

const IFC_InstanceType* Install() {
    return store_test::InstallSwapLeaf<Partial, kEntity>(&SwapWrite, &SwapRead);
}

std::vector<IFC_Instance*> Fill(IFC_InstanceFile& store, const IFC_InstanceType* type, int n) {
    std::vector<IFC_Instance*> made;
    for (int i = 0; i < n; ++i) {
        IFC_ReorderSuspension suspension(store);
        IFC_Instance* instance = store.NewInstance(type, store.NextNumber());
        new (&Raw(*instance)) Partial{IFC_Int{i}};
        instance->SetFootprint(60000);
        store.AppendInstance(*instance);
        made.push_back(instance);
    }
    return made;
}

}  // namespace

TEST(IFC_InstanceFileSwapWalkTest, AnInstanceSwappedInWithoutMovingIsSwappedOutByTheNextWalk) {
    const IFC_InstanceType* type = Install();
    IFC_InstanceFile store(nullptr, 1, 1);  // 100000 and 300000
    const std::vector<IFC_Instance*> first = Fill(store, type, 20);
    ASSERT_TRUE(first[0]->IsSwappedOut());
    ASSERT_TRUE(first[10]->IsSwappedOut());

    {
        // Read back in place: the oldest swapped-out instances stay at the old end.
        IFC_ReorderSuspension suspension(store);
        EXPECT_EQ(static_cast<Partial*>(first[10]->GetPartial(kEntity))->count.value, 10);
        EXPECT_EQ(static_cast<Partial*>(first[0]->GetPartial(kEntity))->count.value, 0);
    }
    EXPECT_FALSE(first[0]->IsSwappedOut());
    EXPECT_FALSE(first[10]->IsSwappedOut());

    // Enough appends to pass the high threshold again: the walk starts at the old end.
    Fill(store, type, 6);
    EXPECT_TRUE(first[0]->IsSwappedOut());
    EXPECT_TRUE(first[10]->IsSwappedOut());
    EXPECT_LE(store.ResidentBytes(), store.HighThreshold());

    IFC_ReorderSuspension suspension(store);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(static_cast<Partial*>(first[i]->GetPartial(kEntity))->count.value, i) << i;
    }
}

}  // namespace ifc_instance_file_swap_walk_test

// Tests of instance types: offsets, hashes, leaves, the registry, the cache and the empty type.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "step/schema/IFC_SchemaTables.h"
#include "step/store/IFC_InstanceType.h"
#include "step/store/IFC_InstanceTypeRegistry.h"

namespace ifc_instance_type_test {

namespace {

IFC_InstanceType Chain(const std::vector<std::uint32_t>& entities, std::uint32_t size = 8) {
    IFC_InstanceType type;
    type.Init();
    for (std::uint32_t entity : entities) {
        type.AddPartial(entity, size);
    }
    return type;
}

// A fixture schema with the real indices of the IfcWall chain: IfcRoot 157, IfcObject 100,
// IfcProduct 116, IfcElement 67, IfcBuildingElement 25, IfcWall 181 (ONEOF subtypes of each
// other), and an unrelated IfcZone 185.
struct FixtureSchema {
    IFC_EntityDesc descs[kEntityCount] = {};
    IFC_EntityDesc* supers[kEntityCount][2] = {};
    IFC_EntityDesc* subs[kEntityCount][2] = {};
    IFC_EntityDesc* order[kEntityCount + 1] = {};

    FixtureSchema() {
        const std::uint32_t chain[] = {157, 100, 116, 67, 25, 181};
        for (std::uint32_t i = 0; i < kEntityCount; ++i) {
            descs[i].entityIndex = i;
            descs[i].partialSize = 4 + i % 5;
            descs[i].nativeSize = 8 + 8 * (i % 3);
            descs[i].nativeAlign = 8;
            descs[i].name = "";
        }
        for (std::size_t k = 1; k < std::size(chain); ++k) {
            supers[chain[k]][0] = &descs[chain[k - 1]];
            descs[chain[k]].supertypes = supers[chain[k]];
            subs[chain[k - 1]][0] = &descs[chain[k]];
            descs[chain[k - 1]].oneofSubtypes = subs[chain[k - 1]];
        }
        std::size_t n = 0;
        for (std::uint32_t entity : chain) {
            order[n++] = &descs[entity];
        }
        order[n++] = &descs[185];
    }
};

FixtureSchema& Schema() {
    static FixtureSchema schema;
    return schema;
}

}  // namespace

// The held entities are listed in ascending order however they were added, while they fit the
// list; a type holding more is walked by its slots.
TEST(IFC_InstanceTypeTest, HeldEntitiesAreListedAscendingWhileTheyFit) {
    const IFC_InstanceType wall = Chain({157, 100, 116, 67, 25, 181, 100});
    ASSERT_TRUE(wall.ListsHeld());
    EXPECT_EQ(std::vector<std::uint32_t>(wall.held_.begin(), wall.held_.begin() + 6),
              (std::vector<std::uint32_t>{25, 67, 100, 116, 157, 181}));
    std::vector<std::uint32_t> many;
    for (std::uint32_t entity = 186; many.size() <= IFC_InstanceType::kListedCount; --entity) {
        many.push_back(entity);
    }
    const IFC_InstanceType wide = Chain(many);
    EXPECT_FALSE(wide.ListsHeld());
    EXPECT_EQ(wide.partialCount_, IFC_InstanceType::kListedCount + 1);
    for (std::uint32_t entity : many) EXPECT_TRUE(wide.HasEntity(entity)) << entity;
}

TEST(IFC_InstanceTypeTest, InitResetsEverySlot) {
    IFC_InstanceType type = Chain({1, 2, 3});
    type.Init();
    EXPECT_EQ(type.partialCount_, 0u);
    EXPECT_EQ(type.dataSize_, 8u);
    EXPECT_EQ(type.hash_, 0u);
    EXPECT_EQ(type.leaf_, IFC_InstanceType::kLeafUndetermined);
    for (std::uint32_t e = 0; e < IFC_InstanceType::kSlotCount; ++e) {
        EXPECT_FALSE(type.HasEntity(e));
    }
    EXPECT_FALSE(type.HasEntity(IFC_InstanceType::kSlotCount));
}

TEST(IFC_InstanceTypeTest, HashesEntitiesInOrderOfAddition) {
    struct Case {
        std::vector<std::uint32_t> chain;
        std::uint32_t hash;
    };
    const Case cases[] = {
        {{80, 54, 21, 37, 0}, 86760641u},
        {{157, 100, 116, 67, 25, 181}, 0x428B98D6u},
        {{186}, 187u},
        {{}, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hash);
        const IFC_InstanceType type = Chain(c.chain);
        EXPECT_EQ(type.hash_, c.hash);
        EXPECT_EQ(type.partialCount_, c.chain.size());
    }
    EXPECT_NE(Chain({1, 2}).hash_, Chain({2, 1}).hash_);
    EXPECT_EQ(86760641u & 0xFFFu, 3265u);
}

TEST(IFC_InstanceTypeTest, PlacesPartialsAtAlignedRunningOffsets) {
    IFC_InstanceType type;
    type.Init();
    type.AddPartial(10, 1, 1, 1);    // an entity without attributes
    type.AddPartial(11, 12, 24, 8);  // needs 8-byte alignment
    type.AddPartial(12, 4, 4, 4);
    type.AddPartial(11, 99, 99, 8);  // already present: nothing changes
    EXPECT_EQ(type.offsets_[10], 8u);
    EXPECT_EQ(type.offsets_[11], 16u);
    EXPECT_EQ(type.offsets_[12], 40u);
    EXPECT_EQ(type.blockSize_, 44u);
    EXPECT_EQ(type.dataSize_, 8u + 1 + 12 + 4);
    EXPECT_EQ(type.partialCount_, 3u);
    type.AddPartial(IFC_InstanceType::kSlotCount, 8);  // outside the table: ignored
    EXPECT_EQ(type.partialCount_, 3u);
}

TEST(IFC_InstanceTypeTest, FindsTheSingleLeafOrNone) {
    struct Case {
        std::vector<std::uint32_t> entities;
        std::int32_t leaf;
    };
    const Case cases[] = {
        {{157, 100, 116, 67, 25, 181}, 181},
        {{157, 100}, 100},
        {{157, 100, 185}, IFC_InstanceType::kLeafNone},  // two unrelated leaves
        {{}, IFC_InstanceType::kLeafUndetermined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaf);
        IFC_InstanceType type = Chain(c.entities);
        type.FindLeaf(Schema().order);
        EXPECT_EQ(type.leaf_, c.leaf);
    }
}

TEST(IFC_InstanceTypeRegistryTest, EmptyTypeHoldsNothing) {
    const IFC_InstanceType* empty = IFC_InstanceTypeRegistry::EmptyType();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->partialCount_, 0u);
    EXPECT_EQ(empty->dataSize_, 8u);
    EXPECT_EQ(empty->hash_, 0u);
    EXPECT_EQ(empty->leaf_, IFC_InstanceType::kLeafNone);
    for (std::uint32_t e = 0; e < IFC_InstanceType::kSlotCount; ++e) {
        EXPECT_FALSE(empty->HasEntity(e));
    }
    EXPECT_EQ(IFC_InstanceTypeRegistry::Find(*empty), nullptr);
}

TEST(IFC_InstanceTypeRegistryTest, FindsRegisteredCopyOfEqualType) {
    IFC_InstanceType scratch = Chain({20, 21});
    scratch.leaf_ = 21;
    EXPECT_EQ(IFC_InstanceTypeRegistry::Find(scratch), nullptr);
    IFC_InstanceType* copy = IFC_InstanceTypeRegistry::RegisterCopy(scratch);
    EXPECT_NE(copy, &scratch);
    EXPECT_EQ(IFC_InstanceTypeRegistry::Find(scratch), copy);
    EXPECT_EQ(IFC_InstanceTypeRegistry::Cached(21), copy);
    EXPECT_EQ(IFC_InstanceTypeRegistry::Find(Chain({21, 20})), nullptr);
}

// Registers complex types as the reader does: one of two leaves (never cached), one that takes
// the cache slot of its leaf and one that takes it from that one.
void RegisterComplexTypes() {
    for (std::uint32_t round = 0; round < 2; ++round) {
        IFC_InstanceType several = Chain({3, 5, 7 + round});
        several.leaf_ = IFC_InstanceType::kLeafNone;
        IFC_InstanceTypeRegistry::RegisterCopy(several);
        IFC_InstanceType oneLeaf = Chain({20 + round, 21});
        oneLeaf.leaf_ = 21;
        IFC_InstanceTypeRegistry::RegisterCopy(oneLeaf);
    }
}

TEST(IFC_InstanceTypeRegistryTest, FreesEveryRegisteredComplexTypeAcrossClears) {
    IFC_InstanceTypeRegistry::Free();
    for (int clear = 0; clear < 3; ++clear) {
        SCOPED_TRACE(clear);
        IFC_InstanceTypeRegistry::Build();
        EXPECT_EQ(IFC_InstanceTypeRegistry::TypeCount(), 0u);
        RegisterComplexTypes();
        EXPECT_EQ(IFC_InstanceTypeRegistry::TypeCount(), 4u);
        IFC_InstanceType replaced = Chain({20, 21});
        replaced.leaf_ = 21;
        ASSERT_NE(IFC_InstanceTypeRegistry::Find(replaced), nullptr);
        EXPECT_NE(IFC_InstanceTypeRegistry::Cached(21), IFC_InstanceTypeRegistry::Find(replaced));
        IFC_InstanceTypeRegistry::Free();
        EXPECT_EQ(IFC_InstanceTypeRegistry::TypeCount(), 0u);
        EXPECT_FALSE(IFC_InstanceTypeRegistry::IsBuilt());
        EXPECT_EQ(IFC_InstanceTypeRegistry::Cached(21), nullptr);
        EXPECT_EQ(IFC_InstanceTypeRegistry::Find(replaced), nullptr);
    }
}

// Under the leak checker a process that ends with types still registered reports each one that
// is no longer reachable; it exits with 0 when they all are.
TEST(IFC_InstanceTypeRegistryDeathTest, TypesNeverFreedStayReachableToTheEndOfTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            RegisterComplexTypes();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(IFC_InstanceTypeRegistryTest, BuildsLeafTypeOnceFromTheSupertypeChain) {
    IFC_SchemaTables tables{};
    tables.entities = Schema().descs;
    tables.order = Schema().order;
    IFC_InstallSchemaTables(tables);

    int checks = 0;
    static int* checkCount = nullptr;
    checkCount = &checks;
    auto reject = [](IFC_InstanceType&, std::uint32_t) {
        ++*checkCount;
        return false;
    };
    auto accept = [](IFC_InstanceType&, std::uint32_t) {
        ++*checkCount;
        return true;
    };

    // A failed check keeps nothing, so the next instance checks (and reports) again.
    EXPECT_EQ(IFC_InstanceTypeRegistry::ForLeaf(181, reject, 12), nullptr);
    EXPECT_EQ(IFC_InstanceTypeRegistry::ForLeaf(181, reject, 13), nullptr);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(IFC_InstanceTypeRegistry::Cached(181), nullptr);

    IFC_InstanceType* wall = IFC_InstanceTypeRegistry::ForLeaf(181, accept, 14);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->hash_, 0x428B98D6u);
    EXPECT_EQ(wall->partialCount_, 6u);
    EXPECT_EQ(wall->leaf_, 181);
    EXPECT_EQ(wall->offsets_[157], 8u);
    EXPECT_EQ(wall->offsets_[100], 8u + Schema().descs[157].nativeSize);
    std::uint32_t counted = 8;
    for (std::uint32_t e : {157u, 100u, 116u, 67u, 25u, 181u}) {
        counted += Schema().descs[e].partialSize;
    }
    EXPECT_EQ(wall->dataSize_, counted);
    // Creators and factories share the cached type; the registry finds it.
    EXPECT_EQ(IFC_InstanceTypeRegistry::ForLeaf(181), wall);
    EXPECT_EQ(IFC_InstanceTypeRegistry::Find(*wall), wall);
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(IFC_InstanceTypeRegistry::ForLeaf(IFC_InstanceType::kSlotCount), nullptr);
}

}  // namespace ifc_instance_type_test

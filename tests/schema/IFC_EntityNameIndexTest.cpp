// Tests of the entity name index: keyword lookup, stored hashes and bucket chains.
#include <gtest/gtest.h>

#include <string_view>

#include "SchemaTestSupport.h"

TEST(IFC_EntityNameIndexTest, ResolvesKeywordsToTheirEntityIndex) {
    struct Case {
        const char* keyword;
        int index;  // -1: no entity
    };
    const Case cases[] = {
        {"IFC2DCOMPOSITECURVE", 0},
        {"IFCACTORROLE", 1},
        {"IFCCSGSOLID", 53},
        {"IFCFACEBOUND", 73},
        {"IFCWALL", 181},
        {"IFCZONE", 185},
        {"ifcwall", -1},
        {"IfcWall", -1},
        {"", -1},
        {"IFCWALLX", -1},
        {"IFCWAL", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        IFC_EntityDesc* desc = LookUp(c.keyword);
        if (c.index < 0) {
            EXPECT_EQ(desc, nullptr);
        } else {
            ASSERT_NE(desc, nullptr);
            EXPECT_EQ(desc->entityIndex, static_cast<std::uint32_t>(c.index));
        }
    }
}

TEST(IFC_EntityNameIndexTest, NeverReturnsTheUserDefinedSlot) {
    const IFC_SchemaTables& schema = InstalledSchema();
    EXPECT_EQ(LookUp(""), nullptr);
    EXPECT_EQ(schema.nameIndex->Find(nullptr, 0), nullptr);
    for (std::uint32_t bucket = 0; bucket < kNameIndexBuckets; ++bucket) {
        for (const IFC_EntityNameEntry* e = schema.nameIndex->byName.heads[bucket]; e != nullptr;
             e = e->next) {
            EXPECT_NE(e->desc->entityIndex, kUserDefinedEntity);
        }
    }
}

TEST(IFC_EntityNameIndexTest, StoresPrecomputedHashesInTheirBuckets) {
    const IFC_EntityNameIndex& index = *InstalledSchema().nameIndex;
    EXPECT_EQ(index.byName.entries[53].hash, 0x0ED21204u);
    EXPECT_EQ(index.byName.entries[73].hash, 0xBD7FD404u);
    // Bucket 4 runs from the higher entity index down: IFCFACEBOUND, then IFCCSGSOLID.
    for (const IFC_EntityNameTable* table : {&index.byName, &index.bySecondName}) {
        const IFC_EntityNameEntry* e = table->heads[4];
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->desc->entityIndex, 73u);
        ASSERT_NE(e->next, nullptr);
        EXPECT_EQ(e->next->desc->entityIndex, 53u);
        EXPECT_EQ(e->next->next, nullptr);
    }
    for (std::uint32_t i = 0; i < kEntityCount - 1; ++i) {
        const IFC_EntityNameEntry& entry = index.byName.entries[i];
        EXPECT_EQ(entry.hash, IFC_HashName(entry.key)) << entry.key;
        EXPECT_EQ(entry.desc->entityIndex, i);
    }
}

TEST(IFC_EntityNameIndexTest, BothTablesUse74BucketsWithChainsOfAtMostNine) {
    const IFC_EntityNameIndex& index = *InstalledSchema().nameIndex;
    for (const IFC_EntityNameTable* table : {&index.byName, &index.bySecondName}) {
        int used = 0;
        int longest = 0;
        int entries = 0;
        for (std::uint32_t bucket = 0; bucket < kNameIndexBuckets; ++bucket) {
            int length = 0;
            std::uint32_t previous = kEntityCount;
            for (const IFC_EntityNameEntry* e = table->heads[bucket]; e != nullptr; e = e->next) {
                EXPECT_EQ(e->hash & 255u, bucket);
                EXPECT_LT(e->desc->entityIndex, previous) << "chains run from high to low";
                previous = e->desc->entityIndex;
                ++length;
            }
            used += length > 0 ? 1 : 0;
            longest = std::max(longest, length);
            entries += length;
        }
        EXPECT_EQ(used, 74);
        EXPECT_EQ(longest, 9);
        EXPECT_EQ(entries, 186);
    }
}

TEST(IFC_EntityNameIndexTest, TellsApartKeysThatShareABucket) {
    // "IFCWALLX" is not in the index even when a key of its bucket shares the prefix.
    const std::uint32_t hash = IFC_HashName("IFCWALL");
    const IFC_EntityNameIndex& index = *InstalledSchema().nameIndex;
    EXPECT_EQ(index.Find("IFCWALLX", hash), nullptr) << "equal hash, different text";
    EXPECT_NE(index.Find("IFCWALL", hash), nullptr);
    EXPECT_EQ(index.Find("IFCWALL", hash + 1), nullptr) << "same text, different hash";
}

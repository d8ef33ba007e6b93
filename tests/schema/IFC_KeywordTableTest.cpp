// Tests of the flat keyword table: it answers what the name index answers, for every keyword.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "SchemaTestSupport.h"
#include "step/schema/IFC_KeywordTable.h"

TEST(IFC_KeywordTableTest, AnswersWhatTheNameIndexAnswersForEveryKeyAndNearMiss) {
    const IFC_EntityNameIndex& index = *InstalledSchema().nameIndex;
    const IFC_KeywordTable& table = IFC_GetKeywordTable();
    for (std::uint32_t i = 0; i < kEntityCount - 1; ++i) {
        const std::string key = index.byName.entries[i].key;
        SCOPED_TRACE(key);
        EXPECT_EQ(table.Find(key.c_str()), index.Find(key.c_str(), IFC_HashName(key)));
        EXPECT_EQ(table.Find(key.c_str())->entityIndex, i);
        EXPECT_EQ(table.Find(key.c_str(), key.size()), table.Find(key.c_str()));
        for (const std::string& miss : {key + "X", key.substr(0, key.size() - 1), key.substr(1),
                                        std::string("ifc") + key.substr(3)}) {
            EXPECT_EQ(table.Find(miss.c_str()), nullptr) << miss;
            EXPECT_EQ(table.Find(miss.c_str(), miss.size()), nullptr) << miss;
        }
    }
    EXPECT_EQ(table.Find(nullptr), nullptr);
    EXPECT_EQ(table.Find(""), nullptr);
    EXPECT_EQ(table.Find("IFC"), nullptr);
}

TEST(IFC_KeywordTableTest, KeepsTheSecondNameBeforeTheNameAndSkipsKeysWithAForeignHash) {
    static IFC_EntityDesc descs[3]{};
    // "A" is a second name of entity 0 and a name of entity 1: the second name wins. "LONGERNAME"
    // carries a hash the index never computes, so the index and the table both miss it.
    const IFC_EntityNameEntry byName[2] = {
        {nullptr, &descs[1], "A", IFC_HashName("A")},
        {nullptr, &descs[2], "LONGERNAME", IFC_HashName("LONGERNAME") + 1},
    };
    const IFC_EntityNameEntry bySecond[1] = {{nullptr, &descs[0], "A", IFC_HashName("A")}};
    const IFC_EntityNameEntry* nameHeads[kNameIndexBuckets]{};
    const IFC_EntityNameEntry* secondHeads[kNameIndexBuckets]{};
    nameHeads[byName[0].hash & 255u] = &byName[0];
    nameHeads[byName[1].hash & 255u] = &byName[1];
    secondHeads[bySecond[0].hash & 255u] = &bySecond[0];
    const IFC_EntityNameIndex index{{bySecond, secondHeads}, {byName, nameHeads}};
    IFC_KeywordTable table;
    EXPECT_EQ(table.Find("A"), nullptr) << "nothing before the first build";
    table.Build(&index);
    EXPECT_EQ(table.Find("A"), &descs[0]);
    EXPECT_EQ(table.Find("LONGERNAME"), nullptr);
    EXPECT_EQ(table.Find("B"), nullptr);
    table.Build(nullptr);
    EXPECT_EQ(table.Find("A"), nullptr);
}

TEST(IFC_KeywordTableTest, TellsApartKeysOfEveryLengthThatDifferInOneByte) {
    // Short keys, keys told apart by their first and last words, and long keys whose middle
    // alone differs.
    const char* const keys[] = {"",
                                "A",
                                "ABC",
                                "ABCD",
                                "ABCDEFG",
                                "ABCDEFGH",
                                "ABCDEFGHIJKLMNOP",
                                "ABCDEFGHIJKLMNOPQ",
                                "IFCRELASSIGNSTOPROCESS",
                                "IFCRELASSIGNSTOPRODUCT"};
    static IFC_EntityDesc descs[std::size(keys)]{};
    IFC_EntityNameEntry entries[std::size(keys)]{};
    const IFC_EntityNameEntry* heads[kNameIndexBuckets]{};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        entries[i] = {nullptr, &descs[i], keys[i], IFC_HashName(keys[i])};
        IFC_EntityNameEntry& entry = entries[i];
        const IFC_EntityNameEntry** head = &heads[entry.hash & 255u];
        entry.next = *head;
        *head = &entry;
    }
    const IFC_EntityNameEntry* noHeads[kNameIndexBuckets]{};
    const IFC_EntityNameIndex index{{entries, noHeads}, {entries, heads}};
    IFC_KeywordTable table;
    table.Build(&index);
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const std::string key = keys[i];
        SCOPED_TRACE(key);
        EXPECT_EQ(table.Find(key.c_str()), index.Find(key.c_str(), IFC_HashName(key)));
        for (std::size_t at = 0; at < key.size(); ++at) {
            std::string miss = key;
            miss[at] = static_cast<char>(miss[at] + 1);
            EXPECT_EQ(table.Find(miss.c_str()), index.Find(miss.c_str(), IFC_HashName(miss)))
                << miss;
        }
    }
    EXPECT_EQ(table.Find("ABCDEFGHIJKLMNOPQ"), &descs[7]);
    EXPECT_EQ(table.Find("ABCDEFGHIJKLMNOPR"), nullptr);
    EXPECT_EQ(table.Find("IFCRELASSIGNSTOPROCESS"), &descs[8]);
}

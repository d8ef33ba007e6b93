// Tests of the host's attribute tables: lookup by index and by name, creation and changes.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/host/HostAttributeTables.h"

namespace {

HostAttributeBytes Record(std::int32_t kind, std::int16_t index, const char* name) {
    HostAttributeBytes record{};
    WriteRecordField<std::int32_t>(record.data(), tectora::AttributeField::kKind, kind);
    WriteRecordField<std::int16_t>(record.data(), tectora::AttributeField::kIndex, index);
    std::strncpy(reinterpret_cast<char*>(record.data() + tectora::AttributeField::kName), name, 31);
    return record;
}

}  // namespace

TEST(HostAttributeTablesTest, FindsByIndexOrByNameIgnoringCase) {
    HostAttributeTables tables;
    const std::int32_t brick = tables.Add(HostAttributeKind::kFill, "Brick");
    ASSERT_GT(brick, 1);

    struct Case {
        std::int16_t index;
        const char* name;
        std::uint32_t code;
        const char* found;
    };
    const Case cases[] = {
        {static_cast<std::int16_t>(brick), "", 0, "Brick"},
        {0, "bRICK", 0, "Brick"},
        {0, "Stone", HostError::kBadName, ""},
        {99, "", HostError::kBadIndex, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostAttributeBytes record = Record(HostAttributeKind::kFill, c.index, c.name);
        EXPECT_EQ(tables.Get(record), c.code);
        if (c.code == 0) {
            EXPECT_EQ(HostAttributeTables::NameOf(record), c.found);
        }
    }
    HostAttributeBytes wrongKind = Record(9, 1, "");
    EXPECT_EQ(tables.Get(wrongKind), HostError::kBadType);
}

TEST(HostAttributeTablesTest, CreatesModifiesAndKeepsDefinitions) {
    HostAttributeTables tables;
    HostAttributeBytes record = Record(HostAttributeKind::kComposite, 0, "Cavity Wall");
    HostAttributeDefs defs;
    defs.handles[HostAttributeDefs::kSkinHandle] = std::vector<std::uint8_t>(48, 3);
    ASSERT_EQ(tables.Create(record, &defs), 0u);
    const std::int16_t index =
        ReadRecordField<std::int16_t>(record.data(), tectora::AttributeField::kIndex);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(tables.Create(record, nullptr), HostError::kNameInUse);

    HostAttributeDefs read;
    ASSERT_EQ(tables.GetDefs(HostAttributeKind::kComposite, index, read), 0u);
    ASSERT_TRUE(read.handles[HostAttributeDefs::kSkinHandle].has_value());
    EXPECT_EQ(read.handles[HostAttributeDefs::kSkinHandle]->size(), 48u);

    WriteRecordField<std::uint16_t>(record.data(), tectora::AttributeField::kFlags, 3);
    ASSERT_EQ(tables.Modify(record, nullptr), 0u);
    EXPECT_EQ(
        ReadRecordField<std::uint16_t>(tables.Find(HostAttributeKind::kComposite, 1)->record.data(),
                                       tectora::AttributeField::kFlags),
        3);
    HostAttributeBytes clash = Record(HostAttributeKind::kLayer, 0, "Second");
    ASSERT_EQ(tables.Create(clash, nullptr), 0u);
    HostAttributeBytes rename = Record(HostAttributeKind::kLayer, 2, "default layer");
    EXPECT_EQ(tables.Modify(rename, nullptr), HostError::kNameInUse);
}

TEST(HostAttributeTablesTest, CutsNamesToThirtyOneCharacters) {
    HostAttributeTables tables;
    const std::string longName(40, 'm');
    const std::int32_t index = tables.Add(HostAttributeKind::kMaterial, longName);
    ASSERT_NE(index, 0);
    EXPECT_EQ(HostAttributeTables::NameOf(tables.Find(HostAttributeKind::kMaterial, index)->record),
              std::string(31, 'm'));
    EXPECT_EQ(tables.FindByName(HostAttributeKind::kMaterial, longName), index);
}

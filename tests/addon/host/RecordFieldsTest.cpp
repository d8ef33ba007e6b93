// Tests of RecordFields: memo arrays and the column and beam field copies.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "RuntimeTestHost.h"
#include "addon/host/HostMemory.h"
#include "addon/host/RecordFields.h"

namespace record_fields_test {

namespace {

using Record = std::array<std::uint8_t, 600>;

}  // namespace

TEST(RecordFieldsTest, MemoArraysLiveInTheirHandles) {
    RuntimeTestHost host;
    host.Initialised(true);
    tectora::ElementMemo memo{};
    ASSERT_NE(NewMemoPointArray(&memo, 4), nullptr);
    ASSERT_NE(NewMemoEntryArray(&memo, 3), nullptr);
    EXPECT_EQ(GetMemoPointArray(&memo), memo.handles[kMemoPointsHandle]);
    EXPECT_EQ(GetHandleSize(memo.handles[kMemoPointsHandle]), 32);
    EXPECT_EQ(GetHandleSize(memo.handles[kMemoEntriesHandle]), 96);
    EXPECT_EQ(GetMemoEntry(&memo, 2),
              reinterpret_cast<std::uint8_t*>(*memo.handles[kMemoEntriesHandle]) + 64);
    EXPECT_EQ(GetMemoEntry(&memo, 3), nullptr);
    EXPECT_EQ(GetMemoEntry(&memo, -1), nullptr);
    DisposeHandle(&memo.handles[kMemoPointsHandle]);
    DisposeHandle(&memo.handles[kMemoEntriesHandle]);
    EXPECT_EQ(GetMemoEntry(&memo, 0), nullptr);
}

TEST(RecordFieldsTest, MapsThreeToOne) {
    EXPECT_EQ(MapThreeToOne(3), 1);
    EXPECT_EQ(MapThreeToOne(0), 0);
    EXPECT_EQ(MapThreeToOne(2), 2);
}

TEST(RecordFieldsTest, CopiesColumnFlags) {
    Record column{};
    EXPECT_TRUE(SetColumnFlags(column.data(), true, 0x01020304));
    EXPECT_EQ(column[85], 1);
    bool flag = false;
    std::uint32_t word = 0;
    EXPECT_TRUE(GetColumnFlags(column.data(), &flag, &word));
    EXPECT_TRUE(flag);
    EXPECT_EQ(word, 0x01020304u);
}

TEST(RecordFieldsTest, BeamFieldsRoundTripAtTheirOffsets) {
    BeamFields fields{};
    for (int i = 0; i < 14; ++i) fields.words64[i] = static_cast<std::uint16_t>(100 + i);
    fields.flags92[3] = true;
    fields.words96[2] = 0xABCD;
    fields.flags108[1] = true;
    fields.word110 = 110;
    fields.values112[6] = 6.25;
    std::strcpy(fields.idText, "BEAM-01");
    fields.words216[1] = 220;
    fields.values224[2] = 2.75;

    Record beam{};
    beam.fill(0xEE);
    EXPECT_TRUE(SetBeamFields(beam.data(), fields));
    std::uint16_t word90 = 0;
    std::memcpy(&word90, beam.data() + 90, 2);
    EXPECT_EQ(word90, 113);
    EXPECT_EQ(beam[95], 1);
    EXPECT_EQ(beam[109], 1);
    double value160 = 0;
    std::memcpy(&value160, beam.data() + 160, 8);
    EXPECT_EQ(value160, 6.25);
    EXPECT_STREQ(BeamIdTextField(beam.data()), "BEAM-01");
    double value240 = 0;
    std::memcpy(&value240, beam.data() + 240, 8);
    EXPECT_EQ(value240, 2.75);

    BeamFields back{};
    EXPECT_TRUE(GetBeamFields(beam.data(), &back));
    EXPECT_EQ(std::memcmp(back.words64, fields.words64, sizeof fields.words64), 0);
    EXPECT_TRUE(back.flags92[3]);
    EXPECT_EQ(back.words96[2], 0xABCDu);
    EXPECT_EQ(back.word110, 110);
    EXPECT_STREQ(back.idText, "BEAM-01");
    EXPECT_EQ(back.words216[1], 220u);
}

TEST(RecordFieldsTest, BeamIdTextIsCutToItsField) {
    Record beam{};
    beam.fill('x');
    BeamFields fields{};
    EXPECT_TRUE(GetBeamFields(beam.data(), &fields));
    EXPECT_EQ(std::strlen(fields.idText), 47u);

    std::memset(fields.idText, 'y', sizeof fields.idText);
    beam.fill(0);
    EXPECT_TRUE(SetBeamFields(beam.data(), fields));
    EXPECT_EQ(std::strlen(BeamIdTextField(beam.data())), 47u);
    EXPECT_EQ(beam[168 + 47], 0);
}

}  // namespace record_fields_test

// Tests of the growable message text buffer.
#include <gtest/gtest.h>

#include <string>

#include "step/file/IFC_TextBuffer.h"

TEST(IFC_TextBufferTest, AnswersEmptyTextWithoutAllocating) {
    IFC_TextBuffer buffer;
    EXPECT_STREQ(buffer.Text(true), "");
    EXPECT_EQ(buffer.Capacity(), 0u);
}

TEST(IFC_TextBufferTest, GrowsInStepsOfAtLeastFifty) {
    IFC_TextBuffer buffer;
    buffer.AppendChar('a');
    EXPECT_EQ(buffer.Capacity(), 50u);
    for (int i = 1; i < 49; ++i) {
        buffer.AppendChar('a');
    }
    EXPECT_EQ(buffer.Capacity(), 50u);
    buffer.AppendChar('b');  // the 50th character would leave no room for the terminator
    EXPECT_EQ(buffer.Capacity(), 100u);
    EXPECT_EQ(std::string(buffer.Text(false)), std::string(49, 'a') + "b");

    IFC_TextBuffer wide;
    wide.Append(std::string(100, 'x'));
    EXPECT_EQ(wide.Capacity(), 101u);
    EXPECT_EQ(std::string(wide.Text(false)), std::string(100, 'x'));
}

TEST(IFC_TextBufferTest, StartsAfreshAfterReleasingTheText) {
    IFC_TextBuffer buffer;
    buffer.Append("first");
    EXPECT_STREQ(buffer.Text(false), "first");
    buffer.Append(" more");
    EXPECT_STREQ(buffer.Text(true), "first more");
    buffer.Append("second");
    EXPECT_STREQ(buffer.Text(true), "second");
    EXPECT_STREQ(buffer.Text(true), "");
}

TEST(IFC_TextBufferTest, AppendsFormattedThirtyTwoBitValues) {
    IFC_TextBuffer buffer;
    buffer.AppendFormat("#%u, %d", 4294967295u, -2147483647 - 1);
    EXPECT_STREQ(buffer.Text(true), "#4294967295, -2147483648");
}

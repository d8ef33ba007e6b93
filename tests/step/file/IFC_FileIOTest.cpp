// Tests of the stdio channel: closed-channel behaviour, modes, sizes and claiming.
#include <gtest/gtest.h>

#include <string>

#include "step/file/IFC_FileIO.h"
#include "tests/step/MessageCapture.h"
#include "tests/step/TempSource.h"

TEST(IFC_FileIOTest, BehavesQuietlyWhenClosed) {
    IFC_FileIO channel;
    char buffer[8];
    EXPECT_TRUE(channel.Close());
    EXPECT_EQ(channel.Read(buffer, sizeof buffer), 0u);
    EXPECT_EQ(channel.FileSize(), 0u);
    EXPECT_TRUE(channel.HasError());
    channel.PutString("ignored");
    channel.PutChar('x');
    EXPECT_EQ(channel.ConformanceCode(), IFC_FileIO::kConformanceUnknown);
    EXPECT_FALSE(channel.Open("/nonexistent/folder/file.ifc", false));
    EXPECT_STREQ(channel.Path(), "/nonexistent/folder/file.ifc");
    EXPECT_TRUE(channel.HasError());
}

TEST(IFC_FileIOTest, ReadsBytesUnchangedAndWritesText) {
    TempSource source("line\r\nnext\n");
    IFC_FileIO reader;
    ASSERT_TRUE(reader.Open(source.Path(), false));
    EXPECT_EQ(reader.FileSize(), 11u);
    char buffer[32] = {};
    EXPECT_EQ(reader.Read(buffer, sizeof buffer), 11u);
    EXPECT_EQ(std::string(buffer, 11), "line\r\nnext\n");
    EXPECT_TRUE(reader.Close());

    TempSource target("");
    IFC_FileIO writer;
    ASSERT_TRUE(writer.Open(target.Path(), true));
    writer.PutString("DATA;");
    writer.PutChar('\n');
    EXPECT_FALSE(writer.HasError());
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(ReadFileBytes(target.Path()), "DATA;\n");
}

TEST(IFC_FileIOTest, WritesTextsOfEverySizeAcrossItsOutputBlocksInOrder) {
    // Short texts and characters fill several blocks; a text longer than a block goes between.
    const std::string longText(IFC_FileIO::kOutputBlockSize + 17, 'L');
    std::string expected;
    TempSource target("");
    IFC_FileIO writer;
    ASSERT_TRUE(writer.Open(target.Path(), true));
    for (int i = 0; i < 100000; ++i) {
        const std::string number = "#" + std::to_string(i) + "=";
        writer.PutString(number.c_str());
        writer.PutChar(';');
        expected += number + ';';
        if (i == 50000) {
            writer.PutString(longText.c_str());
            expected += longText;
        }
    }
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(ReadFileBytes(target.Path()), expected);
}

TEST(IFC_FileIOTest, AFileThatCannotTakeTheBytesFailsToClose) {
    IFC_FileIO writer;
    ASSERT_TRUE(writer.Open("/dev/full", true));
    writer.PutString("ISO-10303-21;\n");
    EXPECT_FALSE(writer.Close());
}

TEST(IFC_FileIOTest, ClaimClosesAStreamLeftOpen) {
    TempSource source("x");
    IFC_FileIO channel;
    channel.Claim();
    ASSERT_TRUE(channel.Open(source.Path(), false));
    channel.SetConformanceCode(IFC_FileIO::kConformanceClass1);
    channel.Claim();
    EXPECT_FALSE(channel.IsOpen());
    EXPECT_STREQ(channel.Path(), "");
    EXPECT_TRUE(channel.IsInUse());
    EXPECT_EQ(channel.ConformanceCode(), IFC_FileIO::kConformanceUnknown);
    channel.Release();
    EXPECT_FALSE(channel.IsInUse());
}

TEST(IFC_FileIOTest, ReportsAnAbortOnce) {
    MessageCapture capture;
    IFC_FileIO channel;
    channel.ReportIfAborted();
    channel.SetAbortedFlag(true);
    channel.ReportIfAborted();
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_EQ(capture.Texts()[0], "Error     20045: Process was aborted!");
}

// Tests of collecting script text in chunks.
#include <gtest/gtest.h>

#include <string>

#include "addon/libparts/ScriptTextBuffer.h"

namespace {

std::string Joined(ScriptTextBuffer& buffer) {
    std::string text;
    for (std::int32_t k = 0; k < buffer.Count(); ++k) text += buffer.GetAt(k).CStr();
    return text;
}

}  // namespace

TEST(ScriptTextBufferTest, GrowsChunksInStepsOfThreeThousand) {
    // A chunk of 256 bytes that holds 200 characters and grows in steps of 3000.
    auto heldChunk = [](ScriptTextBuffer& buffer) {
        CXString& chunk = buffer.Append(CXString(std::string(200, 'h').c_str()));
        chunk.SetGrowth(kScriptChunkGrowth);
    };
    struct Case {
        const char* what;
        bool held;
        std::int32_t appended;
        std::int32_t chunks;
        std::int32_t capacity;
    };
    const Case cases[] = {
        {"fills the free room and grows for the terminator", true, 56, 1, 3000},
        {"more than the free room starts a chunk", true, 57, 2, 3000},
        {"a long first text", false, 7000, 1, 9000},
        {"a short first text", false, 10, 1, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptTextBuffer buffer;
        if (c.held) heldChunk(buffer);
        const CXString& chunk =
            AppendScriptLine(buffer, CXString(std::string(c.appended, 'a').c_str()));
        EXPECT_EQ(buffer.Count(), c.chunks);
        EXPECT_EQ(chunk.Capacity(), c.capacity);
        EXPECT_EQ(chunk.Growth(), kScriptChunkGrowth);
        EXPECT_EQ(chunk.CStr()[chunk.Length() - 1], 'a');
    }
}

TEST(ScriptTextBufferTest, KeepsManyTextsWholeAndInOrder) {
    ScriptTextBuffer buffer;
    std::string expected;
    for (int k = 0; k < 60; ++k) {
        std::string line(129, static_cast<char>('a' + k % 26));
        line += '\n';
        expected += line;
        AppendScriptLine(buffer, CXString(line.c_str()));
    }
    EXPECT_GT(buffer.Count(), 1);
    for (std::int32_t k = 0; k < buffer.Count(); ++k) {
        EXPECT_EQ(buffer.GetAt(k).Length() % 130, 0);  // no text is split between chunks
    }
    EXPECT_EQ(Joined(buffer), expected);
}

// Lines of one length fill each step of a chunk exactly: the chunk grows for the terminator once,
// and the next line that fills it starts a new chunk instead of copying the grown one again.
TEST(ScriptTextBufferTest, GrowsAChunkForTheTerminatorOnlyOnce) {
    ScriptTextBuffer buffer;
    std::string expected;
    const std::string line = std::string(99, 'l') + "\n";
    for (int k = 0; k < 150; ++k) {
        expected += line;
        AppendScriptLine(buffer, CXString(line.c_str()));
    }
    ASSERT_EQ(buffer.Count(), 3);
    EXPECT_EQ(buffer.GetAt(0).Capacity(), 2 * kScriptChunkGrowth);
    EXPECT_EQ(buffer.GetAt(0).Length(), 59 * 100);
    EXPECT_EQ(Joined(buffer), expected);
}

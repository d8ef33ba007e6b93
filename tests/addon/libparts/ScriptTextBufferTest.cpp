// Tests of collecting script text in chunks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The writer breaks the chunks where the appends one by one break them: the texts that wait in
// its buffer reach the same chunk with the same capacity.
TEST(ScriptTextBufferTest, WriterBreaksChunksAsSingleAppends) {
    struct Case {
        const char* what;
        std::int32_t heldLength;  // the length of a chunk of 12000 bytes in the script, or -1
        std::vector<std::int32_t> lengths;
        std::int32_t repeats;
    };
    const Case cases[] = {
        {"lines that fill each step exactly", -1, {100}, 150},
        {"lines of several lengths after a held chunk", 11000, {57, 3, 130, 1, 64}, 300},
        {"more waiting text than the writer's buffer", 0, {45}, 400},
        {"long texts between short ones", 10, {2999, 5, 3000, 3001, 7000, 8}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptTextBuffer one;
        ScriptTextBuffer written;
        for (ScriptTextBuffer* buffer : {&one, &written}) {
            if (c.heldLength < 0) continue;
            CXString& chunk = buffer->Append(CXString(4 * kScriptChunkGrowth, kScriptChunkGrowth));
            chunk.Append(std::string(static_cast<std::size_t>(c.heldLength), 'h').c_str());
        }
        {
            ScriptTextWriter writer(written);
            std::int32_t k = 0;
            for (std::int32_t r = 0; r < c.repeats; ++r) {
                for (std::int32_t length : c.lengths) {
                    const std::string text(static_cast<std::size_t>(length),
                                           static_cast<char>('a' + k++ % 26));
                    AppendScriptText(one, text.c_str(), length);
                    writer.Append(text.c_str(), length);
                }
            }
        }
        ASSERT_EQ(written.Count(), one.Count());
        for (std::int32_t k = 0; k < one.Count(); ++k) {
            EXPECT_STREQ(written.GetAt(k).CStr(), one.GetAt(k).CStr());
            EXPECT_EQ(written.GetAt(k).Capacity(), one.GetAt(k).Capacity());
        }
    }
}

// Tests of CPathBuf: inline and heap texts, reuse of the heap block and allocation failure.
#include <gtest/gtest.h>

#include <string>

#include "addon/io/CPathBuf.h"
#include "platform/portway/PortwayControl.h"

namespace {

TEST(CPathBufTest, KeepsTextsInlineBelow256CharactersAndOnTheHeapFrom256) {
    struct Case {
        std::size_t length;
        bool onHeap;
    };
    const Case cases[] = {{0, false}, {10, false}, {255, false}, {256, true}, {1000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        CPathBuf buffer;
        const std::string text(c.length, 'x');
        buffer.assign(&buffer, text.c_str());  // as the factory calls it
        EXPECT_EQ(buffer.Text(), text);
        EXPECT_EQ(buffer.IsOnHeap(), c.onHeap);
        EXPECT_FALSE(buffer.HasFailed());
    }
}

TEST(CPathBufTest, ReusesItsHeapBlockForAShorterText) {
    CPathBuf buffer;
    buffer.Assign(std::string(256, 'a').c_str());
    const char* block = buffer.Text();
    buffer.Assign("0123456789");
    EXPECT_EQ(buffer.Text(), block);
    EXPECT_STREQ(buffer.Text(), "0123456789");
}

TEST(CPathBufTest, HoldsTheEmptyTextAfterAFailedAllocationInsteadOfTheOldPath) {
    CPathBuf buffer;
    buffer.Assign("/projects/old.ifc");
    Portway::FailNext(Portway::FaultKind::Alloc, 1);
    buffer.Assign(std::string(300, 'n').c_str());
    EXPECT_TRUE(buffer.HasFailed());
    EXPECT_STREQ(buffer.Text(), "");
    buffer.Assign("/projects/new.ifc");
    EXPECT_FALSE(buffer.HasFailed());
    EXPECT_STREQ(buffer.Text(), "/projects/new.ifc");
}

}  // namespace

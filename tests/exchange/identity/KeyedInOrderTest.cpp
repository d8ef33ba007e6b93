// Tests of values kept by GlobalId key in the order first noted.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "exchange/identity/CXKeyedInOrder.h"

namespace {

// A 22-character id that differs from its neighbours only in a few characters near the end of
// its key (the first 20), as the ids of a file's products often do.
std::string IdOf(int k) { return "3hExampleHouse" + std::to_string(100000 + k) + "00"; }

TEST(KeyedInOrderTest, KeysAreFoundReplacedAndListedInTheOrderFirstNoted) {
    // Past many growths of the table, with and without room made first.
    for (const bool reserved : {false, true}) {
        SCOPED_TRACE(reserved);
        CXKeyedInOrder<std::int64_t> kept;
        constexpr int kCount = 20000;
        if (reserved) kept.Reserve(kCount);
        for (int k = 0; k < kCount; ++k) kept.Note(GlobalIdKeyOf(IdOf(k).c_str()), k);
        // Noted again: the value is replaced, the place in the list stays.
        for (int k = 0; k < kCount; k += 7) kept.Note(GlobalIdKeyOf(IdOf(k).c_str()), -k);
        ASSERT_EQ(kept.Count(), kCount);
        for (int k = 0; k < kCount; ++k) {
            std::int64_t value = 0;
            ASSERT_TRUE(kept.Find(IdOf(k).c_str(), &value)) << k;
            EXPECT_EQ(value, k % 7 == 0 ? -k : k);
            EXPECT_EQ(kept.Entries()[k].first, GlobalIdKeyOf(IdOf(k).c_str()));
        }
        std::int64_t value = 0;
        EXPECT_FALSE(kept.Find(IdOf(kCount).c_str(), &value));
        EXPECT_FALSE(kept.Find("", &value));
        EXPECT_FALSE(kept.Find(nullptr, &value));
    }
}

TEST(KeyedInOrderTest, AnEmptyKeyIsNotNotedAndClearForgetsEveryKey) {
    CXKeyedInOrder<int> kept;
    int value = 0;
    EXPECT_FALSE(kept.Find("2O_5VbeNj4dO9zH3u3Qh0A", &value));
    kept.Note(GlobalIdKeyOf(""), 1);
    EXPECT_EQ(kept.Count(), 0);
    kept.Note(GlobalIdKeyOf("2O_5VbeNj4dO9zH3u3Qh0A"), 2);
    kept.Clear();
    EXPECT_EQ(kept.Count(), 0);
    EXPECT_FALSE(kept.Find("2O_5VbeNj4dO9zH3u3Qh0A", &value));
    kept.Note(GlobalIdKeyOf("2O_5VbeNj4dO9zH3u3Qh0A"), 3);
    ASSERT_TRUE(kept.Find("2O_5VbeNj4dO9zH3u3Qh0A", &value));
    EXPECT_EQ(value, 3);
}

}  // namespace

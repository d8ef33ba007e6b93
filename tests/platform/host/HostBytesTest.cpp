// Tests of the host's shared byte blocks: copies share, edits copy first, the pool keeps one.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/host/HostBytes.h"

TEST(HostBytesTest, CopiesShareAndAnEditGivesTheBlockItsOwnBytes) {
    const HostBytes block(std::vector<std::uint8_t>{1, 2, 3});
    HostBytes copy = block;
    EXPECT_EQ(copy.data(), block.data());

    copy.Edit()[0] = 9;
    EXPECT_EQ(block, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(copy, (std::vector<std::uint8_t>{9, 2, 3}));
    EXPECT_FALSE(copy.SharesWith(block));

    // A block that alone holds its bytes changes them in place.
    const std::uint8_t* own = copy.data();
    copy.Edit()[1] = 7;
    EXPECT_EQ(copy.data(), own);
    copy.Edit().push_back(4);
    EXPECT_EQ(copy.Vector(), (std::vector<std::uint8_t>{9, 7, 3, 4}));

    HostBytes empty;
    EXPECT_TRUE(empty.empty());
    empty.Edit().push_back(1);
    EXPECT_TRUE(HostBytes().empty());

    // A block moved from reads as empty.
    HostBytes moved = std::move(copy);
    EXPECT_EQ(moved.size(), 4u);
    EXPECT_TRUE(copy.empty());
    copy = std::move(moved);
    EXPECT_EQ(copy.size(), 4u);
    EXPECT_EQ(moved.size(), 0u);
}

TEST(HostBytesTest, PoolKeepsOneBlockPerContentAndDropsThoseNoOneHolds) {
    HostBytesPool pool;
    HostBytes first(std::vector<std::uint8_t>(64, 1));
    HostBytes second(std::vector<std::uint8_t>(64, 1));
    HostBytes other(std::vector<std::uint8_t>(64, 2));
    pool.Intern(first);
    pool.Intern(second);
    pool.Intern(other);
    EXPECT_TRUE(second.SharesWith(first));
    EXPECT_FALSE(other.SharesWith(first));
    EXPECT_EQ(pool.Size(), 2u);

    // Many blocks interned and let go: the pool stays near what is still held.
    for (std::uint32_t k = 0; k < 10000; ++k) {
        HostBytes passing(std::vector<std::uint8_t>{static_cast<std::uint8_t>(k),
                                                    static_cast<std::uint8_t>(k >> 8), 3});
        pool.Intern(passing);
    }
    EXPECT_LT(pool.Size(), 2000u);
    HostBytes again(std::vector<std::uint8_t>(64, 1));
    pool.Intern(again);
    EXPECT_TRUE(again.SharesWith(first));
}

TEST(HostBytesTest, PoolTellsApartBlocksThatDifferInOneByteAnywhere) {
    // Lengths around the pool's 8- and 32-byte steps, so that every byte is looked at whether it
    // falls in a step, in the words left over or in the bytes left over.
    for (const std::size_t size : {1u, 7u, 8u, 9u, 31u, 32u, 33u, 47u, 100u}) {
        SCOPED_TRACE(size);
        HostBytesPool pool;
        HostBytes base(std::vector<std::uint8_t>(size, 5));
        pool.Intern(base);
        for (std::size_t at = 0; at < size; ++at) {
            std::vector<std::uint8_t> bytes(size, 5);
            bytes[at] = 6;
            HostBytes changed(bytes);
            HostBytes same(bytes);
            pool.Intern(changed);
            pool.Intern(same);
            EXPECT_FALSE(changed.SharesWith(base)) << at;
            EXPECT_TRUE(same.SharesWith(changed)) << at;
        }
        EXPECT_EQ(pool.Size(), size + 1);
    }
}

TEST(HostBytesTest, ABlockOrNoneTakesTheRoomOfTheBlockAndReadsAsAnOptional) {
    static_assert(sizeof(HostBlock) == sizeof(HostBytes));
    HostBlock none;
    EXPECT_FALSE(none.has_value());
    EXPECT_EQ(none, std::nullopt);
    EXPECT_THROW(none.value(), std::bad_optional_access);

    HostBlock block = std::vector<std::uint8_t>{1, 2};
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(*block, (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(block->size(), 2u);
    EXPECT_NE(block, none);
    EXPECT_EQ(HostBlock(HostBytes()), HostBlock(std::vector<std::uint8_t>{}))
        << "an empty block is a value";
    EXPECT_NE(HostBlock(HostBytes()), none);

    // Moving leaves an absent block absent and a present one present and empty.
    HostBlock fromNone = std::move(none);
    EXPECT_FALSE(fromNone.has_value());
    EXPECT_FALSE(none.has_value());
    HostBlock fromBlock = std::move(block);
    EXPECT_EQ(*fromBlock, (std::vector<std::uint8_t>{1, 2}));
    ASSERT_TRUE(block.has_value());
    EXPECT_TRUE(block->empty());
    block = std::move(fromNone);
    EXPECT_FALSE(block.has_value());

    HostBlock copy = fromBlock;
    EXPECT_TRUE(copy->SharesWith(*fromBlock));
    copy = std::nullopt;
    EXPECT_FALSE(copy.has_value());
    copy.emplace(std::vector<std::uint8_t>{3});
    EXPECT_EQ(copy, HostBytes(std::vector<std::uint8_t>{3}));
    copy.reset();
    EXPECT_FALSE(copy);
}

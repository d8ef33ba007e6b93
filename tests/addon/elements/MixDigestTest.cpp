// Tests of the running digest of bytes that every element digest is made of.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "addon/elements/ElementDigest.h"

namespace {

// 64-bit FNV-1a, one byte at a time: the digest that stored projects hold.
std::uint64_t ByteByByte(std::uint64_t digest, const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) digest = (digest ^ bytes[k]) * 0x100000001b3ULL;
    return digest;
}

TEST(MixDigestTest, RunsOfZerosGiveTheDigestOfEachByteInTurn) {
    struct Case {
        const char* what;
        std::size_t count;
        int zeroPercent;
    };
    const Case cases[] = {
        {"empty", 0, 0},         {"shorter than a word", 5, 50},
        {"all zeros", 600, 100}, {"an element record, mostly zeros", 600, 90},
        {"no zeros", 67, 0},     {"half zeros, odd length", 1001, 50},
    };
    std::mt19937_64 random(20261218);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes(c.count + 3);
        for (std::uint8_t& byte : bytes) {
            const bool zero = static_cast<int>(random() % 100) < c.zeroPercent;
            byte = zero ? 0 : static_cast<std::uint8_t>(1 + random() % 255);
        }
        // From every offset within a word, so that zero words fall anywhere.
        for (std::size_t offset = 0; offset < 3; ++offset) {
            const std::uint64_t start = 0xcbf29ce484222325ULL + offset;
            EXPECT_EQ(MixDigest(start, bytes.data() + offset, c.count),
                      ByteByByte(start, bytes.data() + offset, c.count));
        }
    }
}

}  // namespace

// The table of REAL texts gives the quick text of every value, met for the first time or again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "step/write/IFC_RealTextCache.h"

namespace {

std::string QuickText(double value) {
    char text[32];
    return std::string(text, FormatRealQuick(value, text));
}

std::string CachedText(IFC_RealTextCache& cache, double value) {
    char room[kRealQuickRoom];
    return std::string(room, cache.Format(value, room));
}

double FromBits(std::uint64_t bits) {
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(IFC_RealTextCacheTest, GivesTheQuickTextOfValuesMetAgainInAnyOrder) {
    // A few thousand values, far more than the table has slots, so that slots are taken over
    // again and again; zero of both signs, whole numbers, 16- and 17-digit values, values
    // without a quick text (among them the NaN the empty slots hold).
    std::mt19937_64 random(1024);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -150.0,
                                  2872.231,
                                  0.1,
                                  1.0 / 3.0,
                                  0.001,
                                  1e16,
                                  std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  FromBits(0x7FF8000000000001ull)};
    std::uniform_real_distribution<double> coordinate(-60000.0, 60000.0);
    while (values.size() < 3000) {
        values.push_back(coordinate(random));
    }
    auto cache = std::make_unique<IFC_RealTextCache>();
    std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
    for (int i = 0; i < 200000; ++i) {
        // Mostly the first few hundred values, as a model's repeated heights; the rest now and
        // then.
        const std::size_t index = i % 4 == 0 ? pick(random) : pick(random) % 300;
        const double value = values[index];
        ASSERT_EQ(CachedText(*cache, value), QuickText(value)) << "value #" << index;
    }
}

TEST(IFC_RealTextCacheTest, AnswersTheSameAfterAReset) {
    auto cache = std::make_unique<IFC_RealTextCache>();
    const double values[] = {0.0, -0.0, 42.0, 29434.20409650867, FromBits(0x7FF8000000000001ull)};
    for (int round = 0; round < 2; ++round) {
        for (const double value : values) {
            EXPECT_EQ(CachedText(*cache, value), QuickText(value));
            EXPECT_EQ(CachedText(*cache, value), QuickText(value));
        }
        cache->Reset();
    }
    EXPECT_EQ(CachedText(*cache, -0.0), "-0.");
    EXPECT_EQ(CachedText(*cache, 0.0), "0.");
}

}  // namespace

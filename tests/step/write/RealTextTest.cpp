// The quick REAL text equals the "%.16G" / "%.17G" text with its full stop for every value it takes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "step/values/IFC_Primitives.h"
#include "step/write/RealText.h"

namespace {

// The REAL text built the long way, from the C library's own formatting.
std::string ReferenceText(double value) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.16G", value);
    if (std::strtod(digits, nullptr) != value || std::signbit(std::strtod(digits, nullptr)) !=
                                                     std::signbit(value)) {
        std::snprintf(digits, sizeof digits, "%.17G", value);
    }
    std::string text = digits;
    if (text.find('.') == std::string::npos) {
        const std::size_t exponent = text.find('E');
        text.insert(exponent == std::string::npos ? text.size() : exponent, ".");
    }
    return text;
}

// Checks one value: the quick text, when there is one, and FormatReal's text.
void ExpectReferenceText(double value, std::size_t& quickCount) {
    const std::string expected = ReferenceText(value);
    char text[32];
    const std::size_t quick = FormatRealQuick(value, text);
    if (quick != 0) {
        ++quickCount;
        ASSERT_EQ(std::string(text, quick), expected) << "quick text of " << expected;
    }
    char full[32];
    ASSERT_TRUE(IFC_Real::FormatReal(value, full));
    ASSERT_EQ(std::string(full), expected);
}

TEST(RealTextTest, QuickTextOfChosenValuesEqualsTheLongWay) {
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -200.0,
                             300.0,
                             1.2,
                             848.118,
                             848.1180000000001,
                             69.88200000000001,
                             0.1,
                             0.3,
                             1.0 / 3.0,
                             9.1,
                             0.0001,
                             0.00012345,
                             0.00001,
                             1.5e-7,
                             1e-22,
                             1.25e-18,
                             999999999999999.0,
                             1e15,
                             1e16,
                             123456789012345.6,
                             4503599627370495.5,
                             9007199254740993.0,
                             1e300,
                             1.7976931348623157e308,
                             5e-324,
                             2.2250738585072014e-308,
                             0.5,
                             0.25,
                             std::nextafter(1.0, 0.0),
                             std::nextafter(1.0, 2.0),
                             std::nextafter(0.1, 1.0),
                             std::nextafter(1000.0, 0.0)};
    std::size_t quick = 0;
    for (const double value : values) {
        SCOPED_TRACE(testing::Message() << value);
        ExpectReferenceText(value, quick);
        ExpectReferenceText(-value, quick);
    }
    EXPECT_GT(quick, 0u);
}

TEST(RealTextTest, QuickTextOfRandomValuesEqualsTheLongWay) {
    std::mt19937_64 random(20261212);
    std::size_t quick = 0;
    // Any bit pattern: every exponent and every mantissa.
    for (int i = 0; i < 100000; ++i) {
        std::uint64_t bits = random();
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) {
            continue;
        }
        ExpectReferenceText(value, quick);
    }
    // Short decimals such as a modeller writes, and their neighbours one step either side.
    std::uniform_int_distribution<int> whole(-100000, 100000);
    std::uniform_int_distribution<int> places(0, 12);
    for (int i = 0; i < 100000; ++i) {
        const std::string text = std::to_string(whole(random)) + "." +
                                 std::to_string(random() % 1000000000000ull).substr(
                                     0, static_cast<std::size_t>(places(random)) + 1) +
                                 (i % 3 == 0 ? "E-" + std::to_string(i % 9) : "");
        const double value = std::strtod(text.c_str(), nullptr);
        SCOPED_TRACE(text);
        ExpectReferenceText(value, quick);
        ExpectReferenceText(std::nextafter(value, 1e300), quick);
        ExpectReferenceText(std::nextafter(value, -1e300), quick);
    }
    // Powers of two, whose neighbour below is nearer than the one above, and their neighbours.
    for (int power = -80; power <= 60; ++power) {
        const double value = std::ldexp(1.0, power);
        SCOPED_TRACE(value);
        ExpectReferenceText(value, quick);
        ExpectReferenceText(std::nextafter(value, 0.0), quick);
        ExpectReferenceText(std::nextafter(value, 1e300), quick);
    }
    // Most values take the quick path, or it would not be worth having.
    EXPECT_GT(quick, 200000u);
}

TEST(RealTextTest, QuickTextOfCoordinatesEqualsTheLongWayAndStaysInItsRoom) {
    std::mt19937_64 random(15);
    std::uniform_real_distribution<double> decade(-6.5, 15.5);
    std::size_t quick = 0;
    // Sixteen- and seventeen-digit values of every decade the quick path takes, both signs,
    // the form most coordinates of a model have.
    for (int i = 0; i < 1000000; ++i) {
        const double magnitude = std::pow(10.0, decade(random));
        const double value = (i & 1) != 0 ? -magnitude : magnitude;
        const std::string expected = ReferenceText(value);
        char room[kRealQuickRoom + 8];
        std::memset(room, '~', sizeof room);
        const std::size_t length = FormatRealQuickInRoom(value, room);
        for (std::size_t guard = kRealQuickRoom; guard < sizeof room; ++guard) {
            ASSERT_EQ(room[guard], '~') << "stored past its room for " << expected;
        }
        if (length != 0) {
            ++quick;
            ASSERT_EQ(std::string(room, length), expected);
        }
    }
    EXPECT_GT(quick, 900000u);
}

TEST(RealTextTest, QuickPathDeclinesWhatItCannotProve) {
    char text[32];
    EXPECT_EQ(FormatRealQuick(std::numeric_limits<double>::infinity(), text), 0u);
    EXPECT_EQ(FormatRealQuick(std::numeric_limits<double>::quiet_NaN(), text), 0u);
    EXPECT_EQ(FormatRealQuick(1e16, text), 0u);
    EXPECT_EQ(FormatRealQuick(0.001, text), 0u);  // a power of ten
    EXPECT_EQ(FormatRealQuick(5e-324, text), 0u);
}

}  // namespace

// Tests of the global options that fix the host's clock, GUIDs and 'APPL' version.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "platform/host/TectoraHost.h"
#include "tools/tectora/TectoraSources.h"

TEST(TectoraSourcesTest, ReadsTheClockAsAMomentInUtc) {
    struct Case {
        const char* text;
        bool valid;
        std::int64_t seconds;
    };
    const Case cases[] = {
        {"1970-01-01T00:00:00", true, 0},         {"2003-07-04T10:20:30", true, 1057314030},
        {"2000-02-29T23:59:59", true, 951868799}, {"1969-12-31T23:59:59", true, -1},
        {"2003-02-29T10:20:30", false, 0},        {"2003-13-01T10:20:30", false, 0},
        {"2003-07-04T24:00:00", false, 0},        {"2003-07-04 10:20:30", false, 0},
        {"2003-07-04T10:20", false, 0},           {"2003-07-04T10:20:3x", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::int64_t seconds = 0;
        EXPECT_EQ(ReadClockText(c.text, seconds), c.valid);
        if (c.valid) {
            EXPECT_EQ(seconds, c.seconds);
        }
    }
}

TEST(TectoraSourcesTest, ReadsTheHostVersion) {
    std::uint16_t code = 0, release = 0;
    EXPECT_TRUE(ReadHostVersionText("4,22", code, release));
    EXPECT_EQ(code, 4);
    EXPECT_EQ(release, 22);
    for (const char* bad : {"4", "4,", ",22", "4;22", "4,70000", "-1,2", "4,2,1"}) {
        EXPECT_FALSE(ReadHostVersionText(bad, code, release)) << bad;
    }
}

TEST(TectoraSourcesTest, FixesTheClockTheGuidsTheTicksAndTheVersion) {
    TectoraOptions options;
    options.kind = 2;
    options.clock = 1057314030;
    options.guidSeed = 0xFFFFFFFFu;
    TectoraHost host;
    ApplyHostSources(host, options);
    EXPECT_EQ(host.State().applicationKind, 2u);
    EXPECT_EQ(host.State().versionCode, 3);
    EXPECT_EQ(host.State().release, 15);
    EXPECT_EQ(SystemSources::UnixSeconds(), 1057314030);
    EXPECT_EQ(SystemSources::TickCount(), 0u);
    // The seed's words follow one another, wrapping at 2^32; every other byte stays zero.
    const SystemSources::Guid first = SystemSources::NewGuid().value();
    const SystemSources::Guid second = SystemSources::NewGuid().value();
    SystemSources::Guid expectedFirst{0xFF, 0xFF, 0xFF, 0xFF};
    SystemSources::Guid expectedSecond{};
    EXPECT_EQ(first, expectedFirst);
    EXPECT_EQ(second, expectedSecond);
    // Local time is UTC, as the file headers stamp it.
    const std::time_t now = 1057314030;
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(local.tm_hour, 10);
}

// Tests of the injectable clock, tick count and GUID source, seen through the system functions.
#include <gtest/gtest.h>

#include "platform/vxroot/SystemSources.h"
#include "platform/win32/Win32.h"

TEST(SystemSourcesTest, SystemFunctionsReadTheInjectedSources) {
    SystemSources::SetUnixSeconds(1000000000);
    SystemSources::SetTickCount([] { return 4242u; });
    SystemSources::SetGuidSource([] {
        SystemSources::Guid guid{};
        for (std::size_t i = 0; i < guid.size(); ++i) guid[i] = static_cast<std::uint8_t>(i + 1);
        return std::optional<SystemSources::Guid>(guid);
    });
    FILETIME time{};
    GetSystemTimeAsFileTime(&time);
    const std::uint64_t value =
        (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    EXPECT_EQ(value, SystemSources::kUnixEpochAsFileTime + 1000000000ull * 10000000ull);
    EXPECT_EQ(SystemSources::UnixSeconds(), 1000000000);
    EXPECT_EQ(GetTickCount(), 4242u);
    GUID guid{};
    ASSERT_EQ(CoCreateGuid(&guid), S_OK);
    EXPECT_EQ(guid.Data1, 0x04030201u);
    EXPECT_EQ(guid.Data2, 0x0605);
    EXPECT_EQ(guid.Data3, 0x0807);
    EXPECT_EQ(guid.Data4[7], 16);
    SystemSources::Reset();
}

TEST(SystemSourcesTest, AGuidSourceWithoutGuidsMakesCoCreateGuidFail) {
    SystemSources::SetGuidSource([] { return std::optional<SystemSources::Guid>(); });
    GUID guid{};
    EXPECT_EQ(CoCreateGuid(&guid), E_FAIL);
    EXPECT_EQ(CoCreateGuid(nullptr), E_FAIL);
    SystemSources::Reset();
    EXPECT_EQ(CoCreateGuid(&guid), S_OK);
}

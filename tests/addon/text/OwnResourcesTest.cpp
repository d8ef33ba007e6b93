// Tests of OwnResources: counted resources, the string fetchers and the library-part folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "OwnModuleSetup.h"
#include "addon/host/HostMemory.h"
#include "addon/host/OwnResourceScope.h"
#include "addon/text/OwnResources.h"
#include "platform/vxroot/bmManager.h"

namespace own_resources_test {

namespace {

std::vector<std::uint8_t> Counted(std::uint32_t count, const std::string& bytes) {
    std::vector<std::uint8_t> data(4 + bytes.size());
    for (std::size_t i = 0; i < 4; ++i) data[i] = static_cast<std::uint8_t>(count >> (8 * i));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        data[4 + i] = static_cast<std::uint8_t>(bytes[i]);
    }
    return data;
}

}  // namespace

TEST(OwnResourcesTest, CopiesOnlyWellFormedCountedResources) {
    OwnModuleSetup module(true);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
        std::string loaded;  // empty: nothing loaded
    };
    const Case cases[] = {
        {"exact", Counted(3, "abc"), "abc"},
        {"trailing bytes", Counted(2, "abc"), "ab"},
        {"count above size - 4", Counted(4, "abc"), ""},
        {"count 0", Counted(0, "abc"), ""},
        {"negative count", Counted(0xFFFFFFF0u, "abc"), ""},
        {"shorter than a count", {3, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handle data = reinterpret_cast<Handle>(1);
        CopyCountedResource(c.data.data(), static_cast<std::uint32_t>(c.data.size()), &data);
        if (c.loaded.empty()) {
            EXPECT_EQ(data, nullptr);
        } else {
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(std::string(*data, GetHandleSize(data)), c.loaded);
            DisposeHandle(&data);
        }
    }
}

TEST(OwnResourcesTest, LoadsTheBuildTextFromTheOwnModule) {
    OwnModuleSetup module(true);
    Handle data = nullptr;
    LoadOwnResource(tectora::FourCc("TEXT"), 1000, &data);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(*data, GetHandleSize(data)), "01011 (07-04-2003)\r\n");
    DisposeHandle(&data);

    LoadOwnResource(tectora::FourCc("TEXT"), 1001, &data);
    EXPECT_EQ(data, nullptr);
    LoadOwnResource(tectora::FourCc("TEXT"), 1000, nullptr);
}

TEST(OwnResourcesTest, StringFetchersAnswerTheirBuffer) {
    OwnModuleSetup module(true);
    char buffer[kResourceStringSize];
    EXPECT_EQ(GetLocString(buffer, 132, 3), buffer);
    EXPECT_STREQ(buffer, "Other Project, PIT=(%d) !\r\n");
    EXPECT_EQ(GetFixString(buffer, 141, 6), buffer);
    EXPECT_STREQ(buffer, "General Fix Strings");
    EXPECT_STREQ(GetLocString(buffer, 134, 1), "Empty");
    EXPECT_STREQ(GetFixString(buffer, 142, 2), "VSL Fix Strings");
    EXPECT_STREQ(GetLocString(buffer, 131, 55), kLocStringFailed);
    EXPECT_STREQ(GetFixString(buffer, 131, 1), kFixStringFailed);
}

TEST(OwnResourcesTest, ListsKeepTheirRowCountsAndLineEnds) {
    OwnModuleSetup module(true);
    OwnResourceScope scope;
    struct Case {
        std::int16_t list;
        std::int16_t rows;
        bool crlf;
    };
    const Case cases[] = {{131, 54, true}, {132, 58, true}, {133, 41, false}, {135, 25, false}};
    char buffer[kResourceStringSize];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        for (std::int16_t row = 1; row <= c.rows; ++row) {
            ASSERT_TRUE(TCAPI_Resource_GetLocStr(buffer, c.list, row)) << row;
            const std::string text = buffer;
            if (c.crlf) {
                EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << row;
            }
        }
        EXPECT_FALSE(
            TCAPI_Resource_GetLocStr(buffer, c.list, static_cast<std::int16_t>(c.rows + 1)));
    }
    for (std::int16_t row = 1; row <= 9; ++row) {
        ASSERT_TRUE(TCAPI_Resource_GetLocStr(buffer, 135, row));
        EXPECT_EQ(std::strlen(buffer), 21u) << row;
    }
    ASSERT_TRUE(TCAPI_Resource_GetFixStr(buffer, 143, 7));
    EXPECT_STREQ(buffer, "Special Fix Strings");
}

}  // namespace own_resources_test

// Tests of the resource functions on the table linked into this test program.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win32/Win32.h"

namespace {

std::string ResourceBytes(LPCSTR name, LPCSTR type) {
    HRSRC resource = FindResourceA(nullptr, name, type);
    if (resource == nullptr) return "(none)";
    const DWORD size = SizeofResource(nullptr, resource);
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, resource)));
    return std::string(bytes, size);
}

}  // namespace

TEST(Win32ResourcesTest, ResourcesAreCountPrefixedBytesInCodePage1252) {
    struct Case {
        LPCSTR name;
        LPCSTR type;
        std::string bytes;
    };
    const Case cases[] = {
        {MAKEINTRESOURCEA(7), "TEXT", std::string("\x0D\0\0\0no terminator", 17)},
        {"#9", "FILE", std::string("\x04\0\0\0\x00\x01\xFE\xFF", 8)},
        {MAKEINTRESOURCEA(101), "STRF", std::string("\x0A\0\0\0fixed one\0", 14)},
        {MAKEINTRESOURCEA(100), "STRS",
         std::string("\x2D\0\0\0first\0\0caf\xE9 \x80 5\0tab\there, CR LF\r\n\0trailing  \0", 49)},
        {MAKEINTRESOURCEA(7), "STRS", "(none)"},
        {MAKEINTRESOURCEA(8), "TEXT", "(none)"},
        {"name", "TEXT", "(none)"},
        {"#x", "TEXT", "(none)"},
        {MAKEINTRESOURCEA(7), nullptr, "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(ResourceBytes(c.name, c.type), c.bytes);
    }
}

TEST(Win32ResourcesTest, NullResourcesLoadNothing) {
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
    EXPECT_EQ(LockResource(nullptr), nullptr);
}

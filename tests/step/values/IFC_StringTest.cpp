// Tests of share-counted strings, their swap form and the string helpers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "step/store/IFC_StringBound.h"
#include "step/store/IFC_ValidationContext.h"
#include "step/values/IFC_String.h"
#include "tests/step/MessageCapture.h"

namespace {

// A temporary file that is closed at the end of the scope.
struct TempFile {
    std::FILE* file = std::tmpfile();
    ~TempFile() {
        if (file != nullptr) {
            std::fclose(file);
        }
    }
    std::vector<unsigned char> Bytes() {
        std::vector<unsigned char> bytes;
        std::rewind(file);
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
            bytes.push_back(static_cast<unsigned char>(c));
        }
        std::rewind(file);
        return bytes;
    }
};

}  // namespace

TEST(IFC_StringTest, SharesBlocksUntilTheCountSaturates) {
    IFC_String source("text");
    std::vector<IFC_String> owners;
    for (int i = 0; i < 255; ++i) {
        owners.push_back(source);
    }
    EXPECT_EQ(source.ShareCount(), 255);
    EXPECT_EQ(owners.front().Text(), source.Text());

    IFC_String copy;
    copy.Assign(source);
    EXPECT_NE(copy.Text(), source.Text());
    EXPECT_EQ(copy.View(), "text");
    EXPECT_EQ(copy.ShareCount(), 0);
    EXPECT_EQ(source.ShareCount(), 255);

    owners.clear();
    EXPECT_EQ(source.ShareCount(), 0);
}

TEST(IFC_StringTest, DistinguishesUnsetFromEmpty) {
    IFC_String unset;
    IFC_String target("old");
    target.Assign(unset);
    EXPECT_FALSE(target.IsSet());

    target.AssignText(static_cast<const char*>(nullptr));
    EXPECT_TRUE(target.IsSet());
    EXPECT_EQ(target.Length(), 0u);
    EXPECT_STREQ(target.Text(), "");

    std::unique_ptr<char, decltype(&IFC_String::FreeBlock)> block(
        IFC_String::NewBlock(static_cast<const char*>(nullptr)), &IFC_String::FreeBlock);
    EXPECT_EQ(block.get()[0], 0);
    EXPECT_EQ(block.get()[1], 0);
}

TEST(IFC_StringTest, AssignTextOfItsOwnCharactersKeepsTheBlock) {
    IFC_String s("same");
    const char* before = s.Text();
    s.AssignText(s.Text());
    EXPECT_EQ(s.Text(), before);
    s.Assign(s);
    EXPECT_EQ(s.Text(), before);
    EXPECT_EQ(s.ShareCount(), 0);
}

TEST(IFC_StringTest, WritesAndReadsTheSwapForm) {
    struct Case {
        bool set;
        std::string text;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {false, "", {0xFF, 0xFF, 0xFF, 0xFF}},
        {true, "", {0, 0, 0, 0}},
        {true, "ab", {2, 0, 0, 0, 'a', 'b'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempFile temp;
        IFC_String value;
        if (c.set) {
            value.AssignText(std::string_view(c.text));
        }
        value.SwapWrite(temp.file);
        EXPECT_EQ(temp.Bytes(), c.bytes);
        IFC_String back;
        back.SwapRead(temp.file);
        EXPECT_EQ(back.IsSet(), c.set);
        EXPECT_EQ(back.View(), c.text);
    }
}

TEST(IFC_StringTest, KeepsTheTextUpToAZeroByte) {
    IFC_String made(std::string_view("ab\0cd", 5));
    EXPECT_EQ(made.View(), "ab");
    EXPECT_EQ(made.Length(), 2u);

    TempFile temp;
    const unsigned char bytes[] = {5, 0, 0, 0, 'x', 'y', 0, 'z', 'w'};
    std::fwrite(bytes, 1, sizeof bytes, temp.file);
    std::rewind(temp.file);
    IFC_String back;
    back.SwapRead(temp.file);
    EXPECT_TRUE(back.IsSet());
    EXPECT_EQ(back.View(), "xy");
    IFC_String shared(back);
    EXPECT_EQ(shared.ShareCount(), 1u);
}

TEST(IFC_StringTest, ReadsASwapRecordCutShortAsUnset) {
    for (std::size_t size : {0u, 3u, 5u}) {
        SCOPED_TRACE(size);
        TempFile temp;
        const unsigned char bytes[] = {2, 0, 0, 0, 'a'};
        std::fwrite(bytes, 1, size, temp.file);
        std::rewind(temp.file);
        IFC_String back("previous");
        back.SwapRead(temp.file);
        EXPECT_FALSE(back.IsSet());
    }
}

TEST(IFC_StringTest, HashesNames) {
    static_assert(IFC_HashName("") == 0);
    static_assert(IFC_HashName("A") == 65);
    static_assert(IFC_HashName("AB") == 2146);
    // The modulus keeps long names in range before the shift.
    std::uint32_t expected = 0;
    for (char c : std::string_view("IFCRELCONTAINEDINSPATIALSTRUCTURE")) {
        expected = ((expected % 0x7FFFFD9u) * 32u) + static_cast<unsigned char>(c);
    }
    EXPECT_EQ(IFC_HashName("IFCRELCONTAINEDINSPATIALSTRUCTURE"), expected);
}

TEST(IFC_StringTest, DuplicatesTextsPlainAndUpperCased) {
    std::unique_ptr<char[]> plain(IFC_StrDup("IfcWall"));
    EXPECT_STREQ(plain.get(), "IfcWall");
    std::unique_ptr<char[]> upper(IFC_StrDupUpper("IfcWall\xE9z"));
    EXPECT_STREQ(upper.get(), "IFCWALL\xE9Z");
    std::unique_ptr<char[]> empty(IFC_StrDupUpper(nullptr));
    EXPECT_STREQ(empty.get(), "");
}

TEST(IFC_StringTest, EqualsATextIgnoringTheCaseOfAsciiLettersOnly) {
    struct Case {
        const char* value;  // null: unset
        const char* text;
        bool equal;
    };
    const Case cases[] = {
        {"IfcWall", "IFCWALL", true},
        {"ifcwall", "IfcWall", true},
        {"WALL GABLES A", "wall gables a", true},
        {"", "", true},
        // An unset string or a null text equals nothing, not even the empty text.
        {nullptr, "", false},
        {nullptr, "Wall", false},
        {"", nullptr, false},
        {"Wall", nullptr, false},
        // Different lengths: either side a prefix of the other.
        {"Wall", "Walls", false},
        {"Walls", "Wall", false},
        {"", "W", false},
        {"W", "", false},
        // Letters and their neighbours: '@' and '[' against 'A'-'Z', '`' and '{' against 'a'-'z'.
        {"@", "`", false},
        {"[", "{", false},
        {"Z1", "z1", true},
        // Bytes from 128 up compare exactly: no folding of accented or multi-byte letters.
        {"Caf\xE9", "CAF\xE9", true},
        {"Caf\xE9", "CAF\xC9", false},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", false},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9T\xC3\xA9", true},
        {"\xFF", "\xDF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value != nullptr ? c.value : "(unset)") + " ~ " +
                     (c.text != nullptr ? c.text : "(null)"));
        const IFC_String value = IFC_StringOf(c.value);
        EXPECT_EQ(value.EqualsIgnoringCase(c.text), c.equal);
    }
}

TEST(IFC_StringTest, StringOfATextIsSetAndOfNullIsUnset) {
    EXPECT_EQ(IFC_StringOf("Door").View(), "Door");
    const IFC_String empty = IFC_StringOf("");
    EXPECT_TRUE(empty.IsSet());
    EXPECT_EQ(empty.Length(), 0u);
    EXPECT_FALSE(IFC_StringOf(nullptr).IsSet());
}

TEST(IFC_StringTest, ChecksWidthsAgainstTheStringBound) {
    struct Case {
        const char* text;  // null: unset
        std::uint32_t width;
        std::uint8_t flags;
        bool valid;
        std::string message;
    };
    const Case cases[] = {
        {nullptr, 20, IFC_StringBound::kFixedWidth, false,
         "Instance #4, attribute 2: The string shall contain exactly 20 characters but it "
         "contains 0!"},
        {"abc", 3, IFC_StringBound::kFixedWidth, true, ""},
        {"abc", 2, 0, false,
         "Instance #4, attribute 2: The string shall contain at most 2 characters but it "
         "contains 3!"},
        {"abc", 1, 0, false,
         "Instance #4, attribute 2: The string shall contain at most 1 character but it "
         "contains 3!"},
        {"abc", 3, 0, true, ""},
        {"abcdef", 0, IFC_StringBound::kNoWidth, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        MessageCapture capture;
        IFC_StringBound bound;
        bound.width_ = c.width;
        bound.flags_ = c.flags;
        IFC_ValidationContext context;
        context.bound_ = &bound;
        context.Set(4, 2);
        IFC_String value;
        if (c.text != nullptr) {
            value.AssignText(c.text);
        }
        EXPECT_EQ(value.CheckWidth(context), c.valid);
        if (c.message.empty()) {
            EXPECT_TRUE(capture.Texts().empty());
        } else {
            ASSERT_EQ(capture.Texts().size(), 1u);
            EXPECT_EQ(capture.Body(0), c.message);
        }
    }
}

// Tests of the swap records of user-defined instances: whole files under a tiny budget, the byte
// form of one record and records cut short.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "entities/IFC_SwapRecords.h"
#include "step/file/IFC_UDRecord.h"
#include "step/store/IFC_InstanceTables.h"
#include "tests/schema/ExchangeTestSupport.h"

namespace ifc_user_defined_swap_test {

namespace {

// The smallest budget a store accepts (low 100000, high 300000 bytes).
constexpr std::uint32_t kTinyLow = 1;
constexpr std::uint32_t kTinyHigh = 1;

struct ReadOutcome {
    std::string written;
    std::vector<std::string> messages;
    std::uint32_t userDefinedSwapped = 0;  // user-defined instances in the swap file after reading
};

ReadOutcome ReadAndWrite(const char* path, bool tinyBudget) {
    IFC_File file(nullptr, tinyBudget ? kTinyLow : 0, tinyBudget ? kTinyHigh : 0);
    MessageCapture messages;
    ReadOutcome outcome;
    file.Read(path, false);
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_InstanceList::Newer(*i)) {
        const bool userDefined = i->type_ != nullptr && i->type_->leaf_ == 186;
        outcome.userDefinedSwapped += userDefined && i->IsSwappedOut() ? 1 : 0;
    }
    outcome.written = WriteModel(file, false);
    outcome.messages = messages.Texts();
    return outcome;
}

using Bytes = std::vector<unsigned char>;

Bytes Word(std::uint32_t value) {
    return {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
}

Bytes Text(const std::string& text) {
    Bytes bytes = Word(static_cast<std::uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

Bytes Address(const void* instance) {
    const auto bits = reinterpret_cast<std::uintptr_t>(instance);
    Bytes bytes = Word(static_cast<std::uint32_t>(bits));
    const Bytes high = Word(static_cast<std::uint32_t>(static_cast<std::uint64_t>(bits) >> 32));
    bytes.insert(bytes.end(), high.begin(), high.end());
    return bytes;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A file stream over `bytes`, read back from the start.
std::FILE* StreamOf(const Bytes& bytes) {
    std::FILE* stream = std::tmpfile();
    if (!bytes.empty()) {
        std::fwrite(bytes.data(), 1, bytes.size(), stream);
    }
    std::rewind(stream);
    return stream;
}

Bytes Contents(std::FILE* stream) {
    std::fflush(stream);
    std::rewind(stream);
    Bytes bytes;
    for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) {
        bytes.push_back(static_cast<unsigned char>(c));
    }
    return bytes;
}

Bytes WrittenRecord(IFC_Instance& instance) {
    std::FILE* stream = std::tmpfile();
    IFC_SwapWriteUserDefined(instance, stream);
    Bytes bytes = Contents(stream);
    std::fclose(stream);
    return bytes;
}

// The instance numbered `number` in the model read; a test fails on null.
IFC_Instance* Numbered(IFC_File& file, std::uint32_t number) {
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_InstanceList::Newer(*i)) {
        if (i->number_ == number) {
            return i;
        }
    }
    return nullptr;
}

const IFC_UserDefined_Partial& UserDefined(IFC_Instance& instance) {
    return *static_cast<const IFC_UserDefined_Partial*>(instance.GetPartial(186));
}

// Enough points to exceed the tiny budget many times over, numbered from 100000.
std::string Points(int count) {
    std::string data;
    for (int i = 0; i < count; ++i) {
        data += "#" + std::to_string(100000 + i) + "=IFCCARTESIANPOINT((" + std::to_string(i) +
                ".,1.5,-2.));\n";
    }
    return data;
}

}  // namespace

TEST(IFC_UserDefinedSwapTest, UserDefinedRecordsReadUnderATinyBudgetWriteTheSameBytes) {
    InstallExchange();
    const std::string records =
        "#3=IFCCARTESIANPOINT((0.,0.));\n"
        "#7=!MYPART(1,2.5,'A',.ON.,$,*,#3,(1,2),MYTYPE(4));\n"
        "#8=!EDGE(2147483647,1.7976931348623157E308,(),((1,(2,())),'x'),!MYTYPE(.E.),\"0F\");\n"
        "#9=(!A(1)!B((#7,$)));\n"
        "#10=!EMPTY();\n";
    TempSource source(ExchangeText(records + Points(4000)), "userdefined.ifc");
    const ReadOutcome plain = ReadAndWrite(source.Path(), false);
    const ReadOutcome tiny = ReadAndWrite(source.Path(), true);
    for (const std::string& m : tiny.messages) {
        ADD_FAILURE() << m;
    }
    EXPECT_EQ(plain.userDefinedSwapped, 0u);
    EXPECT_EQ(tiny.userDefinedSwapped, 4u);
    EXPECT_NE(plain.written, "<write failed>");
    EXPECT_EQ(tiny.written, plain.written);
    EXPECT_EQ(tiny.messages, plain.messages);
}

TEST(IFC_UserDefinedSwapTest, ARecordWritesItsTagsWordsTextsAndReferencesLittleEndian) {
    InstallExchange();
    TempSource source(ExchangeText("#3=IFCCARTESIANPOINT((0.,0.));\n"
                                   "#7=!MYPART(1,2.5,'A',.ON.,$,*,#3,(1,2),MYTYPE(4),!T(()));\n"
                                   "#9=(!A(-1)!B());\n"),
                      "forms.ifc");
    IFC_File file(nullptr, 0, 0);
    MessageCapture messages;
    ASSERT_TRUE(file.Read(source.Path(), false));
    const Bytes realBits = {0, 0, 0, 0, 0, 0, 0x04, 0x40};  // 2.5
    // clang-format off
    const Bytes expected7 = Concat({
        Word(0), Text("MYPART"), Word(10),                         // one record, 10 parameters
        Word(2), Word(1), Word(3), realBits, Word(4), Text("A"),   // 1, 2.5, 'A'
        Word(1), Text("ON"), Word(8), Word(9),                     // .ON., $, *
        Word(7), Address(Numbered(file, 3)),                       // #3
        Word(6), Word(2), Word(2), Word(1), Word(2), Word(2),      // (1,2)
        Word(0), Text("MYTYPE"), {0}, Word(2), Word(4),            // MYTYPE(4)
        Word(0), Text("T"), {1}, Word(6), Word(0),                 // !T(())
    });
    // clang-format on
    const Bytes expected9 = Concat({
        Word(1), Word(2),                                // a list of two records
        Text("A"), Word(1), Word(2), Word(0xFFFFFFFFu),  // A(-1)
        Text("B"), Word(0),                              // B()
    });
    ASSERT_NE(Numbered(file, 7), nullptr);
    ASSERT_NE(Numbered(file, 9), nullptr);
    EXPECT_EQ(WrittenRecord(*Numbered(file, 7)), expected7);
    EXPECT_EQ(WrittenRecord(*Numbered(file, 9)), expected9);
}

TEST(IFC_UserDefinedSwapTest, ARecordCutShortOrMalformedComesBackAsTheDefaultWithOne20056) {
    InstallExchange();
    TempSource source(ExchangeText("#7=!MYPART(1,'A',(2,MYTYPE(3)));\n"), "broken.ifc");
    IFC_File file(nullptr, 0, 0);
    MessageCapture messages;
    ASSERT_TRUE(file.Read(source.Path(), false));
    ASSERT_NE(Numbered(file, 7), nullptr);
    IFC_Instance& instance = *Numbered(file, 7);
    const IFC_UDRecord original = *UserDefined(instance).Record();
    const std::uint32_t footprint = instance.Footprint();
    const Bytes record = Concat({Word(instance.Footprint()), WrittenRecord(instance)});
    // Footprint 4, is-list 4, name 4 + 6, count 4, integer 8, string 4 + 4 + 1, list tag and
    // count 8, its integer 8, the typed tag 4 and name 4 + 6, its mark 1, the inner value 8.
    ASSERT_EQ(record.size(), 78u);

    Bytes deep = Concat({Word(0), Word(0), Text("DEEP"), Word(1)});
    for (int level = 0; level < 300; ++level) {
        deep = Concat({deep, Word(6), Word(1)});
    }
    deep = Concat({deep, Word(8)});
    Bytes badTag = record;
    std::memcpy(badTag.data() + 22, Word(10).data(), 4);
    Bytes badForm = record;
    std::memcpy(badForm.data() + 4, Word(2).data(), 4);
    Bytes hugeCount = record;
    std::memcpy(hugeCount.data() + 18, Word(0x7FFFFFF0u).data(), 4);
    Bytes hugeName = record;
    std::memcpy(hugeName.data() + 8, Word(0x7FFFFFF0u).data(), 4);
    struct Case {
        const char* name;
        Bytes bytes;
        bool intact;
    };
    const Case cases[] = {
        {"the whole record", record, true},
        {"cut inside the footprint", Bytes(record.begin(), record.begin() + 2), false},
        {"cut inside the name", Bytes(record.begin(), record.begin() + 14), false},
        {"cut inside the list", Bytes(record.begin(), record.begin() + 50), false},
        {"cut before the typed value", Bytes(record.begin(), record.end() - 8), false},
        {"cut inside the typed value", Bytes(record.begin(), record.end() - 2), false},
        {"a tag beyond the omitted value", badTag, false},
        {"an is-list word of 2", badForm, false},
        {"a count beyond the file", hugeCount, false},
        {"a name length beyond the file", hugeName, false},
        {"nesting deeper than the parser accepts", deep, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::FILE* stream = StreamOf(c.bytes);
        std::memset(instance.data_ + 4, 0, 4);  // the record stands at offset 0
        instance.SwapOutData();
        MessageCapture reads;
        const bool read = instance.SwapInData(stream);
        std::fclose(stream);
        const IFC_UDRecord* back = UserDefined(instance).Record();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(read, c.intact);
        if (c.intact) {
            EXPECT_TRUE(reads.Texts().empty());
            EXPECT_EQ(back->Compare(original), 2u);
            EXPECT_EQ(instance.Footprint(), footprint);
            continue;
        }
        ASSERT_EQ(reads.Codes(), std::vector<int>{20056});
        EXPECT_EQ(reads.Body(0),
                  "Error reading the temporary swapfile: Instance #7 is restored with default "
                  "values!");
        EXPECT_STREQ(back->Name(), "UNNAMED");
        EXPECT_TRUE(back->Parameters().empty());
        EXPECT_EQ(instance.Footprint(), 0u);
    }
}

}  // namespace ifc_user_defined_swap_test

// Whole-file reads of the malformed-file corpus: coded messages, the answer, and what is still
// read.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/schema/ExchangeTestSupport.h"

namespace {

std::string FixturePath(const char* name) {
    return std::string(LINTEL_TEST_DIR) + "/step/fixtures/malformed/" + name;
}

// The instance numbers of the store, oldest first.
std::vector<std::uint32_t> Numbers(IFC_File& file) {
    std::vector<std::uint32_t> numbers;
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_InstanceList::Newer(*i)) {
        numbers.push_back(i->number_);
    }
    return numbers;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) {
        all += text + "\n";
    }
    return all;
}

// Line n (from 1) of a fixture, without its line break.
std::string FixtureLine(const char* name, int n) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    std::string line;
    for (int i = 0; i < n && std::getline(in, line); ++i) {
    }
    return line;
}

struct Outcome {
    bool answer = false;
    std::vector<int> codes;
    std::string messages;
    std::uint32_t errors = 0;
    std::vector<std::uint32_t> numbers;
    std::string written;  // the DATA section of the model written back
};

Outcome ReadFixture(const char* name) {
    InstallExchange();
    IFC_File file;
    MessageCapture capture;
    Outcome outcome;
    outcome.answer = file.Read(FixturePath(name).c_str(), false);
    outcome.codes = capture.Codes();
    outcome.messages = Joined(capture.Texts());
    outcome.errors = capture.Log().ErrorCount();
    outcome.numbers = Numbers(file);
    outcome.written = DataSection(WriteModel(file, false));
    return outcome;
}

TEST(IFC_MalformedFileTest, ReportsEachDefectAndReadsTheRest) {
    struct Case {
        const char* file;
        bool answer;                         // what IFC_File::Read answers
        std::vector<int> codes;              // every message code of the read, in order
        std::vector<std::uint32_t> numbers;  // the instances read, oldest first
        std::string written;                 // the DATA section written back
    };
    // The records of the fixtures that every case keeps as they were.
    const std::string head = "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCDIRECTION((0.,0.,1.));\n";
    const std::string tail = "#9=IFCACTORROLE(.ARCHITECT.,$);\n";
    const Case cases[] = {
        // An invalid escape keeps its characters (a backslash taken for a bad control
        // sequence); the materials belong to no registry (10033).
        {"bad_escapes.ifc",
         true,
         {10013, 10014, 10015, 10016, 10019, 10019, 10019, 10019, 10033, 10033, 10033, 10033},
         {1, 2, 3, 4, 5, 6, 9},
         head +
             "#3=IFCMATERIAL('aZZb',$);\n#4=IFCMATERIAL('cd',$);\n"
             "#5=IFCMATERIAL('e00G9\\\\X0\\\\f',$);\n#6=IFCMATERIAL('g\\\\Q\\\\h',$);\n" +
             tail},
        // The integer is too large and reads as unset, so the values behind it keep their
        // places; the instance number too large reads as invalid and its record is skipped.
        {"number_beyond_32_bits.ifc",
         false,
         {20033, 20039, 20038, 10009, 20046},
         {1, 2, 3, 9},
         head + "#3=IFCOWNERHISTORY($,1,$,$,$);\n" + tail},
        // Reals beyond the range of a double read as unset: the point keeps its third value in
        // its place, and the two gaps are reported.
        {"non_finite_real.ifc",
         false,
         {20033, 20033, 20049, 20049},
         {1, 2, 3, 9},
         head + "#3=IFCCARTESIANPOINT(($,$,0.));\n" + tail},
        // A record the parser drops is written back as the file has it.
        {"deep_nesting.ifc",
         true,
         {20038, 10009},
         {1, 2, 9},
         head + FixtureLine("deep_nesting.ifc", 11) + "\n" + tail},
        // The reference to #99 is written as it was read.
        {"dangling_reference.ifc",
         false,
         {20013, 20047},
         {1, 2, 3, 9},
         head + "#3=IFCAXIS2PLACEMENT3D(#99,#2,$);\n" + tail},
        {"cyclic_reference.ifc",
         true,
         {},
         {1, 2, 3, 4, 5, 9},
         head +
             "#3=IFCLOCALPLACEMENT('01234567890123456789',#4,#5);\n"
             "#4=IFCLOCALPLACEMENT('01234567890123456788',#3,#5);\n"
             "#5=IFCAXIS2PLACEMENT3D(#1,#2,$);\n" +
             tail},
        {"far_instance_numbers.ifc",
         true,
         {},
         {1, 2, 3, 4294967295u, 4000000000u, 9},
         head +
             "#3=IFCAXIS2PLACEMENT3D(#4294967295,#2,$);\n"
             "#4294967295=IFCCARTESIANPOINT((1.,2.,3.));\n"
             "#4000000000=IFCAXIS2PLACEMENT3D(#4294967295,#2,$);\n" +
             tail},
        // The second #3 replaces the first, which is neither kept nor written.
        {"duplicate_instance_number.ifc",
         true,
         {20014},
         {1, 2, 3, 9},
         head + "#3=IFCACTORROLE(.CLIENT.,$);\n" + tail},
        {"wrong_file_schema.ifc", true, {}, {1, 2, 9}, head + tail},
        {"empty.ifc", false, {20038}, {}, ""},
        {"binary.ifc", false, {20038}, {}, ""},
        {"empty_data_section.ifc", true, {}, {}, ""},
        // The line break inside the string disappears from it.
        {"windows_line_ends.ifc",
         true,
         {10033},
         {1, 2, 3, 9},
         head + "#3=IFCMATERIAL('splitstring',$);\n" + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome outcome = ReadFixture(c.file);
        EXPECT_EQ(outcome.answer, c.answer);
        EXPECT_EQ(outcome.codes, c.codes) << outcome.messages;
        EXPECT_EQ(outcome.numbers, c.numbers);
        EXPECT_EQ(outcome.written, c.written);
    }
}

TEST(IFC_MalformedFileTest, ReportsATruncatedFileAsAnErrorAndKeepsWhatCameBefore) {
    struct Case {
        const char* file;
        std::vector<int> codes;
        std::vector<std::uint32_t> numbers;
    };
    const Case cases[] = {
        {"truncated_in_string.ifc", {20030, 20038}, {1, 2}},
        {"truncated_in_record.ifc", {20038}, {1, 2}},
        {"truncated_before_endsec.ifc", {20036}, {1, 2, 3}},
        {"missing_end_iso.ifc", {20038}, {1, 2, 3}},
        {"truncated_in_comment.ifc", {20034, 20036}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome outcome = ReadFixture(c.file);
        EXPECT_FALSE(outcome.answer);
        EXPECT_EQ(outcome.codes, c.codes) << outcome.messages;
        EXPECT_GE(outcome.errors, 1u);
        EXPECT_EQ(outcome.numbers, c.numbers);
    }
}

TEST(IFC_MalformedFileTest, ResynchronisesPastABrokenRecordAndSkipsInstanceNumberZero) {
    const Outcome outcome = ReadFixture("instance_zero_after_error.ifc");
    EXPECT_TRUE(outcome.answer);
    EXPECT_EQ(outcome.codes, (std::vector<int>{20038, 10009})) << outcome.messages;
    // The resynchronisation lands on #9, past the record numbered 0.
    EXPECT_NE(outcome.messages.find("line 12"), std::string::npos) << outcome.messages;
    EXPECT_EQ(outcome.numbers, (std::vector<std::uint32_t>{1, 9}));
    // What the parser dropped, up to #9, is written back as the file has it.
    EXPECT_EQ(outcome.written,
              "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCDIRECTION((0.,0.,1.);\n"
              "#0=IFCDIRECTION((1.,0.,0.));\n#9=IFCACTORROLE(.ARCHITECT.,$);\n");
}

// A dropped record (a syntax error, or an entity the schema does not know) is written back byte
// for byte, whatever bytes it holds, right before the record that followed it or at the end of
// the section, so that the written file reads the same drop and writes the same bytes again.
TEST(IFC_MalformedFileTest, ADroppedRecordWritesBackAsItStandsAndAgainTheSame) {
    InstallExchange();
    struct Case {
        const char* name;
        std::string data;
        std::string dropped;  // its text as written back, right before the record behind it
    };
    const std::string zeros = std::string("#3=IFCACTORROLE('a") + '\0' + "b'',$);";
    const Case cases[] = {
        {"a name run into the next", "#17#1=IFCACTORROLE(.ARCHITECT.,$);\n", "#17\n#1="},
        {"zero bytes in a string", zeros + "\n#4=IFCACTORROLE(.ARCHITECT.,$);\n", zeros + "\n#4="},
        {"an entity the schema does not know",
         "#3=IFCNOSUCHTHING(1,'a;b');\n/* c */ #4=IFCACTORROLE(.ARCHITECT.,$);\n",
         "#3=IFCNOSUCHTHING(1,'a;b');\n/* c */\n#4="},
        {"five broken records in a row",
         "#3=X(1;\n#4=X(2;\n#5=X(3;\n#6=X(4;\n#7=X(5;\n#8=IFCACTORROLE(.ARCHITECT.,$);\n",
         "#3=X(1;\n#4=X(2;\n#5=X(3;\n#6=X(4;\n#7=X(5;\n#8="},
        {"an unknown entity last in the section",
         "#4=IFCACTORROLE(.ARCHITECT.,$);\n#5=IFCNOSUCHTHING(#4);\n",
         "#4=IFCACTORROLE(.ARCHITECT.,$);\n#5=IFCNOSUCHTHING(#4);\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageCapture capture;
        TempSource source(ExchangeText(c.data));
        IFC_File first;
        first.Read(source.Path(), false);
        EXPECT_TRUE(first.HasReadAll());
        const std::string once = WriteModel(first, false);
        EXPECT_NE(DataSection(once).find(c.dropped), std::string::npos) << DataSection(once);
        TempSource written(once, "once.ifc");
        IFC_File second;
        second.Read(written.Path(), false);
        EXPECT_EQ(WriteModel(second, false), once);
    }
}

// Before a number the file gives twice, a dropped record's place is not known: its text is let go
// (a save that would write the model refuses it), and the write reads back the same.
TEST(IFC_MalformedFileTest, ADroppedRecordBeforeANumberGivenTwiceIsLetGo) {
    InstallExchange();
    MessageCapture capture;
    TempSource source(
        ExchangeText("#4=IFCACTORROLE(.ARCHITECT.,$);\n#3=X(1;\n"
                     "#4=IFCACTORROLE(.ARCHITECT.,'b');\n#5=IFCACTORROLE($,$);\n"));
    IFC_File first;
    first.Read(source.Path(), false);
    ASSERT_EQ(first.SkippedRecords().size(), 1u);
    EXPECT_FALSE(first.SkippedRecords()[0].kept);
    const std::string once = WriteModel(first, false);
    EXPECT_EQ(DataSection(once), "#4=IFCACTORROLE(.ARCHITECT.,'b');\n#5=IFCACTORROLE($,$);\n");
    TempSource written(once, "once.ifc");
    IFC_File second;
    second.Read(written.Path(), false);
    EXPECT_EQ(WriteModel(second, false), once);
}

TEST(IFC_MalformedFileTest, WritesAnInstanceNumberedZeroUnderAFreshNumber) {
    InstallExchange();
    IFC_File file;
    MessageCapture capture;
    ASSERT_TRUE(file.Read(FixturePath("cyclic_reference.ifc").c_str(), false));
    IFC_Instance* unnumbered = file.LeastRecent();
    ASSERT_NE(unnumbered, nullptr);
    unnumbered->number_ = 0;
    const std::string written = WriteModel(file, false);
    EXPECT_EQ(written.find("#0"), std::string::npos) << written;
    EXPECT_EQ(unnumbered->number_, 10u);

    TempSource copy(written, "renumbered.ifc");
    IFC_File again;
    EXPECT_TRUE(again.Read(copy.Path(), false)) << Joined(capture.Texts());
    EXPECT_EQ(Numbers(again), (std::vector<std::uint32_t>{10, 2, 3, 4, 5, 9}));
    EXPECT_NE(written.find("#5=IFCAXIS2PLACEMENT3D(#10,#2,$);"), std::string::npos) << written;
}

TEST(IFC_MalformedFileTest, TellsAnotherSchemaApart) {
    InstallExchange();
    IFC_File file;
    MessageCapture capture;
    ASSERT_TRUE(file.Read(FixturePath("wrong_file_schema.ifc").c_str(), true));
    EXPECT_FALSE(file.CheckSchema());
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{});
}

}  // namespace

// Whole-file reads: the messages and instances that records of the DATA section give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "step/store/IFC_UserData.h"
#include "tests/schema/ExchangeTestSupport.h"

namespace {

struct ReadResult {
    bool ok = false;
    std::vector<std::string> messages;
    std::uint32_t instances = 0;
};

ReadResult ReadData(IFC_File& file, std::string_view data, std::string_view level = "2;1") {
    InstallExchange();
    TempSource source(ExchangeText(data, level));
    MessageCapture capture;
    ReadResult result;
    result.ok = file.Read(source.Path(), false);
    result.messages = capture.Texts();
    result.instances = ModelCount(file);
    return result;
}

std::vector<std::string> Without(std::vector<std::string> messages, const std::string& prefix) {
    std::erase_if(messages, [&](const std::string& m) { return m.rfind(prefix, 0) == 0; });
    return messages;
}

TEST(IFC_FileReadTest, GivesTheMessagesOfEachRecord) {
    struct Case {
        const char* data;
        const char* level;
        std::vector<std::string> messages;
        std::uint32_t instances;
    };
    const Case cases[] = {
        {"#3=IFCROOT('abc');\n",
         "2;1",
         {"Error     20019: Reading instance #3: Entity <IFCROOT> is an abstract supertype that "
          "may not be instantiated without any of its subtypes!"},
         0},
        {"#7=IFCWALL('0123456789012345678901',$,$,$,$,$,$,$,$,*,$,$,$,$);\n",
         "2;2",
         {"Warning   10003: Instance #7: An instance consisting of more than one entity has to be "
          "exchanged using external mapping in a file of conformance class 2!"},
         1},
        {"#2=IFCACTORROLE(.ARCHITECT.,$,'x');\n",
         "2;1",
         {"Warning   10008: Instance #2, attribute 3: Expecting the end of the instance, but "
          "found <'x'>!"},
         1},
        {"#9=IFCWALL();\n", "2;1",
         std::vector<std::string>(5,
                                  "Error     20028: Instance #9, attribute 1: Missing "
                                  "attribute!"),
         1},
        {"#4=IFCACTORROLE(.ARCHITECT.,$);\n#4=IFCACTORROLE(.CLIENT.,$);\n",
         "2;1",
         {"Error     20014: Instance #4 exists more than once - all following references will "
          "point to the last instance found!"},
         1},
        {"#1=IFCAXIS2PLACEMENT3D(#9,$,$);\n",
         "2;1",
         {"Error     20013: Instance #9 is referenced but does not exist in the file or is "
          "invalid!"},
         1},
        {"#1=IFCNOSUCHTHING(1);\n",
         "2;1",
         {"Error     20016: Instance #1: There is no Express declaration for entities of type "
          "<IFCNOSUCHTHING>!"},
         0},
        {"#1=(IFCACTORROLE(.ARCHITECT.,$));\n",
         "2;1",
         {"Warning   10005: Instance #1: An instance with just a single entity has to be "
          "exchanged using internal mapping independent of the conformance class!"},
         1},
        {"#1=(IFCACTORROLE(.ARCHITECT.,$)!MINE(1));\n",
         "2;1",
         {"Warning   10028: Instance #1: Mixing schema defined and user defined entities in one "
          "instance is not allowed; user defined partial entities are ignored!",
          "Warning   10005: Instance #1: An instance with just a single entity has to be "
          "exchanged using internal mapping independent of the conformance class!"},
         1},
        {"#1=(IFCACTORROLE(.ARCHITECT.,$)IFCACTORROLE(.CLIENT.,$));\n",
         "2;1",
         {"Error     20015: Instance #1: Entity <IFCACTORROLE> is part of the instance more than "
          "once; all but the first occurrence will be ignored!",
          "Warning   10005: Instance #1: An instance with just a single entity has to be "
          "exchanged using internal mapping independent of the conformance class!"},
         1},
        {"#1=IFCACTORROLE(.ARCHITECT.,$);\n",
         "2;1 ",
         {"Warning   10030: Unknown implementation level <2;1 >!"},
         1},
        // The dimensions of an SI unit are derived: the record must hold "*" in their place.
        {"#1=IFCSIUNIT($,.LENGTHUNIT.,$,.METRE.);\n",
         "2;1",
         {"Warning   10006: Instance #1, attribute 1: Expecting a <*> parameter for the attribute "
          "which is redeclared as DERIVEd, but found <$>!"},
         1},
        {"#1=(IFCACTORROLE(.ARCHITECT.,$,'x'));\n",
         "2;1",
         {"Warning   10005: Instance #1: An instance with just a single entity has to be "
          "exchanged using internal mapping independent of the conformance class!",
          "Warning   10007: Instance #1, partial entity IFCACTORROLE, attribute 3: Expecting the "
          "end of the partial instance, but found <'x'>!"},
         1},
        {"#1=(IFCBUILDINGELEMENT(*)IFCELEMENT()IFCOBJECT($,$,$,$)IFCPRODUCT($,$,$,$)IFCROOT('a')"
         "IFCWALL(.SOLIDWALL.,$,$,$));\n",
         "2;1",
         {"Warning   10004: Instance #1: An instance with just one leaf has to be exchanged using "
          "internal mapping in a file of conformance class 1!"},
         1},
        {"#1=(IFCBUILDINGELEMENT(*)IFCELEMENT()IFCOBJECT($,$,$,$)IFCPRODUCT($,$,$,$)IFCROOT('a')"
         "IFCWALL(.SOLIDWALL.,$,$,$));\n",
         "2;2",
         {},
         1},
        {"#3=(IFCWALL(.SOLIDWALL.,$,$,$));\n",
         "2;1",
         {"Error     20017: Reading instance #3: Entity <IFCWALL> is part of the instance, but "
          "it's supertype <IFCBUILDINGELEMENT> is missing!"},
         0},
        {"#1=(IFCFOO()IFCBAR());\n",
         "2;1",
         {"Error     20016: Instance #1: There is no Express declaration for entities of type "
          "<IFCFOO>!",
          "Error     20016: Instance #1: There is no Express declaration for entities of type "
          "<IFCBAR>!"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        IFC_File file;
        const ReadResult result = ReadData(file, c.data, c.level);
        // Validation messages (20046 and the like) are the validators' and are not looked at here.
        EXPECT_EQ(Without(Without(result.messages, "Error     2004"), "Error     2005"),
                  c.messages);
        EXPECT_EQ(result.instances, c.instances);
    }
}

// An escaped zero byte reads as a blank. A string of the schema keeps the file's text and writes it
// back while its value is unchanged; a user-defined parameter writes the blank.
TEST(IFC_FileReadTest, EscapedZeroByteIsABlankAndTheRestOfTheTextIsKept) {
    struct Container {
        const char* what;
        const char* before;  // the record up to the text
        const char* after;   // the record behind it
        bool keepsFileText;
    };
    const Container containers[] = {
        {"schema string", "#1=IFCACTORROLE(.ARCHITECT.,", ");\n", true},
        {"user-defined parameter", "#1=!MYPART(1,", ",2);\n", false},
        {"schema list element", "#1=IFCADDRESS($,('a',", ",'b'),$,$,$,$,(),(),(),$,$,$);\n", true},
        {"user-defined list element", "#1=!MYPART((", ",'b'));\n", false},
    };
    struct Place {
        const char* read;
        const char* written;
        std::size_t blanks;
    };
    const Place places[] = {
        {"'\\X\\00cd'", "' cd'", 1},
        {"'ab\\X\\00cd'", "'ab cd'", 1},
        {"'ab\\X\\00'", "'ab '", 1},
        {"'\\X\\00\\x\\00'", "'  '", 2},
    };
    for (const Container& c : containers) {
        for (const Place& p : places) {
            const std::string read = std::string(c.before) + p.read + c.after;
            SCOPED_TRACE(std::string(c.what) + ": " + read);
            InstallExchange();
            TempSource source(ExchangeText(read));
            IFC_File file;
            MessageCapture capture;
            EXPECT_TRUE(file.Read(source.Path(), false));
            EXPECT_EQ(capture.Codes(), std::vector<int>(p.blanks, 10022));
            EXPECT_EQ(DataSection(WriteModel(file, false)),
                      std::string(c.before) + (c.keepsFileText ? p.read : p.written) + c.after);
        }
    }
}

TEST(IFC_FileReadTest, ForwardReferenceBecomesTheInstanceReadLater) {
    IFC_File file;
    const ReadResult result =
        ReadData(file, "#7=IFCAXIS2PLACEMENT3D(#6,$,$);\n#6=IFCCARTESIANPOINT((0.,0.,0.));\n");
    EXPECT_EQ(Without(result.messages, "Error     2004"), std::vector<std::string>{});
    ASSERT_EQ(file.Count(), 2u);
    IFC_Instance* team = file.LeastRecent();
    IFC_Instance* point = file.MostRecent();
    EXPECT_EQ(point->number_, 6u);
    EXPECT_FALSE(point->HasFlag(IFC_Instance::kPlaceholder));
    EXPECT_EQ(DataSection(WriteModel(file, false)),
              "#7=IFCAXIS2PLACEMENT3D(#6,$,$);\n#6=IFCCARTESIANPOINT((0.,0.,0.));\n");
    EXPECT_EQ(team->number_, 7u);
}

TEST(IFC_FileReadTest, SizesTheNumberHashFromTheFileSize) {
    InstallExchange();
    struct Case {
        std::size_t padding;
        std::uint32_t mask;
    };
    const Case cases[] = {{0, 3}, {600000, 16383}, {983040, 32767}, {2000000, 32767}};
    for (const Case& c : cases) {
        std::string text = ExchangeText("");
        text.insert(text.find("DATA;"), "/*" + std::string(c.padding, ' ') + "*/\n");
        TempSource source(text);
        IFC_File file;
        MessageCapture capture;
        ASSERT_TRUE(file.ReadHeader(source.Path()));
        const std::uint32_t n = static_cast<std::uint32_t>(text.size()) / 60;
        SCOPED_TRACE(n);
        if (c.padding == 0) {
            EXPECT_LE(file.NumberHashMask(), c.mask);
        } else {
            EXPECT_EQ(file.NumberHashMask(), c.mask);
        }
    }
}

TEST(IFC_FileReadTest, ChecksTheSchemaNameOfTheHeader) {
    InstallExchange();
    struct Case {
        const char* schema;
        bool passes;
    };
    const Case cases[] = {{"'IFC151'", true},
                          {"'IFC151ADDENDUM1','OTHER'", true},
                          {"'OTHER','IFC151'", false},
                          {"'ifc151'", false},
                          {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        TempSource source(ExchangeText("", "2;1", c.schema));
        IFC_File file;
        MessageCapture capture;
        ASSERT_TRUE(file.Read(source.Path(), true));
        EXPECT_EQ(file.Count(), 0u);
        EXPECT_EQ(file.CheckSchema(), c.passes);
    }
}

// A file of more than 4 GiB reports the largest 32-bit size; the records are read until the
// channel ends, never up to the reported size only.
class HugeFile : public IFC_File {
public:
    std::uint32_t FileSize() override { return 0xFFFFFFFFu; }
};

TEST(IFC_FileReadTest, FileBeyondTheLargestReportedSizeIsReadToItsEnd) {
    InstallExchange();
    std::string data;
    for (int n = 1; n <= 3000; ++n) {
        data += "#" + std::to_string(n) + "=IFCCARTESIANPOINT((" + std::to_string(n) + ".,0.));\n";
    }
    TempSource source(ExchangeText(data));
    HugeFile file;
    MessageCapture capture;
    EXPECT_TRUE(file.Read(source.Path(), false));
    EXPECT_EQ(file.NumberHashMask(), 32767u);
    EXPECT_EQ(file.Count(), 3000u);
    EXPECT_EQ(file.MostRecent()->number_, 3000u);
}

// The reader chains the records of a number through the word that later holds an instance's
// user data: after a read with numbers defined twice, referenced ahead and never defined, no
// instance holds user data, and data attached afterwards are found and destroyed as usual.
TEST(IFC_FileReadTest, InstancesReadHoldNoUserDataAndTakeItAfterwards) {
    class Datum : public IFC_UserData {};
    IFC_File file;
    const ReadResult read = ReadData(file,
                                     "#1=IFCCARTESIANPOINT((0.,0.));\n"
                                     "#3=IFCPOLYLINE((#1,#2,#9));\n"
                                     "#2=IFCCARTESIANPOINT((1.,0.));\n"
                                     "#1=IFCCARTESIANPOINT((0.,1.));\n");
    ASSERT_EQ(read.instances, 3u);  // the second #1 replaces the first
    std::uint32_t attached = 0;
    for (IFC_Instance* i = file.MostRecent(); i != nullptr; i = file.Older(*i)) {
        ASSERT_EQ(i->userData_, nullptr) << i->number_;
        ASSERT_TRUE(IFC_UserData::Set(i, new Datum));
        ++attached;
    }
    EXPECT_EQ(attached, 3u);
    for (IFC_Instance* i = file.MostRecent(); i != nullptr; i = file.Older(*i)) {
        ASSERT_NE(IFC_UserData::Get(i), nullptr);
        EXPECT_EQ(IFC_UserData::Get(i)->Next(), nullptr);
    }
}

TEST(IFC_FileReadTest, RecordOfUnknownKeywordsOnlyGivesAnEmptyInstanceThatFailsValidation) {
    IFC_File file;
    const ReadResult result = ReadData(file, "#1=(IFCFOO()IFCBAR());\n");
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.instances, 1u);
    EXPECT_EQ(file.MostRecent()->type_->partialCount_, 0u);
    EXPECT_EQ(result.messages.back(),
              "Error     20055: Instance #1: The instance is empty (it shall contain at least one "
              "partial entity instance)!");
}

class CancellingFile : public IFC_File {
public:
    bool IsAborted() override { return true; }
};

TEST(IFC_FileReadTest, CancelledReadAnswersFailure) {
    InstallExchange();
    TempSource source(ExchangeText("#1=IFCACTORROLE(.ARCHITECT.,$);\n"));
    CancellingFile file;
    MessageCapture capture;
    EXPECT_FALSE(file.Read(source.Path(), false));
    EXPECT_EQ(capture.Texts().back(), "Error     20045: Process was aborted!");
}

// Counts the checking progress it is shown and asks to abort from its `abortAt`-th question on
// (never when 0).
class WatchingFile : public IFC_File {
public:
    bool IsAborted() override { return abortAt != 0 && ++questions >= abortAt; }
    void Progress(std::uint32_t current, std::uint32_t total, std::int32_t activity) override {
        if (activity == kActivityChecking) {
            checked.push_back(current);
            lastTotal = total;
        }
    }
    std::uint32_t abortAt = 0;
    std::uint32_t questions = 0;
    std::uint32_t lastTotal = 0;
    std::vector<std::uint32_t> checked;
};

TEST(IFC_FileReadTest, ValidationShowsItsProgressPerInstanceToADerivedFile) {
    InstallExchange();
    TempSource source(ExchangeText("#1=IFCACTORROLE(.ARCHITECT.,$);\n"
                                   "#2=IFCACTORROLE(.ARCHITECT.,$);\n"
                                   "#3=IFCACTORROLE(.ARCHITECT.,$);\n"));
    WatchingFile file;
    MessageCapture capture;
    EXPECT_TRUE(file.Read(source.Path(), false));
    EXPECT_EQ(file.checked, (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(file.lastTotal, 3u);
}

TEST(IFC_FileReadTest, ValidationStopsWhenADerivedFileAsksToAbort) {
    InstallExchange();
    TempSource source(ExchangeText("#1=IFCACTORROLE(.ARCHITECT.,$);\n"
                                   "#2=IFCACTORROLE(.ARCHITECT.,$);\n"
                                   "#3=IFCACTORROLE(.ARCHITECT.,$);\n"));
    WatchingFile file;
    MessageCapture capture;
    ASSERT_TRUE(file.Read(source.Path(), false));
    file.checked.clear();
    file.questions = 0;
    file.abortAt = 2;  // the second instance's check is never reached
    EXPECT_FALSE(file.Validate());
    EXPECT_EQ(file.checked, (std::vector<std::uint32_t>{1}));
}

TEST(IFC_FileReadTest, ValidationOfAPlainFileStopsAtItsAbortedFlag) {
    InstallExchange();
    TempSource source(ExchangeText("#1=IFCACTORROLE(.ARCHITECT.,$);\n"));
    IFC_File file;
    MessageCapture capture;
    ASSERT_TRUE(file.Read(source.Path(), false));
    EXPECT_TRUE(file.Validate());
    file.SetAbortedFlag(true);
    EXPECT_FALSE(file.Validate());
}

TEST(IFC_FileReadTest, UnreadableFileAnswersFailureAndKeepsTheStoreEmpty) {
    InstallExchange();
    TempSource source("HEADER;\nENDSEC;\n");
    IFC_File file;
    MessageCapture capture;
    EXPECT_FALSE(file.Read(source.Path(), false));
    EXPECT_FALSE(file.Read("/nonexistent/none.ifc", false));
    EXPECT_EQ(file.Count(), 0u);
}

}  // namespace

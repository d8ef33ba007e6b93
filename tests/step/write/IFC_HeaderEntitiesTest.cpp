// Tests of the header entities (built, written, read, checked) and the HEADER section.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"
#include "step/write/IFC_HeaderEntities.h"
#include "tests/step/CaptureWriter.h"
#include "tests/step/MessageCapture.h"

namespace ifc_header_entities_test {

namespace {

// 1 March 2024, 14:05:09 local time.
std::time_t FixedClock() {
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 1;
    local.tm_hour = 14;
    local.tm_min = 5;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// Replaces the clock for one scope.
struct ClockScope {
    IFC_FileNameHeader::ClockFn previous = IFC_FileNameHeader::SetClock(&FixedClock);
    ~ClockScope() { IFC_FileNameHeader::SetClock(previous); }
};

xL<IFC_String> Strings(std::initializer_list<const char*> texts) {
    xL<IFC_String> list;
    list.MakeEmpty();
    for (const char* text : texts) {
        list.Add(IFC_String(text));
    }
    return list;
}

IFC_FileNameHeader ExportName(const char* preprocessor = "pre") {
    return IFC_FileNameHeader(IFC_String("name"), Strings({"author"}), Strings({"organization"}),
                              preprocessor, IFC_String("system"), IFC_String("authorization"));
}

// A header writer over a channel that collects the bytes and can be told to fail.
class HeaderWriter : public CaptureWriter {
public:
    using CaptureWriter::CaptureWriter;
    bool HasError() override { return failAfter >= 0 && static_cast<int>(out.size()) > failAfter; }
    void Progress(std::uint32_t current, std::uint32_t total, std::int32_t activity) override {
        progress.push_back({current, total, activity});
    }
    int failAfter = -1;
    struct Step {
        std::uint32_t current, total;
        std::int32_t activity;
        bool operator==(const Step&) const = default;
    };
    std::vector<Step> progress;
};

}  // namespace

TEST(IFC_HeaderEntitiesTest, StampsTheTimeOfConstructionAndAddsTheBanner) {
    ClockScope clock;
    const IFC_FileNameHeader name = ExportName();
    EXPECT_EQ(name.timeStamp_.View(), "2024-03-01T14:05:09");
    EXPECT_EQ(name.preprocessorVersion_.View(),
              "pre - Tessel Version 1.5.1 Addendum 1 (24. August 1998)");
    const IFC_FileNameHeader bare = ExportName(nullptr);
    EXPECT_EQ(bare.preprocessorVersion_.View(),
              " - Tessel Version 1.5.1 Addendum 1 (24. August 1998)");
}

TEST(IFC_HeaderEntitiesTest, WritesTheHeaderSectionInBothLayouts) {
    ClockScope clock;
    struct Case {
        bool spaced;
        std::int32_t conformance;
        std::string text;
    };
    const Case cases[] = {
        {true, IFC_FileIO::kConformanceClass1,
         "HEADER;\nFILE_DESCRIPTION (('text'), '2;1');\n"
         "FILE_NAME ('name', '2024-03-01T14:05:09', ('author'), ('organization'), 'pre - Tessel "
         "Version 1.5.1 Addendum 1 (24. August 1998)', 'system', 'authorization');\n"
         "FILE_SCHEMA (('IFC151'));\nENDSEC;\n"},
        {false, IFC_FileIO::kConformanceUnknown,
         "HEADER;\nFILE_DESCRIPTION(('text'),'2;2');\n"
         "FILE_NAME('name','2024-03-01T14:05:09',('author'),('organization'),'pre - Tessel "
         "Version 1.5.1 Addendum 1 (24. August 1998)','system','authorization');\n"
         "FILE_SCHEMA(('IFC151'));\nENDSEC;\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spaced);
        HeaderWriter writer;
        writer.BeginWrite(c.conformance, ExportName(), IFC_FileDescriptionHeader(Strings({"text"})),
                          c.spaced);
        writer.WriteHeader("IFC151", 10);
        EXPECT_EQ(writer.out, c.text);
        const std::vector<HeaderWriter::Step> steps = {{1, 10, 1}, {2, 10, 1}, {3, 10, 1}};
        EXPECT_EQ(writer.progress, steps);
        IFC_FileSchemaHeader schema;
        writer.GetFileSchema(schema);
        EXPECT_EQ(schema.schemaIdentifiers_.Count(), 1u);
    }
}

TEST(IFC_HeaderEntitiesTest, StopsTheHeaderAtAChannelError) {
    HeaderWriter writer;
    writer.BeginWrite(1, ExportName(), IFC_FileDescriptionHeader(Strings({"text"})), false);
    writer.failAfter = 10;
    writer.WriteHeader("IFC151", 10);
    EXPECT_EQ(writer.out.find("FILE_DESCRIPTION"), 8u);
    EXPECT_EQ(writer.out.find("FILE_NAME"), std::string::npos);
}

TEST(IFC_HeaderEntitiesTest, WritesUnsetAndEmptyValues) {
    CaptureWriter writer;
    IFC_FileNameHeader name;
    name.author_.MakeEmpty();
    name.WriteStep(writer);
    EXPECT_EQ(writer.out, "FILE_NAME($,$,(),$,$,$,$);\n");
}

TEST(IFC_HeaderEntitiesTest, ChecksStringsAndLists) {
    struct Case {
        IFC_FileNameHeader record;
        bool valid;
        std::vector<std::string> bodies;
    };
    IFC_FileNameHeader good = ExportName();
    IFC_FileNameHeader exact = ExportName();
    exact.name_.AssignText(std::string_view(std::string(256, 'n')));
    IFC_FileNameHeader longName = ExportName();
    longName.name_.AssignText(std::string_view(std::string(257, 'n')));
    IFC_FileNameHeader unsetAuthors = ExportName();
    unsetAuthors.author_.Release();
    IFC_FileNameHeader noAuthors = ExportName();
    noAuthors.author_.MakeEmpty();
    IFC_FileNameHeader longAuthor = ExportName();
    longAuthor.author_ = Strings({"a", std::string(300, 'b').c_str(), "c"});
    IFC_FileNameHeader severalBad = ExportName();
    severalBad.name_.Release();
    severalBad.authorisation_.Release();
    const Case cases[] = {
        {good, true, {}},
        {exact, true, {}},
        {longName,
         false,
         {"Header entity <FILE_NAME>, attribute <name>: The string shall contain at most 256 "
          "characters but it contains 257!"}},
        {unsetAuthors,
         false,
         {"Header entity <FILE_NAME>, attribute <author>: Optional values ($) are not allowed in "
          "the header section!"}},
        {noAuthors,
         false,
         {"Header entity <FILE_NAME>, attribute <author>: The list shall contain at least one "
          "element!"}},
        {longAuthor,
         false,
         {"Header entity <FILE_NAME>, attribute <author>: The string shall contain at most 256 "
          "characters but it contains 300!"}},
        {severalBad,
         false,
         {"Header entity <FILE_NAME>, attribute <name>: Optional values ($) are not allowed in "
          "the header section!",
          "Header entity <FILE_NAME>, attribute <authorisation>: Optional values ($) are not "
          "allowed in the header section!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bodies.empty() ? "valid" : c.bodies[0]);
        MessageCapture capture;
        EXPECT_EQ(c.record.Check(), c.valid);
        ASSERT_EQ(capture.Texts().size(), c.bodies.size());
        for (std::size_t i = 0; i < c.bodies.size(); ++i) {
            EXPECT_EQ(capture.Body(i), c.bodies[i]);
            EXPECT_EQ(capture.Codes()[i] / 10000, 2);
        }
    }
}

TEST(IFC_HeaderEntitiesTest, ChecksTheChannelsRecordsInOrderAndStopsAtTheFirstFailure) {
    MessageCapture capture;
    IFC_FileIO channel;
    IFC_FileNameHeader badName = ExportName();
    badName.name_.Release();
    IFC_FileSchemaHeader badSchema;
    channel.SetHeader(badName, IFC_FileDescriptionHeader(), badSchema);
    EXPECT_FALSE(channel.CheckHeader());
    EXPECT_EQ(capture.Codes(), std::vector<int>{20052});

    capture.Clear();
    channel.SetHeader(ExportName(), IFC_FileDescriptionHeader(), badSchema);
    EXPECT_FALSE(channel.CheckHeader());
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_NE(capture.Texts()[0].find("<FILE_SCHEMA>, attribute <schema_identifiers>"),
              std::string::npos);
}

TEST(IFC_HeaderEntitiesTest, ReadsFieldsAndReportsMissingAndExtraParameters) {
    IFC_Param level;
    level.kind = IFC_ParamKind::String;
    level.value.text = "2;1";
    IFC_Param list;
    list.kind = IFC_ParamKind::List;
    list.value.first = &level;

    MessageCapture capture;
    IFC_ReadFileBase reader;
    reader.SetAttributeIndex(1);
    IFC_FileDescriptionHeader description;
    description.ParseStep(&list, reader);
    EXPECT_EQ(description.description_.Count(), 1u);
    EXPECT_FALSE(description.implementationLevel_.IsSet());
    EXPECT_EQ(capture.Codes(), std::vector<int>{20028});
    EXPECT_EQ(capture.Body(0), "Instance #0, attribute 2: Missing attribute!");

    capture.Clear();
    list.next = &level;
    reader.SetAttributeIndex(1);
    IFC_FileSchemaHeader schema;
    schema.ParseStep(&list, reader);
    EXPECT_EQ(schema.schemaIdentifiers_.Count(), 1u);
    EXPECT_EQ(capture.Codes(), std::vector<int>{10008});
}

}  // namespace ifc_header_entities_test

// Tests of Plinth's file-type handler: the schema found in a file's first bytes and the hand-off.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/portway/PortwayControl.h"
#include "tests/dispatcher/PlinthTestHost.h"

namespace schema_sniffing_test {

using namespace tectora;
using namespace std::string_literals;

namespace {

constexpr std::size_t kReadLimit = 1999;

const std::string kHead = "ISO-10303-21;\nHEADER;\n";
const std::string kEnd = "ENDSEC;\nDATA;\nENDSEC;\nEND-ISO-10303-21;\n";

// A header whose FILE_SCHEMA names the schema, padded by a comment to at least `size` bytes.
std::string Header(const std::string& schema, std::size_t size = 0) {
    std::string text = kHead + "FILE_NAME('model.ifc','',(''),(''),'','','');\n" +
                       "FILE_SCHEMA(('" + schema + "'));\n" + kEnd;
    if (text.size() < size) text += "/*" + std::string(size - text.size() - 4, '-') + "*/";
    return text;
}

// Exactly `size` bytes that hold "FILE_SCHEMA" and "IFC151".
std::string SizedHeader(std::size_t size) {
    std::string text = "FILE_SCHEMA(('IFC151'));";
    return text + std::string(size - text.size(), ' ');
}

// "FILE_SCHEMA" ends at byte `last` (counted from 0), after a FILE_DESCRIPTION that mentions
// IFC151 and is as long as it takes.
std::string LateFileSchema(std::size_t last) {
    const std::string before = kHead + "FILE_DESCRIPTION(('IFC151 model','";
    const std::string after = "'),'2;1');\n";
    const std::string keyword = "FILE_SCHEMA";
    const std::size_t padding = last + 1 - before.size() - after.size() - keyword.size();
    return before + std::string(padding, 'x') + after + keyword + "(('IFC151'));\n" + kEnd;
}

std::string LowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class SchemaSniffingTest : public ::testing::Test {
protected:
    void SetUp() override { Portway::ClearFaults(); }
    // The one module command call the handler made, or none.
    std::optional<HostModuleCommandCall> HandOff(PlinthTestHost& host) {
        const auto& calls = host.State().moduleCommandCalls;
        EXPECT_LE(calls.size(), 1u);
        if (calls.empty()) return std::nullopt;
        return calls.front();
    }
};

}  // namespace

TEST_F(SchemaSniffingTest, HandsTheFileToTheAddOnOfTheFirstSchemaTextFound) {
    struct Case {
        const char* name;
        std::string path;
        std::optional<ModuleIdentifier> target;  // none: Lintel
        std::int32_t answer;
        // The channels Lintel opens to read the file handed to it: the header read alone when
        // the header is refused, then the whole read.
        std::int32_t lintelChannels;
    };
    const Case cases[] = {
        {"IFC 2x2 goes to its own add-on, not the 2x one", ExchangeFixture("ifc2x2.ifc"),
         kIfc2x2AddOn, kHostErrorNoAddOn, 0},
        {"IFC151 in FILE_NAME wins over FILE_SCHEMA's IFC 2x", ExchangeFixture("other-schema.ifc"),
         std::nullopt, -1, 1},
        {"the addendum holds IFC151", WriteTempFile("addendum.ifc", Header("IFC151ADDENDUM1")),
         std::nullopt, -1, 2},
        {"IFC151", WriteTempFile("ifc151.ifc", Header("IFC151")), std::nullopt, -1, 2},
        {"letter case aside", WriteTempFile("lower.ifc", LowerCase(Header("IFC151"))), std::nullopt,
         -1, 1},
        {"IFC 2.0", WriteTempFile("ifc20.ifc", Header("IFC20_LONGFORM")), kIfc20AddOn,
         kHostErrorNoAddOn, 0},
        {"IFC 2x", WriteTempFile("ifc2x.ifc", Header("IFC2X_FINAL")), kIfc2xAddOn,
         kHostErrorNoAddOn, 0},
        {"101 bytes", WriteTempFile("101.ifc", SizedHeader(101)), std::nullopt, -1, 1},
        {"FILE_SCHEMA ending at byte 1998", WriteTempFile("late.ifc", LateFileSchema(1998)),
         std::nullopt, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlinthTestHost host;
        const std::int32_t channels = Portway::MadeChannelCount();
        const std::int32_t live = Portway::LiveObjectCount();
        EXPECT_EQ(host.OpenFile(c.path), c.answer);
        const std::optional<HostModuleCommandCall> call = HandOff(host);
        ASSERT_TRUE(call.has_value());
        EXPECT_EQ(call->target, c.target.value_or(host.LintelIdentifier()));
        EXPECT_EQ(call->answer, c.answer);
        EXPECT_EQ(Portway::MadeChannelCount(), channels + 1 + c.lintelChannels);
        EXPECT_EQ(Portway::LiveObjectCount(), live) << "the channel is given back";
    }
}

TEST_F(SchemaSniffingTest, AFileWithoutAKnownSchemaInItsFirstBytesIsRefused) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"100 bytes", SizedHeader(100)},
        {"FILE_SCHEMA ending at byte 1999", LateFileSchema(kReadLimit)},
        {"FILE_SCHEMA far beyond", LateFileSchema(5000)},
        {"a zero byte before FILE_SCHEMA", kHead + "\0"s + Header("IFC151")},
        {"a zero byte before the schema", "FILE_SCHEMA(('\0IFC151'));"s + Header("x", 300)},
        {"a later schema", Header("IFC4")},
        {"no FILE_SCHEMA", "FILE_NAME('IFC151 model');" + std::string(200, ' ')},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlinthTestHost host;
        const std::int32_t channels = Portway::MadeChannelCount();
        const std::int32_t live = Portway::LiveObjectCount();
        EXPECT_EQ(host.OpenFile(WriteTempFile("refused.ifc", c.bytes)), -1);
        EXPECT_FALSE(HandOff(host).has_value());
        EXPECT_EQ(Portway::MadeChannelCount(), channels + 1);
        EXPECT_EQ(Portway::LiveObjectCount(), live) << "the channel is given back";
    }
}

TEST_F(SchemaSniffingTest, OnlyOpeningAnExistingLocationMakesAChannel) {
    PlinthTestHost host;
    const std::string lintelFile = WriteTempFile("ifc151.ifc", Header("IFC151"));
    struct Case {
        const char* name;
        std::optional<std::string> path;
        std::int16_t method;
        std::int32_t channelsMade;
        std::int32_t answer;  // a file that could not be opened is told from one refused
    };
    const Case cases[] = {
        {"method 2", lintelFile, 2, 0, -1},
        {"method 4", lintelFile, 4, 0, -1},
        {"method 5", lintelFile, 5, 0, -1},
        {"no location", std::nullopt, 1, 0, -1},
        {"a location that is not valid", "", 1, 0, -1},
        {"a missing file", lintelFile + ".missing", 1, 1, kIOErrReadFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t channels = Portway::MadeChannelCount();
        const std::int32_t live = Portway::LiveObjectCount();
        EXPECT_EQ(host.OpenFile(c.path, c.method), c.answer);
        EXPECT_EQ(Portway::MadeChannelCount(), channels + c.channelsMade);
        EXPECT_EQ(Portway::LiveObjectCount(), live);
    }
    EXPECT_FALSE(HandOff(host).has_value());
}

TEST_F(SchemaSniffingTest, TheHostsRecordIsPassedOnUnchanged) {
    PlinthTestHost host;
    FileTypeParams params{};
    params.reserved0 = 0x1357;
    params.method = 1;
    params.reserved4 = 0x2468ACE;
    params.secondName = "second.ifc";
    EXPECT_EQ(host.OpenFile(WriteTempFile("ifc151.ifc", Header("IFC151")), params), -1)
        << "Lintel's 'IFCI' answers -1";
    const std::optional<HostModuleCommandCall> call = HandOff(host);
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(call->caller, host.PlinthIndex());
    EXPECT_EQ(call->command, FourCc("IFCI"));
    EXPECT_EQ(call->version, 1);
    EXPECT_EQ(call->params, &params) << "the record itself, not a copy";
    ASSERT_TRUE(call->record.has_value());
    EXPECT_EQ(std::memcmp(&*call->record, &params, sizeof params), 0);
    EXPECT_EQ(call->fifth, 0);
    EXPECT_EQ(call->sixth, 0);
}

TEST_F(SchemaSniffingTest, WithoutTheHostsModuleCommandCallItsErrorIsAnswered) {
    PlinthTestHost host(PlinthHostSetup().EmptySlot(kSlotModuleCommandCall));
    const std::int32_t live = Portway::LiveObjectCount();
    EXPECT_EQ(host.OpenFile(WriteTempFile("ifc151.ifc", Header("IFC151"))), APIERR_MISSINGFUNC);
    EXPECT_FALSE(HandOff(host).has_value());
    EXPECT_EQ(Portway::LiveObjectCount(), live) << "the channel is given back";
}

}  // namespace schema_sniffing_test

// Tests of the options record: its byte layout, the options file and the global accessors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "addon/ui/CXOptions.h"
#include "addon/ui/OptionUnitFactors.h"
#include "platform/portway/IOFactory.h"
#include "platform/portway/PortwayControl.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The default record as the file holds it.
const Bytes kDefaultBytes = {40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                             1,  0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

class CXOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / "cx_options_test";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Portway::SetSpecialFolder(kIOSpecialOptions, folder_.string().c_str());
        FreeOptions();
    }
    void TearDown() override {
        FreeOptions();
        Portway::ClearFaults();
        Portway::SetSpecialFolder(kIOSpecialOptions, nullptr);
        fs::remove_all(folder_);
    }
    void WriteFile(const Bytes& bytes) {
        std::ofstream out(folder_ / CXOptions::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    Bytes ReadFile() {
        std::ifstream in(folder_ / CXOptions::kFileName, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static Bytes With(Bytes bytes, std::size_t at, std::uint8_t value) {
        bytes[at] = value;
        return bytes;
    }

    fs::path folder_;
};

TEST_F(CXOptionsTest, EncodesTheDefaultsAsTheFortyBytesOfTheFile) {
    CXOptions options;
    const CXOptions::Bytes bytes = options.Encode();
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), kDefaultBytes);
    EXPECT_TRUE(options.IsValid());
}

TEST_F(CXOptionsTest, ReadsOnlyAFileWhoseFirstFortyBytesFormAValidRecord) {
    Bytes longer = With(kDefaultBytes, 4, 1);
    longer.push_back(0xEE);
    struct Case {
        const char* what;
        Bytes file;
        bool accepted;
        std::int32_t lengthUnit;
    };
    const Case cases[] = {
        {"39 bytes", Bytes(kDefaultBytes.begin(), kDefaultBytes.end() - 1), false, 2},
        {"41 bytes, valid first 40, metres", longer, true, 1},
        {"area unit 2", With(With(kDefaultBytes, 4, 1), 8, 2), false, 2},
        {"size word 41", With(With(kDefaultBytes, 4, 1), 0, 41), false, 2},
        {"angle unit 3", With(With(kDefaultBytes, 4, 1), 16, 3), false, 2},
        {"site mode 4", With(With(kDefaultBytes, 4, 1), 20, 4), false, 2},
        {"filter mode 9", With(With(kDefaultBytes, 4, 1), 36, 9), true, 1},
        {"switch bytes 2", With(With(With(kDefaultBytes, 4, 1), 24, 2), 30, 2), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.file);
        CXOptions options;
        options.lengthUnit = 7;
        EXPECT_EQ(options.Read(nullptr), c.accepted);
        EXPECT_EQ(options.lengthUnit, c.lengthUnit);
        const CXOptions::Bytes read = options.Encode();
        if (c.accepted) {
            EXPECT_EQ(Bytes(read.begin(), read.end()), Bytes(c.file.begin(), c.file.begin() + 40));
        } else {
            EXPECT_EQ(Bytes(read.begin(), read.end()), kDefaultBytes);
        }
    }
}

TEST_F(CXOptionsTest, ReadGivesTheDefaultsWithoutAFileOrAnOptionsFolder) {
    CXOptions options;
    options.siteMode = 3;
    EXPECT_FALSE(options.Read(nullptr));
    EXPECT_EQ(options.siteMode, 1);
    Portway::SetSpecialFolder(kIOSpecialOptions, nullptr);
    options.siteMode = 3;
    EXPECT_FALSE(options.Read("other.dat"));
    EXPECT_EQ(options.siteMode, 1);
}

TEST_F(CXOptionsTest, WritesTheDefaultsInPlaceOfAnInvalidRecord) {
    CXOptions options;
    options.lengthUnit = 3;
    options.reserved32 = 5;
    EXPECT_TRUE(options.Write(nullptr));
    EXPECT_EQ(ReadFile(), kDefaultBytes);
    EXPECT_EQ(options.lengthUnit, 2);

    options.angleUnit = 2;
    options.reserved32 = 0x01020304;
    EXPECT_TRUE(options.Write(nullptr));
    Bytes expected = With(kDefaultBytes, 16, 2);
    expected[32] = 4, expected[33] = 3, expected[34] = 2, expected[35] = 1;
    EXPECT_EQ(ReadFile(), expected) << "reserved bytes are carried through";
}

TEST_F(CXOptionsTest, ReportsAFailedWriteAndKeepsTheRecord) {
    CXOptions options;
    options.lengthUnit = 1;
    Portway::FailNext(Portway::FaultKind::Write, 1);
    EXPECT_FALSE(options.Write(nullptr));
    EXPECT_EQ(options.lengthUnit, 1);
    Portway::SetSpecialFolder(kIOSpecialOptions, (folder_ / "missing").string().c_str());
    EXPECT_FALSE(options.Write(nullptr)) << "a folder that does not exist takes no file";
}

TEST_F(CXOptionsTest, CreatesTheGlobalRecordFromTheFileOnFirstUse) {
    WriteFile(With(With(With(kDefaultBytes, 20, 3), 27, 0), 36, 5));
    EXPECT_EQ(GetOptionSiteMode(), 3);
    EXPECT_FALSE(GetOptionExtendedProperties());
    EXPECT_EQ(GetOptionFilterMode(), 5);
    EXPECT_TRUE(GetOptionShowBeforeSave());

    WriteFile(kDefaultBytes);
    EXPECT_EQ(GetOptionSiteMode(), 3) << "the record is read once";
    FreeOptions();
    EXPECT_EQ(GetOptionSiteMode(), 1) << "and again after it was freed";
}

TEST_F(CXOptionsTest, PreparesTheRecordForAnExportInMemoryOnly) {
    WriteFile(With(kDefaultBytes, 36, 4));
    ASSERT_TRUE(PrepareOptionsForExport(true));
    EXPECT_EQ(GetOptionFilterMode(), 1);
    EXPECT_TRUE(GetOptionKeepGlobalIds());
    EXPECT_TRUE(GetOptionDoorWindowBrep());
    EXPECT_TRUE(GetOptionObjectBrep());
    EXPECT_EQ(ReadFile(), With(kDefaultBytes, 36, 4)) << "the file is not written";
    SetOptionKeepGlobalIds(false);
    EXPECT_FALSE(GetOptionKeepGlobalIds());

    FreeOptions();
    ASSERT_TRUE(PrepareOptionsForExport(false));
    EXPECT_FALSE(GetOptionDoorWindowBrep());
    EXPECT_FALSE(GetOptionObjectBrep());
}

TEST_F(CXOptionsTest, SetsTheUnitFactorsFromTheRecordsUnits) {
    struct Case {
        std::int32_t lengthUnit, angleUnit;
        double lengthFactor, angleFactor;
    };
    const Case cases[] = {{2, 2, 1000.0, 1.0},
                          {1, 1, 1.0, 57.29577951308232},
                          {5, 9, 1.0, 57.29577951308232}};  // out of range: left as they were
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lengthUnit);
        CXOptions* options = GetOptions();
        ASSERT_NE(options, nullptr);
        options->lengthUnit = c.lengthUnit;
        options->angleUnit = c.angleUnit;
        ApplyOptionUnitFactors();
        EXPECT_EQ(LengthUnitFactor, c.lengthFactor);
        EXPECT_EQ(AngleUnitFactor, c.angleFactor);
        EXPECT_EQ(AreaUnitFactor, 1.0);
        EXPECT_EQ(VolumeUnitFactor, 1.0);
    }
    LengthUnitFactor = 1000.0;
}

}  // namespace

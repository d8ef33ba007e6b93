// A model written straight into the output block gives the bytes a replaced channel receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/schema/ExchangeTestSupport.h"

namespace {

// A file class whose channel is its own: every text goes through its PutString and PutChar, so
// the writer cannot fill the output block itself.
class CollectingFile : public IFC_File {
public:
    void PutString(const char* text) override {
        if (text != nullptr) {
            collected += text;
        }
        IFC_File::PutString(text);
    }
    void PutChar(char c) override {
        collected += c;
        IFC_File::PutChar(c);
    }

    std::string collected;
};

// Records of every kind of value the writer meets, repeated until the file holds far more than
// one output block, so that records, numbers and reals meet its end at many offsets.
std::string ManyRecords() {
    std::string data;
    for (int i = 0; i < 3000; ++i) {
        const std::string n = std::to_string(10 * i + 1);
        const std::string m = std::to_string(10 * i + 2);
        data += "#" + n + "=IFCCARTESIANPOINT((" + std::to_string(i) + ".5,-0.001,1.E-07));\n";
        data += "#" + m + "=IFCPOLYLINE((#" + n + ",#" + n + ",#" + n + "));\n";
        data += "#" + std::to_string(10 * i + 3) + "=IFCACTORROLE(.ARCHITECT.,'it''s \\\\ " + n +
                "');\n";
        data += "#" + std::to_string(10 * i + 4) + "=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n";
        data += "#" + std::to_string(10 * i + 5) + "=!MYENT('A',#" + n + ",$,.X.,(1,2.5));\n";
        // Coordinates of sixteen and seventeen digits in several decades, and whole numbers.
        char reals[160];
        std::snprintf(reals, sizeof reals, "#%d=IFCCARTESIANPOINT((%.17g,%.17g,%d.));\n",
                      10 * i + 6, (i + 0.1) / 7.0 * 1000.0, -(i + 0.3) / 13.0, -i);
        data += reals;
        std::snprintf(reals, sizeof reals, "#%d=IFCCARTESIANPOINT((%.17g,%.17g));\n", 10 * i + 7,
                      (i + 0.7) * 1234567.0 / 3.0, 0.001 / (i + 3.0));
        data += reals;
    }
    return data;
}

std::string WriteThrough(IFC_File& file, bool spaced, std::int32_t conformance) {
    IFC_FileNameHeader fileName;
    IFC_FileDescriptionHeader description;
    file.GetFileName(fileName);
    file.GetFileDescription(description);
    TempSource out("", "output-path.ifc");
    if (!file.Write(out.Path(), conformance, fileName, description, spaced, false)) {
        return "<write failed>";
    }
    return ReadFileBytes(out.Path());
}

TEST(IFC_FileOutputPathTest, FileWrittenStraightIntoTheBlockEqualsTheTextsOfAReplacedChannel) {
    InstallExchange();
    TempSource source(ExchangeText(ManyRecords()));
    struct Case {
        bool spaced;
        std::int32_t conformance;
    };
    const Case cases[] = {{false, 0}, {true, 0}, {false, 1}, {true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spaced " << c.spaced << " class " << c.conformance);
        IFC_File plain;
        CollectingFile collecting;
        MessageCapture capture;
        ASSERT_TRUE(plain.Read(source.Path(), false));
        ASSERT_TRUE(collecting.Read(source.Path(), false));
        const std::string direct = WriteThrough(plain, c.spaced, c.conformance);
        const std::string channel = WriteThrough(collecting, c.spaced, c.conformance);
        EXPECT_GT(direct.size(), 2 * IFC_FileIO::kOutputBlockSize);
        EXPECT_EQ(collecting.collected, channel);
        EXPECT_TRUE(direct == channel) << "the two writes part at byte "
                                       << std::mismatch(direct.begin(), direct.end(),
                                                        channel.begin(), channel.end())
                                                  .first -
                                              direct.begin();
    }
}

TEST(IFC_FileOutputPathTest, ListsOfReferencesRealsAndIntegersKeepTheirText) {
    InstallExchange();
    struct Case {
        const char* data;
        bool spaced;
    };
    const Case cases[] = {
        {"#1=IFCCARTESIANPOINT((0.,-1.5,1.E-07));\n", false},
        {"#1 = IFCCARTESIANPOINT ((0., -1.5, 1.E-07));\n", true},
        {"#1=IFCCARTESIANPOINT(());\n", false},
        {"#1=IFCCARTESIANPOINT($);\n", false},
        {"#1=IFCCARTESIANPOINT((0.,0.));\n#2=IFCPOLYLINE((#1,#1));\n", false},
        {"#1 = IFCCARTESIANPOINT ((0., 0.));\n#2 = IFCPOLYLINE ((#1, #1));\n", true},
        {"#2=IFCPOLYLINE(());\n", false},
        {"#1=IFCSITE('g',$,(),(),(),$,$,$,$,.BUILDINGSITE.,(52,21,0),(4,53,0),0.,$,$);\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        TempSource source(ExchangeText(c.data));
        IFC_File file;
        MessageCapture capture;
        file.Read(source.Path(), false);  // an empty or unset list is reported, and kept
        EXPECT_EQ(DataSection(WriteThrough(file, c.spaced, 0)), c.data);
    }
}

TEST(IFC_FileOutputPathTest, ListsLongerThanTheirReservedRoomKeepTheirText) {
    InstallExchange();
    // A loop of 900 references and points of 300 coordinates: each list runs past the room the
    // writer reserves at a time. The coordinates include values the quick REAL text leaves to
    // the careful path (a power of ten, one of sixteen digits before the full stop).
    std::string data = "#1234567=IFCCARTESIANPOINT((";
    for (int i = 0; i < 300; ++i) {
        char real[40];
        std::snprintf(real, sizeof real, "%.17G", (i + 0.1) / 7.0);
        data += i == 0 ? "" : ",";
        data += i % 50 == 7 ? "0.001" : i % 50 == 8 ? "1.E+16" : real;
    }
    data += "));\n#2=IFCPOLYLOOP((";
    for (int i = 0; i < 900; ++i) {
        data += i == 0 ? "#1234567" : ",#1234567";
    }
    data += "));\n";
    TempSource source(ExchangeText(data));
    for (const bool spaced : {false, true}) {
        SCOPED_TRACE(spaced ? "spaced" : "compact");
        IFC_File plain;
        CollectingFile collecting;
        MessageCapture capture;
        plain.Read(source.Path(), false);  // a point of 300 coordinates is reported, and kept
        collecting.Read(source.Path(), false);
        const std::string direct = WriteThrough(plain, spaced, 0);
        EXPECT_EQ(direct, WriteThrough(collecting, spaced, 0));
        const std::string separator = spaced ? ", " : ",";
        EXPECT_NE(direct.find(separator + "0.001" + separator), std::string::npos);
        EXPECT_NE(direct.find(separator + "1.E+16" + separator), std::string::npos);
        std::size_t references = 0;
        for (std::size_t at = direct.find("#1234567"); at != std::string::npos;
             at = direct.find("#1234567", at + 1)) {
            ++references;
        }
        EXPECT_EQ(references, 901u);  // the point's own number and the loop's 900
    }
}

TEST(IFC_FileOutputPathTest, StringsOfEveryLengthKeepTheirText) {
    InstallExchange();
    // Plain strings around the lengths the writer copies while checking (64) and reserves room
    // for at once (4096), short ones around the four characters checked at a time, and strings
    // whose first character to escape stands at those places.
    std::string data;
    int number = 1;
    for (const std::size_t length : {0, 1, 2, 3, 4, 5, 63, 64, 65, 200, 4095, 4096, 4097, 9000}) {
        const std::string plain(length, 'g');
        data += "#" + std::to_string(number++) + "=IFCACTORROLE(.ARCHITECT.,'" + plain + "');\n";
        if (length > 0) {
            std::string quoted = plain;
            quoted.replace(length - 1, 1, "''");
            data += "#" + std::to_string(number++) + "=IFCACTORROLE(.ARCHITECT.,'" + quoted +
                    "');\n";
        }
    }
    TempSource source(ExchangeText(data));
    for (const bool spaced : {false, true}) {
        SCOPED_TRACE(spaced ? "spaced" : "compact");
        IFC_File plain;
        CollectingFile collecting;
        MessageCapture capture;
        ASSERT_TRUE(plain.Read(source.Path(), false));
        ASSERT_TRUE(collecting.Read(source.Path(), false));
        const std::string direct = WriteThrough(plain, spaced, 0);
        EXPECT_TRUE(direct == WriteThrough(collecting, spaced, 0));
        if (!spaced) {
            EXPECT_TRUE(DataSection(direct) == data);
        }
    }
}

TEST(IFC_FileOutputPathTest, RecordsNumberedInARowKeepTheirNumbers) {
    InstallExchange();
    // Runs of numbers one above the other across every change of length and carry, then jumps
    // down, up and past 10^8.
    std::string data;
    const auto add = [&data](std::uint32_t number) {
        data += "#" + std::to_string(number) + "=IFCCARTESIANPOINT((0.,1.));\n";
    };
    for (std::uint32_t number = 1; number <= 1205; ++number) {
        add(number);
    }
    for (const std::uint32_t number : {99999998u, 99999999u, 100000000u, 100000001u, 5000u,
                                       5001u, 4999u, 4294967294u, 4294967295u}) {
        add(number);
    }
    TempSource source(ExchangeText(data));
    IFC_File plain;
    CollectingFile collecting;
    MessageCapture capture;
    ASSERT_TRUE(plain.Read(source.Path(), false));
    ASSERT_TRUE(collecting.Read(source.Path(), false));
    const std::string direct = WriteThrough(plain, false, 0);
    EXPECT_TRUE(direct == WriteThrough(collecting, false, 0));
    EXPECT_TRUE(DataSection(direct) == data);
}

TEST(IFC_FileOutputPathTest, GivesAnUnnumberedRecordAFreshNumberWhereverItStandsInTheList) {
    InstallExchange();
    // Lists of one to six records, odd and even, with the record numbered 0 at every place:
    // the write looks for it from both ends of the list at once.
    for (int count = 1; count <= 6; ++count) {
        std::string data;
        for (int i = 1; i <= count; ++i) {
            data += "#" + std::to_string(10 * i) + "=IFCCARTESIANPOINT((" + std::to_string(i) +
                    ".,0.));\n";
        }
        TempSource source(ExchangeText(data));
        for (int place = 0; place < count; ++place) {
            SCOPED_TRACE(testing::Message() << count << " records, #0 at " << place);
            IFC_File file;
            MessageCapture capture;
            ASSERT_TRUE(file.Read(source.Path(), false));
            IFC_Instance* unnumbered = file.LeastRecent();
            for (int step = 0; step < place; ++step) {
                unnumbered = IFC_File::Newer(*unnumbered);
            }
            unnumbered->number_ = 0;
            const std::string written = DataSection(WriteThrough(file, false, 0));
            // One above the largest number the other records keep.
            const int largest = place == count - 1 ? 10 * (count - 1) : 10 * count;
            EXPECT_EQ(unnumbered->number_, static_cast<std::uint32_t>(largest + 1));
            const std::string fresh = "#" + std::to_string(largest + 1) + "=IFCCARTESIANPOINT((" +
                                      std::to_string(place + 1) + ".,0.));\n";
            EXPECT_NE(written.find(fresh), std::string::npos) << written;
            EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), count) << written;
        }
    }
}

TEST(IFC_FileOutputPathTest, DirectModeEndsWithTheWrite) {
    InstallExchange();
    TempSource source(ExchangeText("#5=IFCCARTESIANPOINT((0.,0.));\n"));
    IFC_File file;
    MessageCapture capture;
    ASSERT_TRUE(file.Read(source.Path(), false));
    EXPECT_NE(WriteThrough(file, false, 0), "<write failed>");
    EXPECT_FALSE(file.IsDirectOutput());
}

}  // namespace

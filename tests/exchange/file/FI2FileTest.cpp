// Tests of FI2File: buffered CR LF output over the host's channel, the text escapes through code
// page 1252, progress and cancel through the host, and failures of the channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/addon/host/AddOnTestHost.h"
#include "exchange/file/FI2File.h"
#include "exchange/file/FilePrecision.h"
#include "platform/host/HostProgress.h"
#include "platform/portway/PortwayControl.h"
#include "step/file/IFC_TextBuffer.h"
#include "tests/schema/ExchangeTestSupport.h"

namespace {

// The file-name record of a file in the test's temporary folder, with buffers of its own.
class TestFileNames {
public:
    explicit TestFileNames(const std::string& name)
        : name_(name), path_(testing::TempDir() + "fi2_" + name) {
        names_.name = name_.data();
        names_.path = path_.data();
    }
    TestFileNames(const TestFileNames&) = delete;
    TestFileNames& operator=(const TestFileNames&) = delete;
    ~TestFileNames() { std::remove(path_.c_str()); }

    const FileNames& Names() const { return names_; }
    const char* Path() const { return path_.c_str(); }
    std::string Bytes() const { return ReadFileBytes(path_.c_str()); }
    void Put(const std::string& bytes) const {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

private:
    std::string name_;
    std::string path_;
    FileNames names_;
};

class FI2FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallExchange();
        ASSERT_TRUE(host_.Start());
        liveObjects_ = Portway::LiveObjectCount();
    }
    void TearDown() override {
        Portway::ClearFaults();
        EXPECT_EQ(Portway::LiveObjectCount(), liveObjects_) << "every channel is given back";
    }
    HostProgressWindow& Window() { return host_.State().Part<HostProgressWindow>(); }

    // Writes the model of `file` (empty unless read before) under a FILE_NAME of that name.
    static bool WriteEmpty(FI2File& file, const TestFileNames& out, const char* name) {
        const xL<IFC_String> none;
        const IFC_FileNameHeader fileName(IFC_String(name), none, none, "", IFC_String("o"),
                                          IFC_String("z"));
        const IFC_FileDescriptionHeader description(none);
        return file.Write(out.Names(), 0, fileName, description, false, false);
    }

    AddOnTestHost host_;
    MessageCapture capture_;
    std::int32_t liveObjects_ = 0;
};

// Opens `file` for writing on `out`, runs `write` and closes; answers the bytes written.
template <typename Write>
std::string Output(const TestFileNames& out, Write write) {
    FI2File file;
    file.SetNames(out.Names());
    if (!file.Open(out.Path(), true)) return "<not opened>";
    write(file);
    if (!file.Close()) return "<close failed>";
    return out.Bytes();
}

TEST_F(FI2FileTest, WritesLineEndsAsCrLf) {
    const TestFileNames out("lines.txt");
    EXPECT_EQ(Output(out, [](FI2File& f) { f.PutString("A\nB"); }), "A\r\nB");
    EXPECT_EQ(Output(out, [](FI2File& f) { f.PutChar('\r'); f.PutChar('\n'); }), "\r\n");
    EXPECT_EQ(Output(out, [](FI2File& f) { f.PutString("x\r"); f.PutChar('\n'); }), "x\r\n");
    EXPECT_EQ(Output(out, [](FI2File& f) { f.PutString(""); f.PutChar('\n'); }), "\r\n");
    // Line ends at the first, middle and last bytes of a run of thirty-two and across runs, a CR
    // ending one run before the LF that starts the next, and a text that ends in a CR.
    const std::string run(32, 's');
    std::string crlfs;
    for (int i = 0; i < 33; ++i) crlfs += "\r\n";
    const struct {
        std::string text, written;
    } cases[] = {
        {"\n" + run, "\r\n" + run},
        {run.substr(1) + "\n" + run, run.substr(1) + "\r\n" + run},
        {run + "\n" + run, run + "\r\n" + run},
        {run.substr(16) + "\n" + run, run.substr(16) + "\r\n" + run},
        {run.substr(17) + "\r\n" + run, run.substr(17) + "\r\n" + run},
        {run.substr(1) + "\r\n" + run, run.substr(1) + "\r\n" + run},
        {run + "\r\n\n\r\r\n" + run + "\n\n",
         run + "\r\n\r\n\r\r\n" + run + "\r\n\r\n"},
        {std::string(33, '\n'), crlfs},
        {run + "\r", run + "\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(Output(out, [&](FI2File& f) { f.PutString(c.text.c_str()); }), c.written);
    }
}

TEST_F(FI2FileTest, BuffersAWholeBlockAndWritesLongerTextsAtOnce) {
    const TestFileNames out("blocks.txt");
    constexpr std::size_t kBlock = IFC_FileIO::kOutputBlockSize;
    const std::string full(kBlock, 'a');
    const std::string over(kBlock + 1, 'b');
    // A channel write that fails shows at once in the status: a text of one block waits in
    // the buffer, a longer one reaches the channel at once.
    std::string bytes = Output(out, [&](FI2File& f) {
        Portway::FailNext(Portway::FaultKind::Write, 1);
        f.PutString(full.c_str());
        EXPECT_FALSE(f.HasError());
        Portway::FailNext(Portway::FaultKind::Write, 0);
    });
    EXPECT_EQ(bytes, full);
    Output(out, [&](FI2File& f) {
        Portway::FailNext(Portway::FaultKind::Write, 1);
        f.PutString(over.c_str());
        EXPECT_TRUE(f.HasError());
    });
    bytes = Output(out, [&](FI2File& f) {
        f.PutString("x");
        f.PutString(over.c_str());
        f.PutChar('y');
    });
    EXPECT_EQ(bytes, "x" + over + "y");
    // An LF that starts a new block still goes out as CR LF, and one after a CR that ended the
    // block before stays alone.
    bytes = Output(out, [&](FI2File& f) {
        f.PutString(std::string(kBlock - 1, 'c').c_str());
        f.PutChar('\n');
        f.PutString(std::string(kBlock - 1, 'd').c_str());
        f.PutChar('\r');
        f.PutString("\n\n");
    });
    EXPECT_EQ(bytes, std::string(kBlock - 1, 'c') + "\r\n" + std::string(kBlock - 1, 'd') +
                         "\r\n\r\n");
    // A text of several blocks with line ends goes out whole, every LF as CR LF.
    std::string lines;
    std::string expected;
    for (int i = 0; lines.size() < 3 * kBlock; ++i) {
        const std::string line = "#" + std::to_string(i) + "=IFCCARTESIANPOINT((0.,1.,2.));";
        lines += line + "\n";
        expected += line + "\r\n";
    }
    EXPECT_EQ(Output(out, [&](FI2File& f) { f.PutString(lines.c_str()); }), expected);
}

TEST_F(FI2FileTest, WritesNothingMoreAfterTheChannelRefusedAWrite) {
    const TestFileNames out("refusedwrite.txt");
    const std::string over(IFC_FileIO::kOutputBlockSize + 1, 'e');
    FI2File file;
    file.SetNames(out.Names());
    ASSERT_TRUE(file.Open(out.Path(), true));
    Portway::FailNext(Portway::FaultKind::Write, 1);
    file.PutString(over.c_str());
    file.PutString(over.c_str());  // the channel would take it, but the file is broken already
    EXPECT_TRUE(file.HasError()) << "a later write does not hide the refused one";
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(out.Bytes(), "");
    ASSERT_TRUE(file.Open(out.Path(), true)) << "a new open starts clean";
    file.PutString("ok\n");
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(out.Bytes(), "ok\r\n");
}

TEST_F(FI2FileTest, WritesAModelAsThePlainFileDoesWithCrLfLineEnds) {
    // Enough records to fill several output blocks, with quotes doubled in their texts.
    std::string data;
    for (int i = 1; i <= 6000; ++i) {
        const std::string n = std::to_string(2 * i - 1);
        data += "#" + n + "=IFCCARTESIANPOINT((" + std::to_string(i) + ".5,-0.001,1.E-07));\n";
        data += "#" + std::to_string(2 * i) + "=IFCACTORROLE(.ARCHITECT.,'it''s #" + n + "');\n";
    }
    const TestFileNames in("source.ifc");
    in.Put(ExchangeText(data));
    const TestFileNames out("model.ifc");
    for (const bool spaced : {false, true}) {
        SCOPED_TRACE(spaced ? "spaced" : "compact");
        IFC_File plain;
        FI2File file;
        ASSERT_TRUE(plain.Read(in.Path(), false));
        ASSERT_TRUE(file.Read(in.Names(), false));
        IFC_FileNameHeader fileName;
        IFC_FileDescriptionHeader description;
        plain.GetFileName(fileName);
        plain.GetFileDescription(description);
        TempSource plainOut("", "model.ifc");
        ASSERT_TRUE(plain.Write(plainOut.Path(), 0, fileName, description, spaced, false));
        ASSERT_TRUE(file.Write(out.Names(), 0, fileName, description, spaced, false));
        // The FILE_NAME records name different files; the rest is the same.
        std::string expected;
        const std::string plainText = ReadFileBytes(plainOut.Path());
        for (const char c : plainText.substr(plainText.find("FILE_SCHEMA"))) {
            if (c == '\n') expected += '\r';
            expected += c;
        }
        const std::string whole = out.Bytes();
        const std::string written = whole.substr(whole.find("FILE_SCHEMA"));
        EXPECT_GT(written.size(), 2 * IFC_FileIO::kOutputBlockSize);
        EXPECT_TRUE(written == expected)
            << "the writes part at byte "
            << std::mismatch(written.begin(), written.end(), expected.begin(), expected.end())
                       .first -
                   written.begin();
    }
}

TEST_F(FI2FileTest, ClosingAnswersFalseWhenTheLastBytesCannotBeWritten) {
    const TestFileNames out("failed.ifc");
    FI2File file;
    Portway::FailNext(Portway::FaultKind::Write, 1);
    EXPECT_FALSE(WriteEmpty(file, out, "t.ifc")) << "the whole file waits for the last flush";
    EXPECT_FALSE(file.HasChannel());
    EXPECT_TRUE(WriteEmpty(file, out, "t.ifc"));
    EXPECT_NE(out.Bytes().find("FILE_SCHEMA(('IFC151'));\r\n"), std::string::npos);
}

TEST_F(FI2FileTest, AFileThatCannotBeOpenedHasNoChannel) {
    const TestFileNames out("refused.ifc");
    FI2File file;
    Portway::FailNext(Portway::FaultKind::Open, 1);
    EXPECT_FALSE(WriteEmpty(file, out, "t.ifc"));
    EXPECT_FALSE(file.HasChannel());
    EXPECT_TRUE(file.HasError());
    EXPECT_NE(file.Status(), 0);
    EXPECT_EQ(file.FileSize(), 0u);
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), 0u);
}

TEST_F(FI2FileTest, AsksTheChannelForTheFilesLength) {
    const TestFileNames in("sized.txt");
    in.Put(std::string(1234, 'z'));
    FI2File file;
    file.SetNames(in.Names());
    ASSERT_TRUE(file.Open(in.Path(), false));
    EXPECT_EQ(file.FileSize(), 1234u);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 8), 8u);
    EXPECT_EQ(std::string(buffer, 8), "zzzzzzzz");
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(file.FileSize(), 0u);
}

TEST_F(FI2FileTest, DecodesEscapesThroughCodePage1252) {
    struct Case {
        const char* escape;
        std::uint8_t o[4];
        int octets;
        bool decoded;
        char byte;
    };
    const Case cases[] = {
        {"X2 00E9", {0x00, 0xE9}, 2, true, '\xE9'},
        {"X2 2122", {0x21, 0x22}, 2, true, '\x99'},
        {"X2 20AC", {0x20, 0xAC}, 2, true, '\x80'},
        {"X2 0080", {0x00, 0x80}, 2, true, '\x80'},
        {"X2 0096", {0x00, 0x96}, 2, true, '\x96'},
        {"X2 2248", {0x22, 0x48}, 2, true, '\x98'},
        {"X2 4E2D", {0x4E, 0x2D}, 2, false, 0},
        {"X2 0000", {0x00, 0x00}, 2, false, 0},
        {"X4 00002122", {0x00, 0x00, 0x21, 0x22}, 4, true, '\x99'},
        {"X4 0001F600", {0x00, 0x01, 0xF6, 0x00}, 4, false, 0},
    };
    FI2File file;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escape);
        IFC_TextBuffer text;
        const bool decoded = c.octets == 2
                                 ? file.DecodeCharX2(text, c.o[0], c.o[1])
                                 : file.DecodeCharX4(text, c.o[0], c.o[1], c.o[2], c.o[3]);
        EXPECT_EQ(decoded, c.decoded);
        EXPECT_EQ(std::string(text.View()), c.decoded ? std::string(1, c.byte) : "");
    }
    for (int alphabet = 1; alphabet <= 9; ++alphabet) {
        IFC_TextBuffer text;
        EXPECT_TRUE(file.DecodeCharS(text, 'i', alphabet));
        EXPECT_EQ(std::string(text.View()), "\xE9");
    }
}

TEST_F(FI2FileTest, DecodesEscapesThroughTheCodePageOfTheFile) {
    struct Case {
        std::uint32_t page;
        const char* character;
        std::uint8_t high, low;
        bool decoded;
        const char* bytes;
    };
    const Case cases[] = {
        {1251, "Zhe", 0x04, 0x16, true, "\xC6"},
        {1253, "Omega", 0x03, 0xA9, true, "\xD9"},
        {1253, "the control of a byte the page lacks", 0x00, 0x81, true, "\x81"},
        {932, "hiragana a", 0x30, 0x42, true, "\x82\xA0"},
        {932, "Zhe", 0x04, 0x16, true, "\x84\x47"},
        {932, "A", 0x00, 0x41, true, "A"},
        {932, "halfwidth katakana a", 0xFF, 0x71, true, "\xB1"},
        {20261, "e acute", 0x00, 0xE9, true, "\xC2\x65"},
        {20261, "number sign", 0x00, 0x23, true, "\xA6"},
        {2, "e acute", 0x00, 0xE9, true, "\x8E"},
        {10000, "e acute", 0x00, 0xE9, true, "\x8E"},
        {1, "e acute", 0x00, 0xE9, true, "\x82"},
        {437, "e acute", 0x00, 0xE9, true, "\x82"},
        {866, "Zhe", 0x04, 0x16, true, "\x86"},
        {20866, "Zhe", 0x04, 0x16, true, "\xF6"},
        {28597, "Omega", 0x03, 0xA9, true, "\xD9"},
        {1250, "o double acute", 0x01, 0x51, true, "\xF5"},
        {28599, "s cedilla", 0x01, 0x5F, true, "\xFE"},
        {0, "e acute", 0x00, 0xE9, true, "\xE9"},
        {1251, "e acute", 0x00, 0xE9, false, ""},
        {1253, "Zhe", 0x04, 0x16, false, ""},
        {932, "Omega sign", 0x21, 0x26, false, ""},
        {4711, "A on no page", 0x00, 0x41, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + c.character);
        FI2File file;
        file.SetCodePage(c.page);
        IFC_TextBuffer text;
        EXPECT_EQ(file.DecodeCharX2(text, c.high, c.low), c.decoded);
        EXPECT_EQ(std::string(text.View()), c.bytes);
    }
}

TEST_F(FI2FileTest, EncodesBytesAsTheCharactersOfTheFilesCodePage) {
    const TestFileNames out("encoded-pages.ifc");
    struct Case {
        std::uint32_t page;
        const char* bytes;
        const char* written;
    };
    const Case cases[] = {
        {1251, "\xC6", "\\X2\\0416\\X0\\"},
        {1253, "\xD9", "\\X2\\03A9\\X0\\"},
        {932, "\xB1", "\\X2\\FF71\\X0\\"},
        {1252, "\x80", "\\X2\\20AC\\X0\\"},
        // Bytes the page gives no character stand for the character of their own number.
        {1253, "\x81", "\\X2\\0081\\X0\\"},
        {1253, "\xAA", "\\X2\\00AA\\X0\\"},
        {1253, "\xD2", "\\X2\\00D2\\X0\\"},
        {1253, "\xFF", "\\X2\\00FF\\X0\\"},
        {1255, "\xD9", "\\X2\\00D9\\X0\\"},
        {1255, "\xFF", "\\X2\\00FF\\X0\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(Output(out, [&](FI2File& f) {
                      f.SetCodePage(c.page);
                      const char* position = c.bytes;
                      EXPECT_TRUE(f.EncodeChar(position));
                  }),
                  c.written);
    }
}

TEST_F(FI2FileTest, ReadsEscapedTextsWithABlankAndAWarningForCharactersItLacks) {
    const TestFileNames in("escaped.ifc");
    std::string text = ExchangeText("");
    text.replace(text.find("'t.ifc'"), 7,
                 "'a\\X2\\00E9\\X0\\|\\X2\\0080\\X0\\|\\X2\\4E2D\\X0\\|\\X4\\0001F600\\X0\\|\\S\\i'");
    in.Put(text);
    FI2File file;
    ASSERT_TRUE(file.Read(in.Names(), true));
    IFC_FileNameHeader fileName;
    file.GetFileName(fileName);
    EXPECT_EQ(std::string(fileName.name_.View()), "a\xE9|\x80| | |\xE9");
    EXPECT_EQ(capture_.Codes(), (std::vector<int>{10023, 10024}));
    ASSERT_EQ(capture_.Texts().size(), 2u);
    // The position names the path of the file-name record.
    const std::string at = "<" + std::string(in.Path()) + ">, line 4, column ";
    EXPECT_EQ(capture_.Body(0),
              at + "46: ISO 10646 coded character <4E2D> is replaced with a blank!");
    EXPECT_EQ(capture_.Body(1),
              at + "63: ISO 10646 coded character <0001F600> is replaced with a blank!");
}

TEST_F(FI2FileTest, EncodesHostBytesAsTheirCodePageCharacters) {
    const TestFileNames out("encoded.ifc");
    struct Case {
        const char* bytes;
        const char* written;
    };
    const Case cases[] = {
        {"\xE9", "\\X2\\00E9\\X0\\"}, {"\x80", "\\X2\\20AC\\X0\\"}, {"\x96", "\\X2\\2013\\X0\\"},
        {"\x81", "\\X2\\0081\\X0\\"}, {"\x9F", "\\X2\\0178\\X0\\"}, {"\t", "\\X2\\0009\\X0\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(Output(out, [&](FI2File& f) {
                      const char* position = c.bytes;
                      EXPECT_TRUE(f.EncodeChar(position));
                      EXPECT_EQ(position, c.bytes);
                  }),
                  c.written);
    }
    // A name written and read back keeps its bytes, 0x80 to 0x9F included, without a warning.
    FI2File file;
    ASSERT_TRUE(WriteEmpty(file, out, "Jos\xE9 \x96 \x80"));
    EXPECT_NE(out.Bytes().find("'Jos\\X2\\00E9\\X0\\ \\X2\\2013\\X0\\ \\X2\\20AC\\X0\\'"),
              std::string::npos);
    FI2File again;
    ASSERT_TRUE(again.Read(out.Names(), true));
    IFC_FileNameHeader fileName;
    again.GetFileName(fileName);
    EXPECT_EQ(std::string(fileName.name_.View()), "Jos\xE9 \x96 \x80");
    EXPECT_TRUE(capture_.Texts().empty());
}

TEST_F(FI2FileTest, ShowsWritingInTheHostsProgressWindow) {
    const TestFileNames out("progress.ifc");
    FI2File file;
    ASSERT_TRUE(WriteEmpty(file, out, "t.ifc"));
    EXPECT_EQ(Window().events.Texts(), (std::vector<std::string>{"open Writing IFC File",
                                                         "phase Writing 3", "value 2", "close"}));
    EXPECT_FALSE(file.IsProgressOpen());
}

TEST_F(FI2FileTest, ProgressOpensAgainAfterARefusalAndClosesAtTheTotal) {
    FI2File file;
    Window().refuseOpens = 1;
    file.Progress(0, 0, IFC_FileIO::kActivityReading);
    EXPECT_FALSE(file.IsProgressOpen());
    file.Progress(0, 0, IFC_FileIO::kActivityReading);
    EXPECT_TRUE(file.IsProgressOpen());
    file.Progress(0, 0, IFC_FileIO::kActivityReading);
    EXPECT_FALSE(file.IsProgressOpen());
    file.Progress(5, 9, IFC_FileIO::kActivityChecking);
    file.Progress(6, 9, 7);
    EXPECT_TRUE(file.IsProgressOpen());
    EXPECT_EQ(Window().events.Texts(),
              (std::vector<std::string>{"refused Reading IFC File", "open Reading IFC File",
                                        "phase Reading 0", "close",
                                        "open Checking IFC File", "phase Checking 9",
                                        "value 6"}));
    Window().events.Clear();
    Window().cancelAfterPolls = 1;
    EXPECT_FALSE(file.IsAborted());
    EXPECT_TRUE(file.IsAborted());
}

TEST_F(FI2FileTest, ClosesAnOpenChannelAndWindowWhenDestroyed) {
    const TestFileNames out("dropped.txt");
    {
        FI2File file;
        file.SetNames(out.Names());
        ASSERT_TRUE(file.Open(out.Path(), true));
        file.Progress(1, 4, IFC_FileIO::kActivityWriting);
        file.PutString("lost");
    }
    EXPECT_EQ(Window().events.Texts().back(), "close");
    EXPECT_EQ(out.Bytes(), "") << "buffered bytes are not written by the destructor";
}

}  // namespace

TEST(WrittenDecimalsTest, CountsTheDecimalsThatGiveTheValueBack) {
    struct Case {
        double value;
        int decimals;
    };
    const Case cases[] = {
        {0.0, 0},          {3.0, 0},        {-2400.0, 0},     {0.8616, 4},
        {-0.861629160, 8}, {0.00003, 5},    {2.99997, 5},     {0.0000051282, 10},
        {12345.6789, 4},   {1.0 / 3.0, 16}, {0.955336489126, 12},
    };
    for (const Case& c : cases) EXPECT_EQ(WrittenDecimals(c.value), c.decimals) << c.value;
}

// The file keeps the name and path it was last read or written under when the caller's buffers
// are gone: a save long after the open still knows the file it holds.
// A change of the last digit a file writes is a change while that digit lies above the read's
// round-off allowance, 1e-13 of the reach: a tenth decimal of a metre within 1 km of the origin,
// a ninth beyond it. At 1.2 km the tenth decimal is within the allowance.
TEST(SameValueTest, ALastDigitChangeIsAChangeWhileItLiesAboveTheRoundOff) {
    struct Case {
        const char* host;
        const char* read;
        bool same;
    };
    const Case cases[] = {
        // The tenth decimal near the origin and just within 1 km.
        {"0.1234567891", "0.1234567892", false},
        {"999.1234567891", "999.1234567892", false},
        // At 1.2 km it lies within the round-off allowance; the ninth does not.
        {"1200.1234567891", "1200.1234567892", true},
        {"1200.123456789", "1200.123456790", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " / " + c.read);
        const double host = std::strtod(c.host, nullptr);
        const double read = std::strtod(c.read, nullptr);
        EXPECT_EQ(IsSameValue(host, read, std::fabs(read)), c.same);
    }
    // The round-off of arithmetic over the digits is the same value.
    EXPECT_TRUE(IsSameValue(0.1 + 0.2, 0.3, 1.0));
    EXPECT_TRUE(IsSameValue(1200.1 * 3.0 / 3.0 + 1e-3 - 1e-3, 1200.1, 1200.1));
}

TEST_F(FI2FileTest, KeepsItsNamesWhenTheCallersBuffersAreGone) {
    FI2File file;
    {
        const TestFileNames in("kept names.ifc");
        in.Put(ExchangeText("#1=IFCCARTESIANPOINT((1.5,0.,0.));\n"));
        ASSERT_TRUE(file.Read(in.Names(), false));
        EXPECT_NE(file.Names().path, in.Names().path) << "a copy, not the caller's buffer";
    }
    EXPECT_STREQ(file.Names().name, "kept names.ifc");
    EXPECT_EQ(std::string(file.Names().path), testing::TempDir() + "fi2_kept names.ifc");
    {
        const TestFileNames out("written.ifc");
        ASSERT_TRUE(WriteEmpty(file, out, "written.ifc"));
    }
    EXPECT_STREQ(file.Names().name, "written.ifc");
    file.SetNames(file.Names());
    EXPECT_STREQ(file.Names().name, "written.ifc") << "its own record given back stays";
    file.SetNames(FileNames{});
    EXPECT_EQ(file.Names().path, nullptr);
}

TEST_F(FI2FileTest, AWholeReadMeasuresTheResolutionOfThePointsAndDirections) {
    struct Case {
        const char* data;
        double length;
        double direction;
        const char* why;
    };
    const Case cases[] = {
        {"#1=IFCCARTESIANPOINT((1.5,0.00003,0.));\n#2=IFCDIRECTION((0.,1.,0.));\n", 1e-5, 0.0,
         "five decimals; whole directions are exact"},
        {"#1=IFCCARTESIANPOINT((12.3456,-0.5,7.));\n#2=IFCDIRECTION((0.8616,0.5075,0.));\n",
         1e-4, 1e-4, "four decimals each"},
        {"#1=IFCCARTESIANPOINT((2.5,0.125,1.));\n#2=IFCDIRECTION((0.6,0.8,0.));\n", 0.0, 0.0,
         "fewer than four decimals are taken as exact"},
        {"#1=IFCCARTESIANPOINT((0.333333333333333,0.,0.));\n#2=IFCMATERIAL('M',$);\n"
         "#3=IFCMATERIALLAYER(#2,0.12345,0.2,1);\n",
         0.0, 0.0, "more than twelve decimals are exact too; other reals do not count"},
        {"#1=IFCDIRECTION((0.147760186937,-0.255928057285,0.955336489126));\n"
         "#2=IFCDIRECTION((2.,0.,0.));\n",
         0.0, 2.54e-8, "a unit direction is no finer than its length misses 1 by"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const TestFileNames in("resolution.ifc");
        in.Put(ExchangeText(c.data));
        FI2File file;
        ASSERT_TRUE(file.Read(in.Names(), false));
        EXPECT_NEAR(file.Resolution().length, c.length, c.length * 1e-6);
        EXPECT_NEAR(file.Resolution().direction, c.direction, 1e-10);
        FI2File header;
        ASSERT_TRUE(header.Read(in.Names(), true));
        EXPECT_EQ(header.Resolution().length, 0.0) << "the header alone measures nothing";
    }
}

// The raster a file's points lie on: one step of the coarsest raster every coordinate is a whole
// number of steps of but for the rounding of the file's last decimal, be it a decimal or a
// fraction of the unit; none where a coordinate has more than twelve decimals. Directions take no
// part.
TEST_F(FI2FileTest, AWholeReadMeasuresTheRasterItsPointsLieOn) {
    struct Case {
        const char* data;
        double step;
        const char* why;
    };
    const Case cases[] = {
        {"#1=IFCCARTESIANPOINT((3.9375,-0.0625,7.875));\n", 0.0625, "sixteenths of an inch"},
        {"#1=IFCCARTESIANPOINT((641.7,2945.91,0.));\n#2=IFCDIRECTION((0.6,0.8,0.));\n", 0.01,
         "two decimals"},
        {"#1=IFCCARTESIANPOINT((12.,-3.,0.));\n#2=IFCDIRECTION((0.7071,0.7071,0.));\n", 1.0,
         "whole units; the direction's decimals do not count"},
        {"#1=IFCCARTESIANPOINT((0.333333333333333,0.,0.));\n", 0.0, "no raster"},
        {"#1=IFCCARTESIANPOINT((10545.79296875,-6318.537760417,11.955729167));\n"
         "#2=IFCCARTESIANPOINT((-1.86328125,15.826822917,-0.598958333));\n",
         1.0 / 768.0, "feet on sixty-fourths of an inch, rounded to nine decimals"},
        {"#1=IFCCARTESIANPOINT((0.088542,-3.932292,12.098958));\n", 1.0 / 192.0,
         "feet on sixteenths of an inch, rounded to six decimals"},
        {"#1=IFCCARTESIANPOINT((0.0156,-3.9844,7.8906));\n", 1.0 / 64.0,
         "inches on sixty-fourths, rounded to four decimals"},
        {"#1=IFCCARTESIANPOINT((10545.79296875,-6318.537760419,0.));\n", 1e-9,
         "a coordinate two units of the last decimal off the raster: the digits' own"},
        {"#1=IFCCARTESIANPOINT((0.333,0.667,1.333));\n", 0.001,
         "three decimals are taken as exact, near thirds as they are"},
        {"#1=IFCCARTESIANPOINT((0.1234568,0.,0.));\n", 8e-7,
         "a lone value near a fraction (10/81) by chance of its digits: its digits' own "
         "(1/1250000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const TestFileNames in("raster.ifc");
        in.Put(ExchangeText(c.data));
        FI2File file;
        ASSERT_TRUE(file.Read(in.Names(), false));
        ASSERT_TRUE(file.ReadDecimals().has_value());
        EXPECT_NEAR(PointStepOf(*file.ReadDecimals()), c.step, 1e-15);
        FI2File header;
        ASSERT_TRUE(header.Read(in.Names(), true));
        EXPECT_FALSE(header.ReadDecimals().has_value()) << "the header alone measures nothing";
    }
}

// Tests of CIO::File: slot-to-channel forwarding, argument checks and files made for a path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "addon/io/CIOFile.h"
#include "platform/portway/PortwayControl.h"

namespace {

namespace fs = std::filesystem;

// A channel whose every operation records its number and arguments and answers 100 + number.
struct Call {
    int op;
    IOWord a, b, c;
    bool operator==(const Call&) const = default;
};
std::vector<Call> gCalls;

std::int32_t Record(int op, IOWord a = 0, IOWord b = 0, IOWord c = 0) {
    gCalls.push_back({op, a, b, c});
    return 100 + op;
}
template <int N>
std::int32_t Op0(IOChannel*) {
    return Record(N);
}
template <int N>
std::int32_t Op1(IOChannel*, IOWord a) {
    return Record(N, a);
}
template <int N>
std::int32_t Op2(IOChannel*, IOWord a, IOWord b) {
    return Record(N, a, b);
}

const IOChannelTable kRecordingTable = {
    [](const IOChannel*) { return Record(0); },
    [](IOChannel*, std::int32_t mode) { return Record(1, static_cast<IOWord>(mode)); },
    [](const IOChannel*) { return Record(2); },
    Op0<3>,
    [](IOChannel*, void* buffer, std::uint32_t count, std::uint32_t* got) {
        return Record(4, reinterpret_cast<IOWord>(buffer), count, reinterpret_cast<IOWord>(got));
    },
    Op2<5>,
    [](IOChannel*, const void* buffer, std::uint32_t count, std::uint32_t* put) {
        return Record(6, reinterpret_cast<IOWord>(buffer), count, reinterpret_cast<IOWord>(put));
    },
    Op0<7>,
    Op2<8>,
    Op2<9>,
    [](IOChannel*, std::int32_t origin, std::int32_t offset) {
        return Record(10, static_cast<IOWord>(origin), static_cast<IOWord>(offset));
    },
    [](IOChannel*, std::int32_t origin, std::int64_t offset) {
        return Record(11, static_cast<IOWord>(origin), static_cast<IOWord>(offset));
    },
    Op2<12>,
    Op2<13>,
    Op1<14>,
    Op1<15>,
    Op1<16>,
    Op1<17>,
    Op2<18>,
    Op2<19>,
    Op0<20>,
    Op0<21>,
    Op0<22>,
    Op0<23>,
    Op1<24>};

TEST(CIOFileTest, ForwardsEverySlotToItsChannelOperation) {
    IOChannel channel{&kRecordingTable};
    CIO::File file(&channel, true);
    char buffer[4];
    std::uint32_t count = 0;
    std::uint32_t position = 0;
    const IOWord pointed = 77;
    struct Case {
        const char* slot;
        std::int32_t answer;
        Call call;
    };
    const Case cases[] = {
        {"0 Open", file.Open(4), {1, 4, 0, 0}},
        {"2 Close", file.Close(), {3, 0, 0, 0}},
        {"3 Read",
         file.Read(buffer, 4, &count),
         {4, reinterpret_cast<IOWord>(buffer), 4, reinterpret_cast<IOWord>(&count)}},
        {"4", file.Forward4(1, 2), {5, 1, 2, 0}},
        {"5 Write", file.Write(buffer, 3, nullptr), {6, reinterpret_cast<IOWord>(buffer), 3, 0}},
        {"6", file.Forward6(), {7, 0, 0, 0}},
        {"7", file.Forward7(3, 4), {8, 3, 4, 0}},
        {"8", file.Forward8(5, 6), {9, 5, 6, 0}},
        {"9 SeekLarge", file.SeekLarge(1, 9), {11, 1, 9, 0}},
        {"10 Seek", file.Seek(2, 0), {10, 2, 0, 0}},
        {"11", file.Forward11(7, 8), {12, 7, 8, 0}},
        {"12 GetPosition",
         file.GetPosition(&position, 5),
         {13, reinterpret_cast<IOWord>(&position), 5, 0}},
        {"13", file.Forward13(1), {14, 1, 0, 0}},
        {"16", file.Forward16(4), {17, 4, 0, 0}},
        {"17", file.Forward17(1, 2), {18, 1, 2, 0}},
        {"18", file.Forward18(3, 4), {19, 3, 4, 0}},
        {"19", file.Forward19(), {20, 0, 0, 0}},
        {"22", file.Forward22(), {23, 0, 0, 0}},
        {"23 reads its argument through", file.Forward23(&pointed), {24, 77, 0, 0}},
    };
    ASSERT_EQ(gCalls.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].slot);
        EXPECT_EQ(gCalls[i], cases[i].call);
        EXPECT_EQ(cases[i].answer, 100 + cases[i].call.op);
    }
    gCalls.clear();
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(gCalls, (std::vector<Call>{{2, 0, 0, 0}}));
    gCalls.clear();
}

TEST(CIOFileTest, RefusesAModeOrOriginOutOfRangeWithoutCallingTheChannel) {
    IOChannel channel{&kRecordingTable};
    CIO::File file(&channel, true);
    gCalls.clear();
    EXPECT_EQ(file.Open(5), CIO::kBadArgument);
    EXPECT_EQ(file.Open(-1), CIO::kBadArgument);
    EXPECT_EQ(file.Seek(3, 0), CIO::kBadArgument);
    EXPECT_EQ(file.SeekLarge(3, 0), CIO::kBadArgument);
    EXPECT_EQ(file.Seek(-1, 0), CIO::kBadArgument);
    EXPECT_TRUE(gCalls.empty());
}

class CIOFileOnDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / "cio_file_test";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        live_ = Portway::LiveObjectCount();
    }
    void TearDown() override {
        Portway::ClearFaults();
        EXPECT_EQ(Portway::LiveObjectCount(), live_) << "channels, locations and blocks given back";
        fs::remove_all(folder_);
    }
    FileNames NamesFor(const fs::path& path) {
        path_ = path.string();
        FileNames names;
        names.path = path_.data();
        return names;
    }

    fs::path folder_;
    std::string path_;
    std::int32_t live_ = 0;
};

TEST_F(CIOFileOnDiskTest, WritesAndReadsBackAFileThroughItsPath) {
    FileNames names = NamesFor(folder_ / "out.ifc");
    CIO::File* file = nullptr;
    ASSERT_EQ(NewCIOFile(&names, &file, true), 0);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->IsOpen());
    std::uint32_t written = 0;
    EXPECT_EQ(file->Write("ISO-10303-21;", 13, &written), 0);
    EXPECT_EQ(written, 13u);
    EXPECT_EQ(file->Close(), 0);
    delete file;

    ASSERT_EQ(NewCIOFile(&names, &file, false), 0);
    char buffer[32] = {};
    std::uint32_t got = 0;
    EXPECT_EQ(file->Seek(0, 4), 0);
    EXPECT_EQ(file->Read(buffer, sizeof buffer, &got), 0);
    EXPECT_EQ(std::string(buffer, got), "10303-21;");
    delete file;
}

TEST_F(CIOFileOnDiskTest, AnswersFailureForWhatCannotBeOpened) {
    CIO::File* file = nullptr;
    FileNames empty = NamesFor("");
    EXPECT_EQ(NewCIOFile(&empty, nullptr, false), -1);
    file = reinterpret_cast<CIO::File*>(&empty);
    EXPECT_EQ(NewCIOFile(&empty, &file, false), -1) << "an empty path is no location";
    EXPECT_EQ(file, nullptr);

    FileNames missing = NamesFor(folder_ / "missing.ifc");
    EXPECT_NE(NewCIOFile(&missing, &file, false), 0) << "a missing file is never opened";
    EXPECT_NE(file, nullptr) << "the caller destroys the object";
    delete file;

    FileNames target = NamesFor(folder_ / "x.ifc");
    Portway::FailNext(Portway::FaultKind::Alloc, 1);
    EXPECT_EQ(NewCIOFile(&target, &file, true), -1);
    EXPECT_EQ(file, nullptr);
}

TEST(CIOFactoryUseTest, LoadsTheFactoryOnceForUsesMadeOneAfterTheOther) {
    const std::int32_t loads = Portway::GetFactoryCallCount();
    const std::int32_t uses = CIOFactoryUse::UseCount();
    EXPECT_GE(uses, 1) << "the file-system object holds a use from load to unload";
    ASSERT_NE(GetIOFileSystem(), nullptr);
    {
        CIOFactoryUse first;
        EXPECT_EQ(CIOFactoryUse::UseCount(), uses + 1);
    }
    { CIOFactoryUse second; }
    EXPECT_EQ(CIOFactoryUse::UseCount(), uses);
    EXPECT_EQ(Portway::GetFactoryCallCount(), loads);
    EXPECT_NE(GetIOFactory(), nullptr);
}

TEST(CIOFactoryUseTest, LeavesTheFactoryNullWhenItsCheckFails) {
    Portway::FailNext(Portway::FaultKind::Check, 1);
    EXPECT_EQ(LoadIOFactory(), -1);
    EXPECT_EQ(GetIOFactory(), nullptr);
    EXPECT_EQ(IOFactoryAlloc(8), nullptr);
    IOFactoryFree(nullptr);
    FileNames names;
    CIO::File* file = nullptr;
    EXPECT_EQ(NewCIOFile(&names, &file, false), -1);
    EXPECT_EQ(LoadIOFactory(), 0);
    EXPECT_NE(GetIOFactory(), nullptr);
}

}  // namespace

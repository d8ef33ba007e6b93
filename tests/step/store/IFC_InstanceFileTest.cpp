// Tests of the instance store: budget rules, swap-out and swap-in, failures and clearing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "step/store/IFC_InstanceFile.h"
#include "step/store/IFC_UserData.h"
#include "tests/step/MessageCapture.h"
#include "tests/step/store/MemoryStream.h"
#include "tests/step/store/TestPartial.h"

using namespace store_test;

namespace {

// A store whose swap stream a test can replace with one that fails.
class TestStore : public IFC_InstanceFile {
public:
    using IFC_InstanceFile::IFC_InstanceFile;
    using IFC_InstanceFile::ReplaceSwapStream;
};

constexpr std::uint32_t kLow = 100000;
constexpr std::uint32_t kHigh = 300000;

std::vector<IFC_Instance*> MakeMany(IFC_InstanceFile& store, const IFC_InstanceType* type, int n) {
    std::vector<IFC_Instance*> made;
    for (int i = 0; i < n; ++i) {
        made.push_back(MakeTestInstance(store, type, 100 + i, ("n" + std::to_string(i)).c_str()));
    }
    return made;
}

std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string(name) + "." + std::to_string(::getpid())))
        .string();
}

}  // namespace

TEST(IFC_InstanceFileTest, AppliesThresholdRules) {
    struct Case {
        std::uint32_t low, high, wantLow, wantHigh;
        bool file;
    };
    const Case cases[] = {
        {0, 0, 0, 0, false},
        {0, 500000, 0, 0, false},
        {400000, 300000, 0, 0, false},         // low above high: swapping off
        {50000, 60000, 100000, 300000, true},  // low raised first, then high
        {150000, 200000, 150000, 350000, true},
        {200000, 900000, 200000, 900000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        IFC_InstanceFile store(nullptr, c.low, c.high);
        EXPECT_EQ(store.LowThreshold(), c.wantLow);
        EXPECT_EQ(store.HighThreshold(), c.wantHigh);
        EXPECT_EQ(store.HasSwapFile(), c.file);
    }
}

TEST(IFC_InstanceFileTest, SwapsOutLeastRecentlyUsedDownToLowThreshold) {
    const IFC_InstanceType* type = InstallTestEntity();
    IFC_InstanceFile store(nullptr, kLow, kHigh);
    std::vector<IFC_Instance*> made = MakeMany(store, type, 7);

    // The seventh instance brings 350000 bytes; swap-out frees from the oldest down to 100000,
    // sparing the instance just made.
    EXPECT_EQ(store.ResidentBytes(), 100000u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(made[i]->IsSwappedOut()) << i;
        EXPECT_TRUE(made[i]->HasFlag(IFC_Instance::kSwapValid)) << i;
    }
    EXPECT_FALSE(made[5]->IsSwappedOut());
    EXPECT_FALSE(made[6]->IsSwappedOut());
    EXPECT_EQ(CallCounts().written, 5);
    EXPECT_EQ(CallCounts().destroyed, 5);
    EXPECT_EQ(store.Count(), 7u);
}

TEST(IFC_InstanceFileTest, ReadsSwappedOutInstanceBackWithItsValuesAndReferences) {
    const IFC_InstanceType* type = InstallTestEntity();
    IFC_InstanceFile store(nullptr, kLow, kHigh);
    std::vector<IFC_Instance*> made = MakeMany(store, type, 3);
    RawPartial(*made[0])->reference = made[2];
    made.push_back(MakeTestInstance(store, type, 7));
    made.push_back(MakeTestInstance(store, type, 8));
    made.push_back(MakeTestInstance(store, type, 9));
    made.push_back(MakeTestInstance(store, type, 10));
    ASSERT_TRUE(made[0]->IsSwappedOut());
    const std::uint32_t number = made[0]->number_;

    TestPartial* p = PartialOf(*made[0]);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(made[0]->IsSwappedOut());
    EXPECT_TRUE(made[0]->HasFlag(IFC_Instance::kSwapValid));
    EXPECT_EQ(p->count, 100);
    EXPECT_EQ(p->length, 50.0);
    EXPECT_EQ(p->reference, made[2]);
    EXPECT_EQ(p->name.View(), "n0");
    EXPECT_EQ(made[0]->number_, number);
    EXPECT_EQ(made[0]->Footprint(), kTestFootprint);
}

TEST(IFC_InstanceFileTest, DropsInstanceWithValidCopyWithoutWritingAgain) {
    const IFC_InstanceType* type = InstallTestEntity();
    IFC_InstanceFile store(nullptr, kLow, kHigh);
    std::vector<IFC_Instance*> made = MakeMany(store, type, 7);
    ASSERT_TRUE(made[0]->IsSwappedOut());
    const int writtenBefore = CallCounts().written;

    // Reading made[0] back moves it to the recent end and brings the resident bytes to 150000.
    ASSERT_NE(PartialOf(*made[0]), nullptr);
    for (int i = 0; i < 4; ++i) {
        made.push_back(MakeTestInstance(store, type, 90 + i));  // the fourth exceeds 300000
    }
    // Five instances leave memory (made[5], made[6], made[0], made[7], made[8]); made[0] still
    // has its valid copy and costs no write.
    EXPECT_TRUE(made[0]->IsSwappedOut());
    EXPECT_TRUE(made[8]->IsSwappedOut());
    EXPECT_FALSE(made[9]->IsSwappedOut());
    EXPECT_EQ(CallCounts().written - writtenBefore, 4);
}

TEST(IFC_InstanceFileTest, NeverSwapsOutChangedInstance) {
    const IFC_InstanceType* type = InstallTestEntity();
    IFC_InstanceFile store(nullptr, kLow, kHigh);
    std::vector<IFC_Instance*> made = MakeMany(store, type, 7);
    ASSERT_NE(PartialOf(*made[0]), nullptr);
    made[0]->NoteChanged();
    EXPECT_TRUE(made[0]->HasFlag(IFC_Instance::kSwapStale));
    EXPECT_FALSE(made[0]->HasFlag(IFC_Instance::kSwapValid));
    for (int i = 0; i < 20; ++i) {
        MakeTestInstance(store, type, i);
    }
    EXPECT_FALSE(made[0]->IsSwappedOut());
    EXPECT_EQ(PartialOf(*made[0])->count, 100);
}

TEST(IFC_InstanceFileTest, SwapInSparesTheInstanceItBringsBack) {
    const IFC_InstanceType* type = InstallTestEntity();
    IFC_InstanceFile store(nullptr, kLow, kHigh);
    std::vector<IFC_Instance*> made = MakeMany(store, type, 7);
    // Six instances read back in turn push the resident bytes over the high threshold; each
    // swap-in keeps its own instance in memory.
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(PartialOf(*made[i]), nullptr);
        EXPECT_FALSE(made[i]->IsSwappedOut()) << i;
        EXPECT_EQ(PartialOf(*made[i])->count, 100 + i);
    }
    EXPECT_LE(store.ResidentBytes(), kHigh);
}

TEST(IFC_InstanceFileTest, RestoresInstanceWithDefaultsWhenSwapFileIsCutShort) {
    const IFC_InstanceType* type = InstallTestEntity();
    MessageCapture messages;
    MemoryStream memory;
    TestStore store(nullptr, kLow, kHigh);
    store.ReplaceSwapStream(memory.Open());
    std::vector<IFC_Instance*> made = MakeMany(store, type, 7);
    ASSERT_TRUE(made[4]->IsSwappedOut());
    // Cut the file inside the last record written (made[4]'s).
    memory.bytes.resize(made[4]->swapOffset_ + 6);

    TestPartial* p = PartialOf(*made[4]);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, kUnsetInteger);
    EXPECT_FALSE(p->name.IsSet());
    EXPECT_EQ(made[4]->Footprint(), 0u);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Codes()[0], 20056);
    EXPECT_EQ(messages.Body(0), "Error reading the temporary swapfile: Instance #" +
                                    std::to_string(made[4]->number_) +
                                    " is restored with default values!");
    // The records before it are whole and read back normally, without further reports.
    EXPECT_EQ(PartialOf(*made[3])->count, 103);
    EXPECT_EQ(PartialOf(*made[3])->name.View(), "n3");
    EXPECT_EQ(messages.Texts().size(), 1u);
}

TEST(IFC_InstanceFileTest, FailedWriteLeavesInstanceResidentAndStopsSwapping) {
    const IFC_InstanceType* type = InstallTestEntity();
    MessageCapture messages;
    MemoryStream memory;
    memory.failWrites = true;
    TestStore store(nullptr, kLow, kHigh);
    store.ReplaceSwapStream(memory.Open());
    std::vector<IFC_Instance*> made = MakeMany(store, type, 7);

    EXPECT_EQ(store.LowThreshold(), 0u);
    EXPECT_EQ(store.HighThreshold(), 0u);
    for (IFC_Instance* instance : made) {
        EXPECT_FALSE(instance->IsSwappedOut());
        EXPECT_FALSE(instance->HasFlag(IFC_Instance::kSwapValid));
    }
    EXPECT_EQ(PartialOf(*made[0])->count, 100);
    EXPECT_EQ(PartialOf(*made[0])->name.View(), "n0");
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Codes()[0], 20056);
    EXPECT_EQ(messages.Body(0), "Error writing the temporary swapfile!");

    // Later creations no longer swap and no longer report.
    MakeTestInstance(store, type, 1);
    EXPECT_EQ(messages.Texts().size(), 1u);
}

TEST(IFC_InstanceFileTest, SwapInAfterFailedWriteIsJudgedByItsOwnRead) {
    const IFC_InstanceType* type = InstallTestEntity();
    MessageCapture messages;
    MemoryStream memory;
    TestStore store(nullptr, kLow, kHigh);
    store.ReplaceSwapStream(memory.Open());
    std::vector<IFC_Instance*> made = MakeMany(store, type, 7);
    ASSERT_TRUE(made[0]->IsSwappedOut());
    ASSERT_TRUE(made[1]->IsSwappedOut());

    // Reading made[0] back exceeds nothing; then new instances force a swap-out that fails.
    memory.failWrites = true;
    for (int i = 0; i < 6; ++i) {
        MakeTestInstance(store, type, 200 + i);
    }
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Body(0), "Error writing the temporary swapfile!");
    EXPECT_EQ(store.LowThreshold(), 0u);

    // Records written before the failure come back whole and without a reading report. (The
    // swap-in finds the resident bytes above the zeroed threshold, so its swap-out tries to
    // write again and reports writing again.)
    TestPartial* p = PartialOf(*made[1]);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 101);
    EXPECT_EQ(p->name.View(), "n1");
    EXPECT_EQ(made[1]->Footprint(), kTestFootprint);
    for (std::size_t i = 0; i < messages.Texts().size(); ++i) {
        EXPECT_EQ(messages.Body(i), "Error writing the temporary swapfile!");
    }
}

TEST(IFC_InstanceFileTest, AWalkWhoseRecordsFailToReachTheFileKeepsAllItsInstances) {
    const IFC_InstanceType* type = InstallTestEntity();
    MessageCapture messages;
    MemoryStream memory;
    TestStore store(nullptr, kLow, kHigh);
    store.ReplaceSwapStream(memory.Open());
    // Six instances (300000 bytes) fill the budget; the seventh starts a walk that writes the
    // records of several of them before the buffer reaches the failing file.
    std::vector<IFC_Instance*> made = MakeMany(store, type, 6);
    memory.failWrites = true;
    made.push_back(MakeTestInstance(store, type, 106));

    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Body(0), "Error writing the temporary swapfile!");
    EXPECT_EQ(store.LowThreshold(), 0u);
    std::uint32_t resident = 0;
    for (IFC_Instance* instance : made) {
        EXPECT_FALSE(instance->IsSwappedOut());
        EXPECT_FALSE(instance->HasFlag(IFC_Instance::kSwapValid));
        resident += instance->Footprint();
    }
    EXPECT_EQ(store.ResidentBytes(), resident);
    EXPECT_EQ(PartialOf(*made[0])->name.View(), "n0");
}

TEST(IFC_InstanceFileTest, ReportsOpeningFailureAndWorksWithoutSwapping) {
    MessageCapture messages;
    const std::string path = TempPath("lintel-swap-existing");
    {
        std::ofstream existing(path);
        existing << "keep me";
    }
    IFC_InstanceFile store(path.c_str(), kLow, kHigh);
    EXPECT_FALSE(store.HasSwapFile());
    EXPECT_EQ(store.LowThreshold(), 0u);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Body(0), "Error opening the temporary swapfile <" + path + ">!");
    // The file that was there is neither truncated nor removed.
    std::ifstream kept(path);
    std::string content;
    std::getline(kept, content);
    EXPECT_EQ(content, "keep me");
    std::filesystem::remove(path);
}

TEST(IFC_InstanceFileTest, LeavesNothingAtTheSwapPath) {
    const IFC_InstanceType* type = InstallTestEntity();
    const std::string path = TempPath("lintel-swap-new");
    IFC_InstanceFile store(path.c_str(), kLow, kHigh);
    ASSERT_TRUE(store.HasSwapFile());
    EXPECT_FALSE(std::filesystem::exists(path));
    std::vector<IFC_Instance*> made = MakeMany(store, type, 7);
    ASSERT_TRUE(made[0]->IsSwappedOut());
    EXPECT_EQ(PartialOf(*made[0])->count, 100);
}

namespace {

class CountedDatum : public IFC_UserData {
public:
    explicit CountedDatum(int& destroyed) : destroyed_(destroyed) {}
    ~CountedDatum() override { ++destroyed_; }

private:
    int& destroyed_;
};

}  // namespace

TEST(IFC_InstanceFileTest, ClearDeletesEveryInstanceAndStartsNumberingAgain) {
    const IFC_InstanceType* type = InstallTestEntity();
    int destroyedData = 0;
    {
        IFC_InstanceFile store(nullptr, kLow, kHigh);
        std::vector<IFC_Instance*> made = MakeMany(store, type, 7);
        for (IFC_Instance* instance : made) {
            ASSERT_TRUE(IFC_UserData::Set(instance, new CountedDatum(destroyedData)));
        }
        IFC_UserData::Attach(made[0], new CountedDatum(destroyedData), 1);
        // A placeholder that is never read is not in the list; its datum goes all the same.
        IFC_Instance* placeholder = store.NewInstance(IFC_InstanceTypeRegistry::EmptyType(), 77,
                                                      IFC_Instance::kPlaceholder);
        IFC_UserData::Set(placeholder, new CountedDatum(destroyedData));
        const int destroyedBefore = CallCounts().destroyed;

        store.Clear();
        EXPECT_EQ(destroyedData, 9);
        // Only the two resident instances still had partials to destroy.
        EXPECT_EQ(CallCounts().destroyed - destroyedBefore, 2);
        EXPECT_EQ(store.Count(), 0u);
        EXPECT_EQ(store.DataBytes(), 0u);
        EXPECT_EQ(store.MostRecent(), nullptr);
        EXPECT_EQ(store.LowestNumber(), 0xFFFFFFFFu);
        EXPECT_EQ(store.HighestNumber(), 0u);
        EXPECT_EQ(store.NextNumber(), 1u);
        MakeTestInstance(store, type, 1);
    }
    EXPECT_EQ(destroyedData, 9);
}

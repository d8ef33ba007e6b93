// Tests of the instance-number index: newest record first, dense table and hashed numbers.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <deque>
#include <vector>

#include "step/file/IFC_NumberIndex.h"

namespace {

struct Pushed {
    std::deque<IFC_Instance> records;
    IFC_Instance& Push(IFC_NumberIndex& index, std::uint32_t number) {
        IFC_Instance& r = records.emplace_back();
        r.number_ = number;
        index.Push(r);
        return r;
    }
};

TEST(IFC_NumberIndexTest, FindsTheNewestRecordOfEveryNumber) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> numbers;
    };
    // Numbers far beyond the records held stay in the buckets; each number keeps its newest
    // record in front wherever it is kept.
    const Case cases[] = {
        {"ascending", {1, 2, 3, 4, 2, 5}},
        {"sparse then dense", {5000000, 200000, 7, 200000, 7, 5000000}},
        {"beyond the table", {0xFFFFFFFFu, 16777216, 0xFFFFFFFFu, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pushed pushed;  // the records outlive the index, which lets go of them when it goes
        IFC_NumberIndex index;
        index.Size(3);
        std::vector<IFC_Instance*> newest;
        for (std::uint32_t n : c.numbers) {
            newest.push_back(&pushed.Push(index, n));
        }
        for (std::size_t i = 0; i < c.numbers.size(); ++i) {
            const IFC_Instance* found = index.Find(c.numbers[i]);
            ASSERT_NE(found, nullptr);
            bool isNewest = true;
            for (std::size_t j = i + 1; j < c.numbers.size(); ++j) {
                isNewest = isNewest && c.numbers[j] != c.numbers[i];
            }
            if (isNewest) {
                EXPECT_EQ(found, newest[i]) << c.numbers[i];
            }
        }
        EXPECT_EQ(index.Find(11), nullptr);
        std::size_t visited = 0;
        index.ForEach([&visited](const IFC_Instance&) { ++visited; });
        EXPECT_EQ(visited, pushed.records.size());
    }
}

TEST(IFC_NumberIndexTest, MovesHashedRecordsIntoTheGrowingTable) {
    IFC_NumberIndex index;
    index.Size(1);
    Pushed pushed;
    IFC_Instance& older = pushed.Push(index, 300000);  // beyond the table at first
    IFC_Instance& newer = pushed.Push(index, 300000);
    for (std::uint32_t n = 1; n <= 270000; ++n) {
        pushed.Push(index, n);
    }
    EXPECT_EQ(index.Find(300000), &newer);
    EXPECT_EQ(newer.numberLink_, &older);
    EXPECT_EQ(index.Find(270000)->number_, 270000u);
    std::size_t visited = 0;
    index.ForEach([&visited](const IFC_Instance&) { ++visited; });
    EXPECT_EQ(visited, 270002u);
    index.Release();
    EXPECT_EQ(index.Find(1), nullptr);
    EXPECT_EQ(index.Mask(), 1u);
    // The number link shares its word with the user data, which read as none afterwards.
    for (const IFC_Instance& r : pushed.records) {
        ASSERT_EQ(r.userData_, nullptr) << r.number_;
    }
}

// Maps one page at exactly `address`; null when something is mapped there already.
void* MapPageAt(std::uintptr_t address) {
    void* hint = reinterpret_cast<void*>(address);
    void* page = ::mmap(hint, 4096, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (page == MAP_FAILED) {
        return nullptr;
    }
    if (page != hint) {  // a kernel that takes the address as a hint only
        ::munmap(page, 4096);
        return nullptr;
    }
    return page;
}

TEST(IFC_NumberIndexTest, ARecordFarFromTheOthersMovesEveryNumberIntoTheBuckets) {
    // The records live on a page of their own, and the far one on a page 64 GB (or 128 GB)
    // above or below it, which cannot be written as a table entry. (Below the heap of the
    // address sanitizer, which reserves wide ranges, no such page could be found.)
    constexpr std::uint32_t kNear = 4;
    static_assert(kNear * sizeof(IFC_Instance) <= 4096);
    void* nearPage =
        ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(nearPage, MAP_FAILED);
    const auto near = reinterpret_cast<std::uintptr_t>(nearPage);
    void* page = nullptr;
    for (const std::uintptr_t distance : {std::uintptr_t{64} << 30, std::uintptr_t{128} << 30}) {
        page = MapPageAt(near + distance);
        if (page == nullptr && near > distance) {
            page = MapPageAt(near - distance);
        }
        if (page != nullptr) {
            break;
        }
    }
    ASSERT_NE(page, nullptr) << "no page could be mapped 64 GB or 128 GB from another";
    auto* records = static_cast<IFC_Instance*>(nearPage);
    const std::uint32_t numbers[kNear] = {1, 2, 2, 4};
    for (std::uint32_t i = 0; i < kNear; ++i) {
        new (&records[i]) IFC_Instance();
        records[i].number_ = numbers[i];
    }
    IFC_Instance& first = records[0];
    IFC_Instance& second = records[1];
    IFC_Instance& again = records[2];
    IFC_Instance& later = records[3];

    IFC_NumberIndex index;
    index.Size(7);
    index.Push(first);
    index.Push(second);
    index.Push(again);
    ASSERT_GT(index.DenseSize(), 2u);
    auto* far = new (page) IFC_Instance();
    far->number_ = 3;
    index.Push(*far);
    EXPECT_EQ(index.DenseSize(), 0u);
    EXPECT_EQ(index.Find(1), &first);
    EXPECT_EQ(index.Find(2), &again);
    EXPECT_EQ(again.numberLink_, &second);
    EXPECT_EQ(index.Find(3), far);
    index.Push(later);
    EXPECT_EQ(index.Find(4), &later);
    std::size_t visited = 0;
    index.ForEach([&visited](const IFC_Instance&) { ++visited; });
    EXPECT_EQ(visited, 5u);
    index.Release();
    EXPECT_EQ(again.userData_, nullptr);
    EXPECT_EQ(far->userData_, nullptr);
    ::munmap(page, 4096);
    ::munmap(nearPage, 4096);
}

long MinorFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Turns transparent large pages off for the process while it lives, so that each page of the
// table is one of the system's pages and is faulted in on its own; the setting before is restored.
class SmallPagesOnly {
public:
    SmallPagesOnly() : before_(::prctl(PR_GET_THP_DISABLE, 0, 0, 0, 0)) {
        ::prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0);
    }
    SmallPagesOnly(const SmallPagesOnly&) = delete;
    SmallPagesOnly& operator=(const SmallPagesOnly&) = delete;
    ~SmallPagesOnly() { ::prctl(PR_SET_THP_DISABLE, before_ > 0 ? 1 : 0, 0, 0, 0); }

private:
    int before_;
};

// The minor faults that `pages` pages of a fresh mapping take when each is read and then written,
// as an entry of the table looked up before it is written would be.
long FaultsOfPagesReadThenWritten(long pageBytes, long pages) {
    const auto bytes = static_cast<std::size_t>(pageBytes * pages);
    void* mapping = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapping == MAP_FAILED) return 0;
    auto* words = static_cast<volatile std::uint32_t*>(mapping);
    const long before = MinorFaults();
    std::uint32_t seen = 0;
    for (long page = 0; page < pages; ++page) {
        volatile std::uint32_t& word = words[page * pageBytes / 4];
        seen += word;
        word = seen + 1;
    }
    const long faults = MinorFaults() - before;
    ::munmap(mapping, bytes);
    return faults;
}

TEST(IFC_NumberIndexTest, RecordsNumberedInARowFaultEachTablePageInOnce) {
    // Each record's entry is prepared, looked up and then written, as a read makes a record.
    // Enough pages of the system's size that what else the process faults in (the allocator, a
    // sanitizer's shadow) is small beside them: the bound lies halfway between one fault a page
    // and the two a page read before it is written would take, so no machine meets it by chance.
    const SmallPagesOnly smallPages;
    const long pageBytes = ::sysconf(_SC_PAGESIZE);
    ASSERT_GT(pageBytes, 0);
    constexpr std::uint32_t kPages = 512;
    // A system that makes a page on its first read takes no second fault at the write after it:
    // there the pages cost the same whether they are prepared or not, and nothing can be told.
    const long readThenWritten = FaultsOfPagesReadThenWritten(pageBytes, kPages);
    const bool telling = readThenWritten >= kPages + kPages / 2;
    const std::uint32_t count = kPages * static_cast<std::uint32_t>(pageBytes / 4);
    ASSERT_LE(count, IFC_NumberIndex::kDenseLimit / 2) << "a page of " << pageBytes << " bytes";
    std::vector<IFC_Instance> records(count + 1);  // written now, so they fault before the count
    IFC_NumberIndex index;
    index.Size(1023);
    records[0].number_ = 1;
    index.Push(records[0]);
    ASSERT_GT(index.DenseSize(), 1u);
    const long before = MinorFaults();
    for (std::uint32_t n = 2; n <= count; ++n) {
        index.PrepareEntry(n);
        ASSERT_EQ(index.Find(n), nullptr);
        records[n - 1].number_ = n;
        index.Push(records[n - 1]);
    }
    const long faults = MinorFaults() - before;
    if (telling) {
        EXPECT_LT(faults, kPages + kPages / 2)
            << faults << " minor faults for " << kPages << " pages";
    }
    // Preparing leaves every entry, held or not, as it was, and ignores numbers beyond the table.
    index.PrepareEntry(1);
    index.PrepareEntry(count + 1);
    index.PrepareEntry(IFC_NumberIndex::kDenseLimit + 5);
    for (std::uint32_t n = 1; n <= count; n += 997) {
        EXPECT_EQ(index.Find(n), &records[n - 1]) << n;
    }
    EXPECT_EQ(index.Find(count + 1), nullptr);
    std::size_t visited = 0;
    index.ForEach([&visited](const IFC_Instance&) { ++visited; });
    EXPECT_EQ(visited, std::size_t{count});
    if (!telling) {
        GTEST_SKIP() << "the faults are not counted: this system faults a page in once when it is "
                        "read before it is written ("
                     << readThenWritten << " faults for " << kPages << " pages)";
    }
}

}  // namespace

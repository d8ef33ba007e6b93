// The instance store of one exchange file: record pool, memory budget and the temporary swap file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "step/file/IFC_BlockPool.h"
#include "step/store/IFC_InstanceList.h"

// Owns the instance records and keeps the memory of their data blocks within a budget by writing
// the data blocks of the least recently used instances to a temporary swap file and reading them
// back when they are used. Swapping is on while the low threshold is not 0: swap-out starts when
// the resident bytes exceed the high threshold and frees down to the low threshold.
//
// The swap file has no header and is only appended to. A record is the footprint word (4 bytes,
// little-endian) followed by the partial records in the swap form of their leaf's writer;
// references inside it are the 8-byte identities of instance records.
class IFC_InstanceFile : public IFC_InstanceList {
public:
    static constexpr std::uint32_t kMinLowThreshold = 100000;
    static constexpr std::uint32_t kMinThresholdGap = 200000;
    static constexpr std::uint32_t kRecordPoolBlockSize = 10000;

    enum class SwapFileOp { Opening = 0, Writing = 1, Reading = 2 };

    // Swapping is on when `low` and `high` are both non-zero and low <= high: low is raised to at
    // least 100000, high to at least low + 200000, and the swap file is opened. Otherwise both
    // thresholds are 0 and no file is opened. `swapPath` null or empty: an anonymous temporary
    // file; else a new file created exclusively at that path (an existing file there is never
    // opened or truncated), unlinked at once so that nothing stays behind.
    IFC_InstanceFile(const char* swapPath, std::uint32_t low, std::uint32_t high);
    ~IFC_InstanceFile() override;

    void ReportRestoredWithDefaults(IFC_Instance& instance) override;
    void SwapIn(IFC_Instance& instance) override;

    // A new record from the record pool, constructed with (type, number, this store, flags) and
    // a fresh data block; not yet appended. Number link and user data are null. Records that
    // are never appended (placeholders never read) are deleted with the others by Clear.
    IFC_Instance* NewInstance(const IFC_InstanceType* type, std::uint32_t number,
                              std::uint8_t flags = 0) {
        if (chunkUsed_ == kRecordsPerChunk) {
            StartRecordChunk();
        }
        IFC_Instance* storage = recordChunks_.back() + chunkUsed_;
        IFC_UnpoisonPoolMemory(storage, sizeof(IFC_Instance));
        // A placeholder gets its block when the record read for its number takes it over.
        std::uint8_t* block = nullptr;
        if ((flags & IFC_Instance::kPlaceholder) == 0) {
            block = DataBlocks().Allocate(type != nullptr ? type->blockSize_
                                                          : IFC_InstanceType::kHeaderSize);
            std::memset(block, 0, IFC_InstanceType::kHeaderSize);
        }
        IFC_Instance* record = new (storage) IFC_Instance(type, number, this, flags, block);
        ++chunkUsed_;
        ++recordsMade_;
        return record;
    }
    // The number of records NewInstance made since the store was last cleared, appended or not.
    std::uint64_t RecordCount() const noexcept {
        return recordChunks_.empty()
                   ? 0
                   : (recordChunks_.size() - 1) * std::uint64_t{kRecordsPerChunk} + chunkUsed_;
    }
    // Appends a finished record and, while swapping is on, adds its footprint to the resident
    // bytes and swaps other instances out when they exceed the high threshold.
    void AppendInstance(IFC_Instance& instance) {
        Append(instance);
        if (low_ != 0) {
            CountResident(instance);
        }
    }

    // Takes an appended instance out of the list, to be built anew: its data block is brought
    // back into memory first, and while swapping is on its footprint leaves the resident bytes.
    // AppendInstance links it in again.
    void WithdrawInstance(IFC_Instance& instance);

    // Clears the store and closes the swap file, then opens a new one while swapping is on.
    // A failed open sets both thresholds to 0 and reports "opening".
    void OpenSwapFile();
    // Closes the swap file; resident bytes 0.
    void CloseSwapFile() noexcept;

    // Writes least recently used instances out until the resident bytes are at or below the low
    // threshold; `keep` is never swapped out. The walk resumes after the instances that earlier
    // walks left swapped out at the least recently used end. The walk's records reach the file
    // together at its end, and its instances drop their data only then. A failed write turns
    // swapping off, reports "writing" and leaves every instance the walk wrote in memory,
    // unchanged and without a valid copy.
    void SwapOut(IFC_Instance* keep);

    // Reports 20056 "Error <what> the temporary swapfile[ <path>][: detail]!".
    void ReportSwapFileError(SwapFileOp what, const char* detail) const;

    // Deletes every instance (user data, partials, data blocks) and empties the store.
    void Clear();

    std::uint32_t LowThreshold() const noexcept { return low_; }
    std::uint32_t HighThreshold() const noexcept { return high_; }
    std::uint32_t ResidentBytes() const noexcept { return resident_; }
    bool IsSwapping() const noexcept { return low_ != 0; }
    bool HasSwapFile() const noexcept { return stream_ != nullptr; }

protected:
    // Replaces the swap stream (the store owns and closes the new one); for tests that need a
    // stream that fails.
    void ReplaceSwapStream(std::FILE* stream) noexcept;

private:
    // NewInstance's way when the current chunk of records is used up: carves the next one.
    void StartRecordChunk();
    // AppendInstance's way while swapping is on: adds the footprint to the resident bytes and
    // swaps other instances out when they exceed the high threshold.
    void CountResident(IFC_Instance& instance);
    // Appends the instance's record to the swap file's buffer, marks its copy valid and puts it
    // on the pending list; false when the record could not be placed or the stream failed.
    bool WriteSwapRecord(IFC_Instance& instance);
    // Pushes the pending records out: on success their instances drop their data blocks; on a
    // failure they stay resident without a valid copy and count as resident again. False on a
    // failure. Nothing pending: true.
    bool SettlePending() noexcept;
    // The walk of SwapOut; false when a record could not be written.
    bool SwapOutWalk(IFC_Instance* keep);
    // Puts the stream at the end of the swap file for the next record.
    bool PositionAtSwapEnd();
    void StopSwapping() noexcept { low_ = high_ = 0; }

    // Records are carved from the pool in chunks, so that Clear reaches every record made,
    // appended or not. The records of a chunk not yet made are poisoned under the address
    // sanitizer.
    static constexpr std::uint32_t kRecordsPerChunk =
        (kRecordPoolBlockSize - IFC_BlockPool::kHeaderSize) / sizeof(IFC_Instance);

    IFC_BlockPool recordPool_{kRecordPoolBlockSize, true};
    std::vector<IFC_Instance*> recordChunks_;
    std::uint32_t chunkUsed_ = kRecordsPerChunk;
    std::uint64_t recordsMade_ = 0;  // records made since the store was last cleared
    std::string swapPath_;
    std::FILE* stream_ = nullptr;
    std::uint32_t low_ = 0;
    std::uint32_t high_ = 0;
    std::uint32_t resident_ = 0;
    // The newest instance of the unbroken run of swapped-out instances at the least recently
    // used end, as far as swap-out walks have seen it; null: walk from that end. Instances
    // leave the run only through SwapIn, which resets it, as do Clear and OpenSwapFile.
    IFC_Instance* walkResume_ = nullptr;
    std::uint64_t swapIns_ = 0;  // swap-ins so far: a walk sees whether one happened meanwhile
    std::uint64_t swapEnd_ = 0;  // where the swap file ends, while swapEndKnown_
    bool swapEndKnown_ = false;
    bool atSwapEnd_ = false;  // the stream stands at swapEnd_ (no read since the last write)
    // Instances whose records this walk has written but not yet pushed out of the buffer.
    std::vector<IFC_Instance*> pending_;
};

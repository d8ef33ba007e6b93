// The instance store: record pool, memory budget, swap-out and swap-in, clearing.
#include "step/store/IFC_InstanceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <new>

#include "step/file/IFC_Messages.h"
#include "step/file/IFC_Report.h"
#include "step/file/IFC_TextBuffer.h"
#include "step/schema/IFC_SchemaTables.h"
#include "step/store/IFC_InstanceTables.h"
#include "step/store/IFC_UserData.h"
#include "step/values/IFC_SwapIO.h"

namespace {

// A swap record needs both halves of its leaf's serialiser; without them the instance stays.
bool CanSwap(const IFC_Instance& instance) noexcept {
    const IFC_InstanceTables& tables = IFC_GetInstanceTables();
    const std::int32_t leaf = instance.type_->leaf_;
    if (leaf >= 0) {
        return tables.swapWriteTable[leaf] != nullptr && tables.swapReadTable[leaf] != nullptr;
    }
    return tables.swapWriteComplex != nullptr && tables.swapReadComplex != nullptr;
}

// Creates the file at `path` only when nothing is there, readable by this user alone, and
// unlinks it at once: the open stream is then the only way to the data.
std::FILE* CreateSwapFileAt(const char* path) {
    const int fd = ::open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* stream = ::fdopen(fd, "w+b");
    if (stream == nullptr) {
        ::close(fd);
    }
    ::unlink(path);
    return stream;
}

// Clear's walk of the list from the most recently used instance: every instance's user data,
// partials and data block go; `markDeleted` leaves each record without a block, so that records
// not in the list can be deleted after the walk.
void DeleteListed(IFC_InstanceList& list, bool markDeleted) {
    IFC_DataBlockPool& blocks = list.DataBlocks();
    const IFC_PartialDestroyer* destroyers = IFC_GetSchemaTables().destroyers;
    for (IFC_Instance* instance = list.MostRecent(); instance != nullptr;) {
        IFC_Instance* older = IFC_InstanceList::Older(*instance);
        // What IFC_Instance::Delete does, except that a block carved from the pool's chunks is
        // not put on a free list: the chunks go back whole when the store is emptied.
        if (instance->userData_ != nullptr) {
            IFC_UserData::DestroyAll(*instance);
        }
        if (!instance->IsSwappedOut() && instance->data_ != nullptr) {
            // The destroyer of a single leaf is called straight from the tables, which the
            // walk reads once; every other instance goes the record's way.
            const IFC_InstanceType* type = instance->type_;
            const std::int32_t leaf = type != nullptr ? type->leaf_ : -1;
            if (leaf >= 0 && destroyers != nullptr && destroyers[leaf] != nullptr &&
                type->partialCount_ != 0) {
                destroyers[leaf](*instance);
            } else {
                instance->DestroyPartials();
            }
            blocks.FreeBeforeRelease(
                instance->data_, type != nullptr ? type->blockSize_ : IFC_InstanceType::kHeaderSize);
            if (markDeleted) {
                instance->data_ = nullptr;
            }
        }
        instance = older;
    }
}

}  // namespace

IFC_InstanceFile::IFC_InstanceFile(const char* swapPath, std::uint32_t low, std::uint32_t high)
    : swapPath_(swapPath != nullptr ? swapPath : "") {
    if (low != 0 && high != 0 && low <= high) {
        low_ = low < kMinLowThreshold ? kMinLowThreshold : low;
        const std::uint64_t minHigh = static_cast<std::uint64_t>(low_) + kMinThresholdGap;
        high_ = high < minHigh
                    ? static_cast<std::uint32_t>(minHigh > 0xFFFFFFFFu ? 0xFFFFFFFFu : minHigh)
                    : high;
        OpenSwapFile();
    }
}

IFC_InstanceFile::~IFC_InstanceFile() {
    Clear();
    CloseSwapFile();
    recordPool_.Free();
}

void IFC_InstanceFile::StartRecordChunk() {
    void* chunk = recordPool_.Alloc(kRecordsPerChunk * sizeof(IFC_Instance));
    IFC_PoisonPoolMemory(chunk, kRecordsPerChunk * sizeof(IFC_Instance));
    recordChunks_.push_back(static_cast<IFC_Instance*>(chunk));
    chunkUsed_ = 0;
}

void IFC_InstanceFile::CountResident(IFC_Instance& instance) {
    resident_ += instance.Footprint();
    if (resident_ > high_) {
        SwapOut(&instance);
    }
}

void IFC_InstanceFile::OpenSwapFile() {
    Clear();
    CloseSwapFile();
    walkResume_ = nullptr;
    if (low_ == 0) {
        return;
    }
    stream_ = swapPath_.empty() ? std::tmpfile() : CreateSwapFileAt(swapPath_.c_str());
    if (stream_ == nullptr) {
        StopSwapping();
        ReportSwapFileError(SwapFileOp::Opening, nullptr);
    }
}

void IFC_InstanceFile::CloseSwapFile() noexcept {
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    swapEndKnown_ = false;
    resident_ = 0;
}

void IFC_InstanceFile::ReplaceSwapStream(std::FILE* stream) noexcept {
    if (stream_ != nullptr) {
        std::fclose(stream_);
    }
    stream_ = stream;
    swapEndKnown_ = false;
}

bool IFC_InstanceFile::PositionAtSwapEnd() {
    // Only this store writes the file, so its end is known after the first record; the stream
    // is moved there again only after a read has moved it.
    if (!swapEndKnown_) {
        if (fseeko(stream_, 0, SEEK_END) != 0) {
            return false;
        }
        const off_t end = ftello(stream_);
        if (end < 0) {
            return false;
        }
        swapEnd_ = static_cast<std::uint64_t>(end);
        swapEndKnown_ = true;
        atSwapEnd_ = true;
    }
    if (!atSwapEnd_) {
        if (fseeko(stream_, static_cast<off_t>(swapEnd_), SEEK_SET) != 0) {
            return false;
        }
        atSwapEnd_ = true;
    }
    return true;
}

bool IFC_InstanceFile::WriteSwapRecord(IFC_Instance& instance) {
    if (stream_ == nullptr || !PositionAtSwapEnd()) {
        return false;
    }
    const off_t end = ftello(stream_);
    // The data block keeps a 32-bit swap offset; a file grown past that is full.
    if (end < 0 || static_cast<std::uint64_t>(end) > 0xFFFFFFFFu) {
        return false;
    }
    std::uint8_t* block = instance.data_;
    const std::uint32_t offset = static_cast<std::uint32_t>(end);
    std::memcpy(block + 4, &offset, sizeof offset);
    ifc_swap::WriteU32(stream_, instance.Footprint());
    instance.SwapWritePartials(stream_);
    instance.flags_ = static_cast<std::uint8_t>(instance.flags_ | IFC_Instance::kSwapValid);
    pending_.push_back(&instance);
    // A failure of the stream's own writes while the record was buffered shows at once.
    return std::ferror(stream_) == 0;
}

bool IFC_InstanceFile::SettlePending() noexcept {
    if (pending_.empty()) {
        return true;
    }
    // Buffered records are pushed out before any instance of them leaves memory, so that a
    // failed write never loses data.
    const bool written = std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
    if (written) {
        const off_t after = ftello(stream_);
        if (after < 0) {
            swapEndKnown_ = false;
        } else {
            swapEnd_ = static_cast<std::uint64_t>(after);
        }
        for (IFC_Instance* instance : pending_) {
            instance->SwapOutData();
        }
    } else {
        // The instances stay resident with their data and without a valid copy; the indicator
        // is cleared so that it is not taken for the failure of a later read. Where the file
        // ends is no longer known.
        std::clearerr(stream_);
        swapEndKnown_ = false;
        for (IFC_Instance* instance : pending_) {
            instance->flags_ =
                static_cast<std::uint8_t>(instance->flags_ & ~IFC_Instance::kSwapValid);
            resident_ += instance->Footprint();
        }
        walkResume_ = nullptr;
    }
    pending_.clear();
    return written;
}

void IFC_InstanceFile::SwapOut(IFC_Instance* keep) {
    IFC_ReorderSuspension suspension(*this);
    // Records written by the walk are pushed out together when it ends, also when it ends at a
    // failed write or an exception; their instances leave memory only then. A failure reports
    // once.
    bool written = true;
    try {
        written = SwapOutWalk(keep);
    } catch (...) {
        SettlePending();
        throw;
    }
    if (!SettlePending() || !written) {
        StopSwapping();
        ReportSwapFileError(SwapFileOp::Writing, nullptr);
    }
}

bool IFC_InstanceFile::SwapOutWalk(IFC_Instance* keep) {
    // Every instance from the least recently used one up to the resume point is swapped out, so
    // the walk would only pass over them; it starts after them instead.
    if (walkResume_ != nullptr && !walkResume_->IsSwappedOut()) {
        walkResume_ = nullptr;
    }
    IFC_Instance* instance = walkResume_ != nullptr ? Newer(*walkResume_) : LeastRecent();
    const std::uint64_t swapInsBefore = swapIns_;
    bool swappedOutSoFar = true;
    while (instance != nullptr && resident_ > low_) {
        IFC_Instance* next = Newer(*instance);
        const bool skip = instance == keep || instance->IsSwappedOut() ||
                          instance->HasFlag(IFC_Instance::kSwapStale) || !CanSwap(*instance);
        if (!skip) {
            const std::uint32_t footprint = instance->Footprint();
            const bool hadCopy = instance->HasFlag(IFC_Instance::kSwapValid);
            const bool written = hadCopy || WriteSwapRecord(*instance);
            if (hadCopy || (!pending_.empty() && pending_.back() == instance)) {
                resident_ = footprint < resident_ ? resident_ - footprint : 0;
            }
            if (hadCopy) {
                instance->SwapOutData();
            }
            if (!written) {
                return false;
            }
        }
        // The resume point moves only while the run of swapped-out instances is unbroken: an
        // instance left in memory may be swapped out by a later walk, and a swap-in during this
        // walk (which resets the point) may have taken one out of the run. An instance whose
        // record waits to be pushed out counts as swapped out.
        swappedOutSoFar =
            swappedOutSoFar && (instance->IsSwappedOut() || !skip) && swapIns_ == swapInsBefore;
        if (swappedOutSoFar) {
            walkResume_ = instance;
        }
        instance = next;
    }
    return true;
}

void IFC_InstanceFile::SwapIn(IFC_Instance& instance) {
    if (!instance.IsSwappedOut()) {
        return;
    }
    IFC_ReorderSuspension suspension(*this);
    // The instance may have moved out of the swapped-out run or sit inside it.
    walkResume_ = nullptr;
    ++swapIns_;
    // Records still buffered are pushed out before the stream is moved for the read.
    if (!SettlePending()) {
        StopSwapping();
        ReportSwapFileError(SwapFileOp::Writing, nullptr);
    }
    atSwapEnd_ = false;
    instance.SwapInData(stream_);
    resident_ += instance.Footprint();
    if (resident_ > high_) {
        SwapOut(&instance);
    }
}

void IFC_InstanceFile::WithdrawInstance(IFC_Instance& instance) {
    SwapIn(instance);
    if (low_ != 0 && !instance.IsSwappedOut()) {
        const std::uint32_t footprint = instance.Footprint();
        resident_ = footprint < resident_ ? resident_ - footprint : 0;
    }
    Withdraw(instance);
}

void IFC_InstanceFile::ReportRestoredWithDefaults(IFC_Instance& instance) {
    IFC_TextBuffer detail;
    detail.AppendFormat("Instance #%u is restored with default values", instance.number_);
    ReportSwapFileError(SwapFileOp::Reading, detail.Text(false));
}

void IFC_InstanceFile::ReportSwapFileError(SwapFileOp what, const char* detail) const {
    static constexpr const char* kWords[] = {"opening", "writing", "reading"};
    IFC_TextBuffer pathPiece;
    if (!swapPath_.empty()) {
        pathPiece.Append(" <");
        pathPiece.Append(swapPath_);
        pathPiece.Append(">");
    }
    IFC_TextBuffer detailPiece;
    if (detail != nullptr) {
        detailPiece.Append(": ");
        detailPiece.Append(detail);
    }
    IFC_ReportFormat(::kSwapFileError.code, ::kSwapFileError.text, kWords[static_cast<int>(what)],
                     pathPiece.Text(false), detailPiece.Text(false));
}

void IFC_InstanceFile::Clear() {
    {
        IFC_ReorderSuspension suspension(*this);
        // Records that never joined the list (placeholders never read) may hold user data or a
        // block as well; deleting a record twice is harmless. When every record made joined the
        // list, the walk reaches them all, and its records go with their pool unmarked.
        const bool listHoldsAll = recordsMade_ == Count();
        DeleteListed(*this, !listHoldsAll);
        if (!listHoldsAll) {
            for (IFC_Instance* chunk : recordChunks_) {
                const std::uint32_t used =
                    chunk == recordChunks_.back() ? chunkUsed_ : kRecordsPerChunk;
                for (std::uint32_t i = 0; i < used; ++i) {
                    chunk[i].Delete();
                }
            }
        }
    }
    walkResume_ = nullptr;
    pending_.clear();
    recordChunks_.clear();
    chunkUsed_ = kRecordsPerChunk;
    recordsMade_ = 0;
    recordPool_.Free();
    DataBlocks().Release();
    ResetList();
}

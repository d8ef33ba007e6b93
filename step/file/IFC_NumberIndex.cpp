// The instance-number index of a read: every record made for a number, newest first.
#include "step/file/IFC_NumberIndex.h"

#include <sys/mman.h>

#include <algorithm>
#include <vector>

namespace {

constexpr std::size_t kTableBytes = std::size_t{IFC_NumberIndex::kDenseLimit} * 4;
// The part of the table whose pages are small: the entries of the first 524288 numbers.
constexpr std::size_t kSmallPageTableBytes = std::size_t{2} << 20;
// The base lies this far below the first head written, so that records on either side of it
// fit.
constexpr std::uintptr_t kBaseBelow = std::uintptr_t{16} << 30;

}  // namespace

void IFC_NumberIndex::Size(std::uint32_t mask) {
    Release();
    mask_ = mask;
    buckets_ = std::make_unique<IFC_Instance*[]>(static_cast<std::size_t>(mask) + 1);
}

void IFC_NumberIndex::UnmapTable() noexcept {
    if (dense_ != nullptr) {
        ::munmap(dense_, kTableBytes);
        dense_ = nullptr;
    }
    denseSize_ = 0;
    preparedPage_ = kNoPage;
}

void IFC_NumberIndex::Release() noexcept {
    // A record's number link shares its word with the instance's user data, which must read
    // as none once the index lets go.
    if (held_ != 0) {
        for (std::uint32_t n = 0; n < denseSize_; ++n) {
            if (dense_[n] != 0) {
                ClearChain(Decode(dense_[n]));
            }
        }
        if (buckets_ != nullptr && hashed_ != 0) {
            for (std::uint32_t b = 0; b <= mask_; ++b) {
                ClearChain(buckets_[b]);
            }
        }
    }
    buckets_.reset();
    UnmapTable();
    tableOff_ = false;
    hasBase_ = false;
    base_ = 0;
    held_ = 0;
    hashed_ = 0;
}

void IFC_NumberIndex::ClearChain(IFC_Instance* head) noexcept {
    // Most chains hold one record.
    while (head != nullptr) {
        IFC_Instance* next = head->numberLink_;
        head->numberLink_ = nullptr;
        head = next;
    }
}

bool IFC_NumberIndex::StoreHead(std::uint32_t number, IFC_Instance* head) noexcept {
    const auto address = reinterpret_cast<std::uintptr_t>(head);
    if (!hasBase_) {
        base_ = address > kBaseBelow ? (address - kBaseBelow) & ~std::uintptr_t{7} : 0;
        hasBase_ = true;
    }
    if (address < base_ || (address - base_) % 8 != 0 || (address - base_) / 8 >= kMaxEntry) {
        return false;
    }
    dense_[number] = static_cast<std::uint32_t>((address - base_) / 8 + 1);
    return true;
}

void IFC_NumberIndex::PushOutOfLine(IFC_Instance& instance) {
    const std::uint32_t number = instance.number_;
    if (number >= denseSize_ && !tableOff_) {
        Grow(number);
    }
    if (number < denseSize_) {
        IFC_Instance* head = Decode(dense_[number]);
        if (StoreHead(number, &instance)) {
            instance.numberLink_ = head;
            ++held_;
            return;
        }
        TurnTableOff();
    }
    IFC_Instance*& head = buckets_[number & mask_];
    instance.numberLink_ = head;
    head = &instance;
    ++hashed_;
    ++held_;
}

void IFC_NumberIndex::Grow(std::uint32_t number) {
    const std::uint64_t allowed = 2 * (static_cast<std::uint64_t>(held_) + kDenseSlack);
    if (number >= kDenseLimit || number >= allowed) {
        return;
    }
    if (dense_ == nullptr) {
        // Untouched pages of the mapping read as zero (no record) and take no memory.
        void* table = ::mmap(nullptr, kTableBytes, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (table == MAP_FAILED) {
            tableOff_ = true;
            return;
        }
        dense_ = static_cast<std::uint32_t*>(table);
#if defined(MADV_HUGEPAGE)
        // The entries of a large file's numbers fill large pages, one fault each instead of one
        // per small page; those of the first numbers stay on small pages, so that a small file
        // keeps a small table.
        ::madvise(reinterpret_cast<char*>(table) + kSmallPageTableBytes,
                  kTableBytes - kSmallPageTableBytes, MADV_HUGEPAGE);
#endif
    }
    const std::uint32_t from = denseSize_;
    const std::uint64_t wanted = std::max<std::uint64_t>(number + 1ull, 2ull * from);
    denseSize_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(wanted, kDenseLimit));
    if (hashed_ != 0) {
        MoveHashedIntoTable(from);
    }
}

// Records hashed before the table reached their numbers move into the table, keeping the
// newest-first order of each number's records.
void IFC_NumberIndex::MoveHashedIntoTable(std::uint32_t from) {
    const std::uint32_t to = denseSize_;
    std::vector<IFC_Instance*> moved;
    for (std::uint32_t b = 0; b <= mask_; ++b) {
        IFC_Instance** link = &buckets_[b];
        while (*link != nullptr) {
            IFC_Instance* r = *link;
            if (r->number_ >= from && r->number_ < to) {
                *link = r->numberLink_;
                moved.push_back(r);
            } else {
                link = &r->numberLink_;
            }
        }
    }
    hashed_ -= static_cast<std::uint32_t>(moved.size());
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        IFC_Instance* head = Decode(dense_[(*it)->number_]);
        if (!StoreHead((*it)->number_, *it)) {
            // The rest goes back into the buckets with every head of the table.
            TurnTableOff();
            for (auto rest = it; rest != moved.rend(); ++rest) {
                IFC_Instance*& bucket = buckets_[(*rest)->number_ & mask_];
                (*rest)->numberLink_ = bucket;
                bucket = *rest;
                ++hashed_;
            }
            return;
        }
        (*it)->numberLink_ = head;
    }
}

void IFC_NumberIndex::TurnTableOff() noexcept {
    // A number below the dense size has no record in the buckets, so its whole chain goes in
    // front of its bucket, keeping its order.
    for (std::uint32_t n = 0; n < denseSize_; ++n) {
        IFC_Instance* head = Decode(dense_[n]);
        if (head == nullptr) {
            continue;
        }
        IFC_Instance* tail = head;
        std::uint32_t length = 1;
        while (tail->numberLink_ != nullptr) {
            tail = tail->numberLink_;
            ++length;
        }
        IFC_Instance*& bucket = buckets_[n & mask_];
        tail->numberLink_ = bucket;
        bucket = head;
        hashed_ += length;
    }
    UnmapTable();
    tableOff_ = true;
}

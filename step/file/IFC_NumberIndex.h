// The instance-number index of a read: every record made for a number, newest first.
#pragma once

#include <cstdint>
#include <memory>

struct IFC_Instance;

// Finds the records of a number while a file is read. Each number has one chain through the
// records' number links, newest first, so the newest record of a number is found first. The
// heads of numbers below the dense size stand in a table indexed by number; the table grows as
// numbers appear, as long as a number stays within twice the records held plus 65536 and below
// 2^24, so a file numbered 1, 2, 3 ... costs one table access per lookup. Other numbers hang in
// hashed buckets (number AND mask), whose count is fixed when the index is sized.
//
// The table is one mapping reserved for 2^24 entries at once, so it grows without copying and
// only the pages that hold heads take memory. An entry is the head's distance from a base
// address in 8-byte steps, + 1 (0: no record), 4 bytes instead of a pointer's 8. A record too
// far from the base to be written so (more than 32 GB) turns the table off: every head moves
// into the buckets, which then hold all numbers.
class IFC_NumberIndex {
public:
    static constexpr std::uint32_t kDenseLimit = 1u << 24;
    static constexpr std::uint32_t kDenseSlack = 65536;

    IFC_NumberIndex() noexcept = default;
    ~IFC_NumberIndex() { Release(); }
    IFC_NumberIndex(const IFC_NumberIndex&) = delete;
    IFC_NumberIndex& operator=(const IFC_NumberIndex&) = delete;

    // Allocates `mask` + 1 empty buckets and an empty dense table (mask: a power of two - 1).
    void Size(std::uint32_t mask);
    // Frees buckets and table, leaving the number link of every record held null; nothing is
    // found afterwards. The mask stays.
    void Release() noexcept;
    bool IsActive() const noexcept { return buckets_ != nullptr; }
    std::uint32_t Mask() const noexcept { return mask_; }
    // Numbers below it are looked up in the table; 0 while there is none or it is off.
    std::uint32_t DenseSize() const noexcept { return denseSize_; }

    // The newest record of the number, or null (also when not active).
    inline IFC_Instance* Find(std::uint32_t number) const noexcept;
    // Called before the entry of a number about to get a record is looked at: the first look at
    // a page of the table writes to it (leaving the entry as it is), so the page is made once,
    // where a read would map it as zeros first and the write would then make it again. Touches
    // only the page of `number`'s own entry, and only when it lies inside the table.
    inline void PrepareEntry(std::uint32_t number) noexcept;
    // Puts the record (with its number set) at the head of its number's chain.
    inline void Push(IFC_Instance& instance);
    // Calls `visit` with every record held, in no particular order.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (std::uint32_t n = 0; n < denseSize_; ++n) {
            VisitChain(Decode(dense_[n]), visit);
        }
        if (buckets_ != nullptr) {
            for (std::uint32_t b = 0; b <= mask_; ++b) {
                VisitChain(buckets_[b], visit);
            }
        }
    }

private:
    // Entries are 32 bits: a head lies fewer than this many 8-byte steps above the base.
    static constexpr std::uint64_t kMaxEntry = 0xFFFFFFFFull;
    // Entries per 4 KB page of the table, as a shift.
    static constexpr unsigned kPageEntriesShift = 10;
    static constexpr std::uint32_t kNoPage = 0xFFFFFFFFu;

    template <class Visit>
    static void VisitChain(IFC_Instance* head, Visit& visit);
    static inline void ClearChain(IFC_Instance* head) noexcept;
    IFC_Instance* Decode(std::uint32_t entry) const noexcept {
        return entry == 0 ? nullptr : reinterpret_cast<IFC_Instance*>(base_ + (entry - 1) * 8ull);
    }
    // Push's way for a number beyond the table, before the base is set, or for a record the
    // table cannot hold.
    void PushOutOfLine(IFC_Instance& instance);
    // Writes `head` as the entry of `number`; false when it lies too far from the base.
    bool StoreHead(std::uint32_t number, IFC_Instance* head) noexcept;
    void Grow(std::uint32_t number);
    void MoveHashedIntoTable(std::uint32_t from);
    // Moves every head of the table into the buckets and stops using the table.
    void TurnTableOff() noexcept;
    void UnmapTable() noexcept;

    std::uint32_t mask_ = 0;
    std::unique_ptr<IFC_Instance*[]> buckets_;
    std::uint32_t* dense_ = nullptr;  // kDenseLimit entries mapped, or null
    std::uint32_t denseSize_ = 0;
    std::uint32_t preparedPage_ = kNoPage;  // the page PrepareEntry wrote last
    bool tableOff_ = false;
    std::uintptr_t base_ = 0;  // set with the first head written
    bool hasBase_ = false;
    std::uint32_t held_ = 0;    // records pushed
    std::uint32_t hashed_ = 0;  // records pushed into the buckets
};

#include "step/store/IFC_Instance.h"

template <class Visit>
void IFC_NumberIndex::VisitChain(IFC_Instance* head, Visit& visit) {
    for (IFC_Instance* r = head; r != nullptr; r = r->numberLink_) {
        visit(*r);
    }
}

void IFC_NumberIndex::Push(IFC_Instance& instance) {
    // The common record: a number inside the table and an address the table can hold.
    const std::uint32_t number = instance.number_;
    const auto address = reinterpret_cast<std::uintptr_t>(&instance);
    if (number < denseSize_ && hasBase_ && address >= base_ && (address - base_) % 8 == 0 &&
        (address - base_) / 8 < kMaxEntry) {
        instance.numberLink_ = Decode(dense_[number]);
        dense_[number] = static_cast<std::uint32_t>((address - base_) / 8 + 1);
        ++held_;
        return;
    }
    PushOutOfLine(instance);
}

void IFC_NumberIndex::PrepareEntry(std::uint32_t number) noexcept {
    const std::uint32_t page = number >> kPageEntriesShift;
    if (page != preparedPage_ && number < denseSize_) {
        preparedPage_ = page;
        // An OR of nothing: a write access that keeps the entry.
        __atomic_fetch_or(&dense_[number], 0u, __ATOMIC_RELAXED);
    }
}

IFC_Instance* IFC_NumberIndex::Find(std::uint32_t number) const noexcept {
    // A table chain holds only records of its own number, so its head is the answer without a
    // look at the record.
    if (number < denseSize_) {
        return Decode(dense_[number]);
    }
    if (buckets_ == nullptr) {
        return nullptr;
    }
    for (IFC_Instance* r = buckets_[number & mask_]; r != nullptr; r = r->numberLink_) {
        if (r->number_ == number) {
            return r;
        }
    }
    return nullptr;
}

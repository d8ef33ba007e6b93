// The instance record: identity, recency links, back-references, flags and data of an instance.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "step/store/IFC_InstanceType.h"

class IFC_InstanceList;
class IFC_UserData;
struct IFC_BackRef;

// One instance of the model. Records come from the store's record pool, never move and are never
// freed one by one, so a pointer to a record (a handle, a reference) stays valid while the store
// lives, also while the instance's data are swapped out.
//
// The data block holds the footprint word (bytes of the block plus the dynamic bytes of the
// instance's strings, aggregates and selects), the swap-offset word, and from byte 8 the partial
// records at the offsets of the instance type. While kSwappedOut is set the block is not in
// memory and swapOffset_ holds the position of the instance's swap record instead.
//
// Native 64-bit layout; the number and the flags share one word to keep the record small.
struct IFC_Instance {
    // Flag bits.
    static constexpr std::uint8_t kPlaceholder = 1;  // referenced before it was read
    static constexpr std::uint8_t kEndMarker = 2;    // the two sentinels of the recency list
    static constexpr std::uint8_t kDeleted = 4;      // reads as absent everywhere
    static constexpr std::uint8_t kDerived = 8;      // made by the toolkit for a derived value
    static constexpr std::uint8_t kSwappedOut = 16;  // data block in the swap file only
    static constexpr std::uint8_t kSwapValid = 32;   // a current copy is in the swap file
    static constexpr std::uint8_t kSwapStale = 64;   // changed after its copy was written

    IFC_InstanceList* owner_ = nullptr;
    const IFC_InstanceType* type_ = nullptr;
    IFC_Instance* older_ = nullptr;  // toward the least recently used end
    IFC_Instance* newer_ = nullptr;  // toward the most recently used end
    std::uint32_t number_ = 0;
    std::uint8_t flags_ = 0;
    IFC_BackRef* backRefs_ = nullptr;
    union {
        std::uint8_t* data_ = nullptr;  // while kSwappedOut is clear
        std::uint64_t swapOffset_;      // while kSwappedOut is set
    };
    // While a read runs, the record's link in the reader's instance-number chain; from the end
    // of the read, when the reader's index lets go of its records and leaves this null, the
    // instance's user data, newest first. User data are attached to the instances of a model
    // that has been read, never while it is read, so the two never meet.
    union {
        IFC_Instance* numberLink_ = nullptr;
        IFC_UserData* userData_;
    };

    IFC_Instance() noexcept {}

    // Fills a record in place: owner, type, no links, number, no back-references, flags, and a
    // new data block of the type's data size whose footprint word is 0 (the rest of the block is
    // not initialised); a placeholder (kPlaceholder) gets no block. Number link and user data
    // are null.
    IFC_Instance(const IFC_InstanceType* type, std::uint32_t number, IFC_InstanceList* owner,
                 std::uint8_t flags);
    // The same around a data block the caller made (header words already 0), or null for a
    // placeholder; the store fills its records so, with the block taken from its pool inline.
    IFC_Instance(const IFC_InstanceType* type, std::uint32_t number, IFC_InstanceList* owner,
                 std::uint8_t flags, std::uint8_t* block) noexcept
        : owner_(owner), type_(type), number_(number), flags_(flags), data_(block) {}

    IFC_Instance(const IFC_Instance&) = delete;
    IFC_Instance& operator=(const IFC_Instance&) = delete;

    bool HasFlag(std::uint8_t flag) const noexcept { return (flags_ & flag) != 0; }
    bool IsDeleted() const noexcept { return HasFlag(kDeleted); }
    bool IsSwappedOut() const noexcept { return HasFlag(kSwappedOut); }
    // True when the instance holds entity `entity` (false for a placeholder's empty type).
    bool HasEntity(std::uint32_t entity) const noexcept {
        return type_ != nullptr && type_->HasEntity(entity);
    }

    // Marks the instance as used: moves it to the recent end of its owner's list when the
    // owner's reorder switch is on, then swaps its data block back in when it is swapped out.
    void Touch();

    // The data block after Touch (the block read back when the instance was swapped out).
    std::uint8_t* GetDataBlock() {
        Touch();
        return data_;
    }

    // The locator of every entity: Touch, then the address of entity `entity`'s partial record
    // inside the data block; null when the instance does not hold the entity.
    void* GetPartial(std::uint32_t entity) {
        if (!HasEntity(entity)) {
            return nullptr;
        }
        Touch();
        return data_ + type_->offsets_[entity];
    }

    // The footprint word of the data block in memory; 0 while the instance is swapped out.
    std::uint32_t Footprint() const noexcept {
        std::uint32_t bytes = 0;
        if (!IsSwappedOut() && data_ != nullptr) {
            std::memcpy(&bytes, data_, sizeof bytes);
        }
        return bytes;
    }
    void SetFootprint(std::uint32_t bytes) noexcept {
        if (!IsSwappedOut() && data_ != nullptr) {
            std::memcpy(data_, &bytes, sizeof bytes);
        }
    }

    // What every attribute setter does after its guard: a valid swap copy becomes stale, so the
    // instance is never dropped from memory again.
    void NoteChanged() noexcept {
        if (HasFlag(kSwapValid)) {
            flags_ = static_cast<std::uint8_t>((flags_ & ~kSwapValid) | kSwapStale);
        }
    }

    // Replaces the data block by a new one of the current type's data size (footprint 0),
    // freeing the old block without destroying partials: a placeholder taken over by the record
    // that is read for its number holds none, and an instance a later record of its number
    // replaces has had them destroyed.
    void ReplaceDataBlock();

    // Default-constructs every partial record the type holds, through the installed tables.
    void InitAllPartials();
    // Destroys every partial record the type holds (the leaf's destructor, or the walk over
    // all present entities for a type without a single leaf). The block's memory stays.
    void DestroyPartials();

    // Writes the partial records in swap form through the installed writer of the leaf, or the
    // complex writer. A failure shows in the stream's error indicator.
    void SwapWritePartials(std::FILE* stream);

    // Destroys the partials, frees the data block, keeps the block's swap offset in the record
    // and sets kSwappedOut. Only for an instance with a current swap copy.
    void SwapOutData();

    // Reads the instance's data block back from `stream`. A failed seek, a short footprint word
    // or an error or end of file met by this read restores the instance with default values
    // (every partial default-constructed, footprint 0) after the owner's report; answers whether
    // the read succeeded. The stream's indicators are cleared before and after.
    bool SwapInData(std::FILE* stream);

    // Destroys every user datum and, when the data block is in memory, the partials and the
    // block. The record's memory stays with the record pool.
    void Delete();

    // Validation reports about this instance: 20046 for attribute `attribute` (with the
    // redeclaring entity's name when given), 20055 for an instance without partials.
    void ReportMissingValue(std::uint32_t attribute, const char* redeclaringEntity) const;
    void ReportEmpty() const;
};

// One back-reference: a forward reference held by `referrer_` that feeds the inverse attribute
// `inverseId_` (0 to 52) of the instance whose list holds the node. `serial_` counts the nodes
// its list handed out, so that a read can tell the nodes a record registered before a later
// record of its number replaced it from those registered afterwards.
struct IFC_BackRef {
    IFC_Instance* referrer_ = nullptr;
    IFC_BackRef* next_ = nullptr;
    std::uint32_t inverseId_ = 0;
    std::uint32_t serial_ = 0;
};

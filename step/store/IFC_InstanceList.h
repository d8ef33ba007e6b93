// The instance list of one exchange file: recency order, numbering and back-references.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "step/file/IFC_BlockPool.h"
#include "step/store/IFC_DataBlockPool.h"
#include "step/store/IFC_Instance.h"

// Keeps every appended instance record in one doubly linked list ordered by recency of use,
// between two sentinel records: the recent-end sentinel's older link is the most recently used
// instance, the old-end sentinel's newer link the least recently used one. It counts the
// instances, hands out numbers and keeps the back-reference nodes from which inverse attributes
// are answered. The store derives from it and supplies the swap-in and the restore report.
class IFC_InstanceList {
public:
    static constexpr std::uint32_t kSuspendSlots = 12;
    static constexpr std::uint32_t kPoolBlockSize = 10000;

    IFC_InstanceList();
    virtual ~IFC_InstanceList();
    IFC_InstanceList(const IFC_InstanceList&) = delete;
    IFC_InstanceList& operator=(const IFC_InstanceList&) = delete;

    // Slot 0: reports that `instance` came back from the swap file with default values.
    virtual void ReportRestoredWithDefaults(IFC_Instance& instance) = 0;
    // Slot 1: brings the data block of a swapped-out instance back into memory.
    virtual void SwapIn(IFC_Instance& instance) = 0;

    // Links `instance` (not yet in the list) at the recent end; count + 1; data bytes + its
    // footprint unless it is swapped out; lowest and highest number widened to include it.
    void Append(IFC_Instance& instance) noexcept;

    // The number for an instance about to be created: 1 for an empty list, else the first number
    // below the lowest, else the first above the highest, else all instances are renumbered
    // first (message 5). Numbers kept as unresolved are passed over. The number is not reserved.
    std::uint32_t NextNumber();
    // Numbers every instance 1, 2, 3 ... from the most recently used one, passing over the
    // unresolved numbers, and reports message 5. While NotesRenumbering answers true,
    // NoteRenumbering then gets each instance's former and new number.
    void Renumber();
    // Whether a renumbering is to be told to NoteRenumbering (none by default).
    virtual bool NotesRenumbering() const { return false; }
    // Told each renumbering as pairs of a former number and the new one, one per instance.
    virtual void NoteRenumbering(const std::vector<std::pair<std::uint32_t, std::uint32_t>>&) {}
    // Keeps the numbers that a read found referenced but never defined (each once, ascending):
    // references to them still name them, so no instance may ever be given one of them. They
    // are dropped when the list is emptied.
    void KeepUnresolvedNumbers(std::vector<std::uint32_t> numbers) noexcept {
        unresolved_ = std::move(numbers);
    }
    // Adds numbers to those kept as unresolved (each once, ascending): numbers that records of
    // the file hold which the list has no instance for, such as those of records kept as text.
    void KeepMoreUnresolvedNumbers(std::vector<std::uint32_t> numbers);
    // The largest unresolved number, 0 when there is none.
    std::uint32_t HighestUnresolved() const noexcept {
        return unresolved_.empty() ? 0 : unresolved_.back();
    }
    bool IsUnresolved(std::uint32_t number) const noexcept;
    // Widens the lowest and highest number to include `number` (an instance given a new one).
    void IncludeNumber(std::uint32_t number) noexcept {
        lowest_ = number < lowest_ ? number : lowest_;
        highest_ = number > highest_ ? number : highest_;
    }

    // Takes a record of the list out of it (count - 1, data bytes - its footprint) and leaves
    // its links null, as a record not yet appended has them; Append links it in again.
    void Withdraw(IFC_Instance& instance) noexcept;

    // Moves `instance` to the recent end when reordering is on and it is not there already. A
    // record not yet appended (no links) stays where it is.
    void MoveToRecentEnd(IFC_Instance& instance) noexcept {
        if (reorder_ != 0 && recentEnd_.older_ != &instance && instance.older_ != nullptr) {
            Relink(instance);
        }
    }

    // Saves the reorder switch and turns it off; ResumeReorder restores it. The stack holds 12
    // saved switches; deeper nesting is counted and restores "off", so every Suspend has its
    // Resume. A Resume without a Suspend changes nothing. Prefer IFC_ReorderSuspension.
    void SuspendReorder() noexcept;
    void ResumeReorder() noexcept;
    // Starting a read: the switch becomes 0 and the stack empty, so the store keeps the order
    // in which instances were read.
    void ResetReorderForRead() noexcept;

    // Keeps the back-reference of one forward reference right when the referrer's attribute
    // changes from `oldTarget` to `newTarget` (either may be null). `inverseId` is the inverse
    // row, `targetEntity` the entity that owns the inverse, `sourceEntity` the entity of the
    // forward attribute.
    void MoveBackReference(IFC_Instance* oldTarget, IFC_Instance* newTarget, IFC_Instance& referrer,
                           std::uint32_t inverseId, std::uint32_t targetEntity,
                           std::uint32_t sourceEntity);

    // Once after a read: when a back-reference was hung on a placeholder, visits the instances
    // of the list (`first` non-null) that were placeholders when a node was hung on them, the
    // only ones that can hold such nodes, and frees every node whose inverse row's owning entity
    // (looked up in `inverseTargets`, `inverseCount` rows) is not held by the instance. Nodes
    // with a row outside the table are freed as well. Without a table nothing happens.
    void PruneBackReferences(IFC_Instance* first, const std::uint32_t* inverseTargets,
                             std::uint32_t inverseCount) noexcept;

    // An instance whose type changed while back-references hung on it: the next
    // PruneBackReferences checks its nodes against its new type.
    void CheckBackReferencesOf(IFC_Instance& instance);
    // Frees every node on `target`'s list for which `isStale` (called with the node) answers
    // true.
    template <class IsStale>
    void DropBackReferencesIf(IFC_Instance& target, IsStale isStale) noexcept {
        IFC_BackRef** link = &target.backRefs_;
        while (*link != nullptr) {
            IFC_BackRef* node = *link;
            if (isStale(static_cast<const IFC_BackRef&>(*node))) {
                *link = node->next_;
                FreeNode(node);
            } else {
                link = &node->next_;
            }
        }
    }
    // The serial of the newest node handed out since the list was last emptied (0: none). A
    // read never hands out 2^32 nodes: each takes a reference of its own in the file.
    std::uint32_t NodeSerial() const noexcept { return nodeSerial_; }

    // Most and least recently used instance; null for an empty list.
    IFC_Instance* MostRecent() noexcept { return Real(recentEnd_.older_); }
    IFC_Instance* LeastRecent() noexcept { return Real(oldEnd_.newer_); }
    // The next instance toward the old or the recent end; null past the ends.
    static IFC_Instance* Older(const IFC_Instance& instance) noexcept {
        return Real(instance.older_);
    }
    static IFC_Instance* Newer(const IFC_Instance& instance) noexcept {
        return Real(instance.newer_);
    }

    std::uint32_t Count() const noexcept { return count_; }
    std::uint32_t DataBytes() const noexcept { return dataBytes_; }
    std::uint32_t LowestNumber() const noexcept { return lowest_; }
    std::uint32_t HighestNumber() const noexcept { return highest_; }
    bool IsReorderOn() const noexcept { return reorder_ != 0; }
    // Instances ever appended and emptyings of the list: while reordering is off and the list
    // was not emptied, the instances appended between two readings of AppendCount are exactly
    // that many at the recent end.
    std::uint64_t AppendCount() const noexcept { return appendCount_; }
    std::uint64_t ResetCount() const noexcept { return resetCount_; }
    std::uint32_t SuspendDepth() const noexcept { return suspendDepth_ + overflowDepth_; }
    bool IsPrunePending() const noexcept { return prunePending_ != 0; }
    // Back-reference nodes given back and waiting to be reused.
    std::uint32_t FreeNodeCount() const noexcept;
    // Where the data blocks of the list's records come from; the store gives its chunks back
    // when it is cleared.
    IFC_DataBlockPool& DataBlocks() noexcept { return dataBlocks_; }

protected:
    // Empties the list: sentinels linked to each other, counts 0, numbers reset, no pending
    // prune, free nodes and node pool emptied. The records themselves are the caller's.
    void ResetList() noexcept;

private:
    static IFC_Instance* Real(IFC_Instance* node) noexcept {
        return node != nullptr && !node->HasFlag(IFC_Instance::kEndMarker) ? node : nullptr;
    }
    void Relink(IFC_Instance& instance) noexcept;
    IFC_BackRef* NewNode();
    void FreeNode(IFC_BackRef* node) noexcept;

    IFC_Instance recentEnd_;
    IFC_Instance oldEnd_;
    std::uint8_t reorder_ = 1;
    std::uint32_t suspendDepth_ = 0;
    std::uint8_t suspendStack_[kSuspendSlots] = {};
    std::uint32_t overflowDepth_ = 0;  // suspensions beyond the stack
    std::uint32_t count_ = 0;
    std::uint32_t dataBytes_ = 0;
    std::uint64_t appendCount_ = 0;
    std::uint64_t resetCount_ = 0;
    IFC_BlockPool backRefPool_{kPoolBlockSize, true};
    IFC_BackRef* freeNodes_ = nullptr;
    std::uint32_t nodeSerial_ = 0;
    std::uint32_t lowest_ = 0xFFFFFFFFu;
    std::uint32_t highest_ = 0;
    std::uint8_t prunePending_ = 0;
    std::vector<IFC_Instance*> pruneCandidates_;  // placeholders given a node while pending
    std::vector<std::uint32_t> unresolved_;       // referenced, never defined; ascending
    IFC_DataBlockPool dataBlocks_;
};

// Suspends reordering of a list for the lifetime of the guard and restores it on every exit.
class IFC_ReorderSuspension {
public:
    explicit IFC_ReorderSuspension(IFC_InstanceList& list) noexcept : list_(list) {
        list_.SuspendReorder();
    }
    ~IFC_ReorderSuspension() { list_.ResumeReorder(); }
    IFC_ReorderSuspension(const IFC_ReorderSuspension&) = delete;
    IFC_ReorderSuspension& operator=(const IFC_ReorderSuspension&) = delete;

private:
    IFC_InstanceList& list_;
};

// True when touching the instance would neither move it in its owner's list nor swap it in, so
// that its data block can be read in place.
inline bool IFC_IsSettled(const IFC_Instance& instance) noexcept {
    return !instance.IsSwappedOut() &&
           (instance.owner_ == nullptr || !instance.owner_->IsReorderOn());
}

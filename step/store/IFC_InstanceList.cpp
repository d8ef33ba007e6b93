// The recency list of instance records, instance numbering and the back-reference nodes.
#include "step/store/IFC_InstanceList.h"

#include <algorithm>

#include "step/file/IFC_Messages.h"
#include "step/file/IFC_Report.h"

IFC_InstanceList::IFC_InstanceList() {
    recentEnd_.flags_ = IFC_Instance::kEndMarker;
    oldEnd_.flags_ = IFC_Instance::kEndMarker;
    recentEnd_.owner_ = this;
    oldEnd_.owner_ = this;
    ResetList();
}

IFC_InstanceList::~IFC_InstanceList() { backRefPool_.Free(); }

void IFC_InstanceList::ResetList() noexcept {
    recentEnd_.older_ = &oldEnd_;
    recentEnd_.newer_ = nullptr;
    oldEnd_.newer_ = &recentEnd_;
    oldEnd_.older_ = nullptr;
    count_ = 0;
    dataBytes_ = 0;
    ++resetCount_;
    lowest_ = 0xFFFFFFFFu;
    highest_ = 0;
    prunePending_ = 0;
    pruneCandidates_.clear();
    unresolved_.clear();
    freeNodes_ = nullptr;
    nodeSerial_ = 0;
    backRefPool_.Free();
}

void IFC_InstanceList::Append(IFC_Instance& instance) noexcept {
    IFC_Instance* previous = recentEnd_.older_;
    instance.older_ = previous;
    instance.newer_ = &recentEnd_;
    previous->newer_ = &instance;
    recentEnd_.older_ = &instance;
    ++count_;
    ++appendCount_;
    if (!instance.IsSwappedOut()) {
        dataBytes_ += instance.Footprint();
    }
    if (instance.number_ < lowest_) {
        lowest_ = instance.number_;
    }
    if (instance.number_ > highest_) {
        highest_ = instance.number_;
    }
}

void IFC_InstanceList::Withdraw(IFC_Instance& instance) noexcept {
    if (instance.older_ == nullptr || instance.newer_ == nullptr) {
        return;
    }
    instance.newer_->older_ = instance.older_;
    instance.older_->newer_ = instance.newer_;
    instance.older_ = nullptr;
    instance.newer_ = nullptr;
    --count_;
    if (!instance.IsSwappedOut()) {
        const std::uint32_t footprint = instance.Footprint();
        dataBytes_ = footprint < dataBytes_ ? dataBytes_ - footprint : 0;
    }
}

void IFC_InstanceList::Relink(IFC_Instance& instance) noexcept {
    instance.newer_->older_ = instance.older_;
    instance.older_->newer_ = instance.newer_;
    IFC_Instance* previous = recentEnd_.older_;
    instance.newer_ = &recentEnd_;
    instance.older_ = previous;
    previous->newer_ = &instance;
    recentEnd_.older_ = &instance;
}

bool IFC_InstanceList::IsUnresolved(std::uint32_t number) const noexcept {
    return !unresolved_.empty() &&
           std::binary_search(unresolved_.begin(), unresolved_.end(), number);
}

std::uint32_t IFC_InstanceList::NextNumber() {
    // The second pass always succeeds: renumbering leaves the lowest number at 1 (or below the
    // unresolved numbers) and the highest at the count plus the unresolved numbers passed over,
    // which is below 0xFFFFFFFF for any list that fits in memory.
    for (int pass = 0; pass < 2; ++pass) {
        std::uint32_t below = count_ == 0 ? 2 : lowest_;
        while (below > 1 && IsUnresolved(below - 1)) {
            --below;
        }
        if (below > 1) {
            return below - 1;
        }
        std::uint32_t above = count_ == 0 ? 0 : highest_;
        while (above < 0xFFFFFFFFu && IsUnresolved(above + 1)) {
            ++above;
        }
        if (above < 0xFFFFFFFFu) {
            return above + 1;
        }
        Renumber();
    }
    return highest_ + 1;
}

void IFC_InstanceList::Renumber() {
    IFC_Report(kReorganizingNumbers.code, kReorganizingNumbers.text);
    std::uint32_t number = 0;
    auto skip = unresolved_.begin();
    lowest_ = 0xFFFFFFFFu;
    const bool noted = NotesRenumbering();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> changes;
    if (noted) {
        changes.reserve(count_);
    }
    for (IFC_Instance* instance = MostRecent(); instance != nullptr; instance = Older(*instance)) {
        ++number;
        while (skip != unresolved_.end() && *skip <= number) {
            number += *skip == number ? 1 : 0;
            ++skip;
        }
        if (noted) {
            changes.emplace_back(instance->number_, number);
        }
        instance->number_ = number;
        lowest_ = std::min(lowest_, number);
    }
    highest_ = number;
    if (noted) {
        NoteRenumbering(changes);
    }
}

void IFC_InstanceList::KeepMoreUnresolvedNumbers(std::vector<std::uint32_t> numbers) {
    if (numbers.empty()) {
        return;
    }
    numbers.insert(numbers.end(), unresolved_.begin(), unresolved_.end());
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    numbers.erase(std::remove(numbers.begin(), numbers.end(), 0u), numbers.end());
    unresolved_ = std::move(numbers);
}

void IFC_InstanceList::SuspendReorder() noexcept {
    if (suspendDepth_ < kSuspendSlots) {
        suspendStack_[suspendDepth_++] = reorder_;
    } else {
        // Beyond the stack the saved switch is known: an open suspension has turned it off.
        ++overflowDepth_;
    }
    reorder_ = 0;
}

void IFC_InstanceList::ResumeReorder() noexcept {
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        reorder_ = 0;
    } else if (suspendDepth_ > 0) {
        reorder_ = suspendStack_[--suspendDepth_];
    }
}

void IFC_InstanceList::ResetReorderForRead() noexcept {
    reorder_ = 0;
    suspendDepth_ = 0;
    overflowDepth_ = 0;
}

IFC_BackRef* IFC_InstanceList::NewNode() {
    IFC_BackRef* node = freeNodes_;
    if (node != nullptr) {
        freeNodes_ = node->next_;
    } else {
        node = new (backRefPool_.Alloc(sizeof(IFC_BackRef))) IFC_BackRef();
    }
    node->serial_ = ++nodeSerial_;
    return node;
}

void IFC_InstanceList::CheckBackReferencesOf(IFC_Instance& instance) {
    if (instance.backRefs_ == nullptr) {
        return;
    }
    prunePending_ = 1;
    pruneCandidates_.push_back(&instance);
}

void IFC_InstanceList::FreeNode(IFC_BackRef* node) noexcept {
    node->referrer_ = nullptr;
    node->next_ = freeNodes_;
    freeNodes_ = node;
}

std::uint32_t IFC_InstanceList::FreeNodeCount() const noexcept {
    std::uint32_t n = 0;
    for (const IFC_BackRef* node = freeNodes_; node != nullptr; node = node->next_) {
        ++n;
    }
    return n;
}

void IFC_InstanceList::MoveBackReference(IFC_Instance* oldTarget, IFC_Instance* newTarget,
                                         IFC_Instance& referrer, std::uint32_t inverseId,
                                         std::uint32_t targetEntity, std::uint32_t sourceEntity) {
    if (!referrer.HasEntity(sourceEntity)) {
        return;
    }
    if (oldTarget != nullptr && !oldTarget->HasEntity(targetEntity)) {
        oldTarget = nullptr;
    }
    if (newTarget != nullptr && !newTarget->HasEntity(targetEntity)) {
        if (newTarget->type_ != nullptr && newTarget->type_->partialCount_ == 0) {
            // A placeholder for an instance not yet read: keep the node until the read ends.
            prunePending_ = 1;
            if (newTarget->backRefs_ == nullptr) {
                pruneCandidates_.push_back(newTarget);
            }
        } else {
            newTarget = nullptr;
        }
    }
    if (oldTarget == newTarget) {
        return;
    }
    if (oldTarget != nullptr) {
        for (IFC_BackRef** link = &oldTarget->backRefs_; *link != nullptr; link = &(*link)->next_) {
            IFC_BackRef* node = *link;
            if (node->referrer_ != &referrer || node->inverseId_ != inverseId) {
                continue;
            }
            *link = node->next_;
            if (newTarget != nullptr) {
                node->next_ = newTarget->backRefs_;
                newTarget->backRefs_ = node;
            } else {
                FreeNode(node);
            }
            return;
        }
    }
    if (newTarget != nullptr) {
        IFC_BackRef* node = NewNode();
        node->referrer_ = &referrer;
        node->inverseId_ = inverseId;
        node->next_ = newTarget->backRefs_;
        newTarget->backRefs_ = node;
    }
}

void IFC_InstanceList::PruneBackReferences(IFC_Instance* first, const std::uint32_t* inverseTargets,
                                           std::uint32_t inverseCount) noexcept {
    if (prunePending_ == 0 || inverseTargets == nullptr) {
        return;
    }
    prunePending_ = 0;
    // A candidate that no record took over, or whose record was not appended, is not in the
    // list (no older link) and keeps its nodes; one seen twice has only owned nodes left.
    for (IFC_Instance* instance : pruneCandidates_) {
        if (Real(first) == nullptr || instance->older_ == nullptr) {
            continue;
        }
        IFC_BackRef** link = &instance->backRefs_;
        while (*link != nullptr) {
            IFC_BackRef* node = *link;
            const bool owned = node->inverseId_ < inverseCount &&
                               instance->HasEntity(inverseTargets[node->inverseId_]);
            if (owned) {
                link = &node->next_;
            } else {
                *link = node->next_;
                FreeNode(node);
            }
        }
    }
    pruneCandidates_.clear();
}

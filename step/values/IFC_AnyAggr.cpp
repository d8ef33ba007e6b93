// The aggregate's list, sharing, copy on write, comparison, size and swap-file form.
#include "step/values/IFC_AnyAggr.h"

#include <cstddef>

#include "step/values/IFC_SwapIO.h"

void IFC_AnyAggr::Assign(const IFC_AnyAggr& other) {
    if (&other == this || other.body_ == body_) {
        return;
    }
    if (other.body_ == nullptr) {
        Release();
        return;
    }
    if (other.body_->shareCount_ < kMaxShares) {
        Release();
        body_ = other.body_;
        ++body_->shareCount_;
        return;
    }
    MakeEmpty();
    for (const IFC_AggrNode* node = other.body_->first_; node != nullptr; node = node->next_) {
        LinkTail(other.CopyNode(*node));
    }
}

void IFC_AnyAggr::Release() {
    IFC_AggrBody* body = DetachLastOwnedBody();
    if (body == nullptr) {
        return;
    }
    IFC_AggrNode* node = body->first_;
    while (node != nullptr) {
        IFC_AggrNode* next = node->next_;
        FreeNode(node);
        node = next;
    }
    delete body;
}

// The nodes of a body are chained through their first word, as the value pool chains the
// blocks it gives back.
static_assert(offsetof(IFC_AggrNode, next_) == 0, "a node's first word is its next link");

void IFC_AnyAggr::ReleasePlainNodes(std::size_t nodeSize) noexcept {
    IFC_AggrBody* body = DetachLastOwnedBody();
    if (body == nullptr) {
        return;
    }
    IFC_FreeValueChain(body->first_, body->last_, nodeSize);
    delete body;
}

void IFC_AnyAggr::MakeEmpty() {
    Release();
    body_ = new IFC_AggrBody;
}

void IFC_AnyAggr::Unshare() { UnshareTracking(nullptr); }

IFC_AggrNode* IFC_AnyAggr::UnshareTracking(IFC_AggrNode* node) {
    if (body_ == nullptr) {
        Body();
        return node;
    }
    if (body_->shareCount_ == 0) {
        return node;
    }
    // The old body keeps its other owners; this aggregate gives up its share and copies the
    // nodes into a body of its own.
    const IFC_AggrNode* old = body_->first_;
    MakeEmpty();
    IFC_AggrNode* tracked = nullptr;
    for (; old != nullptr; old = old->next_) {
        IFC_AggrNode* copy = CopyNode(*old);
        LinkTail(copy);
        if (old == node) {
            tracked = copy;
        }
    }
    return tracked;
}

void IFC_AnyAggr::LinkTail(IFC_AggrNode* node) {
    IFC_AggrBody& body = *body_;
    if (body.last_ != nullptr) {
        body.last_->next_ = node;
    } else {
        body.first_ = node;
    }
    body.last_ = node;
    ++body.count_;
}

IFC_AggrNode* IFC_AnyAggr::Append(IFC_AggrNode* node) {
    Unshare();
    LinkTail(node);
    return node;
}

void IFC_AnyAggr::AppendAll(const IFC_AnyAggr& other) {
    if (&other == this || other.Count() == 0) {
        return;
    }
    Unshare();
    if (body_->count_ == 0) {
        Assign(other);
        return;
    }
    // A body shared with `other` was copied by Unshare, so walking other's nodes is safe.
    for (const IFC_AggrNode* node = other.body_->first_; node != nullptr; node = node->next_) {
        LinkTail(other.CopyNode(*node));
    }
}

IFC_AggrNode* IFC_AnyAggr::Unlink(IFC_AggrNode* node, IFC_AggrNode* previous) noexcept {
    if (previous != nullptr) {
        previous->next_ = node->next_;
    } else {
        body_->first_ = node->next_;
    }
    if (node == body_->last_) {
        body_->last_ = previous;
    }
    --body_->count_;
    return node;
}

IFC_AggrNode* IFC_AnyAggr::RemoveFirst() {
    Unshare();
    IFC_AggrNode* node = body_->first_;
    return node != nullptr ? Unlink(node, nullptr) : nullptr;
}

IFC_AggrNode* IFC_AnyAggr::RemoveLast() {
    Unshare();
    IFC_AggrNode* node = body_->last_;
    if (node == nullptr) {
        return nullptr;
    }
    IFC_AggrNode* previous = nullptr;
    if (node != body_->first_) {
        previous = body_->first_;
        while (previous->next_ != node) {
            previous = previous->next_;
        }
    }
    return Unlink(node, previous);
}

IFC_AggrNode* IFC_AnyAggr::Remove(IFC_AggrNode* node, IFC_AggrNode** before) {
    node = UnshareTracking(node);
    if (node == nullptr) {
        return nullptr;
    }
    IFC_AggrNode* previous = nullptr;
    if (node != body_->first_) {
        previous = body_->first_;
        while (previous != nullptr && previous->next_ != node) {
            previous = previous->next_;
        }
        if (previous == nullptr) {
            return nullptr;
        }
    }
    if (before != nullptr) {
        *before = previous;
    }
    return Unlink(node, previous);
}

IFC_AggrNode* IFC_AnyAggr::NodeAt(std::int32_t index) const {
    const std::uint32_t position = static_cast<std::uint32_t>(index);
    if (position >= Count()) {
        return nullptr;
    }
    if (position == 0) {
        return body_->first_;
    }
    if (position == body_->count_ - 1) {
        return body_->last_;
    }
    IFC_AggrNode* node = body_->first_;
    for (std::uint32_t i = 0; i < position; ++i) {
        node = node->next_;
    }
    return node;
}

std::uint32_t IFC_AnyAggr::Compare(const IFC_AnyAggr& other) const {
    if (body_ == nullptr || other.body_ == nullptr) {
        return kCompareUnknown;
    }
    if (body_->count_ != other.body_->count_) {
        return kCompareFalse;
    }
    const IFC_AggrNode* b = other.body_->first_;
    for (const IFC_AggrNode* a = body_->first_; a != nullptr; a = a->next_, b = b->next_) {
        const std::uint32_t result = CompareElements(*a, *b);
        if (result != kCompareTrue) {
            return result;
        }
    }
    return kCompareTrue;
}

std::uint32_t IFC_AnyAggr::ByteSize() const {
    if (body_ == nullptr) {
        return 0;
    }
    std::uint32_t size = kBodySize;
    for (const IFC_AggrNode* node = body_->first_; node != nullptr; node = node->next_) {
        size += ElementSize(*node);
    }
    return size;
}

void IFC_AnyAggr::SwapWrite(std::FILE* stream) const {
    if (body_ == nullptr) {
        ifc_swap::WriteU32(stream, kUnsetSwapCount);
        return;
    }
    ifc_swap::WriteU32(stream, body_->count_);
    for (const IFC_AggrNode* node = body_->first_; node != nullptr; node = node->next_) {
        SwapWriteElement(*node, stream);
    }
}

void IFC_AnyAggr::SwapRead(std::FILE* stream) {
    std::uint32_t count = 0;
    if (!ifc_swap::ReadU32(stream, count) || count == kUnsetSwapCount) {
        Release();
        return;
    }
    MakeEmpty();
    // A count larger than what the stream holds ends at the first element cut short.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!SwapReadElement(stream)) {
            return;
        }
    }
}

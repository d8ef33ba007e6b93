// The aggregate value: a share-counted, copy-on-write list of element nodes, for every element
// type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "step/values/IFC_Compare.h"
#include "step/values/IFC_ValueMemory.h"

struct IFC_Param;
class IFC_ReadFileBase;
class IFC_WriteFileBase;
struct IFC_ValidationContext;

// One element of an aggregate. The element kinds (IFC_AggrElements.h) derive their nodes from it
// and add the value; a node is created with a null link and belongs to exactly one body. Nodes
// link forward only: a list of points or references, the bulk of a model, so takes one word
// per element less, and the rare removal behind the first node finds its predecessor by a walk.
struct IFC_AggrNode : IFC_PooledBlock {
    IFC_AggrNode* next_ = nullptr;
};

// The shared list behind one or more aggregates. The share count is the number of owners beyond
// the first (0: one owner) and never exceeds 255. Invariant: following next_ from first_ visits
// exactly count_ nodes and ends at last_; an empty body has null ends.
struct IFC_AggrBody : IFC_PooledBlock {
    IFC_AggrNode* first_ = nullptr;
    IFC_AggrNode* last_ = nullptr;
    std::uint8_t shareCount_ = 0;
    std::uint32_t count_ = 0;
};

// The size bounds of one aggregate attribute, filled once by its validator.
struct IFC_AggrBound {
    static constexpr std::uint32_t kUnbounded = 0x7FFFFFFFu;  // the "?" upper bound
    static constexpr std::uint8_t kExactSize = 1;             // count must equal the lower bound
    static constexpr std::uint8_t kNoSizeCheck = 2;
    static constexpr std::uint8_t kUnsetAllowed = 4;  // elements may be unset

    std::uint32_t lower_ = 0;
    std::uint32_t upper_ = kUnbounded;
    // Non-null switches the element kinds' content checks on; for STRING elements it is the
    // IFC_StringBound of the strings.
    const void* elementRecord_ = nullptr;
    std::uint8_t flags_ = 0;
};

// The base of every aggregate class. A null body is the unset value ("$"); a body without nodes
// is the empty value ("()"). Copies share the body; the first change through an owner of a
// shared body gives that owner its own copy. The element type is reached only through the
// element operations, which IFC_Bag<T> supplies; because releasing a body needs them, every
// derived destructor calls Release itself.
class IFC_AnyAggr {
public:
    static constexpr std::uint8_t kMaxShares = 255;
    static constexpr std::uint32_t kUnsetSwapCount = 0xFFFFFFFFu;
    static constexpr std::uint32_t kBodySize = 16;  // bytes accounted for a body

    IFC_AnyAggr(const IFC_AnyAggr&) = delete;

    // Makes this aggregate hold the value of `other` (an aggregate of the same element type):
    // nothing when both already share a body; unset when other is unset; a share of other's
    // body, or a private copy of its elements when that body already has 255 extra owners.
    void Assign(const IFC_AnyAggr& other);
    // Gives up this owner's share; the last owner frees the nodes and the body. Unset after.
    void Release();
    // Release for an aggregate whose nodes are all `nodeSize` bytes and hold values with
    // nothing to release (references, REAL and INTEGER values): the last owner gives the nodes
    // back in one step instead of one FreeNode call per node.
    void ReleasePlainNodes(std::size_t nodeSize) noexcept;
    // Release, then a new empty unshared body.
    void MakeEmpty();
    // The body, created empty and unshared when the aggregate is unset.
    IFC_AggrBody& Body() {
        if (body_ == nullptr) {
            body_ = new IFC_AggrBody;
        }
        return *body_;
    }
    // Copy on write: afterwards the body belongs to this aggregate alone.
    void Unshare();
    // Unshare, answering the node of the new body that stands where `node` stood in the old one.
    IFC_AggrNode* UnshareTracking(IFC_AggrNode* node);
    // Links `node` after the last node without unsharing; the body must exist.
    void LinkTail(IFC_AggrNode* node);
    // Unshare, then LinkTail. Appending to an unset aggregate makes it non-empty.
    IFC_AggrNode* Append(IFC_AggrNode* node);
    // Appends copies of every element of `other`; an unset or empty other, or this aggregate
    // itself, changes nothing. An empty target shares other's body instead.
    void AppendAll(const IFC_AnyAggr& other);
    // Unshare, then unlink the first or last node and hand it to the caller (null when empty),
    // who frees it with FreeNode.
    IFC_AggrNode* RemoveFirst();
    IFC_AggrNode* RemoveLast();
    // Unlinks the node (or its copy after copy on write) and hands it to the caller; `before`,
    // when given, receives the node that stood before it (null for the first). The node must
    // belong to this aggregate's body; null, and nothing done, when it is not found there.
    IFC_AggrNode* Remove(IFC_AggrNode* node, IFC_AggrNode** before = nullptr);
    // The node at a 0-based position; null when the position, taken as unsigned, is not below
    // the element count.
    IFC_AggrNode* NodeAt(std::int32_t index) const;

    bool IsSet() const noexcept { return body_ != nullptr; }
    std::uint32_t Count() const noexcept { return body_ != nullptr ? body_->count_ : 0; }
    const IFC_AggrBody* SharedBody() const noexcept { return body_; }
    IFC_AggrNode* First() const noexcept { return body_ != nullptr ? body_->first_ : nullptr; }

    // Writes the aggregate as one parameter: the separator when one is due, then "$" when unset,
    // else "(", the elements separated by the writer's separator, and ")".
    void WriteStep(IFC_WriteFileBase& writer) const;
    // Reads one parameter into a freshly constructed aggregate: a list gives one element per
    // sub-parameter (an element its kind rejects stays unset) and "()" the empty aggregate; "$"
    // leaves it unset; anything else reports 20007 and leaves it as it was.
    void ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader);
    // Checks the element count against the bound record in the context's first word and every
    // element with ValidateElement; all problems are reported, the result is their AND.
    bool Validate(const IFC_ValidationContext& context) const;
    // 1 when either is unset; 0 when the counts differ; else the first pairwise element result
    // that is not 2, or 2.
    std::uint32_t Compare(const IFC_AnyAggr& other) const;
    // 0 when unset; else 16 for the body plus ElementSize of every node.
    std::uint32_t ByteSize() const;
    // Swap-file form: the 32-bit element count (0xFFFFFFFF unset), then every element's form.
    void SwapWrite(std::FILE* stream) const;
    // Reads the swap-file form into a freshly constructed aggregate. A count cut short leaves it
    // unset; an element cut short leaves the elements read so far.
    void SwapRead(std::FILE* stream);

    // Element operations, supplied per element kind by IFC_Bag<T>.
    // A new node holding a copy of the node's value (a new share of share-counted values).
    virtual IFC_AggrNode* CopyNode(const IFC_AggrNode& node) const = 0;
    // Releases the node's value and frees the node.
    virtual void FreeNode(IFC_AggrNode* node) const = 0;
    // Writes the node's value as one parameter, preceded by a separator when one is due.
    virtual void WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer) const = 0;
    // Appends a node holding the kind's unset value, then reads the parameter into it.
    virtual void ParseElement(const IFC_Param& param, IFC_ReadFileBase& reader) = 0;
    virtual bool ValidateElement(const IFC_ValidationContext& context, const IFC_AggrNode& node,
                                 bool unsetAllowed) const = 0;
    virtual std::uint32_t CompareElements(const IFC_AggrNode& a, const IFC_AggrNode& b) const = 0;
    virtual std::uint32_t ElementSize(const IFC_AggrNode& node) const = 0;
    virtual void SwapWriteElement(const IFC_AggrNode& node, std::FILE* stream) const = 0;
    // Appends a node holding the kind's unset value, then reads its value; answers false when
    // the stream ran short.
    virtual bool SwapReadElement(std::FILE* stream) = 0;

    // Derived destructors call Release before this runs.
    virtual ~IFC_AnyAggr() = default;

protected:
    IFC_AnyAggr() noexcept = default;
    // Assignment goes through the typed classes, so that only aggregates of one element type
    // share a body.
    IFC_AnyAggr& operator=(const IFC_AnyAggr& other) {
        Assign(other);
        return *this;
    }

private:
    // Takes `node` out of the unshared body, `previous` being the node before it (null for the
    // first); the node keeps its own link.
    IFC_AggrNode* Unlink(IFC_AggrNode* node, IFC_AggrNode* previous) noexcept;
    // Leaves the aggregate unset and answers the body it held when this was its last owner
    // (the caller frees it); null when it was unset or another owner keeps the body, whose
    // share count then drops by one.
    IFC_AggrBody* DetachLastOwnedBody() noexcept {
        IFC_AggrBody* body = body_;
        body_ = nullptr;
        if (body != nullptr && body->shareCount_ > 0) {
            --body->shareCount_;
            return nullptr;
        }
        return body;
    }

    IFC_AggrBody* body_ = nullptr;
};

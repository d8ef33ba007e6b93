// Iterators over aggregates: walking a shared snapshot (IFC_IBag) or the live aggregate
// (IFC_CIBag).
#pragma once

#include <cstdint>

#include "step/values/IFC_Bag.h"

// The walk over one aggregate: the aggregate and the current node (null before the start and
// after the end). The element kind decides what matches a key.
class IFC_AnyIter {
public:
    IFC_AnyIter(const IFC_AnyIter&) = delete;
    IFC_AnyIter& operator=(const IFC_AnyIter&) = delete;
    virtual ~IFC_AnyIter() = default;

    // Moves to the next node; at the end it stays null.
    void Next() noexcept {
        if (current_ != nullptr) {
            current_ = current_->next_;
        }
    }
    bool HasCurrent() const noexcept { return current_ != nullptr; }
    IFC_AggrNode* CurrentNode() const noexcept { return current_; }
    IFC_AnyAggr* Aggregate() const noexcept { return aggregate_; }

    // Removes the current node from the walked aggregate and hands it to the caller, who frees
    // it with the aggregate's FreeNode. The iterator moves to the removed node's previous node,
    // or to its next one when it was the first. Null, and nothing done, without a current node.
    IFC_AggrNode* RemoveCurrent();

protected:
    IFC_AnyIter() noexcept = default;

    // Attaches to `aggregate` and positions on its first node (null when unset or empty).
    void Init(IFC_AnyAggr* aggregate) noexcept {
        aggregate_ = aggregate;
        current_ = aggregate != nullptr ? aggregate->First() : nullptr;
    }
    // Positions on the first node from the start that matches the key; null and false when none.
    bool Find(const void* key);
    virtual bool Matches(const IFC_AggrNode& node, const void* key) const = 0;

private:
    IFC_AnyAggr* aggregate_ = nullptr;
    IFC_AggrNode* current_ = nullptr;
};

// The operations that every iterator of element type T shares.
template <class T>
class IFC_TypedIter : public IFC_AnyIter {
public:
    using Traits = IFC_ElementTraits<T>;
    using Kind = typename Traits::Kind;

    // The value in the current node (a new share for strings and selects); the unset value
    // when there is no current node.
    void Current(T& out) const {
        const IFC_AggrNode* node = CurrentNode();
        out = node != nullptr ? T(Traits::FromValue(Kind::ValueOf(*node))) : Traits::Unset();
    }
    // Positions on the first node whose value matches `key` (see the element kind's Matches).
    bool Find(const T& key) {
        const auto& value = Traits::ToValue(key);
        return IFC_AnyIter::Find(&value);
    }
    // RemoveCurrent, then takes the value out of the removed node and frees the node; the
    // unset value when there was no current node.
    void RemoveCurrentValue(T& out) {
        IFC_AggrNode* node = RemoveCurrent();
        out = node != nullptr ? T(Traits::FromValue(Kind::TakeValue(node))) : Traits::Unset();
    }

protected:
    bool Matches(const IFC_AggrNode& node, const void* key) const override {
        using Value = std::remove_cvref_t<decltype(Traits::ToValue(std::declval<const T&>()))>;
        return Kind::Matches(node, *static_cast<const Value*>(key));
    }
};

// Walks a snapshot: a private aggregate that shares the given aggregate's body, so changes to
// the given aggregate (which copy on write) do not disturb the walk, and RemoveCurrent removes
// from the snapshot only.
template <class T>
class IFC_IBag : public IFC_TypedIter<T> {
public:
    explicit IFC_IBag(const IFC_Bag<T>& aggregate) {
        snapshot_.Assign(aggregate);
        IFC_AnyIter::Init(&snapshot_);
    }
    // Re-attaches to another aggregate's snapshot and positions on its first node.
    void Init(const IFC_Bag<T>& aggregate) {
        snapshot_.Assign(aggregate);
        IFC_AnyIter::Init(&snapshot_);
    }

private:
    IFC_Bag<T> snapshot_;
};

template <class T>
class IFC_ISet : public IFC_IBag<T> {
public:
    explicit IFC_ISet(const IFC_Set<T>& aggregate) : IFC_IBag<T>(aggregate) {}
};

template <class T>
class IFC_IList : public IFC_IBag<T> {
public:
    explicit IFC_IList(const xL<T>& aggregate) : IFC_IBag<T>(aggregate) {}
};

// Walks the live aggregate: RemoveCurrent and Find act on it directly.
template <class T>
class IFC_CIBag : public IFC_TypedIter<T> {
public:
    explicit IFC_CIBag(IFC_Bag<T>& aggregate) { IFC_AnyIter::Init(&aggregate); }
    void Init(IFC_Bag<T>& aggregate) { IFC_AnyIter::Init(&aggregate); }
};

template <class T>
class IFC_CISet : public IFC_CIBag<T> {
public:
    explicit IFC_CISet(IFC_Set<T>& aggregate) : IFC_CIBag<T>(aggregate) {}
};

template <class T>
class IFC_CIList : public IFC_CIBag<T> {
public:
    explicit IFC_CIList(xL<T>& aggregate) : IFC_CIBag<T>(aggregate) {}
};

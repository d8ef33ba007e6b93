// Element nodes of aggregates: a node holding one value, with its copy, creation and release.
#pragma once

#include <cstddef>
#include <utility>

#include "step/values/IFC_AnyAggr.h"

// A node holding one element value. The value's own copy constructor and destructor carry the
// sharing rules (a string or select copy takes a new share, destruction releases it).
template <class V>
struct IFC_AggrValueNode : IFC_AggrNode {
    V value_{};

    IFC_AggrValueNode() = default;
    explicit IFC_AggrValueNode(const V& value) : value_(value) {}
};

// The node operations every element kind shares.
template <class V>
struct IFC_NodeOps {
    using Node = IFC_AggrValueNode<V>;

    static const V& ValueOf(const IFC_AggrNode& node) {
        return static_cast<const Node&>(node).value_;
    }
    static V& ValueOf(IFC_AggrNode& node) { return static_cast<Node&>(node).value_; }

    // A new node with null links holding a copy of `value`.
    static IFC_AggrNode* NewNode(const V& value) { return new Node(value); }
    static IFC_AggrNode* CopyNode(const IFC_AggrNode& node) { return NewNode(ValueOf(node)); }
    static void FreeNode(IFC_AggrNode* node) { delete static_cast<Node*>(node); }
    // Appends a node holding the kind's unset value and answers that value for filling.
    static V& AppendUnset(IFC_AnyAggr& aggregate, const V& unset = V()) {
        return ValueOf(*aggregate.Append(new Node(unset)));
    }
    // Moves the node's value out (the caller keeps its share) and frees the node.
    static V TakeValue(IFC_AggrNode* node) {
        V value = std::move(ValueOf(*node));
        FreeNode(node);
        return value;
    }
};

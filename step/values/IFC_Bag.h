// The aggregate classes IFC_Bag<T>, IFC_Set<T> and xL<T>, with the element operations of T.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <type_traits>

#include "step/values/IFC_AggrElements.h"

// Maps an element type T to its element kind. Entity handles (classes derived from IFC_Hnd that
// name their entity with kEntityCode and kEntityName) are references; the other kinds are
// specialised beside their kind (IFC_AggrElementTypes.h).
template <class T, class Enable = void>
struct IFC_ElementTraits;

template <class T>
struct IFC_ElementTraits<T, std::enable_if_t<std::is_base_of_v<IFC_Hnd, T>>> {
    using Kind = IFC_RefElements;
    static T Unset() { return T(); }
    static IFC_Hnd ToValue(const T& value) { return IFC_Hnd(value.Instance()); }
    static T FromValue(const IFC_Hnd& value) { return T(value.Instance()); }
    static bool ValidateElement(const IFC_ValidationContext& context, const IFC_AggrNode& node,
                                bool unsetAllowed) {
        return Kind::ValidateElement(context, node, unsetAllowed, T::kEntityCode, T::kEntityName);
    }
};

template <class T>
struct IFC_ElementTraits<T, std::enable_if_t<std::is_base_of_v<IFC_Select, T>>> {
    using Kind = IFC_SelectElements;
    static T Unset() { return T(); }
    static const IFC_Select& ToValue(const T& value) { return value; }
    static T FromValue(const IFC_Select& value) { return T(value); }
    static bool ValidateElement(const IFC_ValidationContext& context, const IFC_AggrNode& node,
                                bool unsetAllowed) {
        return Kind::ValidateElement(context, node, unsetAllowed, T::MemberList());
    }
};

// REAL, INTEGER, STRING and trimming select elements are their own node values.
template <class T, class K>
struct IFC_PlainElementTraits {
    using Kind = K;
    static T Unset() { return T(); }
    static const T& ToValue(const T& value) { return value; }
    static const T& FromValue(const T& value) { return value; }
    static bool ValidateElement(const IFC_ValidationContext& context, const IFC_AggrNode& node,
                                bool unsetAllowed) {
        return Kind::ValidateElement(context, node, unsetAllowed);
    }
};

template <>
struct IFC_ElementTraits<IFC_Real> : IFC_PlainElementTraits<IFC_Real, IFC_RealElements> {};
template <>
struct IFC_ElementTraits<IFC_Int> : IFC_PlainElementTraits<IFC_Int, IFC_IntElements> {};
template <>
struct IFC_ElementTraits<IFC_String> : IFC_PlainElementTraits<IFC_String, IFC_StringElements> {};
template <>
struct IFC_ElementTraits<IFC_TrimmingSelect>
    : IFC_PlainElementTraits<IFC_TrimmingSelect, IFC_TrimmingElements> {};

// A BAG of T: the element operations of T's kind over IFC_AnyAggr. IFC_Set<T> and xL<T> add
// nothing; the three only carry the schema's aggregate kind in the attribute's type.
template <class T>
class IFC_Bag : public IFC_AnyAggr {
public:
    using Traits = IFC_ElementTraits<T>;
    using Kind = typename Traits::Kind;

    // Unset.
    IFC_Bag() noexcept = default;
    IFC_Bag(const IFC_Bag& other) : IFC_AnyAggr() { Assign(other); }
    // Empty for an empty list of values; one node per value, in order, otherwise.
    IFC_Bag(std::initializer_list<T> values) : IFC_AnyAggr() {
        MakeEmpty();
        for (const T& value : values) {
            Add(value);
        }
    }
    IFC_Bag& operator=(const IFC_Bag& other) {
        Assign(other);
        return *this;
    }
    ~IFC_Bag() override { Release(); }

    // Appends a node holding a copy of the value (a new share of strings and selects).
    void Add(const T& value) { Append(Kind::NewNode(Traits::ToValue(value))); }
    // The value at a 0-based position; the unset value when the position is outside.
    void GetAt(T& out, std::int32_t index) const {
        const IFC_AggrNode* node = NodeAt(index);
        out = node != nullptr ? T(Traits::FromValue(Kind::ValueOf(*node))) : Traits::Unset();
    }
    // Removes the last node and hands its value to `out`; unset when there was none.
    void RemoveLastValue(T& out) {
        if (Count() == 0) {
            out = Traits::Unset();
            return;
        }
        IFC_AggrNode* node = RemoveLast();
        out = T(Traits::FromValue(Kind::ValueOf(*node)));
        Kind::FreeNode(node);
    }

    IFC_AggrNode* CopyNode(const IFC_AggrNode& node) const override { return Kind::CopyNode(node); }
    void FreeNode(IFC_AggrNode* node) const override { Kind::FreeNode(node); }
    void WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer) const override {
        Kind::WriteElement(node, writer);
    }
    void ParseElement(const IFC_Param& param, IFC_ReadFileBase& reader) override {
        Kind::ParseElement(*this, param, reader);
    }
    bool ValidateElement(const IFC_ValidationContext& context, const IFC_AggrNode& node,
                         bool unsetAllowed) const override {
        return Traits::ValidateElement(context, node, unsetAllowed);
    }
    std::uint32_t CompareElements(const IFC_AggrNode& a, const IFC_AggrNode& b) const override {
        return Kind::CompareElements(a, b);
    }
    std::uint32_t ElementSize(const IFC_AggrNode& node) const override {
        return Kind::ElementSize(node);
    }
    void SwapWriteElement(const IFC_AggrNode& node, std::FILE* stream) const override {
        Kind::SwapWriteElement(node, stream);
    }
    bool SwapReadElement(std::FILE* stream) override {
        return Kind::SwapReadElement(*this, stream);
    }
};

template <class T>
class IFC_Set : public IFC_Bag<T> {
public:
    using IFC_Bag<T>::IFC_Bag;
    IFC_Set() noexcept = default;
    // A set from a bag of the same element type shares its body.
    IFC_Set(const IFC_Bag<T>& other) : IFC_Bag<T>(other) {}
};

template <class T>
class xL : public IFC_Bag<T> {
public:
    using IFC_Bag<T>::IFC_Bag;
    xL() noexcept = default;

    // A list with a body and no elements, written as "()" (a default list is unset, "$").
    static xL Empty() {
        xL list;
        list.MakeEmpty();
        return list;
    }
};

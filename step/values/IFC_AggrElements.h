// The element kinds of aggregates: what each kind of element does for the aggregate operations.
#pragma once

#include <cstdint>
#include <cstdio>

#include "step/values/IFC_AggrNodes.h"
#include "step/values/IFC_Compare.h"
#include "step/values/IFC_Hnd.h"
#include "step/values/IFC_Primitives.h"
#include "step/values/IFC_Select.h"
#include "step/values/IFC_String.h"
#include "step/values/IFC_TrimmingSelect.h"

struct IFC_Param;
class IFC_ReadFileBase;
class IFC_WriteFileBase;
struct IFC_ValidationContext;

// Accounted bytes of one node besides its value's own storage.
inline constexpr std::uint32_t kNodeSize = 12;

// Elements whose node holds one share of a share-counted cell (entity-only, trimming and measure
// selects): comparison, size, swap form and key match all go through the cell's own operations.
template <class V>
struct IFC_CellNodeOps : IFC_NodeOps<V> {
    using IFC_NodeOps<V>::ValueOf;
    using IFC_NodeOps<V>::AppendUnset;

    static std::uint32_t CompareElements(const IFC_AggrNode& a, const IFC_AggrNode& b) {
        return ValueOf(a).Compare(ValueOf(b));
    }
    static std::uint32_t ElementSize(const IFC_AggrNode& node) {
        return kNodeSize + ValueOf(node).ByteSize();
    }
    static void SwapWriteElement(const IFC_AggrNode& node, std::FILE* stream) {
        ValueOf(node).SwapWrite(stream);
    }
    static bool SwapReadElement(IFC_AnyAggr& aggregate, std::FILE* stream) {
        return AppendUnset(aggregate).SwapRead(stream);
    }
    static bool Matches(const IFC_AggrNode& node, const V& key) {
        return ValueOf(node).Compare(key) == kCompareTrue;
    }
};

// Entity references: the node holds the referenced instance and owns nothing.
struct IFC_RefElements : IFC_NodeOps<IFC_Hnd> {
    // A live instance passes when the context's element record is null or the instance holds
    // `entity`, else 20047 with `entityName`; an unset or deleted one passes only when unset
    // elements are allowed, else 20049.
    static bool ValidateElement(const IFC_ValidationContext& context, const IFC_AggrNode& node,
                                bool unsetAllowed, std::uint32_t entity, const char* entityName);
    // 1 when either is null or deleted, 2 for the same instance, else 0.
    static std::uint32_t CompareElements(const IFC_AggrNode& a, const IFC_AggrNode& b);
    static std::uint32_t ElementSize(const IFC_AggrNode&) { return kNodeSize; }
    static void SwapWriteElement(const IFC_AggrNode& node, std::FILE* stream);
    static bool SwapReadElement(IFC_AnyAggr& aggregate, std::FILE* stream);
    // The same live instance.
    static bool Matches(const IFC_AggrNode& node, const IFC_Hnd& key);
    static void WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer);
    static void ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                             IFC_ReadFileBase& reader);
};

// STRING elements: the node holds one share of the text block.
struct IFC_StringElements : IFC_NodeOps<IFC_String> {
    // A set string is checked against the IFC_StringBound that the element record points at
    // (when there is one); an unset one passes only when unset elements are allowed.
    static bool ValidateElement(const IFC_ValidationContext& context, const IFC_AggrNode& node,
                                bool unsetAllowed);
    // 1 when either is unset; 2 when the texts are equal ignoring ASCII letter case; else 0.
    static std::uint32_t CompareElements(const IFC_AggrNode& a, const IFC_AggrNode& b);
    // 12 for an unset string, else 12 + the length + 2 (the block's count byte and terminator).
    static std::uint32_t ElementSize(const IFC_AggrNode& node);
    static void SwapWriteElement(const IFC_AggrNode& node, std::FILE* stream);
    static bool SwapReadElement(IFC_AnyAggr& aggregate, std::FILE* stream);
    // Both set and equal ignoring ASCII letter case.
    static bool Matches(const IFC_AggrNode& node, const IFC_String& key);
    static void WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer);
    static void ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                             IFC_ReadFileBase& reader);
};

// Entity-only select elements: the node holds one share of the select cell.
struct IFC_SelectElements : IFC_CellNodeOps<IFC_Select> {
    // A set value is checked against `members` when the element record is not null; an unset
    // one passes only when unset elements are allowed, else 20049.
    static bool ValidateElement(const IFC_ValidationContext& context, const IFC_AggrNode& node,
                                bool unsetAllowed, const IFC_SelectMembers& members);
    static void WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer);
    static void ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                             IFC_ReadFileBase& reader);
};

// REAL elements: the node holds the REAL value (unset: the largest finite double).
struct IFC_RealElements : IFC_NodeOps<IFC_Real> {
    // A set number passes; an unset one passes only when unset elements are allowed.
    static bool ValidateElement(const IFC_ValidationContext& context, const IFC_AggrNode& node,
                                bool unsetAllowed);
    // 1 when either is unset, 2 when exactly equal, else 0.
    static std::uint32_t CompareElements(const IFC_AggrNode& a, const IFC_AggrNode& b);
    static std::uint32_t ElementSize(const IFC_AggrNode&) { return 16; }
    static void SwapWriteElement(const IFC_AggrNode& node, std::FILE* stream);
    static bool SwapReadElement(IFC_AnyAggr& aggregate, std::FILE* stream);
    // Both set and exactly equal.
    static bool Matches(const IFC_AggrNode& node, const IFC_Real& key);
    static void WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer);
    static void ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                             IFC_ReadFileBase& reader);
};

// INTEGER elements: the node holds the 32-bit INTEGER value (unset: 0x7FFFFFFF).
struct IFC_IntElements : IFC_NodeOps<IFC_Int> {
    static bool ValidateElement(const IFC_ValidationContext& context, const IFC_AggrNode& node,
                                bool unsetAllowed);
    // 1 when either is unset, 2 when equal, else 0.
    static std::uint32_t CompareElements(const IFC_AggrNode& a, const IFC_AggrNode& b);
    static std::uint32_t ElementSize(const IFC_AggrNode&) { return kNodeSize; }
    static void SwapWriteElement(const IFC_AggrNode& node, std::FILE* stream);
    static bool SwapReadElement(IFC_AnyAggr& aggregate, std::FILE* stream);
    static void WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer);
    static void ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                             IFC_ReadFileBase& reader);
};

// Trimming select elements: the node holds one share of the trimming cell.
struct IFC_TrimmingElements : IFC_CellNodeOps<IFC_TrimmingSelect> {
    // A set value is checked by IFC_TrimmingSelect::Validate when the element record is not
    // null; an unset one passes only when unset elements are allowed.
    static bool ValidateElement(const IFC_ValidationContext& context, const IFC_AggrNode& node,
                                bool unsetAllowed);
    static void WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer);
    static void ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                             IFC_ReadFileBase& reader);
};

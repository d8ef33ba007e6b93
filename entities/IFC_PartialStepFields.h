// Reading one parameter into one field of a partial record (internal to entities/).
#pragma once

#include <cstdint>
#include <cstring>
#include <new>

#include "entities/IFC_PartialStepTables.h"
#include "entities/IFC_PartialValueTypes.h"
#include "step/file/IFC_File.h"
#include "step/read/IFC_Record.h"
#include "step/schema/IFC_EntityDesc.h"

namespace ifc_fields {

// Plain words may sit at any address the layout gives, so they are copied, not assigned.
template <class T>
T LoadWord(const void* field) {
    T value;
    std::memcpy(&value, field, sizeof value);
    return value;
}

template <class T>
void StoreWord(void* field, T value) {
    std::memcpy(field, &value, sizeof value);
}

inline bool IsMeasure(const IFC_AttributeDesc& a) {
    return a.typeIndex == static_cast<std::int16_t>(IFC_SelectType::MeasureValue);
}

inline const IFC_EnumTable* EnumTable(const IFC_AttributeDesc& a) {
    return a.typeIndex >= 0 && static_cast<std::uint32_t>(a.typeIndex) < kEnumTableCount
               ? kEnumTablesByNumber[a.typeIndex]
               : nullptr;
}

inline bool KeepsFurtherParameters(const IFC_EntityDesc& desc) {
    return (desc.flags & kEntityOpenEnded) != 0 && desc.extraParamsOffset != kNoExtraParameters;
}

// True for the element kinds whose lists are read and written without a call per element:
// references, REAL, length measures and INTEGER.
inline bool HasPlainElements(IFC_ElementKind kind) {
    return kind == IFC_ElementKind::Reference || kind == IFC_ElementKind::Real ||
           kind == IFC_ElementKind::LengthMeasure || kind == IFC_ElementKind::Integer;
}

inline std::uint32_t StringBytes(const IFC_String& s) { return s.IsSet() ? s.Length() + 2 : 0; }

// Bytes one element of a reference, REAL or INTEGER aggregate accounts for (IFC_AggrElements.h).
inline std::uint32_t PlainElementBytes(IFC_ElementKind kind) {
    return kind == IFC_ElementKind::Real || kind == IFC_ElementKind::LengthMeasure
               ? IFC_RealElements::ElementSize(IFC_AggrValueNode<IFC_Real>())
               : kNodeSize;
}

// Links the elements from `e` on whose parameter kind is `Own` straight to the tail of the
// aggregate's unshared body, as nodes made by `make`; every other element goes through the
// aggregate's own element reader, which appends to the same body.
template <IFC_ParamKind Own, class Make>
void LinkPlainElements(IFC_AnyAggr& aggregate, IFC_AggrBody& body, const IFC_Param* e,
                       IFC_File& file, Make make) {
    IFC_AggrNode* last = body.last_;
    std::uint32_t count = body.count_;
    for (; e != nullptr; e = e->next) {
        if (e->kind != Own) {
            body.last_ = last;
            body.count_ = count;
            aggregate.ParseElement(*e, file);
            last = body.last_;
            count = body.count_;
            continue;
        }
        IFC_AggrNode* node = make(*e);
        if (last != nullptr) {
            last->next_ = node;
        } else {
            body.first_ = node;
        }
        last = node;
        ++count;
    }
    body.last_ = last;
    body.count_ = count;
}

// The nodes of the three plain element kinds, made from a parameter of the kind's own.
struct RefNodeMaker {
    IFC_File& file;
    IFC_AggrNode* operator()(const IFC_Param& e) const {
        return IFC_RefElements::NewNode(
            IFC_Hnd(file.GetReferencedInstance(e.value.instanceNumber)));
    }
};
struct RealNodeMaker {
    IFC_AggrNode* operator()(const IFC_Param& e) const {
        return IFC_RealElements::NewNode(IFC_Real{e.value.real});
    }
};
struct IntNodeMaker {
    IFC_AggrNode* operator()(const IFC_Param& e) const {
        return IFC_IntElements::NewNode(IFC_Int{e.value.integer});
    }
};

}  // namespace ifc_fields

// Reads one parameter into the constructed field of attribute `a` at `field` and answers the
// dynamic bytes the field then owns: length + 2 for a set string, the byte size of an aggregate,
// select or measure value, 0 for the rest. A parameter of another kind goes through the field's
// own reader with its messages.
std::uint32_t IFC_ParsePartialField(const IFC_AttributeDesc& a, void* field, const IFC_Param& p,
                                    IFC_File& file);

// Reads a list of references, reals or integers (element kind `kind`) into a constructed
// aggregate: elements of the kind's own parameter kind are linked straight to the tail of the
// body; every other element, and every parameter that is not a non-empty list, goes through the
// aggregate's own reader with its messages. Answers the aggregate's byte size.
std::uint32_t IFC_ParsePlainList(IFC_AnyAggr& aggregate, IFC_ElementKind kind, const IFC_Param& p,
                                 IFC_File& file);

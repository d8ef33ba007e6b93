// The element kinds' comparison, size, matching and swap-file forms.
#include "step/values/IFC_AggrElements.h"

#include "step/values/IFC_SwapIO.h"
#include "step/values/NameCompare.h"

std::uint32_t IFC_RefElements::CompareElements(const IFC_AggrNode& a, const IFC_AggrNode& b) {
    const IFC_Hnd& first = ValueOf(a);
    const IFC_Hnd& second = ValueOf(b);
    if (!first.IsLive() || !second.IsLive()) {
        return kCompareUnknown;
    }
    return first == second ? kCompareTrue : kCompareFalse;
}

void IFC_RefElements::SwapWriteElement(const IFC_AggrNode& node, std::FILE* stream) {
    ifc_swap::WriteInstance(stream, ValueOf(node).Instance());
}

bool IFC_RefElements::SwapReadElement(IFC_AnyAggr& aggregate, std::FILE* stream) {
    IFC_Instance* instance = nullptr;
    if (!ifc_swap::ReadInstance(stream, instance)) {
        return false;
    }
    AppendUnset(aggregate) = IFC_Hnd(instance);
    return true;
}

bool IFC_RefElements::Matches(const IFC_AggrNode& node, const IFC_Hnd& key) {
    const IFC_Hnd& value = ValueOf(node);
    return value.IsLive() && key.IsLive() && value == key;
}

std::uint32_t IFC_StringElements::CompareElements(const IFC_AggrNode& a, const IFC_AggrNode& b) {
    const IFC_String& first = ValueOf(a);
    const IFC_String& second = ValueOf(b);
    if (!first.IsSet() || !second.IsSet()) {
        return kCompareUnknown;
    }
    return ifc_names::EqualIgnoringCase(first.View(), second.View()) ? kCompareTrue : kCompareFalse;
}

std::uint32_t IFC_StringElements::ElementSize(const IFC_AggrNode& node) {
    const IFC_String& value = ValueOf(node);
    return value.IsSet() ? kNodeSize + value.Length() + 2 : kNodeSize;
}

void IFC_StringElements::SwapWriteElement(const IFC_AggrNode& node, std::FILE* stream) {
    ValueOf(node).SwapWrite(stream);
}

bool IFC_StringElements::SwapReadElement(IFC_AnyAggr& aggregate, std::FILE* stream) {
    IFC_String& value = AppendUnset(aggregate);
    value.SwapRead(stream);
    return !std::ferror(stream) && !std::feof(stream);
}

bool IFC_StringElements::Matches(const IFC_AggrNode& node, const IFC_String& key) {
    const IFC_String& value = ValueOf(node);
    return value.IsSet() && key.IsSet() && ifc_names::EqualIgnoringCase(value.View(), key.View());
}

std::uint32_t IFC_RealElements::CompareElements(const IFC_AggrNode& a, const IFC_AggrNode& b) {
    const double first = ValueOf(a).value;
    const double second = ValueOf(b).value;
    if (first == IFC_Real::kUnset || second == IFC_Real::kUnset) {
        return kCompareUnknown;
    }
    return first == second ? kCompareTrue : kCompareFalse;
}

void IFC_RealElements::SwapWriteElement(const IFC_AggrNode& node, std::FILE* stream) {
    ifc_swap::WriteDouble(stream, ValueOf(node).value);
}

bool IFC_RealElements::SwapReadElement(IFC_AnyAggr& aggregate, std::FILE* stream) {
    double value = IFC_Real::kUnset;
    if (!ifc_swap::ReadDouble(stream, value)) {
        return false;
    }
    AppendUnset(aggregate).value = value;
    return true;
}

bool IFC_RealElements::Matches(const IFC_AggrNode& node, const IFC_Real& key) {
    const double value = ValueOf(node).value;
    return value != IFC_Real::kUnset && key.value != IFC_Real::kUnset && value == key.value;
}

std::uint32_t IFC_IntElements::CompareElements(const IFC_AggrNode& a, const IFC_AggrNode& b) {
    const std::int32_t first = ValueOf(a).value;
    const std::int32_t second = ValueOf(b).value;
    if (first == IFC_Int::kUnset || second == IFC_Int::kUnset) {
        return kCompareUnknown;
    }
    return first == second ? kCompareTrue : kCompareFalse;
}

void IFC_IntElements::SwapWriteElement(const IFC_AggrNode& node, std::FILE* stream) {
    ifc_swap::WriteU32(stream, static_cast<std::uint32_t>(ValueOf(node).value));
}

bool IFC_IntElements::SwapReadElement(IFC_AnyAggr& aggregate, std::FILE* stream) {
    std::uint32_t value = 0;
    if (!ifc_swap::ReadU32(stream, value)) {
        return false;
    }
    AppendUnset(aggregate).value = static_cast<std::int32_t>(value);
    return true;
}

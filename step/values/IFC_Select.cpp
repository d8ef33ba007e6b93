// Entity-only select values in memory: construction, comparison, size and swap-file form.
#include "step/values/IFC_Select.h"

#include "step/values/IFC_AnyAggr.h"
#include "step/values/IFC_SwapIO.h"

IFC_Select::IFC_Select(const IFC_Hnd& reference) {
    IFC_SelectCell* cell = new (std::nothrow) IFC_SelectCell;
    if (cell != nullptr) {
        IFC_SelectCell::FromHandle(*cell, reference);
        Adopt(cell);
    }
}

IFC_Hnd IFC_Select::Reference() const noexcept {
    const IFC_SelectCell* cell = GetCell();
    return cell != nullptr && cell->kind_ == 0 ? IFC_Hnd(cell->instance_) : IFC_Hnd();
}

std::uint32_t IFC_Select::Compare(const IFC_Select& other) const noexcept {
    const IFC_SelectCell* a = GetCell();
    const IFC_SelectCell* b = other.GetCell();
    if (a == nullptr || b == nullptr) {
        return kCompareUnknown;
    }
    if (a->kind_ != b->kind_) {
        return kCompareFalse;
    }
    if (a->kind_ != 0) {
        return kCompareUnknown;
    }
    const IFC_Hnd first(a->instance_);
    const IFC_Hnd second(b->instance_);
    if (!first.IsLive() || !second.IsLive()) {
        return kCompareUnknown;
    }
    return first == second ? kCompareTrue : kCompareFalse;
}

std::uint32_t IFC_Select::ByteSize() const noexcept {
    const IFC_SelectCell* cell = GetCell();
    return cell != nullptr && cell->kind_ == 0 ? IFC_SelectCell::kByteSize : 0;
}

void IFC_Select::SwapWrite(std::FILE* stream) const {
    const IFC_SelectCell* cell = GetCell();
    if (cell == nullptr) {
        ifc_swap::WriteByte(stream, ifc_swap::kUnsetSwapKind);
        return;
    }
    ifc_swap::WriteByte(stream, cell->kind_);
    if (cell->kind_ == 0) {
        ifc_swap::WriteInstance(stream, cell->instance_);
    }
}

bool IFC_Select::SwapRead(std::FILE* stream) {
    Release();
    std::uint8_t kind = 0;
    if (!ifc_swap::ReadByte(stream, kind)) {
        return false;
    }
    if (kind == ifc_swap::kUnsetSwapKind) {
        return true;
    }
    IFC_Instance* instance = nullptr;
    if (kind == 0 && !ifc_swap::ReadInstance(stream, instance)) {
        return false;
    }
    IFC_SelectCell* cell = new (std::nothrow) IFC_SelectCell;
    if (cell != nullptr) {
        cell->kind_ = kind;
        cell->instance_ = instance;
        Adopt(cell);
    }
    return true;
}

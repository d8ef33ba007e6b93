// The trimming select in memory: its cells, comparison, validation, size and swap-file form.
#include "step/values/IFC_TrimmingSelect.h"

#include <new>

#include "step/store/IFC_ValidationContext.h"
#include "step/values/IFC_SwapIO.h"

namespace {

constexpr std::uint32_t kCartesianPoint = 29;

IFC_TrimmingCell* NewCell(std::uint8_t kind) {
    IFC_TrimmingCell* cell = new (std::nothrow) IFC_TrimmingCell;
    if (cell != nullptr) {
        cell->kind_ = kind;
        if (kind == IFC_TrimmingSelect::kParameter) {
            cell->parameter_ = IFC_Real::kUnset;
        }
    }
    return cell;
}

}  // namespace

IFC_TrimmingCell::IFC_TrimmingCell(const IFC_TrimmingCell& other) noexcept
    : instance_(nullptr), kind_(other.kind_) {
    if (kind_ == IFC_TrimmingSelect::kPoint) {
        instance_ = other.instance_;
    } else if (kind_ == IFC_TrimmingSelect::kParameter) {
        parameter_ = other.parameter_;
    }
}

IFC_TrimmingSelect::IFC_TrimmingSelect(const IFC_Hnd& point) {
    IFC_TrimmingCell* cell = NewCell(kPoint);
    if (cell != nullptr) {
        cell->instance_ = point.Instance();
        Adopt(cell);
    }
}

IFC_TrimmingSelect::IFC_TrimmingSelect(double parameter) {
    IFC_TrimmingCell* cell = NewCell(kParameter);
    if (cell != nullptr) {
        cell->parameter_ = parameter;
        Adopt(cell);
    }
}

IFC_Hnd IFC_TrimmingSelect::Point() const noexcept {
    const IFC_TrimmingCell* cell = GetCell();
    return cell != nullptr && cell->kind_ == kPoint ? IFC_Hnd(cell->instance_) : IFC_Hnd();
}

double IFC_TrimmingSelect::Parameter() const noexcept {
    const IFC_TrimmingCell* cell = GetCell();
    return cell != nullptr && cell->kind_ == kParameter ? cell->parameter_ : IFC_Real::kUnset;
}

bool IFC_TrimmingSelect::Validate(const IFC_ValidationContext& context) const {
    const IFC_TrimmingCell* cell = GetCell();
    if (cell == nullptr) {
        return true;
    }
    if (cell->kind_ == kPoint) {
        const IFC_Hnd point(cell->instance_);
        if (point.IsLive() && point.Instance()->HasEntity(kCartesianPoint)) {
            return true;
        }
        context.ReportWrongType(kPointMembers, point.IsLive() ? point.Instance()->number_ : 0);
        return false;
    }
    // A parameter that is not finite is written "$", as an unset one is.
    if (cell->kind_ == kParameter && !IFC_Real::IsWritable(cell->parameter_)) {
        context.ReportUnsetTypedParameter();
        return false;
    }
    return true;
}

std::uint32_t IFC_TrimmingSelect::Compare(const IFC_TrimmingSelect& other) const noexcept {
    const IFC_TrimmingCell* a = GetCell();
    const IFC_TrimmingCell* b = other.GetCell();
    if (a == nullptr || b == nullptr) {
        return kCompareUnknown;
    }
    if (a->kind_ != b->kind_) {
        return kCompareFalse;
    }
    if (a->kind_ == kPoint) {
        const IFC_Hnd first(a->instance_);
        const IFC_Hnd second(b->instance_);
        if (!first.IsLive() || !second.IsLive()) {
            return kCompareUnknown;
        }
        return first == second ? kCompareTrue : kCompareFalse;
    }
    if (a->kind_ == kParameter) {
        if (a->parameter_ == IFC_Real::kUnset || b->parameter_ == IFC_Real::kUnset) {
            return kCompareUnknown;
        }
        const bool equal = !(a->parameter_ < b->parameter_) && !(b->parameter_ < a->parameter_);
        return equal ? kCompareTrue : kCompareFalse;
    }
    return kCompareUnknown;
}

std::uint32_t IFC_TrimmingSelect::ByteSize() const noexcept {
    const IFC_TrimmingCell* cell = GetCell();
    return cell != nullptr && cell->kind_ <= kParameter ? IFC_TrimmingCell::kByteSize : 0;
}

void IFC_TrimmingSelect::SwapWrite(std::FILE* stream) const {
    const IFC_TrimmingCell* cell = GetCell();
    if (cell == nullptr) {
        ifc_swap::WriteByte(stream, ifc_swap::kUnsetSwapKind);
        return;
    }
    ifc_swap::WriteByte(stream, cell->kind_);
    if (cell->kind_ == kPoint) {
        ifc_swap::WriteInstance(stream, cell->instance_);
    } else if (cell->kind_ == kParameter) {
        ifc_swap::WriteDouble(stream, cell->parameter_);
    }
}

bool IFC_TrimmingSelect::SwapRead(std::FILE* stream) {
    Release();
    std::uint8_t kind = 0;
    if (!ifc_swap::ReadByte(stream, kind)) {
        return false;
    }
    if (kind == ifc_swap::kUnsetSwapKind) {
        return true;
    }
    IFC_TrimmingCell cell;
    cell.kind_ = kind;
    if (kind == kPoint && !ifc_swap::ReadInstance(stream, cell.instance_)) {
        return false;
    }
    if (kind == kParameter && !ifc_swap::ReadDouble(stream, cell.parameter_)) {
        return false;
    }
    Adopt(new (std::nothrow) IFC_TrimmingCell(cell));
    return true;
}

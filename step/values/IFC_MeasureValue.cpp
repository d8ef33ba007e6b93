// Measure values in memory: cells by kind, construction, validation, comparison, size, swap form.
#include "step/values/IFC_MeasureValue.h"

#include <new>

#include "step/store/IFC_BoundValidators.h"
#include "step/store/IFC_ValidationContext.h"
#include "step/values/MeasureKinds.h"
#include "step/values/IFC_SwapIO.h"

using ifc_measure::PayloadKind;
using ifc_measure::PayloadOf;

namespace {

bool HasUnsetPayload(const IFC_MeasureCell& cell) {
    switch (PayloadOf(cell.kind_)) {
        case PayloadKind::Real:
            return cell.real_ == IFC_Real::kUnset;
        case PayloadKind::Number:
            return !cell.number_.IsSet();
        case PayloadKind::Text:
            return !cell.text_.IsSet();
        case PayloadKind::List:
            return !cell.list_.IsSet();
        case PayloadKind::Integer:
            return cell.integer_ == IFC_Int::kUnset;
        case PayloadKind::Boolean:
            return cell.boolean_ == IFC_Bool::kUnset;
        case PayloadKind::None:
            return false;
    }
    return false;
}

// An unset payload, or a real one that is not finite: either is written "$".
bool WritesUnsetPayload(const IFC_MeasureCell& cell) {
    switch (PayloadOf(cell.kind_)) {
        case PayloadKind::Real:
            return !IFC_Real::IsWritable(cell.real_);
        case PayloadKind::Number:
            return !cell.number_.IsWritable();
        default:
            return HasUnsetPayload(cell);
    }
}

std::uint32_t CompareDoubles(double a, double b) {
    return !(a < b) && !(b < a) ? kCompareTrue : kCompareFalse;
}

}  // namespace

IFC_MeasureCell::IFC_MeasureCell(std::uint8_t kind) noexcept : real_(0.0), kind_(kind) {
    switch (PayloadOf(kind)) {
        case PayloadKind::Real:
            real_ = IFC_Real::kUnset;
            break;
        case PayloadKind::Number:
            new (&number_) IFC_Number();
            break;
        case PayloadKind::Text:
            new (&text_) IFC_String();
            break;
        case PayloadKind::List:
            new (&list_) xCP();
            break;
        case PayloadKind::Integer:
            integer_ = IFC_Int::kUnset;
            break;
        case PayloadKind::Boolean:
            boolean_ = IFC_Bool::kUnset;
            break;
        case PayloadKind::None:
            break;
    }
}

IFC_MeasureCell::IFC_MeasureCell(const IFC_MeasureCell& other) : real_(0.0), kind_(other.kind_) {
    switch (PayloadOf(kind_)) {
        case PayloadKind::Real:
            real_ = other.real_;
            break;
        case PayloadKind::Number:
            new (&number_) IFC_Number(other.number_);
            break;
        case PayloadKind::Text:
            new (&text_) IFC_String(other.text_);
            break;
        case PayloadKind::List:
            new (&list_) xCP(other.list_);
            break;
        case PayloadKind::Integer:
            integer_ = other.integer_;
            break;
        case PayloadKind::Boolean:
            boolean_ = other.boolean_;
            break;
        case PayloadKind::None:
            break;
    }
}

IFC_MeasureCell::~IFC_MeasureCell() {
    if (PayloadOf(kind_) == PayloadKind::Text) {
        text_.~IFC_String();
    } else if (PayloadOf(kind_) == PayloadKind::List) {
        list_.~xCP();
    }
}

const char* IFC_MeasureValue::Keyword(std::uint8_t kind) noexcept {
    return PayloadOf(kind) != PayloadKind::None ? ifc_measure::kKinds[kind - 1].keyword : nullptr;
}

const char* IFC_MeasureValue::TypeName(std::uint8_t kind) noexcept {
    return PayloadOf(kind) != PayloadKind::None ? ifc_measure::kKinds[kind - 1].typeName : nullptr;
}

void IFC_MeasureValue::InitReal(std::uint8_t kind, double value) {
    Release();
    IFC_MeasureCell* cell = new (std::nothrow) IFC_MeasureCell(kind);
    if (cell != nullptr) {
        cell->real_ = value;
        Adopt(cell);
    }
}

void IFC_MeasureValue::InitNumericMeasureCell(const IFC_Number& value) {
    Release();
    IFC_MeasureCell* cell = new (std::nothrow) IFC_MeasureCell(kNumericMeasure);
    if (cell != nullptr) {
        cell->number_ = value;
        Adopt(cell);
    }
}

void IFC_MeasureValue::InitText(std::uint8_t kind, const IFC_String& text) {
    Release();
    IFC_MeasureCell* cell = new (std::nothrow) IFC_MeasureCell(kind);
    if (cell != nullptr) {
        cell->text_ = text;
        Adopt(cell);
    }
}

void IFC_MeasureValue::InitBooleanCell(std::uint32_t value) {
    Release();
    IFC_MeasureCell* cell = new (std::nothrow) IFC_MeasureCell(kBoolean);
    if (cell != nullptr) {
        cell->boolean_ = value;
        Adopt(cell);
    }
}

void IFC_MeasureValue::InitIntegerCell(std::int32_t value) {
    Release();
    IFC_MeasureCell* cell = new (std::nothrow) IFC_MeasureCell(kInteger);
    if (cell != nullptr) {
        cell->integer_ = value;
        Adopt(cell);
    }
}

bool IFC_MeasureValue::GetReal(double& value) const noexcept {
    const IFC_MeasureCell* cell = GetCell();
    if (cell == nullptr || PayloadOf(cell->kind_) != PayloadKind::Real || HasUnsetPayload(*cell)) {
        return false;
    }
    value = cell->real_;
    return true;
}

IFC_String IFC_MeasureValue::TextOfKind(std::uint8_t kind) const {
    const IFC_MeasureCell* cell = GetCell();
    return cell != nullptr && cell->kind_ == kind ? cell->text_ : IFC_String();
}

bool IFC_MeasureValue::Validate(const IFC_ValidationContext& context) const {
    const IFC_MeasureCell* cell = GetCell();
    if (cell == nullptr) {
        return true;
    }
    if (WritesUnsetPayload(*cell)) {
        context.ReportUnsetTypedParameter();
        return false;
    }
    if (cell->kind_ == kCompoundPlaneAngleMeasure) {
        return IFC_CompoundPlaneAngle::ValidateBounds(cell->list_, context);
    }
    return true;
}

bool IFC_MeasureValue::PassesPlainly() const noexcept {
    const IFC_MeasureCell* cell = GetCell();
    return cell == nullptr ||
           (!WritesUnsetPayload(*cell) && cell->kind_ != kCompoundPlaneAngleMeasure);
}

std::uint32_t IFC_MeasureValue::Compare(const IFC_MeasureValue& other) const {
    const IFC_MeasureCell* a = GetCell();
    const IFC_MeasureCell* b = other.GetCell();
    if (a == nullptr || b == nullptr) {
        return kCompareUnknown;
    }
    if (a->kind_ != b->kind_) {
        return kCompareFalse;
    }
    if (HasUnsetPayload(*a) || HasUnsetPayload(*b)) {
        return PayloadOf(a->kind_) == PayloadKind::List ? a->list_.Compare(b->list_)
                                                        : kCompareUnknown;
    }
    switch (PayloadOf(a->kind_)) {
        case PayloadKind::Real:
            return CompareDoubles(a->real_, b->real_);
        case PayloadKind::Number:
            return CompareDoubles(a->number_.AsReal(), b->number_.AsReal());
        case PayloadKind::Text:
            return a->text_.View() == b->text_.View() ? kCompareTrue : kCompareFalse;
        case PayloadKind::List:
            return a->list_.Compare(b->list_);
        case PayloadKind::Integer:
            return a->integer_ == b->integer_ ? kCompareTrue : kCompareFalse;
        case PayloadKind::Boolean:
            return a->boolean_ == b->boolean_ ? kCompareTrue : kCompareFalse;
        case PayloadKind::None:
            break;
    }
    return kCompareUnknown;
}

std::uint32_t IFC_MeasureValue::ByteSize() const {
    const IFC_MeasureCell* cell = GetCell();
    if (cell == nullptr) {
        return 0;
    }
    std::uint32_t size = IFC_MeasureCell::kByteSize;
    if (PayloadOf(cell->kind_) == PayloadKind::Text && cell->text_.IsSet()) {
        size += cell->text_.Length() + 2;
    } else if (PayloadOf(cell->kind_) == PayloadKind::List) {
        size += cell->list_.ByteSize();
    }
    return size;
}

void IFC_MeasureValue::SwapWrite(std::FILE* stream) const {
    const IFC_MeasureCell* cell = GetCell();
    if (cell == nullptr) {
        ifc_swap::WriteByte(stream, ifc_swap::kUnsetSwapKind);
        return;
    }
    ifc_swap::WriteByte(stream, cell->kind_);
    switch (PayloadOf(cell->kind_)) {
        case PayloadKind::Real:
            ifc_swap::WriteDouble(stream, cell->real_);
            break;
        case PayloadKind::Number: {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &cell->number_.value.real, sizeof bits);
            ifc_swap::WriteBytes(stream, bits, 8);
            ifc_swap::WriteU32(stream, cell->number_.type);
            ifc_swap::WriteU32(stream, 0);
            break;
        }
        case PayloadKind::Text:
            cell->text_.SwapWrite(stream);
            break;
        case PayloadKind::List:
            cell->list_.SwapWrite(stream);
            break;
        case PayloadKind::Integer:
            ifc_swap::WriteU32(stream, static_cast<std::uint32_t>(cell->integer_));
            break;
        case PayloadKind::Boolean:
            ifc_swap::WriteU32(stream, cell->boolean_);
            break;
        case PayloadKind::None:
            break;
    }
}

bool IFC_MeasureValue::SwapRead(std::FILE* stream) {
    Release();
    std::uint8_t kind = 0;
    if (!ifc_swap::ReadByte(stream, kind)) {
        return false;
    }
    if (kind == ifc_swap::kUnsetSwapKind) {
        return true;
    }
    IFC_MeasureCell* cell = new (std::nothrow) IFC_MeasureCell(kind);
    if (cell == nullptr) {
        return true;
    }
    bool complete = true;
    switch (PayloadOf(kind)) {
        case PayloadKind::Real:
            complete = ifc_swap::ReadDouble(stream, cell->real_);
            break;
        case PayloadKind::Number: {
            std::uint64_t bits = 0;
            std::uint32_t filler = 0;
            complete = ifc_swap::ReadBytes(stream, bits, 8) &&
                       ifc_swap::ReadU32(stream, cell->number_.type) &&
                       ifc_swap::ReadU32(stream, filler);
            std::memcpy(&cell->number_.value.real, &bits, sizeof bits);
            break;
        }
        case PayloadKind::Text:
            cell->text_.SwapRead(stream);
            complete = !std::ferror(stream) && !std::feof(stream);
            break;
        case PayloadKind::List:
            cell->list_.SwapRead(stream);
            complete = !std::ferror(stream) && !std::feof(stream);
            break;
        case PayloadKind::Integer: {
            std::uint32_t value = 0;
            complete = ifc_swap::ReadU32(stream, value);
            cell->integer_ = static_cast<std::int32_t>(value);
            break;
        }
        case PayloadKind::Boolean:
            complete = ifc_swap::ReadU32(stream, cell->boolean_);
            break;
        case PayloadKind::None:
            break;
    }
    if (!complete) {
        delete cell;
        return false;
    }
    Adopt(cell);
    return true;
}

bool IFC_MeasureElements::ValidateElement(const IFC_ValidationContext& context,
                                          const IFC_AggrNode& node, bool unsetAllowed) {
    const IFC_MeasureValue& value = ValueOf(node);
    if (!value.IsSet()) {
        if (!unsetAllowed) {
            context.ReportOptionalElement();
        }
        return unsetAllowed;
    }
    return context.bound_ == nullptr || value.Validate(context);
}

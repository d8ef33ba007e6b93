// The check of a swap record's bytes before it is read.
#include "entities/IFC_SwapRecordScan.h"

#include "step/file/IFC_UDRecord.h"
#include "step/read/IFC_Parser.h"
#include "step/schema/IFC_EntityDesc.h"

namespace {

constexpr std::uint32_t kUnsetWord = 0xFFFFFFFFu;
constexpr std::uint8_t kUnsetKind = 0xFF;
constexpr std::uint64_t kInstanceBytes = 8;  // an instance reference is the record's address
constexpr std::uint64_t kNumberBytes = 16;

// The payload of the measure kinds 1 to 27 (row k - 1 for kind k).
enum class MeasureForm : std::uint8_t { Real, Number, Text, IntegerList, Word };
constexpr MeasureForm kMeasureForms[27] = {
    MeasureForm::Real,        MeasureForm::Real,   MeasureForm::Real, MeasureForm::Real,
    MeasureForm::Real,        MeasureForm::Real,   MeasureForm::Real, MeasureForm::Real,
    MeasureForm::Real,        MeasureForm::Real,   MeasureForm::Real, MeasureForm::Real,
    MeasureForm::Real,        MeasureForm::Number, MeasureForm::Real, MeasureForm::Text,
    MeasureForm::Real,        MeasureForm::Real,   MeasureForm::Real, MeasureForm::Number,
    MeasureForm::IntegerList, MeasureForm::Real,   MeasureForm::Word, MeasureForm::Word,
    MeasureForm::Word,        MeasureForm::Real,   MeasureForm::Text,
};

constexpr std::uint8_t kTrimmingParameter = 1;

bool IsSelectOf(const IFC_AttributeDesc& a, IFC_SelectType type) {
    return a.typeIndex == static_cast<std::int16_t>(type);
}

}  // namespace

bool IFC_SwapRecordScan::Take(std::uint64_t count) {
    // Bytes are copied in bounded steps, so a length that claims more than the stream holds
    // ends at the stream's end instead of allocating what it claims.
    constexpr std::uint64_t kStep = 65536;
    while (count > 0) {
        const auto step = static_cast<std::size_t>(count < kStep ? count : kStep);
        const std::size_t before = bytes_.size();
        bytes_.resize(before + step);
        if (std::fread(bytes_.data() + before, 1, step, stream_) != step) {
            bytes_.resize(before);
            return false;
        }
        count -= step;
    }
    return true;
}

bool IFC_SwapRecordScan::TakeWord(std::uint32_t& value) {
    if (!Take(4)) {
        return false;
    }
    const unsigned char* b = bytes_.data() + bytes_.size() - 4;
    value = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
            static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    return true;
}

bool IFC_SwapRecordScan::TakeCount(std::uint32_t& count) {
    if (!TakeWord(count)) {
        return false;
    }
    if (count == kUnsetWord) {
        count = 0;
    }
    return true;
}

bool IFC_SwapRecordScan::TakeKind(std::uint8_t& kind) {
    if (!Take(1)) {
        return false;
    }
    kind = bytes_.back();
    return true;
}

bool IFC_SwapRecordScan::ScanString() {
    std::uint32_t length = 0;
    if (!TakeWord(length)) {
        return false;
    }
    return length == kUnsetWord || Take(length);
}

// Kind 0 carries an instance; other kinds are written alone.
bool IFC_SwapRecordScan::ScanEntitySelect() {
    std::uint8_t kind = 0;
    if (!TakeKind(kind)) {
        return false;
    }
    return kind != 0 || Take(kInstanceBytes);
}

bool IFC_SwapRecordScan::ScanTrimmingSelect() {
    std::uint8_t kind = 0;
    if (!TakeKind(kind)) {
        return false;
    }
    if (kind == kUnsetKind) {
        return true;
    }
    if (kind > kTrimmingParameter) {
        return false;
    }
    return Take(kind == kTrimmingParameter ? 8 : kInstanceBytes);
}

bool IFC_SwapRecordScan::ScanIntegerList() {
    std::uint32_t count = 0;
    if (!TakeWord(count)) {
        return false;
    }
    return count == kUnsetWord || Take(static_cast<std::uint64_t>(count) * 4);
}

bool IFC_SwapRecordScan::ScanMeasureValue() {
    std::uint8_t kind = 0;
    if (!TakeKind(kind)) {
        return false;
    }
    if (kind == kUnsetKind) {
        return true;
    }
    if (kind < 1 || kind > 27) {
        return false;
    }
    switch (kMeasureForms[kind - 1]) {
        case MeasureForm::Real:
            return Take(8);
        case MeasureForm::Number:
            return Take(kNumberBytes);
        case MeasureForm::Text:
            return ScanString();
        case MeasureForm::IntegerList:
            return ScanIntegerList();
        case MeasureForm::Word:
            return Take(4);
    }
    return false;
}

bool IFC_SwapRecordScan::ScanAggregate(const IFC_AttributeDesc& a) {
    std::uint32_t count = 0;
    if (!TakeCount(count)) {
        return false;
    }
    // Every element takes at least one byte, so the loop ends with the stream.
    for (std::uint32_t n = 0; n < count; ++n) {
        bool fits = false;
        switch (a.elementKind) {
            case IFC_ElementKind::Reference:
                fits = Take(kInstanceBytes);
                break;
            case IFC_ElementKind::String:
                fits = ScanString();
                break;
            case IFC_ElementKind::Real:
            case IFC_ElementKind::LengthMeasure:
                fits = Take(8);
                break;
            case IFC_ElementKind::Integer:
                fits = Take(4);
                break;
            case IFC_ElementKind::Select:
                fits = IsSelectOf(a, IFC_SelectType::TrimmingSelect) ? ScanTrimmingSelect()
                       : IsSelectOf(a, IFC_SelectType::MeasureValue) ? ScanMeasureValue()
                                                                     : ScanEntitySelect();
                break;
            case IFC_ElementKind::None:
                break;
        }
        if (!fits) {
            return false;
        }
    }
    return true;
}

bool IFC_SwapRecordScan::ScanPartial(const IFC_EntityDesc& desc) {
    for (std::uint32_t i = 0; i < desc.attributeCount; ++i) {
        const IFC_AttributeDesc& a = desc.attributes[i];
        bool fits = true;
        switch (a.kind) {
            case IFC_AttrKind::Reference:
                fits = Take(kInstanceBytes);
                break;
            case IFC_AttrKind::String:
                fits = ScanString();
                break;
            case IFC_AttrKind::Select:
                fits = IsSelectOf(a, IFC_SelectType::MeasureValue) ? ScanMeasureValue()
                                                                   : ScanEntitySelect();
                break;
            case IFC_AttrKind::Enumeration:
            case IFC_AttrKind::Integer:
            case IFC_AttrKind::Boolean:
            case IFC_AttrKind::Logical:
                fits = Take(4);
                break;
            case IFC_AttrKind::Real:
                fits = Take(8);
                break;
            case IFC_AttrKind::Number:
                fits = Take(kNumberBytes);
                break;
            case IFC_AttrKind::Aggregate:
                fits = ScanAggregate(a);
                break;
        }
        if (!fits) {
            return false;
        }
    }
    if ((desc.flags & kEntityOpenEnded) != 0 && desc.extraParamsOffset != kNoExtraParameters) {
        return ScanString();
    }
    return true;
}

// The list forms grow the copy element by element, so a claimed count ends with the stream.
bool IFC_SwapRecordScan::ScanUserParams(int depth) {
    std::uint32_t count = 0;
    if (!TakeCount(count)) {
        return false;
    }
    for (std::uint32_t n = 0; n < count; ++n) {
        if (!ScanUserParam(depth)) {
            return false;
        }
    }
    return true;
}

bool IFC_SwapRecordScan::ScanUserParam(int depth) {
    std::uint32_t tag = 0;
    if (!TakeWord(tag)) {
        return false;
    }
    switch (tag) {
        case IFC_UDParam::kTyped: {
            std::uint8_t mark = 0;
            return depth < IFC_Parser::kMaxNesting && ScanString() && TakeKind(mark) && mark <= 1 &&
                   ScanUserParam(depth + 1);
        }
        case IFC_UDParam::kEnumeration:
        case IFC_UDParam::kString:
        case IFC_UDParam::kBinary:
            return ScanString();
        case IFC_UDParam::kInteger:
            return Take(4);
        case IFC_UDParam::kReal:
            return Take(8);
        case IFC_UDParam::kList:
            return depth < IFC_Parser::kMaxNesting && ScanUserParams(depth + 1);
        case IFC_UDParam::kInstance:
            return Take(kInstanceBytes);
        case IFC_UDParam::kUnset:
        case IFC_UDParam::kOmitted:
            return true;
        default:
            return false;
    }
}

bool IFC_SwapRecordScan::ScanUserRecord() { return ScanString() && ScanUserParams(0); }

bool IFC_SwapRecordScan::ScanUserDefined() {
    std::uint32_t isList = 0;
    if (!TakeWord(isList) || isList > 1) {
        return false;
    }
    if (isList == 0) {
        return ScanUserRecord();
    }
    std::uint32_t count = 0;
    if (!TakeCount(count)) {
        return false;
    }
    for (std::uint32_t n = 0; n < count; ++n) {
        if (!ScanUserRecord()) {
            return false;
        }
    }
    return true;
}

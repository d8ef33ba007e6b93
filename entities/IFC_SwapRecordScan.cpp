// The check of a swap record's bytes before it is read.
#include "entities/IFC_SwapRecordScan.h"

#include <sys/types.h>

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

IFC_SwapRecordScan::IFC_SwapRecordScan(std::FILE* stream) : stream_(stream) {
    const off_t start = ftello(stream);
    if (start < 0 || fseeko(stream, 0, SEEK_END) != 0) {
        return;
    }
    const off_t end = ftello(stream);
    if (end < start || fseeko(stream, start, SEEK_SET) != 0) {
        return;
    }
    start_ = start;
    bytesLeft_ = static_cast<std::uint64_t>(end - start);
}

bool IFC_SwapRecordScan::Rewind() {
    return start_ >= 0 && fseeko(stream_, static_cast<off_t>(start_), SEEK_SET) == 0;
}

bool IFC_SwapRecordScan::Skip(std::uint64_t bytes) {
    if (start_ < 0 || bytes > bytesLeft_) {
        return false;
    }
    bytesLeft_ -= bytes;
    return fseeko(stream_, static_cast<off_t>(bytes), SEEK_CUR) == 0;
}

bool IFC_SwapRecordScan::ReadWord(std::uint32_t& value) {
    unsigned char bytes[4];
    if (start_ < 0 || bytesLeft_ < 4 || std::fread(bytes, 1, 4, stream_) != 4) {
        return false;
    }
    bytesLeft_ -= 4;
    value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
            static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return true;
}

bool IFC_SwapRecordScan::ReadKind(std::uint8_t& kind) {
    const int c = start_ >= 0 && bytesLeft_ >= 1 ? std::fgetc(stream_) : EOF;
    if (c == EOF) {
        return false;
    }
    bytesLeft_ -= 1;
    kind = static_cast<std::uint8_t>(c);
    return true;
}

bool IFC_SwapRecordScan::ScanString() {
    std::uint32_t length = 0;
    if (!ReadWord(length)) {
        return false;
    }
    return length == kUnsetWord || Skip(length);
}

// Kind 0 carries an instance; other kinds are written alone.
bool IFC_SwapRecordScan::ScanEntitySelect() {
    std::uint8_t kind = 0;
    if (!ReadKind(kind)) {
        return false;
    }
    return kind != 0 || Skip(kInstanceBytes);
}

bool IFC_SwapRecordScan::ScanTrimmingSelect() {
    std::uint8_t kind = 0;
    if (!ReadKind(kind)) {
        return false;
    }
    if (kind == kUnsetKind) {
        return true;
    }
    if (kind > kTrimmingParameter) {
        return false;
    }
    return Skip(kind == kTrimmingParameter ? 8 : kInstanceBytes);
}

bool IFC_SwapRecordScan::ScanIntegerList() {
    std::uint32_t count = 0;
    if (!ReadWord(count)) {
        return false;
    }
    return count == kUnsetWord || Skip(static_cast<std::uint64_t>(count) * 4);
}

bool IFC_SwapRecordScan::ScanMeasureValue() {
    std::uint8_t kind = 0;
    if (!ReadKind(kind)) {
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
            return Skip(8);
        case MeasureForm::Number:
            return Skip(kNumberBytes);
        case MeasureForm::Text:
            return ScanString();
        case MeasureForm::IntegerList:
            return ScanIntegerList();
        case MeasureForm::Word:
            return Skip(4);
    }
    return false;
}

bool IFC_SwapRecordScan::ScanPartial(const IFC_EntityDesc& desc) {
    for (std::uint32_t i = 0; i < desc.attributeCount; ++i) {
        const IFC_AttributeDesc& a = desc.attributes[i];
        bool fits = true;
        switch (a.kind) {
            case IFC_AttrKind::Reference:
                fits = Skip(kInstanceBytes);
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
                fits = Skip(4);
                break;
            case IFC_AttrKind::Real:
                fits = Skip(8);
                break;
            case IFC_AttrKind::Number:
                fits = Skip(kNumberBytes);
                break;
            case IFC_AttrKind::Aggregate: {
                std::uint32_t count = 0;
                if (!ReadWord(count)) {
                    return false;
                }
                // Every element takes at least one byte, so the loop ends with the bytes left.
                for (std::uint32_t n = 0; count != kUnsetWord && n < count && fits; ++n) {
                    switch (a.elementKind) {
                        case IFC_ElementKind::Reference:
                            fits = Skip(kInstanceBytes);
                            break;
                        case IFC_ElementKind::String:
                            fits = ScanString();
                            break;
                        case IFC_ElementKind::Real:
                        case IFC_ElementKind::LengthMeasure:
                            fits = Skip(8);
                            break;
                        case IFC_ElementKind::Integer:
                            fits = Skip(4);
                            break;
                        case IFC_ElementKind::Select:
                            fits =
                                IsSelectOf(a, IFC_SelectType::TrimmingSelect) ? ScanTrimmingSelect()
                                : IsSelectOf(a, IFC_SelectType::MeasureValue) ? ScanMeasureValue()
                                                                              : ScanEntitySelect();
                            break;
                        case IFC_ElementKind::None:
                            fits = false;
                            break;
                    }
                }
                break;
            }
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

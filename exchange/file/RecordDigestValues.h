// RecordDigestValues: how a record digest takes each value of a record, and the walk over a
// record's fields that takes them in the order of its partial records.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "entities/IFC_FieldAt.h"
#include "exchange/file/RecordDigest.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/values/IFC_AggrElements.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/IFC_AnyAggr.h"
#include "step/values/IFC_MeasureValue.h"
#include "step/values/IFC_Primitives.h"
#include "step/values/IFC_Select.h"
#include "step/values/IFC_String.h"
#include "step/values/IFC_TrimmingSelect.h"

namespace record_digest {

constexpr std::uint64_t kSeed = 0xcbf29ce484222325ull;
constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15ull;
// What stands in for a reference that is unset, names no live record, names an owner history,
// or closes a cycle.
constexpr std::uint64_t kUnsetMark = 0x5bd1e995u;
constexpr std::uint64_t kOwnerHistoryMark = 0x2545f491u;
constexpr std::uint64_t kCycleMark = 0x9e3779b9u;
constexpr std::uint64_t kStoreyPlacementMark = 0x85ebca6bu;
constexpr std::uint64_t kFillingBodyMark = 0xc2b2ae35u;
constexpr std::uint64_t kNotANumberMark = 0x7ff8dead7ff8deadull;

// A real as its value rounded to kDigestedDigits significant digits, ties to even as a correct
// printf rounds them: digits * 10^exponent, digits of exactly that many figures with the real's
// sign (0 with exponent 0 for either zero). An infinity keeps its bits as digits, exponent
// kInfiniteExponent.
struct RoundedReal {
    std::int64_t digits = 0;
    std::int32_t exponent = 0;
};

// The real rounded to 15 significant digits (kDigestedDigits), ties to even: what a digest
// takes of it.
RoundedReal RoundedToDigestedDigits(double value);

// The running digest of a record: each value taken as one 64-bit word, xored into the digest
// rotated (so that a word equal to the digest, as a part's digest made from the same start may
// be, leaves no fixed value) and multiplied by an odd constant. Each step maps distinct words,
// and distinct digests, to distinct digests, and costs one multiplication per value where a
// byte a step paid one for every byte.
struct Mixer {
    std::uint64_t digest = kSeed;

    void Mix(std::uint64_t word) { digest = (std::rotl(digest, 27) ^ word) * kMultiplier; }
    template <class T>
    void Word(T value) {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>);
        if constexpr (std::is_enum_v<T>) {
            Mix(static_cast<std::uint64_t>(static_cast<std::underlying_type_t<T>>(value)));
        } else {
            Mix(static_cast<std::uint64_t>(value));
        }
    }
    // Bytes eight to a word, the last word filled with zeros (the count is mixed before them).
    void Bytes(const char* bytes, std::size_t count) {
        std::size_t k = 0;
        for (; k + 8 <= count; k += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + k, 8);
            Mix(word);
        }
        if (k < count) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + k, count - k);
            Mix(word);
        }
    }
    // A real as its value rounded to kDigestedDigits significant digits. Any spelling that reads
    // back as the same double (17 digits, or the shortest that does) and the spelling with 15
    // digits give the same digest: a value written with fewer digits than a double holds is no
    // edit. An edit of one unit in the 15th digit, or in any digit before it, changes it. A
    // spelling with 16 digits rounds twice and may land on the other side of a value that lies
    // within a twentieth of a unit of the 15th digit from its half. -0 is 0; every NaN is one
    // value; an infinity counts as itself.
    [[gnu::always_inline]] void Real(double value) {
        if (value != value) {
            Word(kNotANumberMark);
            return;
        }
        // Either zero, the commonest real, rounds to digits 0 and exponent 0 without a call.
        if (value == 0.0) {
            Word(std::int64_t{0});
            Word(std::int32_t{0});
            return;
        }
        const RoundedReal rounded = RoundedToDigestedDigits(value);
        Word(rounded.digits);
        Word(rounded.exponent);
    }

    [[gnu::always_inline]] void Text(const IFC_String& text) {
        Word<std::uint8_t>(text.IsSet() ? 1 : 0);
        const std::string_view view = text.View();
        Word(view.size());
        Bytes(view.data(), view.size());
    }
};

inline bool IsSelectOf(const IFC_AttributeDesc& a, IFC_SelectType type) {
    return a.typeIndex == static_cast<std::int16_t>(type);
}

template <class T>
T LoadWord(const unsigned char* field) {
    T value{};
    std::memcpy(&value, field, sizeof value);
    return value;
}

// The walk over the fields of one record. Reference(target) answers what a reference counts as;
// with mixer null only the references are visited.
template <class Reference>
struct FieldWalk {
    Reference& reference;
    Mixer* mixer = nullptr;

    void Ref(IFC_Instance* target) {
        const std::uint64_t value = reference(target);
        if (mixer != nullptr) mixer->Word(value);
    }

    void Measure(const IFC_MeasureValue& measure) {
        if (mixer == nullptr) return;
        const IFC_MeasureCell* cell = measure.GetCell();
        if (cell == nullptr) {
            mixer->Word<std::uint8_t>(0xFF);
            return;
        }
        mixer->Word(cell->kind_);
        double real = 0.0;
        if (measure.GetReal(real)) {
            mixer->Real(real);
        } else if (cell->kind_ == IFC_MeasureValue::kDescriptiveMeasure ||
                   cell->kind_ == IFC_MeasureValue::kString) {
            mixer->Text(cell->text_);
        } else if (cell->kind_ == IFC_MeasureValue::kNumericMeasure ||
                   cell->kind_ == IFC_MeasureValue::kCountMeasure) {
            mixer->Real(cell->number_.AsReal());
        } else if (cell->kind_ == IFC_MeasureValue::kTimeStamp ||
                   cell->kind_ == IFC_MeasureValue::kInteger) {
            mixer->Word(cell->integer_);
        } else if (cell->kind_ == IFC_MeasureValue::kBoolean) {
            mixer->Word(cell->boolean_);
        } else if (cell->kind_ == IFC_MeasureValue::kCompoundPlaneAngleMeasure) {
            for (const IFC_AggrNode* node = cell->list_.First(); node; node = node->next_) {
                mixer->Word(IFC_IntElements::ValueOf(*node).value);
            }
        }
    }

    void Field(WalkKind kind, WalkKind elements, const unsigned char* field) {
        switch (kind) {
            case WalkKind::Reference:
                Ref(IFC_FieldAt<IFC_Hnd>(field).Instance());
                return;
            case WalkKind::Measure:
                Measure(IFC_FieldAt<IFC_MeasureValue>(field));
                return;
            case WalkKind::Select: {
                const IFC_Select& select = IFC_FieldAt<IFC_Select>(field);
                if (mixer != nullptr) mixer->Word<std::uint8_t>(select.IsSet() ? 1 : 0);
                Ref(select.Reference().Instance());
                return;
            }
            case WalkKind::Aggregate:
                Elements(elements, IFC_FieldAt<IFC_AnyAggr>(field));
                return;
            default:
                break;
        }
        if (mixer == nullptr) return;
        switch (kind) {
            case WalkKind::String:
            case WalkKind::Verbatim:
                mixer->Text(IFC_FieldAt<IFC_String>(field));
                break;
            case WalkKind::Word:
                mixer->Word(LoadWord<std::uint32_t>(field));
                break;
            case WalkKind::Integer:
                mixer->Word(LoadWord<std::int32_t>(field));
                break;
            case WalkKind::Real:
                mixer->Real(LoadWord<double>(field));
                break;
            case WalkKind::Number: {
                const IFC_Number& number = IFC_FieldAt<IFC_Number>(field);
                mixer->Word(number.type);
                if (number.IsSet()) mixer->Real(number.AsReal());
                break;
            }
            default:
                break;
        }
    }

    // The elements, all of one kind: references, trimmings, selects, strings, reals or
    // integers; any other kind counts by the number of elements alone.
    void Elements(WalkKind kind, const IFC_AnyAggr& aggregate) {
        if (mixer != nullptr) mixer->Word(aggregate.Count());
        const IFC_AggrNode* node = aggregate.First();
        switch (kind) {
            case WalkKind::Reference:
                for (; node; node = node->next_) Ref(IFC_RefElements::ValueOf(*node).Instance());
                break;
            case WalkKind::Trimming:
                for (; node; node = node->next_) {
                    const IFC_TrimmingSelect& trimming = IFC_TrimmingElements::ValueOf(*node);
                    const IFC_Hnd point = trimming.Point();
                    if (point.Instance() != nullptr) {
                        Ref(point.Instance());
                    } else if (mixer != nullptr) {
                        mixer->Real(trimming.Parameter());
                    }
                }
                break;
            case WalkKind::Select:
                for (; node; node = node->next_) {
                    Ref(IFC_SelectElements::ValueOf(*node).Reference().Instance());
                }
                break;
            case WalkKind::String:
                if (mixer == nullptr) break;
                for (; node; node = node->next_) mixer->Text(IFC_StringElements::ValueOf(*node));
                break;
            case WalkKind::Real:
                if (mixer == nullptr) break;
                for (; node; node = node->next_)
                    mixer->Real(IFC_RealElements::ValueOf(*node).value);
                break;
            case WalkKind::Integer:
                if (mixer == nullptr) break;
                for (; node; node = node->next_) mixer->Word(IFC_IntElements::ValueOf(*node).value);
                break;
            default:
                break;
        }
    }
};

// How the walk takes a field of the attribute, and the elements of an aggregate.
WalkKind KindOf(const IFC_AttributeDesc& a);
WalkKind ElementKindOf(const IFC_AttributeDesc& a);

}  // namespace record_digest

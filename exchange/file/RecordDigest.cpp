// RecordDigest: a walk over each record's attributes that digests its values and, through the
// digests already taken, the records it refers to.
#include "exchange/file/RecordDigest.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "entities/IFC151Handles.gen.h"
#include "entities/IFC_AttributeAccess.h"
#include "entities/IFC_FieldAt.h"
#include "entities/IFC_InverseAccess.h"
#include "entities/IFC_PartialEngine.h"
#include "entities/IFC_ValidationPlan.h"
#include "exchange/identity/GlobalIdKey.h"
#include "step/file/IFC_File.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_InstanceList.h"
#include "step/values/IFC_AggrElements.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/IFC_AnyAggr.h"
#include "step/values/IFC_MeasureValue.h"
#include "step/values/IFC_PageChunks.h"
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

// Every decimal of 15 significant digits reads as a double that gives those digits back, which
// is not so of 16: 15 is the most a peer's spelling may drop and still tell the same value.
constexpr int kDigestedDigits = 15;
constexpr std::int32_t kInfiniteExponent = 0x7fffffff;
// 10^k for k up to 22, every one of them a double exactly.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr double kDigitsBound = 1e15;  // 10^kDigestedDigits
// The same as whole numbers, 10^k for k up to kDigestedDigits - 1.
constexpr std::int64_t kWholePowersOfTen[] = {
    1,           10,           100,           1000,           10000,
    100000,      1000000,      10000000,      100000000,      1000000000,
    10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000};
constexpr std::int64_t kWholeDigitsBound = 1000000000000000;
// The largest double, 1.7976931348623157e308, rounded: an unset real holds it, and many records
// do, where its conversion would print 309 digits each time.
constexpr RoundedReal kLargestRounded{179769313486232, 308 - (kDigestedDigits - 1)};

// The rounding of a magnitude by printf's decimal conversion: exact for every double, and taken
// where the product below cannot be made exact (below 1e-8 and from 1e15 up).
RoundedReal RoundedByConversion(double magnitude) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", kDigestedDigits - 1, magnitude);
    RoundedReal rounded;
    const char* c = text;
    for (; *c != '\0' && *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') rounded.digits = rounded.digits * 10 + (*c - '0');
    }
    if (*c == 'e') rounded.exponent = static_cast<std::int32_t>(std::atoi(c + 1));
    rounded.exponent -= kDigestedDigits - 1;
    return rounded;
}

RoundedReal RoundedToDigestedDigits(double value) {
    if (value == 0.0) return {};
    if (std::isinf(value)) return {static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(value)),
                                   kInfiniteExponent};
    const double magnitude = std::fabs(value);
    RoundedReal rounded;
    // The decimal exponent of the magnitude, or one below it (the binary exponent times
    // log10(2), 78913 / 2^18, floored): 10^power brings it to between 10^(kDigestedDigits - 1)
    // and 10 kDigitsBound.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
    const int binary = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    int power = kDigestedDigits - 1 - ((binary * 78913) >> 18);
    if (magnitude == std::numeric_limits<double>::max()) {
        rounded = kLargestRounded;
    } else if (magnitude < 1e-8 || magnitude >= kDigitsBound || power < 0 || power > 22) {
        rounded = RoundedByConversion(magnitude);
    } else if (const auto whole = static_cast<std::int64_t>(magnitude);
               static_cast<double>(whole) == magnitude) {
        // A whole number, as most coordinates are: its digits are whole * 10^power exactly.
        std::int64_t digits = whole * kWholePowersOfTen[power];
        if (digits >= kWholeDigitsBound) {
            power -= 1;
            digits = whole * kWholePowersOfTen[power];
        }
        rounded = {digits, -power};
    } else {
        double product = magnitude * kPowersOfTen[power];
        if (product >= kDigitsBound) {
            power -= 1;
            product = magnitude * kPowersOfTen[power];
        }
        // The product exactly: product + error. Rounded to the nearest whole number, ties to
        // even; product - nearest is exact, being at most a half and both near each other.
        const double error = std::fma(magnitude, kPowersOfTen[power], -product);
        // 2^52 added and taken away leaves the nearest whole number, ties to even.
        constexpr double kWhole = 4503599627370496.0;
        double nearest = (product + kWhole) - kWhole;
        const double below = product - nearest;
        const double toUpperHalf = 0.5 - below;
        const double toLowerHalf = -0.5 - below;
        const auto odd = [](double whole) { return (static_cast<std::int64_t>(whole) & 1) != 0; };
        if (error > toUpperHalf || (error == toUpperHalf && error != 0.0 && odd(nearest))) {
            nearest += 1.0;
        } else if (error < toLowerHalf || (error == toLowerHalf && error != 0.0 && odd(nearest))) {
            nearest -= 1.0;
        }
        rounded.digits = static_cast<std::int64_t>(nearest);
        rounded.exponent = -power;
        if (nearest >= kDigitsBound) {
            rounded.digits /= 10;
            rounded.exponent += 1;
        }
    }
    if (value < 0.0) rounded.digits = -rounded.digits;
    return rounded;
}

// The running digest of a record: each value taken as one 64-bit word, xored into the digest
// rotated (so that a word equal to the digest, as a part's digest made from the same start may
// be, leaves no fixed value) and multiplied by an odd constant. Each step maps distinct words,
// and distinct digests, to distinct digests, and costs one multiplication per value where a
// byte a step paid one for every byte.
struct Mixer {
    std::uint64_t digest = kSeed;

    void Mix(std::uint64_t word) {
        digest = (std::rotl(digest, 27) ^ word) * kMultiplier;
    }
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
    void Real(double value) {
        if (value != value) {
            Word(kNotANumberMark);
            return;
        }
        const RoundedReal rounded = RoundedToDigestedDigits(value);
        Word(rounded.digits);
        Word(rounded.exponent);
    }

    void Text(const IFC_String& text) {
        Word<std::uint8_t>(text.IsSet() ? 1 : 0);
        const std::string_view view = text.View();
        Word(view.size());
        Bytes(view.data(), view.size());
    }
};

bool IsSelectOf(const IFC_AttributeDesc& a, IFC_SelectType type) {
    return a.typeIndex == static_cast<std::int16_t>(type);
}

bool IsGlobalId(const IFC_AttributeDesc& a) {
    return a.typeName != nullptr && std::strcmp(a.typeName, "IfcGloballyUniqueId") == 0;
}

bool IsOwnerHistory(const IFC_Instance* instance) {
    return instance != nullptr && instance->HasEntity(IFC_OwnerHistory_Hnd::kEntityCode);
}

bool IsLive(const IFC_Instance* instance) {
    return instance != nullptr && !instance->IsDeleted() &&
           !instance->HasFlag(IFC_Instance::kPlaceholder) && instance->type_ != nullptr;
}

// What a reference of the record counts as: a placement placed on a product goes with that
// product's placement (the chain that frames it), not with the product's body or sets.
IFC_Instance* Followed(const IFC_Instance* from, IFC_Instance* target) {
    if (from != nullptr && from->HasEntity(IFC_LocalPlacement_Hnd::kEntityCode) &&
        IsLive(target) && target->HasEntity(IFC_Product_Hnd::kEntityCode)) {
        return IFC_Product_Hnd(target).GetLocalPlacement().Instance();
    }
    return target;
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
WalkKind KindOf(const IFC_AttributeDesc& a) {
    switch (a.kind) {
        case IFC_AttrKind::Reference:
            return WalkKind::Reference;
        case IFC_AttrKind::Select:
            return IsSelectOf(a, IFC_SelectType::MeasureValue) ? WalkKind::Measure
                                                               : WalkKind::Select;
        case IFC_AttrKind::Aggregate:
            return WalkKind::Aggregate;
        case IFC_AttrKind::String:
            return WalkKind::String;
        case IFC_AttrKind::Enumeration:
        case IFC_AttrKind::Boolean:
        case IFC_AttrKind::Logical:
            return WalkKind::Word;
        case IFC_AttrKind::Integer:
            return WalkKind::Integer;
        case IFC_AttrKind::Real:
            return WalkKind::Real;
        case IFC_AttrKind::Number:
            return WalkKind::Number;
    }
    return WalkKind::None;
}

WalkKind ElementKindOf(const IFC_AttributeDesc& a) {
    switch (a.elementKind) {
        case IFC_ElementKind::Reference:
            return WalkKind::Reference;
        case IFC_ElementKind::Select:
            if (IsSelectOf(a, IFC_SelectType::MeasureValue)) return WalkKind::None;
            return IsSelectOf(a, IFC_SelectType::TrimmingSelect) ? WalkKind::Trimming
                                                                 : WalkKind::Select;
        case IFC_ElementKind::String:
            return WalkKind::String;
        case IFC_ElementKind::Real:
        case IFC_ElementKind::LengthMeasure:
            return WalkKind::Real;
        case IFC_ElementKind::Integer:
            return WalkKind::Integer;
        default:
            return WalkKind::None;
    }
}

// The GlobalId field of the record, read where it lies; null when the record has none.
const IFC_String* ProjectIdOf(IFC_Instance* instance) {
    const unsigned char* field = IFC_LocateField(IFC_Hnd(instance), IFC_Root_Hnd::kEntityCode, 0);
    return field != nullptr ? &IFC_FieldAt<IFC_String>(field) : nullptr;
}

std::uint64_t IdentityDigest(IFC_Instance* instance) {
    static const IFC_String kUnsetText;
    const IFC_String* id = ProjectIdOf(instance);
    Mixer mixer;
    mixer.Text(id != nullptr ? *id : kUnsetText);
    return mixer.digest;
}

// The inverse rows the products' digests follow, looked up once by their names.
struct InverseRows {
    std::uint32_t hasOpenings;
    std::uint32_t fillsVoids;
    std::uint32_t hasFillings;
    std::uint32_t connectedTo;
    std::uint32_t connectedFrom;
};

const InverseRows& Rows() {
    static const InverseRows rows{IFC_InverseRowOf("IfcBuildingElement", "HasOpenings"),
                                  IFC_InverseRowOf("IfcBuildingElement", "FillsVoids"),
                                  IFC_InverseRowOf("IfcOpeningElement", "HasFillings"),
                                  IFC_InverseRowOf("IfcElement", "ConnectedTo"),
                                  IFC_InverseRowOf("IfcElement", "ConnectedFrom")};
    return rows;
}

// Calls visit with each live relation that refers to the live instance through the row.
template <class Visit>
void ForEachRelation(IFC_Instance* instance, std::uint32_t row, Visit&& visit) {
    if (!IsLive(instance)) return;
    IFC_ForEachInverseReferrer(*instance, row, std::forward<Visit>(visit));
}

// The entities whose records a product's digest may take in: the products, the connections
// between elements (whose records the connection's digest takes), every entity that an
// attribute of theirs names, and so on, each with its subtypes; a select names its members.
// Found once from the schema. A record of no such entity is never digested ahead of time.
class ReachedEntities {
public:
    ReachedEntities() {
        Add(IFC_Product_Hnd::kEntityCode);
        Add(IFC_RelConnectsElems_Hnd::kEntityCode);
        // What a record of the user's own entity refers to is not known.
        reached_[kUserDefinedEntity] = true;
        while (!pending_.empty()) {
            const IFC_EntityDesc* const desc = IFC_GetEntityDesc(pending_.back());
            pending_.pop_back();
            AddNamedBy(*desc);
        }
    }
    bool Reached(std::uint32_t entity) const { return entity >= kEntityCount || reached_[entity]; }

private:
    void Add(std::uint32_t entity) {
        const IFC_EntityDesc* const desc = IFC_GetEntityDesc(entity);
        if (desc == nullptr || reached_[entity]) return;
        reached_[entity] = true;
        pending_.push_back(entity);
        for (IFC_EntityDesc* const* sub = desc->oneofSubtypes; sub != nullptr && *sub != nullptr;
             ++sub) {
            Add((*sub)->entityIndex);
        }
    }
    // The entities that the attributes of the entity and of its supertypes name.
    void AddNamedBy(const IFC_EntityDesc& desc) {
        for (std::uint32_t i = 0; i < desc.attributeCount; ++i) {
            const IFC_AttributeDesc& a = desc.attributes[i];
            const bool select =
                a.kind == IFC_AttrKind::Select ||
                (a.kind == IFC_AttrKind::Aggregate && a.elementKind == IFC_ElementKind::Select);
            if (select) {
                AddMembers(a);
            } else if (a.typeIndex >= 0 && (a.kind == IFC_AttrKind::Reference ||
                                            (a.kind == IFC_AttrKind::Aggregate &&
                                             a.elementKind == IFC_ElementKind::Reference))) {
                Add(static_cast<std::uint32_t>(a.typeIndex));
            }
        }
        for (IFC_EntityDesc* const* super = desc.supertypes; super != nullptr && *super != nullptr;
             ++super) {
            AddNamedBy(**super);
        }
    }
    // The members of the attribute's select.
    void AddMembers(const IFC_AttributeDesc& a) {
        if (IsSelectOf(a, IFC_SelectType::MeasureValue)) return;
        if (IsSelectOf(a, IFC_SelectType::TrimmingSelect)) {
            Add(IFC_CartesianPoint_Hnd::kEntityCode);
            return;
        }
        if (const IFC_SelectMembers* members = IFC_EntitySelectMembers(a.typeIndex)) {
            for (std::uint32_t k = 0; k < members->count; ++k) Add(members->entities[k]);
            return;
        }
        // A select of members not listed may hold any record.
        for (std::uint32_t entity = 0; entity < kEntityCount; ++entity) Add(entity);
    }
    bool reached_[kEntityCount] = {};
    std::vector<std::uint32_t> pending_;
};

const ReachedEntities& Reached() {
    static const ReachedEntities reached;
    return reached;
}

// Makes the whole pages within [from, from + bytes) resident in one call: a table by instance
// number is written all over, and a page fault for each of its pages, one at a time as the
// records are digested, costs the system more.
void PopulateTable(void* from, std::size_t bytes) {
    static const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto address = reinterpret_cast<std::uintptr_t>(from);
    const std::uintptr_t start = (address + page - 1) & ~(page - 1);
    const std::uintptr_t end = (address + bytes) & ~(page - 1);
    if (end > start) IFC_PopulatePages(reinterpret_cast<void*>(start), end - start);
}

}  // namespace record_digest

CXRecordDigester::WalkPlan CXRecordDigester::LookUpPlan(IFC_Instance& instance) {
    using namespace record_digest;
    const IFC_InstanceType* const type = instance.type_;
    RecentPlan& recent = recentPlans_[RecentSlot(type)];
    auto [found, added] = plans_.try_emplace(type, WalkPlan{nullptr, 0, false, false});
    if (added) {
        // Every record of a type holds the same partial records at the same offsets.
        struct Maker {
            std::vector<WalkStep> steps;
            const std::uint8_t* block;
            bool reached;
        } maker{{}, instance.GetDataBlock(), false};
        const auto visit = [](void* context, std::uint32_t entity, void* record) {
            auto& make = *static_cast<Maker*>(context);
            make.steps.push_back({entity, WalkKind::Open, WalkKind::None});
            if (Reached().Reached(entity)) make.reached = true;
            const IFC_EntityDesc* desc = IFC_GetEntityDesc(entity);
            if (desc == nullptr || entity == kUserDefinedEntity) return;
            const auto at =
                static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(record) - make.block);
            for (std::uint32_t i = 0; i < desc->attributeCount; ++i) {
                const IFC_AttributeDesc& a = desc->attributes[i];
                // A GlobalId, a string of its own type, is left out.
                if (a.kind == IFC_AttrKind::String && IsGlobalId(a)) continue;
                const WalkKind kind = KindOf(a);
                if (kind == WalkKind::None) continue;
                make.steps.push_back(
                    {at + a.nativeOffset, kind,
                     kind == WalkKind::Aggregate ? ElementKindOf(a) : WalkKind::None});
            }
            if (desc->extraParamsOffset != kNoExtraParameters) {
                make.steps.push_back(
                    {at + desc->extraParamsOffset, WalkKind::Verbatim, WalkKind::None});
            }
        };
        IFC_ForEachHeldPartial(instance, visit, &maker);
        const std::vector<WalkStep>& steps = steps_.emplace_back(std::move(maker.steps));
        found->second = {steps.data(), static_cast<std::uint32_t>(steps.size()), maker.reached,
                         instance.HasEntity(IFC_LocalPlacement_Hnd::kEntityCode)};
    }
    recent = {type, found->second};
    return recent.plan;
}

template <class Reference>
void CXRecordDigester::WalkFields(IFC_Instance& instance, const WalkPlan& plan,
                                  Reference& reference, record_digest::Mixer* mixer) {
    using namespace record_digest;
    FieldWalk<Reference> walk{reference, mixer};
    const std::uint8_t* block = IFC_IsSettled(instance) ? instance.data_ : instance.GetDataBlock();
    for (const WalkStep* step = plan.steps; step != plan.steps + plan.count; ++step) {
        if (step->kind == WalkKind::Open) {
            if (mixer != nullptr) mixer->Word(step->at);
            // A store that swaps may have taken the block out while a reference was followed.
            if (instance.IsSwappedOut()) block = instance.GetDataBlock();
        } else {
            walk.Field(step->kind, step->elements, block + step->at);
        }
    }
}

template <class Unknown>
std::uint64_t CXRecordDigester::ReferenceOf(IFC_Instance* from, IFC_Instance* target,
                                            bool elementsByIdentity, bool& framed,
                                            Unknown& unknown) {
    using namespace record_digest;
    auto digestOf = [&](IFC_Instance* referred, std::uint8_t marks) -> std::uint64_t {
        const std::uint64_t* digest = Digested(referred, framed);
        if (digest == nullptr) digest = unknown(referred, marks);
        if (digest != nullptr) return *digest;
        framed = true;
        return kCycleMark;
    };
    if (!IsLive(target)) return kUnsetMark;
    if (IsOwnerHistory(target)) return kOwnerHistoryMark;
    const std::uint8_t marks = MarksOf(target);
    if ((marks & kWatched) != 0) framed = true;
    if ((marks & kIdentity) != 0) {
        if (const IdentityPlacement* owner = IdentityOfPlacement(from, target)) {
            // The product by its identity, on the chain it stands on where that counts.
            Mixer mixer;
            mixer.Word(kStoreyPlacementMark);
            mixer.Word(owner->identity);
            if (owner->withBase) {
                IFC_Instance* const base = PlacementBase(target);
                mixer.Word(IsLive(base) ? digestOf(base, MarksOf(base)) : kUnsetMark);
            }
            return mixer.digest;
        }
    }
    if (elementsByIdentity && target->HasEntity(IFC_Elem_Hnd::kEntityCode)) {
        return IdentityDigest(target);
    }
    if ((marks & kDigested) != 0 && InTable(target)) {
        // Taken here, in the table, without a second look-up.
        if ((marks & kFramed) != 0) framed = true;
        return digestsByNumber_[target->number_];
    }
    return digestOf(target, marks);
}

template <class Unknown>
std::uint64_t CXRecordDigester::Walked(IFC_Instance* instance, const WalkPlan& plan,
                                       bool elementsByIdentity, bool& framed, Unknown& unknown) {
    using namespace record_digest;
    auto reference = [&](IFC_Instance* referred) -> std::uint64_t {
        if (cut_) return 0;
        // A placement refers to a product through the product's placement.
        IFC_Instance* const target = plan.placement ? Followed(instance, referred) : referred;
        if (target == nullptr) return kUnsetMark;
        // The common case first: a record digested here, held in the table, that counts as
        // itself. Its digest is taken without a look at the record: a record is digested only
        // while it is live, and never an owner history.
        if (!elementsByIdentity && target->number_ < marksByNumber_.size()) {
            const std::uint8_t marks = marksByNumber_[target->number_];
            if ((marks & (kDigested | kShared | kIdentity | kWatched)) == kDigested) {
                if ((marks & kFramed) != 0) framed = true;
                return digestsByNumber_[target->number_];
            }
        }
        if (IsOwnerHistory(target)) return IsLive(target) ? kOwnerHistoryMark : kUnsetMark;
        return ReferenceOf(instance, target, elementsByIdentity, framed, unknown);
    };
    Mixer mixer;
    WalkFields(*instance, plan, reference, &mixer);
    return mixer.digest;
}

const std::uint64_t* CXRecordDigester::DescendTo(IFC_Instance* referred, std::uint8_t marks,
                                                 int depth, bool& framed) {
    // What a reference counts as while the walk unwinds: never kept.
    static const std::uint64_t kCut = 0;
    // A placement's base may be an owner history, which no walk digests.
    if (record_digest::IsOwnerHistory(referred)) return nullptr;
    if (depth > kDeepest || (marks & kOpen) != 0) cut_ = true;
    if (cut_) return &kCut;
    const std::uint64_t* const taken = Descend(referred, depth, framed);
    return taken != nullptr ? taken : &kCut;
}

const std::uint64_t* CXRecordDigester::Descend(IFC_Instance* instance, int depth, bool& framed) {
    using namespace record_digest;
    const Slot slot = SlotOf(instance);
    slot.marks |= kOpen;
    bool own = false;
    const std::uint64_t digest =
        Walked(instance, false, own, [&](IFC_Instance* referred, std::uint8_t marks) {
            return DescendTo(referred, marks, depth + 1, own);
        });
    slot.marks &= static_cast<std::uint8_t>(~kOpen);
    if (cut_) return nullptr;
    // Slots stay where they are: the table is sized once, the map keeps its nodes.
    slot.digest = digest;
    slot.marks |= own ? kDigested | kFramed : kDigested;
    if (own) framed = true;
    return &slot.digest;
}

void CXRecordDigester::DigestByStack(IFC_Instance* root) {
    using namespace record_digest;
    // A record is digested once every record it refers to is, but for one still open above it
    // (a cycle).
    std::vector<std::pair<IFC_Instance*, bool>>& stack = stack_;
    stack.assign(1, {root, false});
    const auto none = [](IFC_Instance*, std::uint8_t) -> const std::uint64_t* { return nullptr; };
    while (!stack.empty()) {
        auto& [instance, expanded] = stack.back();
        IFC_Instance* const current = instance;
        if (expanded) {
            stack.pop_back();
            const Slot slot = SlotOf(current);
            slot.marks &= static_cast<std::uint8_t>(~kOpen);
            if ((slot.marks & kDigested) == 0) {
                bool framed = false;
                slot.digest = Walked(current, false, framed, none);
                slot.marks |= framed ? kDigested | kFramed : kDigested;
            }
            continue;
        }
        const Slot slot = SlotOf(current);
        if ((slot.marks & kDigested) != 0) {
            stack.pop_back();
            continue;
        }
        expanded = true;
        slot.marks |= kOpen;
        auto push = [&](IFC_Instance* referred) -> std::uint64_t {
            IFC_Instance* const target = Followed(current, referred);
            const IdentityPlacement* const owner = IdentityOfPlacement(current, target);
            IFC_Instance* const next = owner == nullptr ? target
                                       : owner->withBase ? PlacementBase(target)
                                                         : nullptr;
            bool framed = false;
            if (IsLive(next) && !IsOwnerHistory(next) && (MarksOf(next) & kOpen) == 0 &&
                Digested(next, framed) == nullptr) {
                stack.emplace_back(next, false);
            }
            return 0;
        };
        WalkFields(*current, PlanOf(*current), push, nullptr);
    }
}

void CXRecordDigester::DigestInStoreOrder(IFC_File& model) {
    using namespace record_digest;
    // A reference to a record not digested yet digests it first, as Of would, through a few
    // records at most: what a record written further on refers to mostly lies close by. Where
    // that meets a cycle or goes deeper, the record is left for Of.
    bool framed = false;
    const auto descend = [this, &framed](IFC_Instance* referred, std::uint8_t marks) {
        return DescendTo(referred, marks, kDeepest - kPassDepth, framed);
    };
    // Past this many records left more than taken, the file is not written in that order.
    constexpr std::size_t kLeftBeyondTaken = 4096;
    // One pass from the least recent record, or from the most recent; true when it went through.
    const auto pass = [&](bool forward) {
        std::size_t taken = 0;
        std::size_t left = 0;
        for (IFC_Instance* i = forward ? model.LeastRecent() : model.MostRecent(); i != nullptr;
             i = forward ? IFC_File::Newer(*i) : IFC_File::Older(*i)) {
            if (!IsLive(i) || IsOwnerHistory(i)) continue;
            // The record's marks in the table, looked at once; the map otherwise.
            const std::uint32_t number = i->number_;
            std::uint8_t* const marks =
                number < marksByNumber_.size() && (marksByNumber_[number] & kShared) == 0
                    ? &marksByNumber_[number]
                    : nullptr;
            if (((marks != nullptr ? *marks : MarksInMap(i)) & kDigested) != 0) continue;
            // A record no product's digest takes in is left to Of, which never meets it.
            const WalkPlan plan = PlanOf(*i);
            if (!plan.reached) continue;
            framed = false;
            const std::uint64_t digest = Walked(i, plan, false, framed, descend);
            if (cut_) {
                cut_ = false;
                if (++left > taken + kLeftBeyondTaken) return false;
                continue;
            }
            // Every record it refers to is digested: no cycle reaches it, as none reaches them.
            const std::uint8_t digested = framed ? kDigested | kFramed : kDigested;
            if (marks != nullptr) {
                digestsByNumber_[number] = digest;
                *marks |= digested;
            } else {
                const Slot slot = SlotOf(i);
                slot.digest = digest;
                slot.marks |= digested;
            }
            ++taken;
        }
        return true;
    };
    // A file that writes each record before what it refers to is taken from its other end.
    if (!pass(true)) pass(false);
}

std::uint64_t CXRecordDigester::Of(IFC_Instance* root) {
    using namespace record_digest;
    if (!IsLive(root)) return kUnsetMark;
    if (IsOwnerHistory(root)) return kOwnerHistoryMark;
    bool framed = false;
    if (const std::uint64_t* digest = Digested(root, framed)) return *digest;
    if (const std::uint64_t* digest = Descend(root, 0, framed)) return *digest;
    // What the walk digested stays: no cycle reaches it, so any order gives it the same.
    cut_ = false;
    DigestByStack(root);
    return *Digested(root, framed);
}

CXRecordDigester::CXRecordDigester(IFC_File& model, std::vector<IFC_Instance*>* products) {
    // The store's count and highest number, which bound the numbers its records hold.
    const std::size_t count = model.Count();
    const std::uint32_t largest = model.HighestNumber();
    // Numbers as dense as a file's, renumbered or with gaps, get the table; its memory stays
    // within a few bytes per record whatever numbers a file gives.
    std::size_t size = 0;
    if (count != 0 && largest <= 4 * count + 1024) {
        size = largest + std::size_t{1};
        marksByNumber_.reserve(size);
        record_digest::PopulateTable(marksByNumber_.data(), size);
        marksByNumber_.assign(size, 0);
        // Each digest is written before it is read; nearly every record is digested.
        digestsByNumber_ = std::make_unique_for_overwrite<std::uint64_t[]>(size);
        record_digest::PopulateTable(digestsByNumber_.get(), size * sizeof(std::uint64_t));
    } else if (products == nullptr) {
        return;
    }
    // A record whose number lies beyond the table is kept in the map; one whose number another
    // record holds as well, too.
    for (IFC_Instance* i = model.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        if (products != nullptr && !i->IsDeleted() && i->HasEntity(IFC_Product_Hnd::kEntityCode)) {
            products->push_back(i);
        }
        if (i->number_ >= size) continue;
        std::uint8_t& marks = marksByNumber_[i->number_];
        marks |= (marks & kNumbered) != 0 ? kShared : kNumbered;
    }
}

CXRecordDigester CXRecordDigester::Layered() {
    CXRecordDigester layered;
    layered.base_ = this;
    return layered;
}

bool CXRecordDigester::InTable(const IFC_Instance* instance) const {
    return instance->number_ < marksByNumber_.size() &&
           (marksByNumber_[instance->number_] & kShared) == 0;
}

std::uint8_t CXRecordDigester::MarksInMap(const IFC_Instance* instance) const {
    if (others_.empty() || !MayBeInMap(instance)) return 0;
    const auto found = others_.find(instance);
    return found != others_.end() ? found->second.marks : 0;
}

CXRecordDigester::Slot CXRecordDigester::SlotOf(const IFC_Instance* instance) {
    if (InTable(instance)) {
        return {digestsByNumber_[instance->number_], marksByNumber_[instance->number_]};
    }
    if (base_ != nullptr) base_->SlotOf(instance).marks |= kLayered;
    Kept& kept = others_[instance];
    return {kept.digest, kept.marks};
}

const std::uint64_t* CXRecordDigester::Digested(const IFC_Instance* instance,
                                                bool& framed) const {
    if (instance == nullptr) return nullptr;
    if (InTable(instance)) {
        const std::uint8_t marks = marksByNumber_[instance->number_];
        if ((marks & kDigested) != 0) {
            if ((marks & kFramed) != 0) framed = true;
            return &digestsByNumber_[instance->number_];
        }
    } else if (!others_.empty() && MayBeInMap(instance)) {
        const auto found = others_.find(instance);
        if (found != others_.end() && (found->second.marks & kDigested) != 0) {
            if ((found->second.marks & kFramed) != 0) framed = true;
            return &found->second.digest;
        }
    }
    return base_ != nullptr ? base_->Shared(instance) : nullptr;
}

const std::uint64_t* CXRecordDigester::Shared(const IFC_Instance* instance) const {
    bool framed = false;
    const std::uint8_t marks = MarksOf(instance);
    const std::uint64_t* const digest = Digested(instance, framed);
    return framed || (marks & kWatched) != 0 ? nullptr : digest;
}

void CXRecordDigester::NoteStoreyPlacement(IFC_Instance* storey) {
    NoteIdentityPlacement(storey, true);
}

void CXRecordDigester::NoteHostPlacement(IFC_Instance* element) {
    NoteIdentityPlacement(element, false);
}

void CXRecordDigester::NoteIdentityPlacement(IFC_Instance* product, bool withBase) {
    if (!record_digest::IsLive(product)) return;
    const IFC_Instance* placement = IFC_Product_Hnd(product).GetLocalPlacement().Instance();
    if (record_digest::IsLive(placement)) {
        const auto [noted, added] = identityPlacements_.try_emplace(placement);
        if (added) {
            noted->second = {product, record_digest::IdentityDigest(product), withBase};
            SlotOf(placement).marks |= kIdentity;
        }
        if (base_ != nullptr) base_->SlotOf(placement).marks |= kWatched;
    }
}

IFC_Instance* CXRecordDigester::PlacementBase(IFC_Instance* placement) {
    IFC_Instance* const relTo =
        IFC_LocalPlacement_Hnd(placement).GetPlacementRelTo().Reference().Instance();
    return record_digest::Followed(placement, relTo);
}

const CXRecordDigester::IdentityPlacement* CXRecordDigester::IdentityOfPlacement(
    const IFC_Instance* from, const IFC_Instance* target) const {
    if (identityPlacements_.empty() || target == nullptr) return nullptr;
    if ((MarksOf(target) & kIdentity) == 0) return nullptr;
    const auto found = identityPlacements_.find(target);
    if (found == identityPlacements_.end() || found->second.product == from) return nullptr;
    return &found->second;
}

std::uint64_t CXRecordDigester::Unordered(std::size_t from) {
    using namespace record_digest;
    const auto first = relations_.begin() + static_cast<std::ptrdiff_t>(from);
    std::sort(first, relations_.end());
    Mixer mixer;
    mixer.Word(static_cast<std::uint64_t>(relations_.end() - first));
    for (auto digest = first; digest != relations_.end(); ++digest) mixer.Word(*digest);
    relations_.resize(from);
    return mixer.digest;
}

std::uint64_t CXRecordDigester::OpeningWithFillings(IFC_Instance* opening) {
    using namespace record_digest;
    const std::size_t fillings = relations_.size();
    ForEachRelation(opening, Rows().hasFillings, [&](IFC_Instance* rel) {
        relations_.push_back(
            Of(IFC_RelFillsElement_Hnd(rel).GetRelatedBuildingElement().Instance()));
    });
    Mixer mixer;
    mixer.Word(Of(opening));
    mixer.Word(Unordered(fillings));
    return mixer.digest;
}

CXProductRecordDigest CXRecordDigester::OfProduct(IFC_Instance* product, bool* fills) {
    using namespace record_digest;
    CXProductRecordDigest digest;
    if (!IsLive(product)) return digest;
    Mixer own;
    own.Word(Of(product));
    const IFC_Hnd handle(product);
    if (handle.IsKindOf(IFC_Elem_Hnd::kEntityCode)) {
        const std::size_t connections = relations_.size();
        for (const bool relating : {true, false}) {
            // The other element goes by its GlobalId; what else the connection refers to (its
            // geometry) by its digest, taken here when no record took it before.
            const auto connection = [&](IFC_Instance* rel) {
                const auto digested = [this](IFC_Instance* referred,
                                             std::uint8_t) -> const std::uint64_t* {
                    Of(referred);
                    bool ignored = false;
                    return Digested(referred, ignored);
                };
                Mixer mixer;
                mixer.Word<std::uint8_t>(relating ? 1 : 2);
                bool framed = false;
                mixer.Word(Walked(rel, true, framed, digested));
                relations_.push_back(mixer.digest);
            };
            ForEachRelation(product, relating ? Rows().connectedTo : Rows().connectedFrom,
                            connection);
        }
        own.Word(Unordered(connections));
    }
    if (handle.IsKindOf(IFC_OpeningElement_Hnd::kEntityCode)) {
        own.Word(OpeningWithFillings(product));
    }
    const bool building = handle.IsKindOf(IFC_BuildingElement_Hnd::kEntityCode);
    if (building) {
        const std::size_t filled = relations_.size();
        ForEachRelation(product, Rows().fillsVoids, [&](IFC_Instance* rel) {
            relations_.push_back(
                Of(IFC_RelFillsElement_Hnd(rel).GetRelatingOpeningElement().Instance()));
        });
        if (fills != nullptr) *fills = relations_.size() != filled;
        own.Word(Unordered(filled));
    }
    const std::size_t openings = relations_.size();
    if (building) {
        ForEachRelation(product, Rows().hasOpenings, [&](IFC_Instance* rel) {
            const IFC_OpeningElement_Hnd opening =
                IFC_RelVoidsElem_Hnd(rel).GetRelatedOpeningElement();
            if (opening.IsLive()) {
                const std::uint64_t withFillings = OpeningWithFillings(opening.Instance());
                relations_.push_back(withFillings);
            }
        });
    }
    digest.own = own.digest;
    Mixer whole;
    whole.Word(digest.own);
    whole.Word(Unordered(openings));
    digest.whole = whole.digest;
    return digest;
}

void NoteProductRecordDigests(CXRecordDigests& digests, IFC_File& model) {
    using namespace record_digest;
    digests.Clear();
    const IFC_ReorderSuspension keepOrder(model);
    std::vector<IFC_Instance*> products;
    CXRecordDigester digester(model, &products);
    // The same walk with each voided element's placement by its identity: what an opening, or
    // a door or window filling one, holds apart from where its element stands.
    CXRecordDigester local = digester.Layered();
    // The placements of the storeys and of the elements that openings void are noted before
    // anything is digested; the products without a GlobalId are left out on the way.
    std::size_t identified = 0;
    std::vector<const IFC_String*> ids;
    ids.reserve(products.size());
    for (IFC_Instance* i : products) {
        const IFC_Hnd handle(i);
        if (handle.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode)) {
            digester.NoteStoreyPlacement(i);
            local.NoteStoreyPlacement(i);
        } else if (handle.IsKindOf(IFC_BuildingElement_Hnd::kEntityCode) &&
                   IFC_CountInverseReferrers(*i, Rows().hasOpenings) != 0) {
            local.NoteHostPlacement(i);
        }
        const IFC_String* id = ProjectIdOf(i);
        if (id != nullptr && id->IsSet() && id->Text()[0] != '\0') {
            products[identified++] = i;
            ids.push_back(id);
        }
    }
    products.resize(identified);
    digester.DigestInStoreOrder(model);
    digests.Reserve(products.size());
    for (std::size_t k = 0; k < products.size(); ++k) {
        IFC_Instance* const i = products[k];
        const IFC_Hnd handle(i);
        bool fills = false;
        CXProductRecordDigest digest = digester.OfProduct(i, &fills);
        digest.local = digest.own;
        if (handle.IsKindOf(IFC_OpeningElement_Hnd::kEntityCode)) {
            digest.local = local.Of(i);
        } else if (fills) {
            Mixer body;
            body.Word(kFillingBodyMark);
            body.Word(digester.Of(IFC_Product_Hnd(i).GetProductShape().Instance()));
            digest.local = body.digest;
        }
        digests.Note(GlobalIdKeyOf(ids[k]->Text()), digest);
    }
}

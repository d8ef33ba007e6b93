// ElementDigest: a 64-bit digest of what a host element is, stable across reads of the element.
#include "addon/elements/ElementDigest.h"

#include <array>
#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/LibPartParams.h"
#include "addon/elements/LibPartRecords.h"
#include "addon/elements/Storeys.h"
#include "addon/host/HostMemory.h"

namespace {

constexpr std::uint64_t kDigestStart = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kDigestPrime = 0x100000001b3ULL;
// A chain of fillings longer than this is taken for a loop and ends there.
constexpr std::int32_t kLongestChain = 100000;

// A zero byte only multiplies by the prime, so eight in a row multiply by its eighth power.
constexpr std::uint64_t kPrimeEighth = [] {
    std::uint64_t power = 1;
    for (int k = 0; k < 8; ++k) power *= kDigestPrime;
    return power;
}();

// The bytes J of a word, in the order memory holds them on a little-endian machine, each a step
// of MixDigest: the same digest, in steps without a loop.
template <std::size_t... J>
[[gnu::always_inline]] inline std::uint64_t MixBytesOf(std::uint64_t digest, std::uint64_t word,
                                                       std::index_sequence<J...>) {
    ((digest = (digest ^ ((word >> (8 * J)) & 0xff)) * kDigestPrime), ...);
    return digest;
}

// The low N bytes of a word, as MixDigest takes them.
template <std::size_t N>
[[gnu::always_inline]] inline std::uint64_t MixLowBytes(std::uint64_t digest, std::uint64_t word) {
    static_assert(N <= 8);
    if constexpr (N == 8) {
        if (word == 0) return digest * kPrimeEighth;
    }
    return MixBytesOf(digest, word, std::make_index_sequence<N>{});
}

// The bytes of a value of at most eight, as MixDigest takes them.
template <class T>
[[gnu::always_inline]] inline std::uint64_t MixValue(std::uint64_t digest, const T& value) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= 8);
    if constexpr (std::endian::native != std::endian::little) {
        return MixDigest(digest, &value, sizeof value);
    } else {
        std::uint64_t word = 0;
        std::memcpy(&word, &value, sizeof value);
        return MixLowBytes<sizeof(T)>(digest, word);
    }
}

// A field that names a place in the host's lists rather than what the element is.
struct ListField {
    std::size_t offset;
    std::size_t size;
};

// The storey index is the storey's place in the host's storey list, which deleting a storey below
// shifts: the storey an element stands on is given by its level instead (ElementDigest).
constexpr ListField kHeaderFields[] = {
    {ElementField::kIndex, 4}, {ElementField::kUniqueId, 4}, {ElementField::kStorey, 2}};
constexpr ListField kWallFields[] = {{ElementField::kWallFirstWindow, 4},
                                     {ElementField::kWallFirstDoor, 4}};
constexpr ListField kOpeningFields[] = {{ElementField::kLibPart, 4},
                                        {ElementField::kOpeningOwnerWall, 4},
                                        {ElementField::kOpeningNext, 4}};
constexpr ListField kPlacedFields[] = {{ElementField::kLibPart, 4}};
constexpr ListField kZoneFields[] = {{ElementField::kZoneLibPart, 4}};

template <std::size_t N>
void Clear(std::array<std::uint8_t, kHostElementSize>& bytes, const ListField (&fields)[N]) {
    for (const ListField& field : fields) std::memset(bytes.data() + field.offset, 0, field.size);
}

std::uint64_t MixText(std::uint64_t digest, const char* text, std::size_t capacity) {
    const std::size_t length = strnlen(text, capacity);
    digest = MixValue(digest, length);
    return MixDigest(digest, text, length);
}

std::uint64_t MixHandle(std::uint64_t digest, Handle handle) {
    const std::int64_t size = handle != nullptr && *handle != nullptr ? GetHandleSize(handle) : -1;
    digest = MixValue(digest, size);
    if (size > 0) digest = MixDigest(digest, *handle, static_cast<std::size_t>(size));
    return digest;
}

// The parameter list by what each parameter holds: an array by its values, a text up to its end.
std::uint64_t MixParams(std::uint64_t digest, Handle params) {
    if (params == nullptr || *params == nullptr) return MixValue(digest, '-');
    const std::int64_t count =
        GetHandleSize(params) / static_cast<std::int64_t>(sizeof(tectora::LibPartParam));
    digest = MixValue(digest, count);
    for (std::int64_t k = 0; k < count; ++k) {
        const auto& param = reinterpret_cast<const tectora::LibPartParam*>(*params)[k];
        digest = MixValue(digest, param.type);
        digest = MixValue(digest, param.arrayKind);
        digest = MixText(digest, param.name, sizeof param.name);
        digest = MixText(digest, param.description, sizeof param.description);
        digest = MixValue(digest, param.firstDimension);
        digest = MixValue(digest, param.secondDimension);
        if (param.arrayKind == tectora::kParamArray) {
            digest = MixHandle(digest, param.value.array);
        } else if (param.type == kParamTypeText) {
            digest = MixText(digest, param.value.text, sizeof param.value.text);
        } else {
            digest = MixValue(digest, param.value.real);
        }
    }
    return digest;
}

// The first window and the first door of a wall record; 0 for none.
void FirstFillings(const CXElemRecord& record, std::int32_t* firstWindow,
                   std::int32_t* firstDoor) {
    *firstWindow = ReadRecordField<std::int32_t>(record.element, ElementField::kWallFirstWindow);
    *firstDoor = ReadRecordField<std::int32_t>(record.element, ElementField::kWallFirstDoor);
}

// Mixes the fillings of one chain, from its first index on, into the digest.
std::uint64_t MixChain(std::uint64_t digest, std::int32_t type, std::int32_t first,
                       CXElementDigestMemo& memo) {
    std::int32_t count = 0;
    if (!GetElementCount(type, &count)) count = 0;
    std::int32_t index = first;
    for (std::int32_t step = 0; index > 0 && index <= count && step < kLongestChain; ++step) {
        const CXElementDigestMemo::Own& filling = memo.Of(type, index);
        if (!filling.read) {
            digest = MixValue(digest, '?');
            break;
        }
        digest = MixValue(digest, filling.digest);
        index = static_cast<std::int32_t>(filling.next);
    }
    return digest;
}

// The RecordDigest of record i, taken from the memo where it holds the element (the record then
// need not hold its memo), else noted there.
std::uint64_t OwnDigest(ElemRecords records, std::int32_t i, CXElementDigestMemo* memo) {
    if (memo == nullptr || GetRecordPtr(records, i) == nullptr) return RecordDigest(records, i);
    const std::int32_t type = GetRecordType(records, i);
    const std::int32_t index = GetRecordIndex(records, i);
    return memo->Holds(type, index) ? memo->Of(type, index).digest : memo->Note(records, i).digest;
}

}  // namespace

CXElementDigestMemo::~CXElementDigestMemo() {
    if (records_ != nullptr) FreeRecords(&records_);
}

std::uint64_t CXElementDigestMemo::Key(std::int32_t type, std::int32_t index) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(type)) << 32) |
           static_cast<std::uint32_t>(index);
}

const CXElementDigestMemo::Own& CXElementDigestMemo::Of(std::int32_t type, std::int32_t index) {
    const auto [found, added] = owns_.try_emplace(Key(type, index));
    if (!added) return found->second;
    if (records_ == nullptr) records_ = AllocRecords(1);
    if (records_ == nullptr) return found->second;
    ClearRecord(records_, 0);
    SetRecordType(records_, 0, type);
    SetRecordIndex(records_, 0, index);
    if (!GetRecordElement(records_, 0)) return found->second;
    const bool memo = RecordHasMemo(records_, 0) && GetRecordMemo(records_, 0);
    Fill(found->second, records_, 0);
    if (memo) FreeRecordMemo(records_, 0);
    return found->second;
}

bool CXElementDigestMemo::Holds(std::int32_t type, std::int32_t index) const {
    const auto found = owns_.find(Key(type, index));
    return found != owns_.end() && found->second.read;
}

const CXElementDigestMemo::Own& CXElementDigestMemo::Note(ElemRecords records, std::int32_t i) {
    Own& own = owns_[Key(GetRecordType(records, i), GetRecordIndex(records, i))];
    Fill(own, records, i);
    return own;
}

void CXElementDigestMemo::Fill(Own& own, ElemRecords records, std::int32_t i) {
    own.digest = RecordDigest(records, i);
    own.next = GetRecordAuxId(records, i);
    own.floor = GetRecordFloor(records, i);
    own.read = true;
}

double CXElementDigestMemo::StoreyLevel(std::int16_t storeyIndex) {
    if (!levelsRead_) {
        levelsRead_ = true;
        tectora::Handle entries = nullptr;
        const std::int32_t count = GetStoreyTable(&entries);
        // The first entry of an index counts, as a look down the table finds it.
        for (std::int32_t k = 0; k < count; ++k) {
            levels_.try_emplace(GetStoreyTableIndex(&entries, k), GetStoreyTableLevel(&entries, k));
        }
        FreeStoreyTable(&entries);
    }
    const auto found = levels_.find(storeyIndex);
    return found != levels_.end() ? found->second : 0.0;
}

std::uint64_t MixDigest(std::uint64_t digest, const void* bytes, std::size_t count) {
    // Eight bytes at a time: an element record, mostly zeros, costs a fraction of a step a byte.
    const auto* b = static_cast<const std::uint8_t*>(bytes);
    std::size_t k = 0;
    for (; k + 8 <= count; k += 8) {
        std::uint64_t word;
        std::memcpy(&word, b + k, sizeof word);
        if constexpr (std::endian::native == std::endian::little) {
            digest = MixLowBytes<8>(digest, word);
        } else if (word == 0) {
            digest *= kPrimeEighth;
        } else {
            for (std::size_t j = k; j < k + 8; ++j) digest = (digest ^ b[j]) * kDigestPrime;
        }
    }
    for (; k < count; ++k) digest = (digest ^ b[k]) * kDigestPrime;
    return digest;
}

std::uint64_t RecordDigest(ElemRecords records, std::int32_t i) {
    const CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return 0;
    std::array<std::uint8_t, kHostElementSize> bytes;
    std::memcpy(bytes.data(), record->element, bytes.size());
    Clear(bytes, kHeaderFields);
    const std::int32_t type = GetRecordType(records, i);
    if (type == WallTypeId()) Clear(bytes, kWallFields);
    if (type == WindowTypeId() || type == DoorTypeId()) Clear(bytes, kOpeningFields);
    if (type == ObjectTypeId() || type == LampTypeId()) Clear(bytes, kPlacedFields);
    if (type == ZoneTypeId()) Clear(bytes, kZoneFields);
    std::uint64_t digest = MixDigest(kDigestStart, bytes.data(), bytes.size());
    const tectora::ElementMemo& memo = record->memo;
    for (int k = 0; k < static_cast<int>(std::size(memo.handles)); ++k) {
        digest = k == tectora::kMemoParamsHandle ? MixParams(digest, memo.handles[k])
                                                 : MixHandle(digest, memo.handles[k]);
    }
    digest = MixDigest(digest, memo.rest, sizeof memo.rest);
    char name[kLibPartNameSize + 1] = {};
    if (GetRecordLibPartName(records, i, name, kLibPartNameSize)) {
        digest = MixText(digest, name, sizeof name);
    }
    return digest;
}

std::uint64_t ElementDigest(ElemRecords records, std::int32_t i, double storeyLevel,
                            CXElementDigestMemo* memo) {
    std::uint64_t digest = MixValue(OwnDigest(records, i, memo), storeyLevel);
    const CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr || GetRecordType(records, i) != WallTypeId()) return digest;
    std::int32_t firstWindow = 0;
    std::int32_t firstDoor = 0;
    FirstFillings(*record, &firstWindow, &firstDoor);
    CXElementDigestMemo local;
    CXElementDigestMemo& fillings = memo != nullptr ? *memo : local;
    digest = MixChain(MixValue(digest, 'W'), WindowTypeId(), firstWindow, fillings);
    return MixChain(MixValue(digest, 'D'), DoorTypeId(), firstDoor, fillings);
}

std::uint64_t FillingDigest(ElemRecords records, std::int32_t i, CXElementDigestMemo* memo) {
    std::uint64_t digest = MixValue(OwnDigest(records, i, memo), 'F');
    const CXElemRecord* record = GetRecordPtr(records, i);
    std::int32_t count = 0;
    if (record == nullptr || !GetElementCount(WallTypeId(), &count)) {
        return MixValue(digest, '?');
    }
    const auto wallIndex =
        ReadRecordField<std::int32_t>(record->element, ElementField::kOpeningOwnerWall);
    if (wallIndex <= 0 || wallIndex > count) return MixValue(digest, '?');
    CXElementDigestMemo local;
    CXElementDigestMemo& walls = memo != nullptr ? *memo : local;
    const CXElementDigestMemo::Own& wall = walls.Of(WallTypeId(), wallIndex);
    if (!wall.read) return MixValue(digest, '?');
    const double level = walls.StoreyLevel(static_cast<std::int16_t>(wall.floor));
    return MixValue(MixValue(digest, wall.digest), level);
}

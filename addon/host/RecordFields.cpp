// RecordFields: copies between host element records and the add-on's field groups.
#include "addon/host/RecordFields.h"

#include <cstring>

#include "addon/host/HostMemory.h"

namespace {

constexpr std::int64_t kPointSize = 8;
constexpr std::int64_t kEntrySize = 32;
constexpr std::size_t kColumnFlag = 85;
constexpr std::size_t kColumnWord = 88;
constexpr std::size_t kBeamIdText = 168;

// Moves field groups between a record's bytes and BeamFields in one direction; `toRecord`
// chooses which.
class FieldCopier {
public:
    FieldCopier(std::uint8_t* record, bool toRecord) : record_(record), toRecord_(toRecord) {}

    template <typename T>
    void Copy(std::size_t offset, T& value) {
        if (toRecord_) {
            std::memcpy(record_ + offset, &value, sizeof value);
        } else {
            std::memcpy(&value, record_ + offset, sizeof value);
        }
    }

    void CopyBool(std::size_t offset, bool& value) {
        if (toRecord_) {
            record_[offset] = value ? 1 : 0;
        } else {
            value = record_[offset] != 0;
        }
    }

private:
    std::uint8_t* record_;
    bool toRecord_;
};

void CopyBeamFields(FieldCopier& copier, BeamFields& fields) {
    for (std::size_t i = 0; i < 14; ++i) copier.Copy(64 + 2 * i, fields.words64[i]);
    for (std::size_t i = 0; i < 4; ++i) copier.CopyBool(92 + i, fields.flags92[i]);
    for (std::size_t i = 0; i < 3; ++i) copier.Copy(96 + 4 * i, fields.words96[i]);
    for (std::size_t i = 0; i < 2; ++i) copier.CopyBool(108 + i, fields.flags108[i]);
    copier.Copy(110, fields.word110);
    for (std::size_t i = 0; i < 7; ++i) copier.Copy(112 + 8 * i, fields.values112[i]);
    for (std::size_t i = 0; i < 2; ++i) copier.Copy(216 + 4 * i, fields.words216[i]);
    for (std::size_t i = 0; i < 3; ++i) copier.Copy(224 + 8 * i, fields.values224[i]);
}

tectora::Handle NewMemoArray(tectora::ElementMemo* memo, int slot, std::int32_t n,
                             std::int64_t size) {
    if (memo == nullptr || n < 0) return nullptr;
    memo->handles[slot] = NewHandle(n * size);
    return memo->handles[slot];
}

}  // namespace

tectora::Handle NewMemoPointArray(tectora::ElementMemo* memo, std::int32_t n) {
    return NewMemoArray(memo, kMemoPointsHandle, n, kPointSize);
}

tectora::Handle NewMemoEntryArray(tectora::ElementMemo* memo, std::int32_t n) {
    return NewMemoArray(memo, kMemoEntriesHandle, n, kEntrySize);
}

tectora::Handle GetMemoPointArray(const tectora::ElementMemo* memo) {
    return memo != nullptr ? memo->handles[kMemoPointsHandle] : nullptr;
}

std::uint8_t* GetMemoEntry(const tectora::ElementMemo* memo, std::int32_t i) {
    if (memo == nullptr || i < 0) return nullptr;
    tectora::Handle entries = memo->handles[kMemoEntriesHandle];
    if (entries == nullptr || *entries == nullptr) return nullptr;
    if ((i + 1LL) * kEntrySize > GetHandleSize(entries)) return nullptr;
    return reinterpret_cast<std::uint8_t*>(*entries) + i * kEntrySize;
}

std::int32_t MapThreeToOne(std::int32_t value) { return value == 3 ? 1 : value; }

bool GetColumnFlags(const void* column, bool* flag, std::uint32_t* word) {
    const auto* bytes = static_cast<const std::uint8_t*>(column);
    if (flag != nullptr) *flag = bytes[kColumnFlag] != 0;
    if (word != nullptr) std::memcpy(word, bytes + kColumnWord, sizeof *word);
    return true;
}

bool SetColumnFlags(void* column, bool flag, std::uint32_t word) {
    auto* bytes = static_cast<std::uint8_t*>(column);
    bytes[kColumnFlag] = flag ? 1 : 0;
    std::memcpy(bytes + kColumnWord, &word, sizeof word);
    return true;
}

bool GetBeamFields(const void* beam, BeamFields* fields) {
    // The copier only reads from the record in this direction.
    FieldCopier copier(const_cast<std::uint8_t*>(static_cast<const std::uint8_t*>(beam)), false);
    CopyBeamFields(copier, *fields);
    GetBeamIdText(beam, fields->idText);
    return true;
}

bool SetBeamFields(void* beam, const BeamFields& fields) {
    BeamFields copy = fields;
    FieldCopier copier(static_cast<std::uint8_t*>(beam), true);
    CopyBeamFields(copier, copy);
    char* text = BeamIdTextField(beam);
    const std::size_t length = strnlen(fields.idText, kBeamIdTextSize - 1);
    std::memcpy(text, fields.idText, length);
    text[length] = '\0';
    return true;
}

char* BeamIdTextField(void* beam) { return static_cast<char*>(beam) + kBeamIdText; }

void GetBeamIdText(const void* beam, char* text) {
    const char* field = static_cast<const char*>(beam) + kBeamIdText;
    const std::size_t length = strnlen(field, kBeamIdTextSize - 1);
    std::memcpy(text, field, length);
    text[length] = '\0';
}

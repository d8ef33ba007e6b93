// ProjectDataBytes: what every section of the stored project-data block is made of: its
// little-endian words, text fields and GlobalIds, the section heads and the writer that lays the
// sections out one after another.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "addon/text/FileSystemText.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/projectdata/ProjectDataBlock.h"
#include "platform/vxroot/ivManager.h"

namespace project_data_block {

constexpr std::int64_t kSectionHeadSize = 8;
constexpr std::int64_t kGlobalIdOffset = 8;
constexpr std::int64_t kGlobalIdSize = 24;
constexpr std::int64_t kGlobalIdLength = 20;
constexpr std::int64_t kElevationOffset = 32;
constexpr std::int64_t kPathSize = 300;
// The entry count word of a section of entries (made products, digests, product storeys).
constexpr std::int64_t kEntryCountOffset = 8;

inline std::uint16_t ReadLe16(const char* bytes) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

inline std::uint32_t ReadLe32(const char* bytes) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes);
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

inline std::uint64_t ReadLe64(const char* bytes) {
    return static_cast<std::uint64_t>(ReadLe32(bytes)) |
           static_cast<std::uint64_t>(ReadLe32(bytes + 4)) << 32;
}

inline void WriteLe(char* bytes, std::uint64_t value, int width) {
    for (int k = 0; k < width; ++k) bytes[k] = static_cast<char>(value >> (8 * k));
}

inline double ReadLeDouble(const char* bytes) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(ReadLe32(bytes)) |
                                 static_cast<std::uint64_t>(ReadLe32(bytes + 4)) << 32);
}

inline void WriteLeDouble(char* bytes, double value) {
    WriteLe(bytes, std::bit_cast<std::uint64_t>(value), 8);
}

inline P3Vector ReadLeVector(const char* bytes) {
    return {ReadLeDouble(bytes), ReadLeDouble(bytes + 8), ReadLeDouble(bytes + 16)};
}

inline void WriteLeVector(char* bytes, const P3Vector& v) {
    WriteLeDouble(bytes, v.x);
    WriteLeDouble(bytes + 8, v.y);
    WriteLeDouble(bytes + 16, v.z);
}

inline void SwapWord(char* bytes, std::int32_t width) { ivManager::SwapInPlace(bytes, width); }

// A text field of the block: at most size - 1 characters up to its first NUL.
inline void AssignField(CXString& text, const char* field, std::int64_t size) {
    char buffer[kPathSize] = {};
    std::memcpy(buffer, field, static_cast<std::size_t>(size - 1));
    text.Assign(buffer);
}

// Copies a file's name or path into its field of `size` bytes, cut where it leaves room for the
// terminator but never inside a character.
inline void CopyCut(char* field, const CXString& text, std::int64_t size) {
    const std::size_t length = FileSystemTextCut(std::string_view(text.CStr(), text.Length()),
                                                 static_cast<std::size_t>(size - 1));
    std::memcpy(field, text.CStr(), length);
}

inline bool HasGlobalIdField(const char* section) {
    return static_cast<std::int64_t>(strnlen(section + kGlobalIdOffset, kGlobalIdSize)) ==
           kGlobalIdLength;
}

// The entry count of a section of `length` bytes: a head of headSize bytes, then as many
// entries of entrySize bytes as its count word says. -1 when the section is shorter than its
// head or the entries do not fill it exactly.
inline std::int64_t EntryCount(const char* section, std::int64_t length, std::int64_t headSize,
                               std::int64_t entrySize) {
    if (length < headSize) return -1;
    const std::int64_t count = ReadLe32(section + kEntryCountOffset);
    return count * entrySize == length - headSize ? count : -1;
}

// Adds count GlobalIds of 20 characters each, one after another from ids.
inline void TakeGlobalIds(CXMadeProducts& products, const char* ids, std::int64_t count) {
    for (std::int64_t k = 0; k < count; ++k) {
        CXGlobalIdKey key{};
        std::memcpy(key.data(), ids + k * kGlobalIdLength, key.size());
        products.Add(key);
    }
}

inline bool IsStorable(const CXObjectData& identity) {
    return identity.globalId.Length() == kGlobalIdLength;
}

// A section that lies wholly inside the block: its start, kind and length.
struct Section {
    std::int64_t start = 0;
    std::uint32_t kind = 0;
    std::int64_t length = 0;
};

// Writes sections into the room left; the section's bytes are cleared before they are filled.
class SectionWriter {
public:
    SectionWriter(char* destination, std::int64_t room) : cursor_(destination), room_(room) {}

    // The payload of a new section of that kind and length; null when it does not fit.
    char* Begin(std::int32_t kind, std::int64_t length) {
        const std::int64_t taken = length == 0 ? kSectionHeadSize : length;
        if (failed_ || taken > room_ - written_) {
            failed_ = true;
            return nullptr;
        }
        char* section = cursor_ + written_;
        std::memset(section, 0, static_cast<std::size_t>(taken));
        WriteLe(section, static_cast<std::uint32_t>(kind), 4);
        WriteLe(section + 4, static_cast<std::uint64_t>(length), 4);
        written_ += taken;
        return section;
    }
    void Identity(std::int32_t kind, const CXObjectData& identity, std::int64_t length) {
        if (!IsStorable(identity)) return;
        char* section = Begin(kind, length);
        if (section != nullptr) {
            std::memcpy(section + kGlobalIdOffset, identity.globalId.CStr(), kGlobalIdLength);
        }
    }
    void Identities(std::int32_t kind, const PagedArray<CXObjectData>& list, std::int64_t length) {
        for (std::int32_t i = 0; i < list.Count(); ++i) Identity(kind, list.GetAt(i), length);
    }
    bool Filled() const { return !failed_ && written_ == room_; }

private:
    char* cursor_;
    std::int64_t room_;
    std::int64_t written_ = 0;
    bool failed_ = false;
};

}  // namespace project_data_block

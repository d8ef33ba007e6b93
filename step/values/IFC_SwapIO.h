// Fixed-width little-endian reads and writes of swap-file forms: values, references and words.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

struct IFC_Instance;

namespace ifc_swap {

// The kind byte a select value of no kind at all is written with.
inline constexpr std::uint8_t kUnsetSwapKind = 0xFF;

inline void WriteBytes(std::FILE* stream, std::uint64_t value, unsigned width) {
    unsigned char bytes[8];
    for (unsigned i = 0; i < width; ++i) {
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
    std::fwrite(bytes, 1, width, stream);
}

inline bool ReadBytes(std::FILE* stream, std::uint64_t& value, unsigned width) {
    unsigned char bytes[8];
    if (std::fread(bytes, 1, width, stream) != width) {
        return false;
    }
    value = 0;
    for (unsigned i = 0; i < width; ++i) {
        value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    return true;
}

inline void WriteByte(std::FILE* stream, std::uint8_t value) { WriteBytes(stream, value, 1); }

inline bool ReadByte(std::FILE* stream, std::uint8_t& value) {
    std::uint64_t wide = 0;
    const bool ok = ReadBytes(stream, wide, 1);
    value = static_cast<std::uint8_t>(wide);
    return ok;
}

inline void WriteU32(std::FILE* stream, std::uint32_t value) { WriteBytes(stream, value, 4); }

inline bool ReadU32(std::FILE* stream, std::uint32_t& value) {
    std::uint64_t wide = 0;
    const bool ok = ReadBytes(stream, wide, 4);
    value = static_cast<std::uint32_t>(wide);
    return ok;
}

inline void WriteDouble(std::FILE* stream, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    WriteBytes(stream, bits, 8);
}

inline bool ReadDouble(std::FILE* stream, double& value) {
    std::uint64_t bits = 0;
    if (!ReadBytes(stream, bits, 8)) {
        return false;
    }
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

// An instance reference is the record's address, 8 bytes wide: records stay in memory while
// their data are swapped, and the swap file is read back only by the process that wrote it.
inline void WriteInstance(std::FILE* stream, const IFC_Instance* instance) {
    WriteBytes(stream, reinterpret_cast<std::uintptr_t>(instance), 8);
}

inline bool ReadInstance(std::FILE* stream, IFC_Instance*& instance) {
    std::uint64_t bits = 0;
    if (!ReadBytes(stream, bits, 8)) {
        return false;
    }
    instance = reinterpret_cast<IFC_Instance*>(static_cast<std::uintptr_t>(bits));
    return true;
}

}  // namespace ifc_swap

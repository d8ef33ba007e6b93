// GlobalId: base-85 words, GUID encoding and decoding, and the fallback identifier.
#include "exchange/identity/GlobalId.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char kAlphabet[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%&^|*+,-./:;<=>?~`@_";
constexpr std::uint32_t kBase = 85;
constexpr std::int32_t kWordDigits = 5;
constexpr std::size_t kNewIdBufferSize = 256;
constexpr std::uint64_t kFileTicksPerSecond = 10000000;
// 1970-01-01 in the system time's 100-ns units since 1601-01-01.
constexpr std::uint64_t kUnixEpochAsFileTime = 116444736000000000ull;

// Identifiers made without a GUID, and GlobalIds that did not decode: both only grow, wrapping.
std::uint16_t fallbackCounter = 0;
std::uint32_t undecodableCounter = 0;

int DigitValue(char c) {
    if (c == '\0') return -1;
    const char* found = std::strchr(kAlphabet, c);
    return found != nullptr ? static_cast<int>(found - kAlphabet) : -1;
}

std::uint32_t LittleEndianWord(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void PutLittleEndianWord(std::uint32_t word, std::uint8_t* bytes) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

bool IsZeroGuid(const GUID& guid) {
    static const GUID kZero{};
    return std::memcmp(&guid, &kZero, sizeof guid) == 0;
}

}  // namespace

std::uint32_t GetSecondsSince1970() {
    FILETIME time{};
    GetSystemTimeAsFileTime(&time);
    const std::uint64_t ticks =
        static_cast<std::uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
    const std::uint64_t seconds = (ticks - kUnixEpochAsFileTime) / kFileTicksPerSecond;
    return seconds < 0x7FFFFFFFull ? static_cast<std::uint32_t>(seconds) : 0;
}

bool EncodeBase85Word(std::uint32_t value, char* buffer, std::size_t bufferSize) {
    if (buffer == nullptr || bufferSize < kWordDigits + 1) return false;
    for (int i = kWordDigits - 1; i >= 0; --i) {
        buffer[i] = kAlphabet[value % kBase];
        value /= kBase;
    }
    buffer[kWordDigits] = '\0';
    return true;
}

bool DecodeBase85Word(const char* text, std::uint32_t* value) {
    if (text == nullptr || value == nullptr) return false;
    if (strnlen(text, kWordDigits + 1) > kWordDigits) return false;
    std::uint64_t result = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        const int digit = DigitValue(*c);
        if (digit < 0) return false;
        result = result * kBase + static_cast<std::uint64_t>(digit);
    }
    if (result > 0xFFFFFFFFull) return false;
    *value = static_cast<std::uint32_t>(result);
    return true;
}

char* MakeGuidGlobalId(char* buffer, std::size_t bufferSize) {
    if (buffer == nullptr || bufferSize < kGlobalIdTextLength + 1) return nullptr;
    GUID guid{};
    if (CoCreateGuid(&guid) != S_OK || IsZeroGuid(guid)) return nullptr;
    const std::uint32_t words[4] = {
        guid.Data1,
        static_cast<std::uint32_t>(guid.Data2) << 16 | guid.Data3,
        LittleEndianWord(guid.Data4),
        LittleEndianWord(guid.Data4 + 4),
    };
    for (int i = 0; i < 4; ++i) {
        EncodeBase85Word(words[i], buffer + i * kWordDigits, bufferSize - i * kWordDigits);
    }
    return buffer;
}

bool DecodeGlobalId(const char* text, GUID* guid) {
    if (text == nullptr || guid == nullptr) return false;
    if (strnlen(text, kGlobalIdTextLength + 1) != kGlobalIdTextLength) return false;
    std::uint32_t words[4] = {};
    for (int i = 0; i < 4; ++i) {
        char digits[kWordDigits + 1] = {};
        std::memcpy(digits, text + i * kWordDigits, kWordDigits);
        if (!DecodeBase85Word(digits, &words[i])) return false;
    }
    guid->Data1 = words[0];
    guid->Data2 = static_cast<std::uint16_t>(words[1] >> 16);
    guid->Data3 = static_cast<std::uint16_t>(words[1]);
    PutLittleEndianWord(words[2], guid->Data4);
    PutLittleEndianWord(words[3], guid->Data4 + 4);
    return true;
}

IFC_String NewGlobalId() {
    char buffer[kNewIdBufferSize] = {};
    if (MakeGuidGlobalId(buffer, sizeof buffer) == nullptr) {
        std::snprintf(buffer, sizeof buffer, "%08X%08X%04X", GetTickCount(), GetSecondsSince1970(),
                      static_cast<unsigned>(fallbackCounter));
        ++fallbackCounter;
    }
    return IFC_String(std::string_view(buffer));
}

bool GlobalIdToGuidText(const char* globalId, char* buffer, std::size_t bufferSize) {
    if (buffer == nullptr || bufferSize == 0) return false;
    GUID guid{};
    if (DecodeGlobalId(globalId, &guid)) {
        const std::uint8_t* d = guid.Data4;
        std::snprintf(buffer, bufferSize, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                      guid.Data1, guid.Data2, guid.Data3, d[0], d[1], d[2], d[3], d[4], d[5], d[6],
                      d[7]);
        return true;
    }
    ++undecodableCounter;
    std::snprintf(buffer, bufferSize, "{%08X-%04X-%04X-****-************}", GetSecondsSince1970(),
                  undecodableCounter >> 16, undecodableCounter & 0xFFFFu);
    return false;
}

// GlobalIdKey: the compared characters of a GlobalId, as the key of hashed tables.
#include "exchange/identity/GlobalIdKey.h"

#include <cstdint>
#include <cstring>

std::size_t CXGlobalIdKeyHash::operator()(const CXGlobalIdKey& key) const noexcept {
    // The key as two 8-byte words and one 4-byte word, each mixed in by a multiplication.
    std::uint64_t words[2];
    std::uint32_t tail = 0;
    std::memcpy(words, key.data(), sizeof words);
    std::memcpy(&tail, key.data() + sizeof words, sizeof tail);
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
    std::uint64_t hash = (words[0] ^ (words[1] * kMix)) * kMix;
    hash = (hash ^ tail ^ (hash >> 29)) * kMix;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

CXGlobalIdKey GlobalIdKeyOf(const char* id) {
    CXGlobalIdKey key{};
    std::memcpy(key.data(), id, strnlen(id, key.size()));
    return key;
}

// GlobalIdKey: the compared characters of a GlobalId, as the key of hashed tables.
#pragma once

#include <array>
#include <cstddef>

// The compared characters of a GlobalId, its first 20, zero-padded after its end.
using CXGlobalIdKey = std::array<char, 20>;
struct CXGlobalIdKeyHash {
    std::size_t operator()(const CXGlobalIdKey& key) const noexcept;
};

// The key of an id text: its first 20 characters, zero-padded after its end.
CXGlobalIdKey GlobalIdKeyOf(const char* id);

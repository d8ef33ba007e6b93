// The two hash indexes that turn an entity keyword into its descriptor.
#pragma once

#include <cstdint>
#include <cstring>

#include "step/schema/IFC_EntityDesc.h"

inline constexpr std::uint32_t kNameIndexBuckets = 256;

// One entity in one table: chains run from the highest entity index of a bucket down to the lowest.
struct IFC_EntityNameEntry {
    const IFC_EntityNameEntry* next;  // next entry of the same bucket, null at the chain's end
    IFC_EntityDesc* desc;
    const char* key;     // the descriptor's name or second name
    std::uint32_t hash;  // IFC_HashName of key
};

// One table: an entry per schema entity and 256 bucket heads (bucket = hash & 255).
struct IFC_EntityNameTable {
    const IFC_EntityNameEntry* entries;       // 186 entries by entity index
    const IFC_EntityNameEntry* const* heads;  // 256 heads, null for an empty bucket

    // The first entry of the bucket whose hash equals hash and whose key equals key byte for
    // byte (case-sensitive), or null. A null key never matches.
    IFC_EntityDesc* Find(const char* key, std::uint32_t hash) const {
        if (key == nullptr) return nullptr;
        for (const IFC_EntityNameEntry* e = heads[hash & (kNameIndexBuckets - 1)]; e != nullptr;
             e = e->next) {
            if (e->hash == hash && std::strcmp(e->key, key) == 0) return e->desc;
        }
        return nullptr;
    }
};

// IFC_EntityNameIndex: the table keyed by second name and the table keyed by name. A lookup
// searches the second-name table first, then the name table.
struct IFC_EntityNameIndex {
    IFC_EntityNameTable bySecondName;
    IFC_EntityNameTable byName;

    // The descriptor of key (hash = IFC_HashName(key)), or null when neither table holds it.
    // Reports nothing: the caller issues the 20016 miss message.
    IFC_EntityDesc* Find(const char* key, std::uint32_t hash) const {
        IFC_EntityDesc* desc = bySecondName.Find(key, hash);
        return desc != nullptr ? desc : byName.Find(key, hash);
    }
};

// The installed index, or null before the schema is installed.
const IFC_EntityNameIndex* IFC_GetEntityNameIndex();

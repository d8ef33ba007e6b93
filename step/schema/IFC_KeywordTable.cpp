// A flat open-addressed table from entity keyword text to descriptor, built from the name index.
#include "step/schema/IFC_KeywordTable.h"

#include <vector>

#include "step/values/IFC_String.h"

namespace {

// Seeds tried for a placement without collisions; the first seed whose placement needs the
// fewest probes is taken. With the installed schema's keys in 4096 slots about one seed in
// seventy places every key that can have a slot of its own in it.
constexpr std::uint32_t kSeedTries = 4096;

std::uint64_t SeedOf(std::uint32_t attempt) noexcept {
    return attempt == 0 ? 0 : (attempt * 0xD6E8FEB86659FD93ull) | 1u;
}

}  // namespace

void IFC_KeywordTable::Build(const IFC_EntityNameIndex* index) {
    index_ = index;
    seed_ = 0;
    complete_ = true;
    slots_ = std::make_unique<Slot[]>(kCapacity);
    descs_ = std::make_unique<IFC_EntityDesc*[]>(kCapacity);
    if (index == nullptr) {
        return;
    }
    // Each key once, second names first, with the index's own answer; a key the index does not
    // find (its entry carries another hash) stays out.
    struct Key {
        const char* text;
        IFC_EntityDesc* desc;
        Words words;
    };
    std::vector<Key> keys;
    for (const IFC_EntityNameTable* table : {&index->bySecondName, &index->byName}) {
        if (table->heads == nullptr) {
            continue;
        }
        for (std::uint32_t b = 0; b < kNameIndexBuckets; ++b) {
            for (const IFC_EntityNameEntry* e = table->heads[b]; e != nullptr; e = e->next) {
                IFC_EntityDesc* desc = e->key != nullptr ? FindInIndex(e->key) : nullptr;
                if (desc == nullptr) {
                    continue;
                }
                bool known = false;
                for (const Key& key : keys) {
                    known = known || std::strcmp(key.text, e->key) == 0;
                }
                if (known) {
                    continue;
                }
                if (keys.size() >= kCapacity / 2) {
                    complete_ = false;
                    continue;
                }
                keys.push_back(Key{e->key, desc, WordsOf(e->key, std::strlen(e->key))});
            }
        }
    }

    // Keys whose words and length are alike (they differ only between their first and last
    // eight bytes) share a first slot whatever the seed: k such keys need at least
    // k * (k - 1) / 2 probes past their first slots.
    std::uint32_t leastDisplacement = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const Words& a = keys[i].words;
            const Words& b = keys[j].words;
            leastDisplacement += a.head == b.head && a.tail == b.tail && a.length == b.length;
        }
    }
    // The seed whose placement by linear probing needs the fewest probes past first slots.
    std::uint32_t fewest = ~0u;
    std::vector<std::uint8_t> taken(kCapacity);
    for (std::uint32_t attempt = 0; attempt < kSeedTries && fewest > leastDisplacement; ++attempt) {
        const std::uint64_t seed = SeedOf(attempt);
        taken.assign(kCapacity, 0);
        std::uint32_t displaced = 0;
        for (const Key& key : keys) {
            std::uint32_t s = SlotOf(key.words, seed);
            for (; taken[s] != 0; s = (s + 1) & (kCapacity - 1)) {
                ++displaced;
            }
            taken[s] = 1;
        }
        if (displaced < fewest) {
            fewest = displaced;
            seed_ = seed;
        }
    }
    for (const Key& key : keys) {
        std::uint32_t s = SlotOf(key.words, seed_);
        while (slots_[s].key != nullptr) {
            s = (s + 1) & (kCapacity - 1);
        }
        slots_[s] = Slot{key.words.head, key.words.tail, key.text, key.words.length};
        descs_[s] = key.desc;
    }
}

IFC_EntityDesc* IFC_KeywordTable::FindInIndex(const char* keyword) const noexcept {
    return index_->Find(keyword, IFC_HashName(keyword));
}

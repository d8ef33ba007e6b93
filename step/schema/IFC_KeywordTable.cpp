// A flat open-addressed table from entity keyword text to descriptor, built from the name index.
#include "step/schema/IFC_KeywordTable.h"

#include "step/values/IFC_String.h"

void IFC_KeywordTable::Build(const IFC_EntityNameIndex* index) {
    index_ = index;
    complete_ = true;
    used_ = 0;
    slots_ = std::make_unique<Slot[]>(kCapacity);
    descs_ = std::make_unique<IFC_EntityDesc*[]>(kCapacity);
    if (index == nullptr) {
        return;
    }
    for (const IFC_EntityNameTable* table : {&index->bySecondName, &index->byName}) {
        if (table->heads == nullptr) {
            continue;
        }
        for (std::uint32_t b = 0; b < kNameIndexBuckets; ++b) {
            for (const IFC_EntityNameEntry* e = table->heads[b]; e != nullptr; e = e->next) {
                if (e->key != nullptr) {
                    Enter(e->key);
                }
            }
        }
    }
}

IFC_EntityDesc* IFC_KeywordTable::FindInIndex(const char* keyword) const noexcept {
    return index_->Find(keyword, IFC_HashName(keyword));
}

// A key is entered with the index's own answer; a key the index does not find (its entry carries
// another hash) stays out, and so does a key entered before.
void IFC_KeywordTable::Enter(const char* key) {
    IFC_EntityDesc* desc = FindInIndex(key);
    if (desc == nullptr) {
        return;
    }
    if (used_ >= kCapacity / 2) {
        complete_ = false;
        return;
    }
    const Words words = WordsOf(key, std::strlen(key));
    std::uint32_t s = SlotOf(words);
    for (; slots_[s].key != nullptr; s = (s + 1) & (kCapacity - 1)) {
        if (std::strcmp(slots_[s].key, key) == 0) {
            return;
        }
    }
    slots_[s] = Slot{words.head, words.tail, key, words.length};
    descs_[s] = desc;
    ++used_;
}

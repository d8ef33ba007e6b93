// Loading the 2D and 3D scripts of the library part that an element record places.
#include "addon/libparts/ScriptSectionText.h"

#include <new>

#include "addon/elements/LibPartSections.h"

namespace {

using ReadSectionFunc = std::int32_t (*)(ElemRecords, std::int32_t, std::int32_t, char*,
                                         std::int32_t);

// The section in a new block: its length is asked with a read into a 9-byte buffer first.
char* LoadSection(ElemRecords records, std::int32_t index, std::int32_t type, ReadSectionFunc read,
                  bool* changed) {
    *changed = false;
    char probe[9];
    const std::int32_t length = read(records, index, type, probe, 8);
    if (length <= 0) return nullptr;
    char* block = new (std::nothrow) char[static_cast<std::size_t>(length) + 1];
    if (block == nullptr) return nullptr;
    if (read(records, index, type, block, length) != length) {
        delete[] block;
        *changed = true;
        return nullptr;
    }
    return block;
}

}  // namespace

char* LoadSectionText(ElemRecords records, std::int32_t index, std::int32_t elementType) {
    bool changed = false;
    return LoadSection(records, index, elementType, &GetSection3D, &changed);
}

void FreeSectionText(char* text) { delete[] text; }

bool LoadScript2DText(ElemRecords records, std::int32_t index, std::int32_t elementType,
                      CXString& out) {
    bool changed = false;
    char* text = LoadSection(records, index, elementType, &GetSection2D, &changed);
    if (text == nullptr) {
        if (changed) out.Clear();
        return false;
    }
    out.Assign(text);
    delete[] text;
    return true;
}

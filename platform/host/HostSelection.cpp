// HostSelection: the selection slot and the reader of selection texts.
#include "platform/host/HostSelection.h"

#include <charconv>

#include "platform/host/HostProject.h"
#include "platform/host/HostSlotRegistry.h"
#include "platform/vxroot/bmManager.h"

using namespace tectora;

namespace {

// One 16-byte reference of the answer's handle.
struct SelectionReference {
    std::int32_t kind;
    std::int32_t index;
    std::int32_t word8;
    std::int32_t word12;
};
static_assert(sizeof(SelectionReference) == 16, "selection references are 16 bytes");

std::vector<HostSelectionEntry> AnsweredEntries(HostState& state) {
    const HostSelection& selection = state.Part<HostSelection>();
    if (selection.infoKind == 1) return selection.entries;
    const std::int16_t current = state.Part<HostProject>().storeys.Current();
    std::vector<HostSelectionEntry> onStorey;
    for (const HostSelectionEntry& entry : selection.entries) {
        if (entry.storey == current) onStorey.push_back(entry);
    }
    return onStorey;
}

std::int32_t SelectionGet(std::uint32_t, SelectionInfo* info, Handle* references, std::int32_t) {
    if (info == nullptr) return APIERR_NULLARG;
    HostState& state = *CurrentHostState();
    const std::vector<HostSelectionEntry> entries = AnsweredEntries(state);
    *info = SelectionInfo{};
    if (references != nullptr) *references = nullptr;
    if (entries.empty()) return APIERR_NOSELECTION;
    info->kind = state.Part<HostSelection>().infoKind;
    info->count = static_cast<std::uint32_t>(entries.size());
    if (references == nullptr) return kNoError;
    const auto size = static_cast<std::int64_t>(entries.size() * sizeof(SelectionReference));
    Handle handle = bmManager::HandleNew(size, 0, 0);
    if (handle == nullptr) return APIERR_FAILURE;
    auto* out = reinterpret_cast<SelectionReference*>(*handle);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        out[k] = {entries[k].kind, entries[k].index, 0, 0};
    }
    *references = handle;
    return kNoError;
}

const bool kSelectionInstalled = InstallHostSlot<kSlotSelectionGet>(&SelectionGet);

bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t'; }

template <typename T>
bool ReadNumber(std::string_view text, T& value) {
    if (text.empty()) return false;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    return problem == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool ParseHostSelection(std::string_view text, HostSelection& selection, std::string* error) {
    HostSelection parsed;
    if (text.substr(0, 5) == "walk=") {
        const std::size_t end = text.find(';');
        if (end == std::string_view::npos ||
            !ReadNumber(text.substr(5, end - 5), parsed.infoKind)) {
            if (error != nullptr) *error = "expected \"walk=N;\" before the entries";
            return false;
        }
        text.remove_prefix(end + 1);
    }
    for (std::string_view word : HostSelectionWords(text)) {
        HostSelectionEntry entry;
        if (!ReadHostSelectionEntry(word, entry)) {
            if (error != nullptr) {
                *error =
                    "entry \"" + std::string(word) + "\": expected kind:index or kind:index@storey";
            }
            return false;
        }
        parsed.entries.push_back(entry);
    }
    selection.infoKind = parsed.infoKind;
    selection.entries = std::move(parsed.entries);
    return true;
}

std::vector<std::string_view> HostSelectionWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (IsSeparator(text[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        words.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

bool ReadHostSelectionEntry(std::string_view text, HostSelectionEntry& entry) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    const std::size_t at = text.find('@', colon);
    const std::string_view index = text.substr(
        colon + 1, at == std::string_view::npos ? std::string_view::npos : at - colon - 1);
    if (at != std::string_view::npos && !ReadNumber(text.substr(at + 1), entry.storey)) {
        return false;
    }
    return ReadNumber(text.substr(0, colon), entry.kind) && ReadNumber(index, entry.index);
}

// CXStoreyElements: the host elements of each type grouped by storey, read once per export.
#include "exchange/elements/CXStoreyElements.h"

#include <algorithm>

#include "addon/elements/ElementHostCalls.h"

bool ReadElementRecord(ElemRecords records, std::int32_t type, std::int32_t index) {
    ClearRecord(records, 0);
    SetRecordType(records, 0, type);
    SetRecordIndex(records, 0, index);
    return GetRecordElement(records, 0);
}

std::span<const std::int32_t> CXStoreyElements::OnStorey(std::int32_t type, std::int16_t storey,
                                                         std::int32_t count) {
    TypeElements& elements = types_[type];
    if (elements.count != count) Read(type, count, &elements);
    const auto [low, high] =
        std::equal_range(elements.storeys.begin(), elements.storeys.end(), storey);
    const auto first = static_cast<std::size_t>(low - elements.storeys.begin());
    return {elements.indices.data() + first, static_cast<std::size_t>(high - low)};
}

std::vector<std::int32_t> CXStoreyElements::OffStoreys(std::int32_t type,
                                                       std::span<const std::int16_t> storeys,
                                                       std::int32_t count) {
    TypeElements& elements = types_[type];
    if (elements.count != count) Read(type, count, &elements);
    std::vector<std::int32_t> off;
    for (std::size_t k = 0; k < elements.storeys.size(); ++k) {
        if (!std::binary_search(storeys.begin(), storeys.end(), elements.storeys[k])) {
            off.push_back(elements.indices[k]);
        }
    }
    return off;
}

void CXStoreyElements::Read(std::int32_t type, std::int32_t count, TypeElements* elements) {
    struct Placed {
        std::int16_t storey;
        std::int32_t index;
    };
    std::vector<Placed> placed;
    elements->count = count;
    elements->storeys.clear();
    elements->indices.clear();
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) {
        elements->count = -1;
        return;
    }
    for (std::int32_t index = 1; index <= count; ++index) {
        if (!ReadElementRecord(records, type, index)) continue;
        placed.push_back({static_cast<std::int16_t>(GetRecordFloor(records, 0)), index});
    }
    FreeRecords(&records);
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.storey < b.storey; });
    elements->storeys.reserve(placed.size());
    elements->indices.reserve(placed.size());
    for (const Placed& element : placed) {
        elements->storeys.push_back(element.storey);
        elements->indices.push_back(element.index);
    }
}

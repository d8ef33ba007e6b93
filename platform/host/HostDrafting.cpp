// HostDrafting: the reader of drafting texts and the line, arc and circle records it makes.
#include "platform/host/HostDrafting.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/host/HostSelection.h"

namespace {

// Host record offsets of the drafting elements: the drawing attribute and the geometry.
constexpr std::size_t kPen = 64;
constexpr std::size_t kLineBegin = 144;  // x, y; the end follows at 160, 168
constexpr std::size_t kArcCentre = 144;  // x, y; the radius at 160
constexpr std::size_t kArcBeginAngle = 184;
constexpr std::size_t kArcEndAngle = 192;
constexpr std::size_t kCircleCentre = 128;  // x, y; the radius at 144

struct DraftingKind {
    const char* word;
    std::int32_t type;
    const char* usage;
    std::size_t values;  // the numbers after storey and attribute
};

constexpr DraftingKind kKinds[] = {
    {"line", HostType::kLine, "line STOREY ATTRIBUTE X1 Y1 X2 Y2", 4},
    {"arc", HostType::kArc, "arc STOREY ATTRIBUTE CX CY R BEGIN END", 5},
    {"circle", HostType::kCircle, "circle STOREY ATTRIBUTE CX CY R", 3},
};

template <typename T>
bool ReadWord(std::string_view word, T& value) {
    const auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), value);
    return problem == std::errc() && end == word.data() + word.size();
}

bool ReadValue(std::string_view word, double& value) {
    return ReadWord(word, value) && std::isfinite(value);
}

// The record of one drafting line; false, with the reason, when the words do not make one.
bool ReadElement(const std::vector<std::string_view>& words, const HostProject& project,
                 HostElementBytes& record, std::string& reason) {
    const DraftingKind* kind = nullptr;
    for (const DraftingKind& k : kKinds) {
        if (words[0] == k.word) kind = &k;
    }
    if (kind == nullptr) {
        reason = "unknown element \"" + std::string(words[0]) + "\", expected line, arc or circle";
        return false;
    }
    std::int16_t storey = 0;
    std::int16_t pen = 0;
    std::vector<double> values(kind->values);
    bool read =
        words.size() == kind->values + 3 && ReadWord(words[1], storey) && ReadWord(words[2], pen);
    for (std::size_t k = 0; read && k < kind->values; ++k)
        read = ReadValue(words[k + 3], values[k]);
    if (!read) {
        reason = std::string("expected \"") + kind->usage + "\"";
        return false;
    }
    if (project.storeys.Find(storey) == nullptr) {
        reason = "no storey " + std::to_string(storey);
        return false;
    }
    if (pen < 1 || pen > 255) {
        reason = "drawing attribute " + std::to_string(pen) + " is not from 1 to 255";
        return false;
    }
    if (kind->type != HostType::kLine && !(values[2] > 0.0)) {
        reason = "the radius must be above 0";
        return false;
    }
    record = project.elements.Defaults(kind->type).record;
    WriteRecordField<std::int16_t>(record, ElementField::kStorey, storey);
    WriteRecordField<std::int16_t>(record, kPen, pen);
    const auto put = [&record](std::size_t offset, double value) {
        WriteRecordField<double>(record, offset, value);
    };
    if (kind->type == HostType::kLine) {
        for (std::size_t k = 0; k < 4; ++k) put(kLineBegin + 8 * k, values[k]);
    } else if (kind->type == HostType::kArc) {
        constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
        for (std::size_t k = 0; k < 3; ++k) put(kArcCentre + 8 * k, values[k]);
        put(kArcBeginAngle, values[3] * kRadiansPerDegree);
        put(kArcEndAngle, values[4] * kRadiansPerDegree);
    } else {
        for (std::size_t k = 0; k < 3; ++k) put(kCircleCentre + 8 * k, values[k]);
    }
    return true;
}

}  // namespace

bool AddHostDrafting(std::string_view text, HostProject& project, std::string* error) {
    std::vector<HostElementBytes> records;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> words = HostSelectionWords(line);
        if (words.empty() || words[0].front() == '#') continue;
        std::string reason;
        if (!ReadElement(words, project, records.emplace_back(), reason)) {
            if (error != nullptr) *error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
    }
    for (HostElementBytes& record : records) project.elements.Create(record, HostMemoData{});
    return true;
}

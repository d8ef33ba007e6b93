// The findings a read's message log states: each error or warning by its code and its place.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

// One finding of a read, as its message names it: the code, the instance number the message
// leads with (0 when it names none) and the place within that instance or the file: "attribute 3",
// "partial entity IFCROOT, attribute 2", "" for the instance as a whole, "type" for a check of its
// entity set, "referenced" for a number referenced and never defined; for a message that names no
// instance the lead-in ("Header entity <FILE_NAME>, attribute <name>") or the whole text.
struct Finding {
    int code = 0;
    std::uint32_t instance = 0;
    std::string place;
    // A scanning or parsing finding, placed by line and column (0 for the others).
    std::uint32_t line = 0;
    // A finding on the referrers of an inverse attribute: how many it counted (not part of the
    // finding's identity, so that a count that moved towards the rule is the same finding).
    std::uint32_t referrers = 0;

    friend bool operator<(const Finding& a, const Finding& b) {
        return std::tie(a.code, a.instance, a.place) < std::tie(b.code, b.instance, b.place);
    }
};

// Each finding with how many times a read reported it.
using Findings = std::map<Finding, std::uint32_t>;

// The number at the start of `text`, which then starts after it; 0 when there is none.
inline std::uint32_t TakeNumber(std::string_view& text) {
    std::uint64_t number = 0;
    std::size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9' && number <= 0xFFFFFFFFu) {
        number = number * 10 + static_cast<std::uint64_t>(text[n] - '0');
        ++n;
    }
    text.remove_prefix(n);
    return number <= 0xFFFFFFFFu ? static_cast<std::uint32_t>(number) : 0;
}

inline bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// The findings on the number of an instance's referrers through an inverse attribute: exactly
// one required and two or more found, none found, fewer than the least, more than the most.
constexpr int kInverseNotUnique = 10032;
constexpr int kInverseUnreferenced = 10033;
constexpr int kInverseBelowMinimum = 10034;
constexpr int kInverseAboveMaximum = 10035;

inline bool IsInverseFinding(int code) {
    return code >= kInverseNotUnique && code <= kInverseAboveMaximum;
}

// An inverse finding states its rule, then "#<instance> is referenced by <count> ...": it is
// placed at that instance, by its rule, with the count kept apart.
inline void ParseInverseFinding(std::string_view text, Finding& finding) {
    const std::size_t at = text.rfind("). #");
    if (at == std::string_view::npos) {
        finding.place = std::string(text);
        return;
    }
    finding.place = std::string(text.substr(0, at + 1));
    text.remove_prefix(at + 4);
    finding.instance = TakeNumber(text);
    if (finding.code == kInverseUnreferenced) return;
    const std::size_t count = text.find_first_of("0123456789");
    if (count != std::string_view::npos) {
        text.remove_prefix(count);
        finding.referrers = TakeNumber(text);
    }
}

// The finding a logged message states: a 10-character severity prefix, the code, ": " and the
// text with its lead-in.
inline Finding ParseFinding(std::string_view message) {
    Finding finding;
    std::string_view text = message.size() > 10 ? message.substr(10) : std::string_view();
    finding.code = static_cast<int>(TakeNumber(text));
    TakePrefix(text, ": ");
    if (IsInverseFinding(finding.code)) {
        ParseInverseFinding(text, finding);
        return finding;
    }
    if (TakePrefix(text, "Instance #") || TakePrefix(text, "Reading instance #")) {
        const bool typeCheck = message.find(": Reading instance #") != std::string_view::npos;
        finding.instance = TakeNumber(text);
        if (typeCheck) {
            finding.place = "type";
        } else if (TakePrefix(text, ", ")) {
            finding.place = std::string(text.substr(0, text.find(": ")));
        } else if (TakePrefix(text, " is referenced")) {
            finding.place = "referenced";
        }
        return finding;
    }
    const std::size_t at = text.find(">, line ");
    if (!text.empty() && text.front() == '<' && at != std::string_view::npos) {
        std::string_view line = text.substr(at + 8);
        finding.line = TakeNumber(line);
    }
    finding.place = std::string(text.substr(0, text.find(": ")));
    return finding;
}

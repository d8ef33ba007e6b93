// Text copy, bounded copy, comparison and search of the platform's character manager.
#include "platform/vxroot/ch03Manager.h"

#include <cstdint>
#include <cstring>

namespace {

unsigned char Fold(unsigned char c, std::int32_t mode) {
    if (mode == ch03Manager::kIgnoreCase && c >= 'a' && c <= 'z') return c - ('a' - 'A');
    return c;
}

std::int32_t SpanOf(const char* text, std::int32_t length) {
    if (text == nullptr) return 0;
    const std::int32_t whole = ch03Manager::Length(text);
    return length < 0 || length > whole ? whole : length;
}

}  // namespace

std::int32_t ch03Manager::Length(const char* text) {
    return text == nullptr ? 0 : static_cast<std::int32_t>(std::strlen(text));
}

std::int32_t ch03Manager::Copy(char* target, const char* source) {
    if (target == nullptr) return 0;
    const std::int32_t length = Length(source);
    if (length > 0) std::memmove(target, source, static_cast<std::size_t>(length));
    target[length] = '\0';
    return length;
}

std::int32_t ch03Manager::CopyN(char* target, const char* source, std::int32_t capacity) {
    if (target == nullptr || capacity < 1) return 0;
    std::int32_t length = 0;
    if (source != nullptr) {
        while (length < capacity - 1 && source[length] != '\0') ++length;
        std::memmove(target, source, static_cast<std::size_t>(length));
    }
    target[length] = '\0';
    return length;
}

std::int32_t ch03Manager::Compare(const char* text1, std::int32_t length1, const char* text2,
                                  std::int32_t length2, std::int32_t mode, std::int32_t) {
    // One pass up to the first difference or the end of either text: no length is measured first.
    const char* at1 = text1 != nullptr ? text1 : "";
    const char* at2 = text2 != nullptr ? text2 : "";
    const std::uint32_t left1 = length1 < 0 ? UINT32_MAX : static_cast<std::uint32_t>(length1);
    const std::uint32_t left2 = length2 < 0 ? UINT32_MAX : static_cast<std::uint32_t>(length2);
    for (std::uint32_t i = 0;; ++i) {
        const bool end1 = i == left1 || at1[i] == '\0';
        const bool end2 = i == left2 || at2[i] == '\0';
        if (end1 || end2) return end1 == end2 ? 0 : end1 ? -1 : 1;
        const unsigned char a = Fold(static_cast<unsigned char>(at1[i]), mode);
        const unsigned char b = Fold(static_cast<unsigned char>(at2[i]), mode);
        if (a != b) return a < b ? -1 : 1;
    }
}

std::int32_t ch03Manager::FindText(const char* pattern, const char* text, std::int32_t length,
                                   std::int32_t mode, std::int32_t) {
    const std::int32_t patternLength = Length(pattern);
    const std::int32_t span = SpanOf(text, length);
    for (std::int32_t start = 0; start + patternLength <= span; ++start) {
        std::int32_t k = 0;
        while (k < patternLength && Fold(static_cast<unsigned char>(text[start + k]), mode) ==
                                        Fold(static_cast<unsigned char>(pattern[k]), mode)) {
            ++k;
        }
        if (k == patternLength) return start;
    }
    return -1;
}

std::int32_t ch03Manager::FindLastChar(const char* text, char character) {
    if (text == nullptr) return -1;
    const char* found = std::strrchr(text, character);
    if (found == nullptr || character == '\0') return -1;
    return static_cast<std::int32_t>(found - text);
}

// Text copy, bounded copy, comparison and search of the platform's character manager.
#pragma once

#include <cstdint>

// Texts are zero-terminated; a null text reads as empty. A length of -1 means "up to the
// terminator". Mode 1 compares ASCII letters without regard to case, mode 0 exactly.
class ch03Manager {
public:
    static constexpr std::int32_t kExact = 0;
    static constexpr std::int32_t kIgnoreCase = 1;

    // Copies source into target with its terminator; answers the characters copied. Nothing
    // happens for a null target.
    static std::int32_t Copy(char* target, const char* source);
    // Copies at most capacity - 1 characters and always terminates (capacity is the target's
    // byte size); answers the characters copied. Nothing for a null target or capacity below 1.
    static std::int32_t CopyN(char* target, const char* source, std::int32_t capacity);
    // Answers below 0, 0 or above 0 as the first text sorts before, equal to or after the second.
    static std::int32_t Compare(const char* text1, std::int32_t length1, const char* text2,
                                std::int32_t length2, std::int32_t mode, std::int32_t reserved);
    // The offset of the first occurrence of pattern in the first length characters of text, or
    // -1. An empty pattern is found at 0.
    static std::int32_t FindText(const char* pattern, const char* text, std::int32_t length,
                                 std::int32_t mode, std::int32_t reserved);
    // The offset of the last occurrence of character in text, or -1.
    static std::int32_t FindLastChar(const char* text, char character);
    // The number of characters before the terminator; 0 for null.
    static std::int32_t Length(const char* text);
};

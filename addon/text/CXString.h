// CXString: the add-on's growable text with block growth rules and printf-style formatting.
#pragma once

#include <cstdint>

// A text held in one owned heap block. A string without a block reads as the empty text "".
// The block only grows; `Free` and the destructor give it back. Out of memory never throws:
// reserves answer false and the old text stays in place.
class CXString {
public:
    static constexpr std::int32_t kDefaultGrowth = 256;

    // No block, length 0, capacity 0, growth 256.
    CXString();
    // A block of the rounded capacity holding the empty text; no block when out of memory or
    // when the capacity is 0. The growth is normalised first.
    CXString(std::int32_t capacity, std::int32_t growth);
    // A null text gives the default state; otherwise a copy in a block of at least 256 bytes.
    CXString(const char* text);
    // Always gives a block (also when the source has none), rounded to the source's growth.
    CXString(const CXString& other);
    CXString& operator=(const CXString& other);
    CXString& operator=(const char* text);
    virtual ~CXString();

    // Rounds n (0 stays 0, below 32 becomes 32, else up to a multiple of the growth) and grows
    // the block to it. True when the block is large enough afterwards; the length is untouched.
    bool Reserve(std::int32_t n);
    // Stores the normalised growth (32..65536 rounded up to a multiple of 8, else 256).
    void SetGrowth(std::int32_t growth);
    bool ClearAndReserve(std::int32_t n);
    void Reset(std::int32_t capacity, std::int32_t growth);
    // Gives the block back; the growth stays.
    void Free();
    // Empties the text and keeps the block.
    void Clear();

    // A null text clears; otherwise replaces the text (the length is set even when the reserve
    // fails).
    CXString& Assign(const char* text);
    CXString& Assign(const CXString& other);
    // Appends a text; nothing for null or "". The length is recounted from the block.
    CXString& Append(const char* text);
    CXString& Append(const CXString& other);
    // Appends at most n characters of text; nothing for null, "" or n below 1.
    CXString& AppendN(const char* text, std::int32_t n);
    // Appends the value formatted "%d".
    CXString& AppendInt(int value);
    // Appends the value formatted "%0.15f": fixed notation, 15 decimals, never an exponent.
    CXString& AppendDouble(double value);
    // Replaces the text by the printf-style result; the block holds at least 1024 bytes
    // afterwards and grows further when the formatted text needs it. A null format gives "".
    CXString& Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Equal lengths and texts equal under the host's comparison in mode 1 (ASCII letter case
    // ignored). Two strings without a block are equal; a string without a block never equals
    // one that has a block.
    bool IsEqual(const CXString& other) const;

    // The text, or a shared empty text when there is no block.
    const char* CStr() const { return text_ != nullptr ? text_ : ""; }
    std::int32_t Length() const { return length_; }
    std::int32_t Capacity() const { return capacity_; }
    std::int32_t Growth() const { return growth_; }
    bool HasBlock() const { return text_ != nullptr; }

protected:
    // Appends count characters of text (count above 0, text not null); handles a text that lies
    // inside this string's own block.
    void AppendChars(const char* text, std::int32_t count);
    void Recount();

private:
    std::int32_t RoundCapacity(std::int32_t n) const;

    char* text_ = nullptr;
    std::int32_t length_ = 0;
    std::int32_t capacity_ = 0;
    std::int32_t growth_ = kDefaultGrowth;
};

// The toolkit's STRING and BINARY value: one pointer to a share-counted character block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

class IFC_ReadFileBase;
class IFC_WriteFileBase;
struct IFC_Param;
struct IFC_StringBound;
struct IFC_ValidationContext;

// A string value is either unset (no block) or a block laid out as
// {share count byte, characters, terminating zero}. The share count is the number of owners
// beyond the first and saturates at 255: an owner that would make it 256 gets a private copy.
// A shared block is never written to; every change builds a new block.
class IFC_String {
public:
    static constexpr std::uint8_t kMaxShares = 255;

    IFC_String() noexcept = default;
    // Shares the other's block (or copies it when its count is saturated).
    IFC_String(const IFC_String& other);
    IFC_String(IFC_String&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    // Builds a new block holding a copy of `text`; the empty view gives the empty string.
    explicit IFC_String(std::string_view text) : block_(NewBlock(text)) {}
    ~IFC_String() { Release(); }

    IFC_String& operator=(const IFC_String& other) { return Assign(other); }
    IFC_String& operator=(IFC_String&& other) noexcept;

    // Returns a new block with share count 0 holding a copy of `text` up to its first zero
    // byte. A null text gives an empty block, not an unset value. The caller owns the block
    // (adopt it with `Adopt`, or free it with `FreeBlock`).
    static char* NewBlock(const char* text);
    static char* NewBlock(std::string_view text);
    // Frees a block made by NewBlock that no string has adopted; null is ignored.
    static void FreeBlock(char* block) noexcept;

    // Takes ownership of a block made by NewBlock; the previous value is released first.
    void Adopt(char* block) noexcept;

    // Assigning a string to itself does nothing. Otherwise this string is released and then
    // shares the other's block (unset stays unset; a saturated block is copied).
    IFC_String& Assign(const IFC_String& other);

    // Replaces the value by a new block holding `text`; a null text makes the empty string.
    // When `text` points at this string's own characters nothing happens.
    IFC_String& AssignText(const char* text);
    IFC_String& AssignText(std::string_view text);

    // Gives up this owner's share: the count drops by one, or the block is freed when this
    // was the only owner. The string is unset afterwards.
    void Release() noexcept;

    bool IsSet() const noexcept { return block_ != nullptr; }
    // The characters, or null when the string is unset.
    const char* Text() const noexcept { return block_ != nullptr ? block_ + 1 : nullptr; }
    // The characters as a view; empty when unset.
    std::string_view View() const noexcept;
    // True when this string is set and its characters are `text`'s, ASCII letters compared
    // without regard to case (bytes from 128 up compare exactly). An unset string or a null
    // text equals nothing; a set empty string equals the empty text.
    bool EqualsIgnoringCase(const char* text) const noexcept;
    // Number of characters; 0 when unset.
    std::uint32_t Length() const noexcept;
    // Number of owners beyond the first; 0 when unset.
    std::uint8_t ShareCount() const noexcept {
        return block_ != nullptr ? static_cast<std::uint8_t>(block_[0]) : 0;
    }

    // Swap-file form: a 4-byte little-endian length (0xFFFFFFFF for unset), then exactly that
    // many characters without terminator. A write failure shows in the stream's error flag.
    void SwapWrite(std::FILE* stream) const;
    // Reads the swap-file form into this string. A length word cut short or 0xFFFFFFFF leaves
    // the string unset; characters cut short leave the string unset as well.
    void SwapRead(std::FILE* stream);

    // Checks the length (0 when unset) against the string bound that the context's bound record
    // points at: without a bound or width any length passes; a FIXED width must be met exactly
    // and any other width not exceeded. A violation reports 20051 with the context's instance
    // and attribute and answers false.
    bool CheckWidth(const IFC_ValidationContext& context) const;
    // The same check without a message: true when CheckWidth would pass under `bound`.
    bool FitsWidth(const IFC_StringBound& bound) const noexcept;

    // Reads a text-string parameter: the decoded text becomes the value. "$" leaves the value
    // as it is; any other kind reports 20011 through the reader and keeps the value.
    void ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader);
    // Writes the separator, then "$" when unset or the text between apostrophes through the
    // writer's string encoder.
    void WriteStep(IFC_WriteFileBase& writer) const;
    // Writes the separator, then "$" when unset or the bits (a text of "0" and "1") as a binary
    // literal: the count of unused leading bits, then upper-case hexadecimal digits.
    void WriteStepAsBinary(IFC_WriteFileBase& writer) const;

    // The characters as the file had them when reading this value's text lost some (a
    // character the single-byte text cannot hold); empty for any other value. A value given a
    // new text has none: the new text is written as it is.
    std::string_view EncodedText() const noexcept;
    // Keeps `encoded` as this value's characters in the file (see EncodedText).
    void KeepEncodedText(std::string_view encoded);

private:
    char* block_ = nullptr;
};

static_assert(sizeof(IFC_String) == sizeof(void*), "an IFC_String is one pointer");

// A string holding a copy of `text`; unset for a null text.
inline IFC_String IFC_StringOf(const char* text) {
    return text != nullptr ? IFC_String(std::string_view(text)) : IFC_String();
}

// Returns a new heap copy of a zero-terminated text (free it with delete[]); a null text gives
// a new empty text.
char* IFC_StrDup(const char* text);
// The same with every ASCII letter upper-cased (as toupper does in the "C" locale).
char* IFC_StrDupUpper(const char* text);

// The name hash of the entity-name indexes: h = ((h mod 0x7FFFFD9) * 32) + c for each byte,
// in 32-bit unsigned arithmetic. The empty text hashes to 0.
constexpr std::uint32_t IFC_HashName(std::string_view text) noexcept {
    // Reducing before every byte is the same as carrying a congruent 64-bit value and reducing it
    // only before it could overflow: below 2^56 it takes one more byte (5 bits and the byte).
    constexpr std::uint64_t kModulus = 0x7FFFFD9u;
    if (text.empty()) {
        return 0;
    }
    std::uint64_t residue = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (residue >= (std::uint64_t{1} << 56)) {
            residue %= kModulus;
        }
        residue = residue * 32u + static_cast<unsigned char>(text[i]);
    }
    return static_cast<std::uint32_t>((residue % kModulus) * 32u +
                                      static_cast<unsigned char>(text.back()));
}

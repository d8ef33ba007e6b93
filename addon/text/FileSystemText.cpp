// FileSystemText: the names and paths of files, as the file system holds them, read as the
// characters the user sees.
#include "addon/text/FileSystemText.h"

#include <cstdint>

#include "addon/text/CodePageInfo.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCharacter = 0x10FFFF;

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The character of the UTF-8 sequence at `at` and its length in bytes; length 0 when the bytes
// there are no valid sequence (a stray or missing continuation byte, an overlong form, a
// surrogate or a character beyond U+10FFFF).
struct Utf8Sequence {
    char32_t character = 0;
    std::size_t length = 0;
};

Utf8Sequence ReadUtf8(std::string_view text, std::size_t at) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t character = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, character = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, character = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, character = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    if (text.size() - at < length) return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<std::uint8_t>(text[at + k]);
        if (!IsContinuation(byte)) return {};
        character = (character << 6) | (byte & 0x3F);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < least || character > kLastCharacter || surrogate) return {};
    return {character, length};
}

// The character a byte outside any UTF-8 sequence stands for.
char32_t CharacterOfByte(std::uint8_t byte) {
    const std::uint16_t character = CodePageCharacter(HostCodePage(), byte);
    return character != 0 ? character : byte;
}

// Calls take(character) for each character of the text.
template <typename Take>
void ForEachCharacter(std::string_view text, Take&& take) {
    std::size_t at = 0;
    while (at < text.size()) {
        const Utf8Sequence sequence = ReadUtf8(text, at);
        if (sequence.length == 0) {
            take(CharacterOfByte(static_cast<std::uint8_t>(text[at])));
            ++at;
        } else {
            take(sequence.character);
            at += sequence.length;
        }
    }
}

}  // namespace

std::u32string FileSystemCharacters(std::string_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    ForEachCharacter(text, [&characters](char32_t c) { characters += c; });
    return characters;
}

std::string Utf8FromFileSystemText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ForEachCharacter(text, [&out](char32_t c) { AppendUtf8(c, out); });
    return out;
}

std::string HostTextFromFileSystemText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ForEachCharacter(text, [&out](char32_t c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
            return;
        }
        const std::uint8_t byte =
            c <= 0xFFFF ? CodePageByte(HostCodePage(), 0, static_cast<std::uint16_t>(c)) : 0;
        out += byte != 0 ? static_cast<char>(byte) : '?';
    });
    return out;
}

std::size_t FileSystemTextCut(std::string_view text, std::size_t room) {
    if (text.size() <= room) return text.size();
    // Step back over the continuation bytes of a sequence that the cut would split.
    std::size_t cut = room;
    while (cut > 0 && IsContinuation(static_cast<std::uint8_t>(text[cut]))) --cut;
    const Utf8Sequence sequence = ReadUtf8(text, cut);
    return sequence.length != 0 && cut + sequence.length > room ? cut : room;
}

void AppendUtf8(char32_t character, std::string& out) {
    if (character > kLastCharacter || (character >= 0xD800 && character <= 0xDFFF)) {
        character = kReplacement;
    }
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (character >> 18));
        out += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

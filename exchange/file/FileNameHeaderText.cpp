// FileNameHeaderText: the name of a written file as the name of its FILE_NAME header entity.
#include "exchange/file/FileNameHeaderText.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "addon/text/FileSystemText.h"

namespace {

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kLastPrintable = 0x7E;

// The characters in the form a STRING takes between its apostrophes.
std::string EncodedCharacters(const std::u32string& characters) {
    std::string encoded;
    for (const char32_t c : characters) {
        if (c == '\'' || c == '\\') {
            encoded.append(2, static_cast<char>(c));
        } else if (c >= kFirstPrintable && c <= kLastPrintable) {
            encoded += static_cast<char>(c);
        } else {
            char escape[24];
            if (c <= 0xFFFF) {
                std::snprintf(escape, sizeof escape, "\\X2\\%04X\\X0\\", static_cast<unsigned>(c));
            } else {
                std::snprintf(escape, sizeof escape, "\\X4\\%08X\\X0\\", static_cast<unsigned>(c));
            }
            encoded += escape;
        }
    }
    return encoded;
}

}  // namespace

IFC_String FileNameHeaderText(std::string_view fileSystemName) {
    IFC_String name(HostTextFromFileSystemText(fileSystemName));
    // A name of printable ASCII alone is its own host text, which the writer encodes as above.
    const std::u32string characters = FileSystemCharacters(fileSystemName);
    if (std::any_of(characters.begin(), characters.end(),
                    [](char32_t c) { return c < kFirstPrintable || c > kLastPrintable; })) {
        name.KeepEncodedText(EncodedCharacters(characters));
    }
    return name;
}

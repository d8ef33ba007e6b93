// FileSystemText: the names and paths of files, as the file system holds them, read as the
// characters the user sees.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A name or path that the host's file library hands over holds the file system's own bytes,
// UTF-8 on this platform. It is kept as it is, so that the file can be found again, and is never
// taken for a host text (code page 1252). Read as characters, a valid UTF-8 sequence gives its
// character; any other byte (a name written in a single-byte page, say) gives the character that
// code page 1252 gives it, or the character of its own number where that page has none.

// The characters of the text, one after another.
std::u32string FileSystemCharacters(std::string_view text);

// The text as UTF-8, the characters read as above.
std::string Utf8FromFileSystemText(std::string_view text);

// The text as a host text: each character as its byte of code page 1252 (or its nearest
// there), "?" for a character the page cannot show.
std::string HostTextFromFileSystemText(std::string_view text);

// The length of the longest start of the text that fits `room` bytes and does not cut a UTF-8
// sequence in two; the whole length when the text fits.
std::size_t FileSystemTextCut(std::string_view text, std::size_t room);

// Appends the character as UTF-8; a character beyond U+10FFFF or a surrogate as U+FFFD.
void AppendUtf8(char32_t character, std::string& out);

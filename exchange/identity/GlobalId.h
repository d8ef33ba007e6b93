// GlobalId: the 20-character identifiers of IfcRoot instances, made from GUIDs in base 85.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32/Win32.h"
#include "step/values/IFC_String.h"

// A GlobalId is four 32-bit words of a GUID, each written as five base-85 digits (most
// significant first) of the alphabet "0-9A-Za-z!#$%&^|*+,-./:;<=>?~`@_": w0 = Data1,
// w1 = Data2 * 65536 + Data3, w2 = Data4[0..3] and w3 = Data4[4..7], the lowest byte first.
constexpr std::int32_t kGlobalIdTextLength = 20;
// The size of a GUID text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with its NUL.
constexpr std::size_t kGuidTextSize = 39;

// Seconds since 1970 from the system time; 0 when the count does not fit in 32 bits or reaches
// 0x7FFFFFFF.
std::uint32_t GetSecondsSince1970();

// Writes the value's five digits and a NUL; false when the buffer holds fewer than 6 characters.
bool EncodeBase85Word(std::uint32_t value, char* buffer, std::size_t bufferSize);
// The value of up to five digits, the last the least significant; an empty text gives 0. False
// for a null text, more than five characters, a character outside the alphabet or a value of
// 2^32 or more.
bool DecodeBase85Word(const char* text, std::uint32_t* value);

// Writes the GlobalId of a new GUID into the buffer and answers it; null when the buffer holds
// fewer than 21 characters or the GUID source fails or gives the zero GUID.
char* MakeGuidGlobalId(char* buffer, std::size_t bufferSize);
// Fills the GUID from a GlobalId; false unless the text has exactly 20 characters that form
// four decodable words.
bool DecodeGlobalId(const char* text, GUID* guid);

// A new identifier: a GUID's GlobalId or, when no GUID can be made, the 20 hexadecimal digits
// "%08X%08X%04X" of the tick count, the seconds since 1970 and a counter of such identifiers.
IFC_String NewGlobalId();

// Writes the GUID form of a GlobalId and answers true. An identifier that does not decode gives
// "{SSSSSSSS-HHHH-LLLL-****-************}" of the seconds since 1970 and the two halves of a
// counter of such failures, and false. The text is cut to the buffer's size (kGuidTextSize
// holds it whole); nothing is written to a null buffer or one of size 0.
bool GlobalIdToGuidText(const char* globalId, char* buffer, std::size_t bufferSize);

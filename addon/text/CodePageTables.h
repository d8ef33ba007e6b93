// CodePageTables: the conversion maps behind the code-page table, shared inside addon/text.
#pragma once

#include "addon/text/CodePageInfo.h"

// Code page 1252 with its nearest-byte mappings.
const CodePageMap& CodePage1252Map();
// The character a byte of code page 1252 stands for; 0 for byte 0.
std::uint16_t CodePage1252Character(std::uint8_t byte);
// ISO 8859-1: bytes 0x01 to 0xFF, or without 0x80 to 0x9F.
const CodePageMap& Latin1Map(bool withControls);
// The ASCII characters 0x01 to 0x7F only; the minimal map of the pages that nothing reads.
const CodePageMap& AsciiMap();
// A map without any row: the second byte of a double-byte page that only carries ASCII.
const CodePageMap& EmptyMap();

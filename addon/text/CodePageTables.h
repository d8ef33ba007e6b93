// CodePageTables: the conversion maps behind the code-page table, shared inside addon/text.
#pragma once

#include "addon/text/CodePageInfo.h"

// Code page 1252 with its nearest-byte mappings.
const CodePageMap& CodePage1252Map();
// The character a byte of code page 1252 stands for; 0 for byte 0.
std::uint16_t CodePage1252Character(std::uint8_t byte);
// The maps of a page built from its generated data (every page but 1252 and the two of ISO
// 8859-1): the first byte of each character and, for a page of two bytes, its second byte (0
// for a character of one byte). Null for a page without such data.
const std::array<CodePageMap, 2>* GeneratedCodePageMaps(std::uint32_t number);
// The character a single byte of a page with generated data stands for; 0 for none.
std::uint16_t GeneratedCodePageCharacter(std::uint32_t number, std::uint8_t byte);
// ISO 8859-1: bytes 0x01 to 0xFF, or without 0x80 to 0x9F.
const CodePageMap& Latin1Map(bool withControls);
// A map without any row: the second byte of a single-byte page.
const CodePageMap& EmptyMap();
